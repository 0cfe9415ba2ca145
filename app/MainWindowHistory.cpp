// The main window's look back: the event log (the list and the status bar's last event), the
// level graph with its threshold line, the peak-hold mark and the trigger latency.
#include "app/FormMain.h"
#include "app/ProgramWindows.h"
#include "core/TriggerRuleSettings.h"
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

std::string Milliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", ms);
    return text;
}

}  // namespace

// Each event shows in the list as it happens.
void TFormMain::RecordedEvent(const RunEvent&) { ShowEvents(); }

void TFormMain::ShowEvents() {
    std::vector<std::string> lines;
    const EventList& events = core_.Events();
    lines.reserve(events.NewestFirst().size());
    for (const RunEvent& event : events.NewestFirst()) lines.push_back(EventDisplayLine(event, TextLanguage()));
    if (!StatusBar1.Panels().at(4).textColour) StatusBar1.SetPanelText(4, lines.empty() ? std::string() : lines.front());
    EventListBox.SetItems(std::move(lines));
}

void TFormMain::ShowLatency(const RunSnapshot& run) {
    LatencyLabel.SetCaption(run.lastLatencyMs && run.latencyPercentile95Ms
                                ? WithValues(Text(TextId::LatencyCaption),
                                             {Milliseconds(*run.lastLatencyMs), Milliseconds(*run.latencyPercentile95Ms)})
                                : Text(TextId::LatencyCaptionNone));
}

void TFormMain::ShowPeakHold() {
    const double peak = History().PeakSince(windows_.services.clock.TickCount(), PeakHoldMs);
    PeakHoldShape.SetLeft(PeakMarkLeft(MotionLevelProgressBar.Bounds(), peak, PeakHoldShape.Width()));
}

// With the visitor size on, its line shows where the largest region's share must reach.
void TFormMain::LevelGraphPaint(ui::Canvas& canvas, ui::Size size) {
    const double visitorSize = TriggerRulesFrom(&windows_.settings.TriggerRules()).visitorMinShare;
    Graph_.Paint(History(), windows_.services.clock.TickCount(), core_.Threshold(), TextLanguage(), size, canvas,
                 visitorSize > 0 ? std::optional<double>(visitorSize) : std::nullopt);
}

void TFormMain::LevelGraphMouseDown(ui::MouseButton button, ui::Point at) {
    if (button != ui::MouseButton::Left) return;
    if (Graph_.MouseDown(at, core_.Threshold())) LevelGraphPaintBox.Repaint();
}

// The threshold dragged is stored as the threshold buttons store it, in their steps.
void TFormMain::LevelGraphMouseMove(ui::Point at, bool leftButtonDown) {
    const std::optional<double> level = Graph_.MouseMove(at, leftButtonDown);
    if (!level) return;
    const double threshold = std::clamp(std::round(*level * 1000) / 1000, 0.0, ThresholdMaximum);
    if (threshold == core_.Threshold()) return;
    SetMotionThreshold(threshold);
    LevelGraphPaintBox.Repaint();
}

}  // namespace kv
