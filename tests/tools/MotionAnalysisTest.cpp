/*
 * Runs the motion analyser end to end on the eight sample frames and on recorded folders, reads
 * its CSV back through DataLines, and checks the motion column, the verdicts, the difference
 * pictures, the summary and the error messages. Analyse and SampleOptions fill an AnalyserOptions
 * directly, while most tests go through ParseOptions with command-line arguments and the sample
 * PPMs appended last. RecordedFolder copies the sample JPEGs into a scratch directory under
 * recorder names with a listing, so replays can be checked against known times. Errors are checked
 * by their message prefix, and by the output staying empty wherever the refusal must come before
 * any line.
 */
#include "tools/kestrelview-motion/MotionAnalysis.h"

#include "tests/tools/TestFiles.h"
#include "tools/kestrelview-motion/AnalyserOptions.h"
#include "tools/kestrelview-motion/NativeFiles.h"
#include "tools/kestrelview-motion/RecordedFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace kv {
namespace {

using test::ReadBytes;
using test::SampleFrames;
using test::SamplePath;
using test::ScratchDirectory;

// One parsed data line, with every field kept as the text printed, so levels compare as their
// nine-decimal strings; time stays empty for untimed output.
struct CsvLine {
    std::string index, file, level, motion, changed, verdict, time;
};

// The data lines of the analyser's CSV after checking the header (with the time column when
// timed), up to the empty line before a summary; file names here need no quotes.
std::vector<CsvLine> DataLines(const std::string& csv, bool timed = false) {
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, timed ? "frame,file,level,motion,changed,verdict,time" : "frame,file,level,motion,changed,verdict");
    std::vector<CsvLine> lines;
    // Level and changed share are a digit, a point and nine decimals. The file field is greedy, so
    // it takes everything before the fixed-format tail, commas included.
    const std::regex format(timed ? R"((\d+),(.*),(\d\.\d{9}),([01]),(\d\.\d{9}),([a-z-]+),(.+))"
                                  : R"((\d+),(.*),(\d\.\d{9}),([01]),(\d\.\d{9}),([a-z-]+))");
    // Reading stops at the first empty line, which is where a summary begins. A line that does not
    // match the format throws, which ends the test instead of skipping the line.
    while (std::getline(in, line) && !line.empty()) {
        std::smatch fields;
        if (!std::regex_match(line, fields, format)) throw std::runtime_error("malformed CSV line: " + line);
        // Without the time column fields[7] does not exist, so time is left empty. The str() call
        // gives both branches of the conditional the same type.
        lines.push_back({fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], timed ? fields[7].str() : ""});
    }
    return lines;
}

// Reads the output as untimed, so it suits plain frame lists only. A recorded folder adds the time
// column and would fail the header check.
std::vector<CsvLine> Analyse(const AnalyserOptions& options) {
    std::ostringstream out;
    AnalyseFrames(options, out);
    return DataLines(out.str());
}

// Only the frames are set, so every other setting keeps its AnalyserOptions default.
AnalyserOptions SampleOptions(const std::string& directory, const std::string& extension) {
    AnalyserOptions options;
    options.frames = SampleFrames(directory, extension);
    return options;
}

// Joins the motion flags, one character per frame, for comparison with a pattern such as
// SampleMotion.
std::string MotionColumn(const std::vector<CsvLine>& lines) {
    std::string column;
    for (const CsvLine& line : lines) column += line.motion;
    return column;
}

// Still for frames 0-2, a bird flying through in frames 3-6, gone in frame 7.
const std::string SampleMotion = "00011110";

