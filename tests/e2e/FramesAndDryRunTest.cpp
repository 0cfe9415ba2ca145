// kestrelview.exe against the EOS Utility stand-in with frames kept around each shot, and in a
// dry run: the frames' folder and its CSV as written, and the stand-in's log of presses.
#include "StandinRun.h"
#include "platform/win32/Utf.h"
#include "tests/tools/standin/StandinProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kv::e2e {
namespace {

using namespace std::chrono_literals;
using platform::win32::Utf8ToWide;

struct CsvRow {
    std::string file;
    int tickMs = 0;
    std::string localTime;
    int fromShotMs = 0;
};

// The rows of a frames folder's ticks.csv below its header line.
std::vector<CsvRow> ReadTicksCsv(const std::filesystem::path& path, std::string& header) {
    std::ifstream in(path);
    std::vector<CsvRow> rows;
    std::getline(in, header);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string file, tick, time, fromShot;
        std::getline(fields, file, ',');
        std::getline(fields, tick, ',');
        std::getline(fields, time, ',');
        std::getline(fields, fromShot, ',');
        rows.push_back({file, std::stoi(tick), time, std::stoi(fromShot)});
    }
    return rows;
}

// What kestrelview-motion.exe made of a folder: its exit code and its standard output's lines.
struct AnalyserRun {
    DWORD exitCode = STILL_ACTIVE;
    std::vector<std::string> lines;
};

AnalyserRun RunAnalyser(const std::filesystem::path& folder, const std::filesystem::path& outputFile) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE output = CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    AnalyserRun run;
    if (output == INVALID_HANDLE_VALUE) return run;
    const std::wstring exe = WindowsPath(KV_ANALYSER_PATH);
    std::wstring commandLine = L"\"" + exe + L"\" \"" + folder.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process)) {
        WaitForSingleObject(process.hProcess, 60000);
        GetExitCodeProcess(process.hProcess, &run.exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(output);
    std::ifstream in(outputFile);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        run.lines.push_back(line);
    }
    return run;
}

