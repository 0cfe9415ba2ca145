/*
 * Replays recorded frames through the motion measurement and trigger rules, as the program does,
 * and reports the result for each frame. AnalyseFrames shows each frame in a RecordedLiveView and
 * sets the tick that the processor's clock lambda returns. It then measures motion and lets
 * TriggerDecider give a verdict, then writes a CSV line and, when asked, a difference picture. A
 * LightChange verdict makes the processor retake its background before the next frame. The
 * collected ticks feed the optional summary and SVG plot at the end.
 */
#include "tools/kestrelview-motion/MotionAnalysis.h"

#include "motion/LiveViewSource.h"
#include "motion/PictureProcessor.h"
#include "motion/TriggerRules.h"
#include "tools/kestrelview-motion/AnalysedTick.h"
#include "tools/kestrelview-motion/AnalysisSummary.h"
#include "tools/kestrelview-motion/ProgramRulesSummary.h"
#include "tools/kestrelview-motion/FrameReader.h"
#include "tools/kestrelview-motion/NativeFiles.h"
#include "tools/kestrelview-motion/NetpbmWriter.h"
#include "tools/kestrelview-motion/OutputText.h"
#include "tools/kestrelview-motion/RecordedFolder.h"
#include "tools/kestrelview-motion/SvgPlot.h"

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
        // The area depends on the frame size, so it is rebuilt only when the size changes; with no
        // polygons, area_ stays default-constructed.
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
    // An empty diffDir means no difference pictures. With the error_code overload, a failed status
    // query counts as not a directory instead of throwing.
    if (!diffDir.empty() && !std::filesystem::is_directory(PathFromUtf8(diffDir), error))
        throw std::runtime_error("--diff-dir: " + diffDir + " is not an existing directory");
}

// The frames to replay: a recorded folder's, with their times, or the files as given.
std::vector<RecordedFrame> FramesToReplay(const std::vector<std::string>& frames, bool& timed) {
    // Only a single directory argument is read as a recorded folder with times; timed tells the
    // caller to use them and to add the time column.
    timed = frames.size() == 1 && IsDirectory(frames[0]);
    if (timed) return ReadRecordedFolder(frames[0]);
    std::vector<RecordedFrame> files;
    for (const std::string& file : frames) {
        if (IsDirectory(file)) throw std::runtime_error(file + ": a recorded folder must be given alone");
        RecordedFrame listed;
        listed.file = file;
        files.push_back(listed);
    }
    return files;
}

void WriteLine(std::ostream& out, const AnalysedTick& tick, const RecordedFrame& frame, bool timed) {
    // The columns follow the header written in AnalyseFrames. The region column appears only when
    // regionShare is set, which happens exactly when region rules are on.
    out << tick.frame << ',' << CsvField(frame.file) << ',' << FormatLevel(tick.level) << ','
        << (tick.overThreshold ? 1 : 0) << ',' << FormatLevel(tick.changedShare) << ',' << VerdictName(tick.verdict);
    if (tick.regionShare) out << ',' << FormatLevel(*tick.regionShare);
    if (timed) out << ',' << frame.localTime;
    out << '\n';
}

std::string PlotTitle(const AnalyserOptions& options) {
    const std::string& first = options.frames.front();
    // Example: frames a.jpg and b.jpg give the title "kestrelview-motion: a.jpg ...".
    return "kestrelview-motion: " + (options.frames.size() == 1 ? first : first + " ...");
}

}  // namespace

// Unsigned arithmetic wraps modulo 2^32. Example: index 2 at 500 ms gives 3600000 + 1000 =
// 3601000.
uint32_t FrameTick(uint32_t index, uint32_t intervalMs) { return FirstFrameTick + index * intervalMs; }

std::string DiffFilePath(const std::string& diffDir, uint32_t index) {
    char name[32];
    // At least four digits, zero padded: index 7 gives diff-0007.pgm and index 12345 gives
    // diff-12345.pgm.
    std::snprintf(name, sizeof name, "diff-%04u.pgm", static_cast<unsigned>(index));
    const bool separated = !diffDir.empty() && (diffDir.back() == '/' || diffDir.back() == '\\');
    return diffDir + (separated ? "" : "/") + name;
}

void AnalyseFrames(const AnalyserOptions& options, std::ostream& out) {
    CheckDiffDir(options.diffDir);
    bool timed = false;
    const std::vector<RecordedFrame> frames = FramesToReplay(options.frames, timed);
    uint32_t tick = FirstFrameTick;
    // The processor reads the period through the lambda; it is never below MinimumStabilityMs.
    const int32_t stabilityPeriod = std::max(options.stabilityMs, MinimumStabilityMs);
    // The clock lambda captures tick by reference, so each frame's tick must be stored before
    // DetectMotion runs.
    TPictureProcessor processor([&tick] { return tick; }, [stabilityPeriod] { return stabilityPeriod; });
    processor.SetNoiseFloor(options.rules.noiseFloor);
    processor.SetRegionRules(options.rules);
    TriggerDecider decider;
    RecordedLiveView liveView(options.area);
    std::vector<AnalysedTick> ticks;

    const bool regions = options.rules.RegionsOn();
    out << "frame,file,level,motion,changed,verdict" << (regions ? ",region" : "") << (timed ? ",time" : "") << '\n';
    for (uint32_t index = 0; index < frames.size(); ++index) {
        const RecordedFrame& frame = frames[index];
        liveView.Show(ReadFrame(frame.file));
        // A recorded folder's own times are offset by FirstFrameTick; loose files are spaced by
        // the interval.
        tick = timed ? FirstFrameTick + frame.tickMs : FrameTick(index, options.intervalMs);
        MotionResult result;
        try {
            result = processor.DetectMotion(liveView, options.threshold);
        } catch (const std::exception& error) {
            // Prefixes the frame's file so the message says which frame failed.
            throw std::runtime_error(frame.file + ": cannot measure motion: " + error.what());
        }
        // As the program does: the rules decide, and a change of light renews the background.
        const TriggerVerdict verdict =
            decider.Decide(options.rules, {result.motion, result.level, result.changedShare, frame.minuteOfDay,
                                           result.region.share, result.region.ticks});
        if (verdict == TriggerVerdict::LightChange) processor.RetakeBackground();
        AnalysedTick analysed{index, result.level, result.changedShare, result.motion, verdict, std::nullopt, std::nullopt};
        if (timed) analysed.seconds = frame.tickMs / 1000.0;
        if (regions) analysed.regionShare = result.region.share;
        ticks.push_back(analysed);
        WriteLine(out, analysed, frame, timed);
        // Frame 0 gets no difference picture, so the files start at diff-0001. With region rules,
        // the changed-pixel map is written instead of the plain difference.
        if (!options.diffDir.empty() && index > 0)
            WritePgm(regions ? processor.Regions().ChangedPixels() : processor.DiffPicture(),
                     DiffFilePath(options.diffDir, index));
    }
    if (options.summary) {
        out << '\n';
        WriteSummary(out, Summarise(ticks));
        WriteProgramRules(out, options.rules);
    }
    if (!options.plotFile.empty()) {
        const TriggerRules& rules = options.rules;
        // The third field is true when either the changed-share or the light-veto rule has a
        // nonzero share.
        const PlotSettings settings{PlotTitle(options), options.threshold,
                                    rules.minChangedShare > 0 || rules.lightVetoShare > 0, rules.minChangedShare,
                                    rules.lightVetoShare, regions, rules.visitorMinShare, rules.visitorMaxShare};
        WriteTextFile(options.plotFile, PlotSvg(ticks, settings));
    }
}

}  // namespace kv