// The JPEG and PPM samples show the same scene. The motion pattern must therefore match exactly,
// while the levels may differ by JPEG's loss, at most 0.005 per frame.
TEST(MotionAnalysis, ReportsTheBirdInJpegAndPpmFramesAlike) {
    const std::vector<CsvLine> jpeg = Analyse(SampleOptions("frames", "jpg"));
    const std::vector<CsvLine> ppm = Analyse(SampleOptions("frames-ppm", "ppm"));
    ASSERT_EQ(jpeg.size(), 8u);
    ASSERT_EQ(ppm.size(), 8u);
    EXPECT_EQ(MotionColumn(jpeg), SampleMotion);
    EXPECT_EQ(MotionColumn(ppm), SampleMotion);
    const std::vector<std::string> jpegFiles = SampleFrames("frames", "jpg");
    for (std::size_t i = 0; i < jpeg.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(jpeg[i].index, std::to_string(i));
        EXPECT_EQ(jpeg[i].file, jpegFiles[i]);
        EXPECT_NEAR(std::stod(jpeg[i].level), std::stod(ppm[i].level), 0.005) << "JPEG is lossy, but only slightly";
    }
    EXPECT_EQ(jpeg[0].level, "0.000000000") << "the first frame has nothing to compare with";
}

// At threshold 0 every frame but the first is motion, so a frame needs a level strictly above the
// threshold, and frame 0's level is 0. Areas are polygons of x,y corners in the 120 by 80 frame,
// separated by ';', and motion outside them does not count.
TEST(MotionAnalysis, AppliesThresholdAndArea) {
    struct Case {
        std::string threshold, area, motion;
    };
    const Case cases[] = {
        {"0", "", "01111111"},
        {"0.05", "", SampleMotion},
        {"1", "", "00000000"},
        {"0.05", "0,62 119,62 119,79 0,79", "00000000"},          // the lawn below the bird's path
        {"0.05", "0,0 0,0; 10,20 110,20 110,60 10,60", SampleMotion},  // a lone point, then the flight path
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold + " " + c.area);
        std::vector<std::string> arguments = {"--threshold", c.threshold};
        // For an empty area, --area is left out entirely instead of being passed with an empty
        // value.
        if (!c.area.empty()) arguments.insert(arguments.end(), {"--area", c.area});
        for (const std::string& frame : SampleFrames("frames-ppm", "ppm")) arguments.push_back(frame);
        EXPECT_EQ(MotionColumn(Analyse(ParseOptions(arguments))), c.motion);
    }
}

// FrameTick adds index times interval to 3600000 in 32-bit unsigned arithmetic. For example, 2 x
// 0x80000000 is 2^32 and wraps to 0, leaving 3600000, and 1 x 0xFFFFFFFF is one below 2^32, giving
// 3600000 - 1.
TEST(MotionAnalysis, NumbersTicksModulo2To32) {
    EXPECT_EQ(FrameTick(0, 1000), 3600000u);
    EXPECT_EQ(FrameTick(5, 40), 3600200u);
    EXPECT_EQ(FrameTick(2, 0x80000000u), 3600000u);
    EXPECT_EQ(FrameTick(1, 0xFFFFFFFFu), 3599999u);
}

// Difference pictures are binary PGMs of 120 x 80 bytes, one for each frame from frame 1 on. A
// motion frame must average more than 5 % of 255, that is 12.75 grey levels, and a still frame
// less.
TEST(MotionAnalysis, WritesDifferencePicturesFromTheSecondFrameOn) {
    ScratchDirectory directory;
    AnalyserOptions options = SampleOptions("frames", "jpg");
    options.diffDir = directory.Path();
    Analyse(options);

    // Frame 0 has no earlier frame to subtract, so no picture may exist for it.
    EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(directory.File("diff-0000.pgm"))));
    const std::string header = "P5\n120 80\n255\n";
    for (int index = 1; index < 8; ++index) {
        SCOPED_TRACE(index);
        const std::string pgm = ReadBytes(DiffFilePath(directory.Path(), static_cast<uint32_t>(index)));
        ASSERT_EQ(pgm.size(), header.size() + 120 * 80);
        EXPECT_EQ(pgm.substr(0, header.size()), header);
        uint64_t sum = 0;
        for (std::size_t i = header.size(); i < pgm.size(); ++i) sum += static_cast<unsigned char>(pgm[i]);
        const double meanDifference = static_cast<double>(sum) / (120 * 80);
        if (SampleMotion[static_cast<std::size_t>(index)] == '1') EXPECT_GT(meanDifference, 0.05 * 255);
        else EXPECT_LT(meanDifference, 0.05 * 255);
    }
}

