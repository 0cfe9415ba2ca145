#include "tools/kestrelview-motion/MotionAnalysis.h"

#include "tests/tools/TestFiles.h"
#include "tools/kestrelview-motion/AnalyserOptions.h"
#include "tools/kestrelview-motion/NativeFiles.h"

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

struct CsvLine {
    std::string index, file, level, motion;
};

// The data lines of the analyser's CSV after checking the header; file names here need no quotes.
std::vector<CsvLine> DataLines(const std::string& csv) {
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "frame,file,level,motion");
    std::vector<CsvLine> lines;
    const std::regex format(R"((\d+),(.*),(\d\.\d{9}),([01]))");
    while (std::getline(in, line)) {
        std::smatch fields;
        if (!std::regex_match(line, fields, format)) throw std::runtime_error("malformed CSV line: " + line);
        lines.push_back({fields[1], fields[2], fields[3], fields[4]});
    }
    return lines;
}

std::vector<CsvLine> Analyse(const AnalyserOptions& options) {
    std::ostringstream out;
    AnalyseFrames(options, out);
    return DataLines(out.str());
}

AnalyserOptions SampleOptions(const std::string& directory, const std::string& extension) {
    AnalyserOptions options;
    options.frames = SampleFrames(directory, extension);
    return options;
}

std::string MotionColumn(const std::vector<CsvLine>& lines) {
    std::string column;
    for (const CsvLine& line : lines) column += line.motion;
    return column;
}

// Still for frames 0-2, a bird flying through in frames 3-6, gone in frame 7.
const std::string SampleMotion = "00011110";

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
        if (!c.area.empty()) arguments.insert(arguments.end(), {"--area", c.area});
        for (const std::string& frame : SampleFrames("frames-ppm", "ppm")) arguments.push_back(frame);
        EXPECT_EQ(MotionColumn(Analyse(ParseOptions(arguments))), c.motion);
    }
}

TEST(MotionAnalysis, NumbersTicksModulo2To32) {
    EXPECT_EQ(FrameTick(0, 1000), 3600000u);
    EXPECT_EQ(FrameTick(5, 40), 3600200u);
    EXPECT_EQ(FrameTick(2, 0x80000000u), 3600000u);
    EXPECT_EQ(FrameTick(1, 0xFFFFFFFFu), 3599999u);
}

TEST(MotionAnalysis, WritesDifferencePicturesFromTheSecondFrameOn) {
    ScratchDirectory directory;
    AnalyserOptions options = SampleOptions("frames", "jpg");
    options.diffDir = directory.Path();
    Analyse(options);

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
    options.frames.insert(options.frames.begin() + 2, missing);
    std::ostringstream out;
    try {
        AnalyseFrames(options, out);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind(missing + ": cannot open", 0), 0u) << error.what();
    }
    EXPECT_EQ(DataLines(out.str()).size(), 2u);
}

TEST(MotionAnalysis, QuotesFileNamesWithCommas) {
    ScratchDirectory directory;
    const std::string frame = directory.File("garden, m\xC3\xA4rz.ppm");  // "märz"
    std::filesystem::copy_file(PathFromUtf8(SamplePath("frames-ppm/frame-00.ppm")), PathFromUtf8(frame));
    AnalyserOptions options;
    options.frames = {frame};
    std::ostringstream out;
    AnalyseFrames(options, out);
    EXPECT_EQ(out.str(), "frame,file,level,motion\n0,\"" + frame + "\",0.000000000,0\n");
}

}  // namespace
}  // namespace kv