// A shot saved by hand with one second kept before and one after, at 1/4 sec: beside the
// picture a folder under its name holds the numbered frames and ticks.csv of their times, and
// kestrelview-motion replays that folder as it stands, one line per frame.
TEST(FramesAndDryRun, AShotWithFramesKeptWritesThemBesideItsPicture) {
    const std::string root = WorkDir("frames");
    std::filesystem::remove_all(WindowsPath(root));
    const SettingsPreset settings(ExpectedText(TextId::ModeSavePicture), root);
    StoreText(L"ParamsFormShooting.FramesBeforeShotEdit", L"1");
    StoreText(L"ParamsFormShooting.FramesAfterShotEdit", L"1");
    StandinProcess standin("frames", StandinArguments({}));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ExpectConnected(program);
    WaitUntil([] { return false; }, 1500ms);  // the ring fills in Ready

    ASSERT_TRUE(program.Click(ExpectedText(TextId::TriggerPhoto)));
    ASSERT_TRUE(program.trace.Next("Shooting", 5s)) << program.trace.All();
    ASSERT_TRUE(program.trace.Next("Ready", 5s)) << program.trace.All();

    std::vector<std::string> days;  // the event log's files lie beside the day folders
    for (const std::string& name : FileNames(WindowsPath(root)))
        if (std::filesystem::is_directory(std::filesystem::path(WindowsPath(root)) / Utf8ToWide(name))) days.push_back(name);
    ASSERT_EQ(days.size(), 1u);
    const std::filesystem::path dayFolder = std::filesystem::path(WindowsPath(root)) / Utf8ToWide(days[0]);
    const std::filesystem::path frames = dayFolder / L"img_0000_frames";
    const std::filesystem::path csv = frames / L"ticks.csv";
    std::string header;
    // The frames of the second after the shot come in as the monitor ticks.
    EXPECT_TRUE(WaitUntil(
        [&] {
            const auto rows = ReadTicksCsv(csv, header);
            return !rows.empty() && rows.back().fromShotMs > 750;
        },
        10s));
    EXPECT_TRUE(program.Close());

    EXPECT_EQ(FileNames(dayFolder), (std::vector<std::string>{"img_0000.jpg", "img_0000_frames"}));
    const auto rows = ReadTicksCsv(csv, header);
    EXPECT_EQ(header, "frame,tick_ms,local_time,from_shot_ms");
    ASSERT_GE(rows.size(), 5u) << "frames from before and after the shot";
    std::vector<std::string> expectedFiles{"ticks.csv"};
    int before = 0;
    EXPECT_EQ(rows[0].tickMs, 0) << "the times count from the first frame";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.jpg", static_cast<int>(i + 1));
        EXPECT_EQ(rows[i].file, name);
        EXPECT_EQ(rows[i].tickMs - rows[i].fromShotMs, rows[0].tickMs - rows[0].fromShotMs) << "one clock for both";
        if (i > 0) {
            EXPECT_GT(rows[i].fromShotMs, rows[i - 1].fromShotMs) << "in the order captured";
        }
        EXPECT_GE(rows[i].fromShotMs, -1250) << "within the second before the shot";
        EXPECT_LE(rows[i].fromShotMs, 1000) << "within the second after it";
        before += rows[i].fromShotMs <= 0;
        expectedFiles.push_back(rows[i].file);
        const auto size = JpegSize(frames / rows[i].file);
        ASSERT_TRUE(size) << rows[i].file << " is a baseline JPEG";
        EXPECT_EQ(*size, (std::pair{480, 320})) << rows[i].file << " holds the whole live picture";
    }
    EXPECT_GE(before, 2) << "frames from before the shot";
    EXPECT_GE(static_cast<int>(rows.size()) - before, 2) << "frames from after the shot";
    std::ranges::sort(expectedFiles);
    EXPECT_EQ(FileNames(frames), expectedFiles) << "one file per row, nothing else";

    const AnalyserRun analysed = RunAnalyser(frames, std::filesystem::path(WindowsPath(root)) / L"analysed.csv");
    EXPECT_EQ(analysed.exitCode, 0u);
    ASSERT_EQ(analysed.lines.size(), rows.size() + 1) << "a header, then one line per frame";
    EXPECT_EQ(analysed.lines[0], "frame,file,level,motion,changed,verdict,time");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& line = analysed.lines[i + 1];
        EXPECT_EQ(line.rfind(std::to_string(i) + ",", 0), 0u) << line;
        EXPECT_NE(line.find(rows[i].file + ","), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with("," + rows[i].localTime)) << "at its recorded time: " << line;
    }
}

// Armed in a dry run, a visitor goes through the whole shot sequence, but the shutter is never
// pressed.
TEST(FramesAndDryRun, ADryRunGoesThroughTheShotWithoutPressingTheShutter) {
    const SettingsPreset settings(ShootPhotoText, WorkDir("dry-run"));
    StoreText(L"FormMain.DryRunMenuItem", L"1");
    const std::string visitor = "object at=8000 pos=120,80 size=240,160 until=10500 every=6000 color=ffffff";
    StandinProcess standin("dry-run", StandinArguments({"--scene", visitor}));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ExpectConnected(program, &standin);
    ASSERT_TRUE(program.Click(ExpectedText(TextId::ActivateAutoShooting)));
    ASSERT_TRUE(program.trace.Next("Monitoring", 5s)) << program.trace.All();
    ASSERT_TRUE(program.trace.Next("Shooting", 20s)) << program.trace.All();
    ASSERT_TRUE(program.trace.Next("After Shooting", 5s)) << program.trace.All();
    ASSERT_TRUE(program.trace.Next("Monitoring", 5s)) << program.trace.All();
    EXPECT_TRUE(program.Close());
    EXPECT_TRUE(Events(standin, "shutter", "down").empty()) << "no press reached EOS Utility";
    EXPECT_TRUE(Events(standin, "shutter", "up").empty()) << "nor a release";
}

}  // namespace
}  // namespace kv::e2e