TEST(MotionAnalysis, RefusesAMissingDiffDirectoryBeforeReadingFrames) {
    ScratchDirectory directory;
    AnalyserOptions options = SampleOptions("frames", "jpg");
    options.diffDir = directory.File("not-there");
    std::ostringstream out;
    EXPECT_THROW(
        {
            try {
                AnalyseFrames(options, out);
            } catch (const std::runtime_error& error) {
                // The message must match exactly, and the rethrow lets EXPECT_THROW see the
                // exception type. The empty output below proves the check runs before the header
                // is written.
                EXPECT_EQ(std::string(error.what()), "--diff-dir: " + options.diffDir + " is not an existing directory");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(out.str(), "");
}

TEST(MotionAnalysis, StopsAtABadFrameAfterPrintingTheFramesBeforeIt) {
    ScratchDirectory directory;
    AnalyserOptions options = SampleOptions("frames", "jpg");
    const std::string missing = directory.File("missing.jpg");
    // The missing file sits at position 2, so the lines for frames 0 and 1 are already written
    // when the run stops.
    options.frames.insert(options.frames.begin() + 2, missing);
    std::ostringstream out;
    try {
        AnalyseFrames(options, out);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
        // rfind with position 0 can only match at the start, so this is a prefix check; the text
        // after "cannot open" may vary.
        EXPECT_EQ(std::string(error.what()).rfind(missing + ": cannot open", 0), 0u) << error.what();
    }
    EXPECT_EQ(DataLines(out.str()).size(), 2u);
}

TEST(MotionAnalysis, QuotesFileNamesWithCommas) {
    ScratchDirectory directory;
    // A name with a comma and a non-ASCII letter: the whole path must come back inside double
    // quotes, with its bytes unchanged.
    const std::string frame = directory.File("garden, m\xC3\xA4rz.ppm");  // "märz"
    std::filesystem::copy_file(PathFromUtf8(SamplePath("frames-ppm/frame-00.ppm")), PathFromUtf8(frame));
    AnalyserOptions options;
    options.frames = {frame};
    std::ostringstream out;
    AnalyseFrames(options, out);
    // A single frame is compared with nothing, so its level and changed share are zero and its
    // verdict is quiet.
    EXPECT_EQ(out.str(), "frame,file,level,motion,changed,verdict\n0,\"" + frame + "\",0.000000000,0,0.000000000,quiet\n");
}

// The verdicts as letters: quiet, too-small, confirming, motion, light-change.
std::string Verdicts(const std::vector<CsvLine>& lines) {
    std::string letters;
    for (const CsvLine& line : lines) {
        const std::string& v = line.verdict;
        // Any verdict not listed becomes '?', so a new or misspelt verdict shows up as a mismatch
        // instead of being dropped.
        letters += v == "quiet" ? 'Q' : v == "too-small" ? 'S' : v == "confirming" ? 'C' : v == "motion" ? 'M'
                                                                  : v == "light-change"           ? 'L'
                                                                                                  : '?';
    }
    return letters;
}

// Takes the arguments by value and appends the eight sample PPMs, which come last as the frames.
std::vector<std::string> WithSamplePpms(std::vector<std::string> arguments) {
    for (const std::string& frame : SampleFrames("frames-ppm", "ppm")) arguments.push_back(frame);
    return arguments;
}

// The bird changes about a fifth of the pixels on each of its frames but only 5-6 % on its
// last; entering, it makes the brightness normalisation shift most pixels by a few levels.
TEST(MotionAnalysis, DecidesEachTickByTheTriggerRules) {
    // With confirm N, the first N-1 ticks of a run are confirming and the Nth is motion, after
    // which counting starts again. Confirm 3 thus gives C C M C over frames 3-6, and confirm 2
    // gives C M C M. At a threshold of 7.5 %, only frames 3 and 5 are over it.
    struct Case {
        std::vector<std::string> options;
        std::string verdicts;
    };
    // With the veto at 50 %, the few-level shifts on the bird's first frame mark it as a light
    // change. A noise floor of 30 stops those shifts from counting as changed pixels, so the veto
    // is not reached and the default pattern returns.
    const Case cases[] = {
        {{}, "QQQMMMMQ"},
        {{"--confirm", "3"}, "QQQCCMCQ"},
        {{"--confirm", "2"}, "QQQCMCMQ"},
        {{"--min-changed", "10"}, "QQQMMMSQ"},
        {{"--min-changed", "5", "--noise-floor", "30"}, "QQQMMMSQ"},
        {{"--threshold", "6%", "--min-changed", "1"}, "QQQMMMMQ"},
        {{"--threshold", "7.5%"}, "QQQMQMQQ"},
        // The light veto takes the bird's first frame into the background, so its leaving is motion.
        {{"--light-veto", "50"}, "QQQLMMMM"},
        {{"--light-veto", "50", "--noise-floor", "30"}, "QQQMMMMQ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        const std::vector<CsvLine> lines = Analyse(ParseOptions(WithSamplePpms(c.options)));
        EXPECT_EQ(Verdicts(lines), c.verdicts);
        EXPECT_EQ(lines[0].changed, "0.000000000") << "the first frame has nothing to compare with";
    }
}

// With a region rule the CSV gains the largest region's share, and the difference pictures
// become the changed pixels after cleaning: white where a region is, black elsewhere.
TEST(MotionAnalysis, RegionRulesReportTheLargestRegionAndWriteItsCleanedPixels) {
    // --visitor-size 1 turns on a region rule. This adds the region column to the CSV and the
    // region-share and visitor-size lines to the plot.
    ScratchDirectory directory;
    std::ostringstream out;
    const std::string plot = directory.File("plot.svg");
    AnalyseFrames(
        ParseOptions(WithSamplePpms({"--visitor-size", "1", "--diff-dir", directory.Path(), "--plot", plot})), out);
    const std::string svg = ReadBytes(plot);
    EXPECT_NE(svg.find("class=\"region-share\""), std::string::npos);
    EXPECT_NE(svg.find("class=\"visitor-size\""), std::string::npos);
    std::istringstream in(out.str());
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "frame,file,level,motion,changed,verdict,region");
    std::string verdicts;
    std::vector<double> regions;
    while (std::getline(in, line) && !line.empty()) {
        // The region share is the last field and the verdict the one before it. Both are found
        // from the right, so a comma in a file name cannot shift them.
        const std::size_t lastComma = line.rfind(',');
        regions.push_back(std::stod(line.substr(lastComma + 1)));
        const std::size_t verdictComma = line.rfind(',', lastComma - 1);
        verdicts += static_cast<char>(std::toupper(line[verdictComma + 1]));  // S: still-there
    }
    EXPECT_EQ(verdicts, "QQQMSSSQ") << "the bird, one region of more than 1 %, is followed and shot once";
    for (std::size_t i = 3; i < 7; ++i) EXPECT_GT(regions[i], 0.01) << i;
    EXPECT_EQ(regions[7], 0) << "gone";

    // Frame 4 is mid-flight. Its cleaned picture may hold only 0 or 255, and the share of white
    // pixels must match the reported region share to within 0.02.
    const std::string pgm = ReadBytes(DiffFilePath(directory.Path(), 4));
    const std::string header = "P5\n120 80\n255\n";
    ASSERT_EQ(pgm.size(), header.size() + 120 * 80);
    std::size_t white = 0;
    for (std::size_t i = header.size(); i < pgm.size(); ++i) {
        const auto value = static_cast<unsigned char>(pgm[i]);
        ASSERT_TRUE(value == 0 || value == 255);
        white += value == 255;
    }
    EXPECT_NEAR(static_cast<double>(white) / (120 * 80), regions[4], 0.02);
}

// Raising the noise floor from 5 to 40 must lower the changed share on the bird frames while
// keeping it above 2 %, and must leave the level untouched. Once the bird has gone, no pixel
// clears 40.
TEST(MotionAnalysis, ChangedShareCountsThePixelsOverTheNoiseFloor) {
    const std::vector<CsvLine> fine = Analyse(ParseOptions(WithSamplePpms({"--noise-floor", "5"})));
    const std::vector<CsvLine> coarse = Analyse(ParseOptions(WithSamplePpms({"--noise-floor", "40"})));
    for (std::size_t i = 3; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(std::stod(coarse[i].changed), 0.02) << "the bird";
        EXPECT_GT(std::stod(fine[i].changed), std::stod(coarse[i].changed));
        EXPECT_EQ(fine[i].level, coarse[i].level) << "the level does not depend on the floor";
    }
    EXPECT_EQ(coarse[7].changed, "0.000000000");
}

// The summary follows the first blank line after the CSV data and ends where the program settings
// begin; with no blank line the result is empty. If "program settings" is absent, find returns
// npos and substr runs to the end of the text.
std::string SummaryOf(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    AnalyseFrames(ParseOptions(arguments), out);
    const std::string text = out.str();
    const std::size_t gap = text.find("\n\n");
    if (gap == std::string::npos) return "";
    // The program's settings that follow are ProgramRulesSummary's.
    return text.substr(gap + 2, text.find("program settings") - gap - 2);
}

TEST(MotionAnalysis, SummarisesTheLevelsWithAndWithoutMotion) {
    const std::string frame0 = SampleFrames("frames-ppm", "ppm")[0];
    struct Case {
        std::vector<std::string> arguments;
        std::string summary;
    };
    // The suggestion is 1.2 times the highest quiet level plus 0.001, rounded up to a tenth of a
    // percent, whatever the lowest motion level is. With threshold 1, for example, 1.2 x
    // 0.096935866 + 0.001 = 0.117323 becomes 11.8 %. A single frame gives nothing to rank, and
    // without --summary nothing follows the CSV.
    const Case cases[] = {
        // Quiet levels 0.005053922, 0.005036765, 0.005036765: 1.2 x 0.005053922 + 0.001 = 0.0070647 -> 0.8 %.
        {WithSamplePpms({"--summary"}),
         "highest level without motion: 0.005053922 (frame 1)\n"
         "lowest level with motion: 0.069341912 (frame 6)\n"
         "suggested threshold: 0.008000000 (0.8 %)\n"},
        // Ticks still confirming saw motion as well; a tick too small did not.
        {WithSamplePpms({"--summary", "--confirm", "3", "--min-changed", "10"}),
         "highest level without motion: 0.069341912 (frame 6)\n"
         "lowest level with motion: 0.074741013 (frame 4)\n"
         "suggested threshold: 0.085000000 (8.5 %)\n"},
        {WithSamplePpms({"--summary", "--threshold", "1"}),
         "highest level without motion: 0.096935866 (frame 3)\n"
         "lowest level with motion: none\n"
         "suggested threshold: 0.118000000 (11.8 %)\n"},
        {{"--summary", frame0},
         "highest level without motion: none\nlowest level with motion: none\nsuggested threshold: none\n"},
        {WithSamplePpms({}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        EXPECT_EQ(SummaryOf(c.arguments), c.summary);
    }
}

// A folder as "Record live view..." writes it: the sample frames under the recorder's names.
struct RecordedFolder {
    ScratchDirectory directory;
    // The recorder-style names in frame order, frame_000001.jpg onward; the single-digit suffix
    // holds for at most nine samples.
    std::vector<std::string> names;

    // With an empty listing, the constructor writes its own ticks.csv with CRLF line ends and
    // three prefix bytes. Any other listing is written as given, so a test can supply its own
    // header, order or fault.
    explicit RecordedFolder(const std::string& listing = "") {
        const std::vector<std::string> samples = SampleFrames("frames", "jpg");
        std::string csv = "frame,tick_ms,local_time\r\n";
        for (std::size_t i = 0; i < samples.size(); ++i) {
            names.push_back("frame_00000" + std::to_string(i + 1) + ".jpg");
            std::filesystem::copy_file(PathFromUtf8(samples[i]), PathFromUtf8(directory.File(names.back())));
            // Ticks run 0, 1000, 2000 and 3000 ms, then 5000 to 8000 ms. The seconds of the time
            // are 50 + ms / 1000, so frame 4 skips a second and frame 7 reads 58.000.
            const int ms = static_cast<int>(i) * 1000 + (i > 3 ? 1000 : 0);  // a slow tick after frame 3
            char time[32];
            std::snprintf(time, sizeof time, "2026-05-01 23:59:%02d.%03d", 50 + ms / 1000, ms % 1000);
            csv += names.back() + "," + std::to_string(ms) + "," + time + "\r\n";
        }
        test::WriteBytes(directory.File("ticks.csv"), listing.empty() ? "\xEF\xBB\xBF" + csv : listing);
    }
};

TEST(MotionAnalysis, ReplaysARecordedFolderWithItsTimes) {
    RecordedFolder folder;
    AnalyserOptions options;
    // A folder given alone is read through its listing: the output gains the time column from
    // local_time, and file names become paths inside the folder.
    options.frames = {folder.directory.Path()};
    std::ostringstream out;
    AnalyseFrames(options, out);
    const std::vector<CsvLine> lines = DataLines(out.str(), true);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(MotionColumn(lines), SampleMotion);
    EXPECT_EQ(lines[0].file, folder.directory.File(folder.names[0]));
    EXPECT_EQ(lines[0].time, "2026-05-01 23:59:50.000");
    EXPECT_EQ(lines[7].file, folder.directory.File(folder.names[7]));
    EXPECT_EQ(lines[7].time, "2026-05-01 23:59:58.000");
}

// The frames come in the order of the listing, whatever their names.
TEST(MotionAnalysis, ReplaysTheFramesInTheOrderOfTheListing) {
    RecordedFolder folder("frame,tick_ms,local_time\n"
                          "frame_000003.jpg,0,2026-05-01 08:00:00.000\n"
                          "frame_000001.jpg,40,2026-05-01 08:00:00.040\n"
                          "frame_000005.jpg,80,2026-05-01 08:00:00.080");
    AnalyserOptions options;
    // The trailing slash must still name the same folder.
    options.frames = {folder.directory.Path() + "/"};
    std::ostringstream out;
    AnalyseFrames(options, out);
    const std::vector<CsvLine> lines = DataLines(out.str(), true);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].file, folder.directory.File("frame_000003.jpg"));
    EXPECT_EQ(lines[1].file, folder.directory.File("frame_000001.jpg"));
    EXPECT_EQ(lines[2].file, folder.directory.File("frame_000005.jpg"));
    EXPECT_EQ(lines[2].time, "2026-05-01 08:00:00.080");
}

// A shot's frames folder from before the one format, with frames.csv and the monitor's own
// ticks, replays with its times counted from its first frame, across the tick counter's wrap.
TEST(MotionAnalysis, ReplaysAnOlderShotsFramesFolder) {
    // The listing passed is only a header, and ticks.csv is then deleted, so frames.csv alone
    // describes the folder.
    RecordedFolder folder("frame,tick_ms,local_time\n");
    std::filesystem::remove(PathFromUtf8(folder.directory.File("ticks.csv")));
    test::WriteBytes(folder.directory.File("frames.csv"),
                     "frame,file,tick_ms,from_shot_ms,local_time\n"
                     "1,frame_000001.jpg,4294967000,-296,2026-05-01 08:00:00.000\n"
                     "2,frame_000002.jpg,0,0,2026-05-01 08:00:00.296\n"
                     "3,frame_000003.jpg,250,250,2026-05-01 08:00:00.546\n");
    const std::vector<RecordedFrame> frames = ReadRecordedFolder(folder.directory.Path());
    ASSERT_EQ(frames.size(), 3u);
    // The ticks wrap: 4294967000 + 296 reaches 2^32 and reads 0. Counted from the first frame, the
    // ticks are therefore 0, 296 and 546, while from_shot_ms is kept as written.
    EXPECT_EQ(frames[0].tickMs, 0u);
    EXPECT_EQ(frames[1].tickMs, 296u);
    EXPECT_EQ(frames[2].tickMs, 546u);
    EXPECT_EQ(frames[0].fromShotMs, -296);
    EXPECT_EQ(frames[2].file, folder.directory.File("frame_000003.jpg"));

    AnalyserOptions options;
    options.frames = {folder.directory.Path()};
    std::ostringstream out;
    AnalyseFrames(options, out);
    const std::vector<CsvLine> lines = DataLines(out.str(), true);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].time, "2026-05-01 08:00:00.546");
}

// The one format's column from_shot_ms: a number for the frames around a shot, empty in a recording.
TEST(MotionAnalysis, ReadsTheTimeFromTheShotWhereThereIsOne) {
    RecordedFolder folder("frame,tick_ms,local_time,from_shot_ms\n"
                          "frame_000001.jpg,0,2026-05-01 08:00:00.000,-250\n"
                          "frame_000002.jpg,250,2026-05-01 08:00:00.250,0\n"
                          "frame_000003.jpg,500,2026-05-01 08:00:00.500,\n");
    const std::vector<RecordedFrame> frames = ReadRecordedFolder(folder.directory.Path());
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].fromShotMs, -250);
    EXPECT_EQ(frames[1].fromShotMs, 0);
    // An empty from_shot_ms field reads as no value, not as zero.
    EXPECT_EQ(frames[2].fromShotMs, std::nullopt);
    EXPECT_EQ(frames[2].tickMs, 500u);
}

