// The main window's look back: the event log (the list, the status bar's last event and the
// day's CSV file in the pictures folder), the level graph with its threshold line, the
// peak-hold mark and the trigger latency.
#include "app/FormMain.h"
#include "app/ProgramWindows.h"
#include "events/RunEvent.h"
#include "platform/FilePath.h"
#include "platform/LocaleFormat.h"
#include "platform/Services.h"
#include "settings/ProgramSettings.h"
#include "texts/Texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace kv {

namespace {

// How long the peak-hold mark keeps the highest level.
constexpr uint32_t PeakHoldMs = 3000;
constexpr double ThresholdMaximum = 0.1;

std::optional<GraphMark> MarkFor(EventKind kind) {
    switch (kind) {
        case EventKind::Motion: return GraphMark::Trigger;
        case EventKind::Shot: return GraphMark::Shot;
        case EventKind::Disarmed:
        case EventKind::ShotLimit: return GraphMark::Disarm;
        default: return std::nullopt;
    }
}

// Only a folder with its drive (or root) is written to: one the shell did not know would
// otherwise land at the root of the current drive.
bool WritableLogFolder(const std::string& folder) {
    return !folder.empty() && platform::PathFromUtf8(folder).is_absolute();
}

std::string Milliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", ms);
    return text;
}

}  // namespace

// A log file that cannot be written is told once, as the run's note; the run goes on.
void TFormMain::Record(const RunEvent& event) {
    Events_.Add(event);
    if (const auto mark = MarkFor(event.kind)) History_.Mark(windows_.services.clock.TickCount(), *mark);
    ShowEvents();
    const std::string& folder = Shooting().LivePictureRootPath;
    if (!WritableLogFolder(folder)) return;
    const auto failed = EventFile_.Append(folder, event, TextLanguage());
    if (failed && Run_) Run_->Tell(WithValue(Text(TextId::EventLogNotWritten), *failed));
}

void TFormMain::ShowEvents() {
    std::vector<std::string> lines;
    lines.reserve(Events_.NewestFirst().size());
    for (const RunEvent& event : Events_.NewestFirst()) lines.push_back(EventDisplayLine(event, TextLanguage()));
    StatusBar1.SetPanelText(4, lines.empty() ? std::string() : lines.front());
    EventListBox.SetItems(std::move(lines));
}

void TFormMain::ShowLatency(const RunSnapshot& run) {
    LatencyLabel.SetCaption(run.lastLatencyMs && run.latencyPercentile95Ms
                                ? WithValues(Text(TextId::LatencyCaption),
                                             {Milliseconds(*run.lastLatencyMs), Milliseconds(*run.latencyPercentile95Ms)})
                                : Text(TextId::LatencyCaptionNone));
}

void TFormMain::ShowPeakHold() {
    const double peak = History_.PeakSince(windows_.services.clock.TickCount(), PeakHoldMs);
    PeakHoldShape.SetLeft(PeakMarkLeft(MotionLevelProgressBar.Bounds(), peak, PeakHoldShape.Width()));
}

void TFormMain::LevelGraphPaint(ui::Canvas& canvas, ui::Size size) {
    Graph_.Paint(History_, windows_.services.clock.TickCount(), MotionThreshold_, TextLanguage(), size, canvas);
}

void TFormMain::LevelGraphMouseDown(ui::MouseButton button, ui::Point at) {
    if (button != ui::MouseButton::Left) return;
    if (Graph_.MouseDown(at, MotionThreshold_)) LevelGraphPaintBox.Repaint();
}

// The threshold dragged is stored as the threshold buttons store it, in their steps.
void TFormMain::LevelGraphMouseMove(ui::Point at, bool leftButtonDown) {
    const std::optional<double> level = Graph_.MouseMove(at, leftButtonDown);
    if (!level) return;
    const double threshold = std::clamp(std::round(*level * 1000) / 1000, 0.0, ThresholdMaximum);
    if (threshold == MotionThreshold_) return;
    SetMotionThreshold(threshold);
    LevelGraphPaintBox.Repaint();
}

}  // namespace kv
