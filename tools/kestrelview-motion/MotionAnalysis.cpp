#include "tools/kestrelview-motion/MotionAnalysis.h"

#include "motion/LiveViewSource.h"
#include "motion/PictureProcessor.h"
#include "tools/kestrelview-motion/OutputText.h"
#include "tools/kestrelview-motion/FrameReader.h"
#include "tools/kestrelview-motion/NativeFiles.h"
#include "tools/kestrelview-motion/NetpbmWriter.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace kv {

namespace {

// The live view as the monitor would see it: the recorded frame and the area on it.
class RecordedLiveView : public LiveViewSource {
public:
    explicit RecordedLiveView(std::vector<std::vector<Vertex>> polygons) : polygons_(std::move(polygons)) {}

    const Picture& LivePicture() const override { return picture_; }
    const MonitoredArea& Area() const override { return area_; }

    // Shows the next frame, rasterising the area again when the frame size changes.
    void Show(Picture frame) {
        const bool resized = frame.Width() != picture_.Width() || frame.Height() != picture_.Height();
        picture_ = std::move(frame);
        if (resized && !polygons_.empty())
            area_ = MonitoredArea::Rasterize(JoinPolygons(polygons_), picture_.Width(), picture_.Height());
    }

private:
    std::vector<std::vector<Vertex>> polygons_;
    Picture picture_;
    MonitoredArea area_;
};

void CheckDiffDir(const std::string& diffDir) {
    std::error_code error;
    if (!diffDir.empty() && !std::filesystem::is_directory(PathFromUtf8(diffDir), error))
        throw std::runtime_error("--diff-dir: " + diffDir + " is not an existing directory");
}

void WriteLine(std::ostream& out, uint32_t index, const std::string& file, double level, bool motion) {
    out << index << ',' << CsvField(file) << ',' << FormatLevel(level) << ',' << (motion ? 1 : 0) << '\n';
}

}  // namespace

uint32_t FrameTick(uint32_t index, uint32_t intervalMs) { return FirstFrameTick + index * intervalMs; }

std::string DiffFilePath(const std::string& diffDir, uint32_t index) {
    char name[32];
    std::snprintf(name, sizeof name, "diff-%04u.pgm", static_cast<unsigned>(index));
    const bool separated = !diffDir.empty() && (diffDir.back() == '/' || diffDir.back() == '\\');
    return diffDir + (separated ? "" : "/") + name;
}

void AnalyseFrames(const AnalyserOptions& options, std::ostream& out) {
    CheckDiffDir(options.diffDir);
    uint32_t tick = FirstFrameTick;
    const int32_t stabilityPeriod = std::max(options.stabilityMs, MinimumStabilityMs);
    TPictureProcessor processor([&tick] { return tick; }, [stabilityPeriod] { return stabilityPeriod; });
    RecordedLiveView liveView(options.area);

    out << "frame,file,level,motion\n";
    for (uint32_t index = 0; index < options.frames.size(); ++index) {
        const std::string& file = options.frames[index];
        liveView.Show(ReadFrame(file));
        tick = FrameTick(index, options.intervalMs);
        MotionResult result;
        try {
            result = processor.DetectMotion(liveView, options.threshold);
        } catch (const std::exception& error) {
            throw std::runtime_error(file + ": cannot measure motion: " + error.what());
        }
        WriteLine(out, index, file, result.level, result.motion);
        if (!options.diffDir.empty() && index > 0)
            WritePgm(processor.DiffPicture(), DiffFilePath(options.diffDir, index));
    }
}

}  // namespace kv