TEST(MotionAnalysis, RefusesABadRecordingBeforeAnyOutput) {
    const std::string header = "frame,tick_ms,local_time\n";
    const std::string withShot = "frame,tick_ms,local_time,from_shot_ms\n";
    struct Case {
        std::string listing;  // empty: no ticks.csv
        std::string message;  // after the listing's path
    };
    // Every refusal must start with the listing's path and leave the output empty. A fourth field
    // under the three-column header is a wrong field count, and a blank line inside the listing is
    // refused at its own line number. A name that climbs out with '..' or holds a backslash is not
    // a file of the folder.
    const Case cases[] = {
        {"", ": cannot open"},
        {"frame,tick_ms\nframe_000001.jpg,0\n", ": line 1: the header is not"},
        {header, ": lists no frame"},
        {header + "frame_000001.jpg,0\n", ": line 2: not three fields"},
        {header + "frame_000001.jpg,0,2026-05-01 08:00:00.000,x\n", ": line 2: not three fields"},
        {header + "frame_000001.jpg,0,2026-05-01 08:00:00.000\n\nframe_000002.jpg,1,2026-05-01 08:00:00.001\n",
         ": line 3: not three fields"},
        {header + "frame_000001.jpg,-1,2026-05-01 08:00:00.000\n", ": line 2: '-1' is not a whole number"},
        {header + "frame_000001.jpg,,2026-05-01 08:00:00.000\n", ": line 2: '' is not a whole number"},
        {header + "frame_000001.jpg,0,2026-05-01 24:00:00.000\n", ": line 2: '2026-05-01 24:00:00.000' is not a local"},
        {header + "frame_000001.jpg,0,2026-05-01T08:00:00.000\n", ": line 2: '2026-05-01T08:00:00.000' is not a local"},
        {header + "frame_000001.jpg,0,2026-05-01 08:00:00\n", ": line 2: '2026-05-01 08:00:00' is not a local"},
        {header + "../frame_000001.jpg,0,2026-05-01 08:00:00.000\n", ": line 2: '../frame_000001.jpg' is not a file"},
        {header + "sub\\frame.jpg,0,2026-05-01 08:00:00.000\n", ": line 2: 'sub\\frame.jpg' is not a file"},
        {withShot + "frame_000001.jpg,0,2026-05-01 08:00:00.000\n", ": line 2: not four fields"},
        {withShot + "frame_000001.jpg,0,2026-05-01 08:00:00.000,x\n", ": line 2: 'x' is not a whole number"},
        {withShot + "frame_000001.jpg,0,2026-05-01 08:00:00.000,-\n", ": line 2: '-' is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listing);
        ScratchDirectory directory;
        // Without a listing the scratch directory is empty, which gives the "cannot open" case.
        if (!c.listing.empty()) test::WriteBytes(directory.File("ticks.csv"), c.listing);
        AnalyserOptions options;
        options.frames = {directory.Path()};
        std::ostringstream out;
        try {
            AnalyseFrames(options, out);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()).rfind(directory.File("ticks.csv") + c.message, 0), 0u) << error.what();
        }
        EXPECT_EQ(out.str(), "");
    }
    // A folder goes alone: mixed with frames it is refused.
    ScratchDirectory directory;
    AnalyserOptions options;
    // A frame file followed by a folder must be refused before any output.
    options.frames = {SamplePath("frames/frame-00.jpg"), directory.Path()};
    std::ostringstream out;
    EXPECT_THROW(AnalyseFrames(options, out), std::runtime_error);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace kv
