// The level history ring, the level graph drawn on a recording canvas and its mouse, the
// peak-hold mark and the day's trigger latencies.
#include "app/LevelGraph.h"
#include "core/LevelHistory.h"
#include "core/TriggerLatency.h"
#include "ui/headless/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace kv {
namespace {

using Op = ui::RecordingCanvas::Operation;
using Kind = ui::RecordingCanvas::Kind;

constexpr uint32_t Now = 1'000'000;
const ui::Size BoxSize{434, 100};

std::vector<Op> Lines(const ui::RecordingCanvas& canvas, ui::Colour colour) {
    std::vector<Op> lines;
    for (const Op& op : canvas.InColour(colour))
        if (op.kind == Kind::Polyline) lines.push_back(op);
    return lines;
}

TEST(LevelHistory, TheRingKeepsTheNewestInOrderWithoutGrowing) {
    LevelHistory history(4, 2);
    for (uint32_t i = 1; i <= 6; ++i) history.Add(i * 100, i / 100.0);
    history.Mark(150, GraphMark::Trigger);
    history.Mark(250, GraphMark::Shot);
    history.Mark(350, GraphMark::Disarm);
    ASSERT_EQ(history.Size(), 4u);
    std::vector<uint32_t> ticks;
    for (std::size_t i = 0; i < history.Size(); ++i) ticks.push_back(history.Sample(i).tick);
    EXPECT_EQ(ticks, (std::vector<uint32_t>{300, 400, 500, 600}));
    ASSERT_EQ(history.MarkCount(), 2u);
    EXPECT_EQ(history.MarkAt(0).mark, GraphMark::Shot);
    EXPECT_EQ(history.MarkAt(1).mark, GraphMark::Disarm);
}

TEST(LevelHistory, ThePeakIsTheHighestLevelWithinTheWindowAlsoAcrossTheTickWrap) {
    LevelHistory history;
    const uint32_t start = 0xFFFFF000u;  // the tick counter wraps in the middle
    const double levels[] = {0.09, 0.02, 0.04, 0.03, 0.01};
    for (std::size_t i = 0; i < std::size(levels); ++i) history.Add(start + static_cast<uint32_t>(i) * 1000, levels[i]);
    const uint32_t now = start + 4000;
    EXPECT_DOUBLE_EQ(history.PeakSince(now, 3000), 0.04f) << "the 9 % of 4 s ago is forgotten";
    EXPECT_DOUBLE_EQ(history.PeakSince(now, 4000), 0.09f);
    EXPECT_DOUBLE_EQ(LevelHistory().PeakSince(now, 3000), 0.0);
}

TEST(LevelGraph, TheScaleTopIsTheNextRoundStepAboveTheHighestValue) {
    const std::pair<double, double> cases[] = {{0, 0.01}, {0.01, 0.01}, {0.0101, 0.02}, {0.03, 0.05},
                                               {0.07, 0.1}, {0.15, 0.2}, {0.4, 0.5}, {0.9, 1.0}, {3, 1.0}};
    for (const auto& [highest, top] : cases) EXPECT_DOUBLE_EQ(GraphScaleTop(highest), top) << highest;
}

// The threshold line lies where its level is on the scale, which has room for the threshold
// and for the highest level of the span.
TEST(LevelGraph, TheThresholdLineSitsAtItsLevelOnTheScale) {
    struct Case {
        double threshold;
        double highestLevel;
        double top;
    };
    // The threshold lies in the lower half, a level far above it is cut at the top.
    for (const Case c : {Case{0.03, 0.01, 0.1}, Case{0.03, 0.11, 0.2}, Case{0.03, 0.5, 0.2}, Case{0.005, 0.002, 0.01},
                         Case{0, 0, 0.01}}) {
        LevelHistory history;
        history.Add(Now - 500, c.highestLevel);
        LevelGraph graph;
        ui::RecordingCanvas canvas;
        graph.Paint(history, Now, c.threshold, Language::English, BoxSize, canvas);
        const LevelGraphLayout layout = graph.Layout(history, Now, c.threshold, BoxSize);
        EXPECT_DOUBLE_EQ(layout.top, c.top);
        const auto lines = Lines(canvas, graph_colours::Threshold);
        ASSERT_EQ(lines.size(), 1u);
        const int32_t expectedY =
            layout.plot.Bottom() - 1 - static_cast<int32_t>(std::lround(c.threshold / c.top * (layout.plot.height - 1)));
        EXPECT_EQ(lines[0].points.front().y, expectedY);
        EXPECT_EQ(lines[0].points.back().y, expectedY);
        EXPECT_NEAR(layout.LevelAt(expectedY), c.threshold, c.top / layout.plot.height) << "the way back";
    }
}

// Levels and marks stand at their time from the right edge (now) to the left (two minutes
// ago); what is older is not drawn. The long span shows the thirty minutes.
TEST(LevelGraph, LevelsAndMarksStandAtTheirTimeAndOlderOnesAreLeftOut) {
    LevelHistory history;
    history.Add(Now - 200'000, 0.04);  // older than two minutes
    history.Add(Now - 60'000, 0.02);
    history.Add(Now, 0.01);
    history.Mark(Now - 60'000, GraphMark::Trigger);
    history.Mark(Now - 30'000, GraphMark::Shot);
    history.Mark(Now - 200'000, GraphMark::Disarm);

    LevelGraph graph;
    ui::RecordingCanvas canvas;
    graph.Paint(history, Now, 0.03, Language::English, BoxSize, canvas);
    const LevelGraphLayout layout = graph.Layout(history, Now, 0.03, BoxSize);
    const int32_t left = layout.plot.left, right = layout.plot.Right() - 1;
    const auto level = Lines(canvas, graph_colours::Level);
    ASSERT_EQ(level.size(), 1u);
    ASSERT_EQ(level[0].points.size(), 2u) << "the sample of 200 s ago is outside";
    EXPECT_EQ(level[0].points[0].x, left + (right - left) / 2);
    EXPECT_EQ(level[0].points[0].y, layout.YOf(0.02));
    EXPECT_EQ(level[0].points[1].x, right);
    EXPECT_EQ(Lines(canvas, graph_colours::Trigger).at(0).points[0].x, left + (right - left) / 2);
    EXPECT_EQ(Lines(canvas, graph_colours::Shot).at(0).points[0].x, left + std::lround(0.75 * (right - left)));
    EXPECT_TRUE(Lines(canvas, graph_colours::Disarm).empty());
    EXPECT_TRUE(Lines(canvas, graph_colours::Share).empty()) << "no changed share in the data";
    EXPECT_NE(canvas.FindText("Last 2 minutes"), nullptr);

    ASSERT_TRUE(graph.MouseDown({layout.caption.left + 5, layout.caption.top + 5}, 0.03)) << "the caption switches";
    ui::RecordingCanvas longView;
    graph.Paint(history, Now, 0.03, Language::German, BoxSize, longView);
    EXPECT_NE(longView.FindText("Letzte 30 Minuten"), nullptr);
    EXPECT_EQ(Lines(longView, graph_colours::Level).at(0).points.size(), 3u);
    EXPECT_EQ(Lines(longView, graph_colours::Disarm).size(), 1u);
}

// While a rule on regions is on, the data holds the largest region's share: it is drawn as a
// line of its own, and the visitor size, when given, as a dashed line at its level, which the
// scale keeps in its lower half like the threshold.
TEST(LevelGraph, TheRegionsShareAndTheVisitorSizeShowWhenTheDataAndTheRulesHaveThem) {
    struct Case {
        const char* name;
        bool regionData;
        std::optional<double> visitorSize;
        double top;
    };
    const Case cases[] = {
        {"no region rule", false, std::nullopt, 0.02},
        {"regions measured", true, std::nullopt, 0.02},
        {"a visitor size above the threshold", true, 0.03, 0.1},
        {"a visitor size below it", true, 0.003, 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelHistory history;
        history.Add(Now - 60'000, 0.004, std::nullopt, c.regionData ? std::optional<double>(0.002) : std::nullopt);
        history.Add(Now, 0.005, std::nullopt, c.regionData ? std::optional<double>(0.006) : std::nullopt);
        LevelGraph graph;
        ui::RecordingCanvas canvas;
        graph.Paint(history, Now, 0.01, Language::English, BoxSize, canvas, c.visitorSize);
        const LevelGraphLayout layout = graph.Layout(history, Now, 0.01, BoxSize, c.visitorSize);
        EXPECT_DOUBLE_EQ(layout.top, c.top);
        // The region's line comes first, then the dashes of the visitor size.
        std::vector<Op> dashes = Lines(canvas, graph_colours::Region);
        if (c.regionData) {
            ASSERT_FALSE(dashes.empty());
            EXPECT_EQ(dashes.front().points.size(), 2u) << "one point per sample";
            EXPECT_EQ(dashes.front().points.back().y, layout.YOf(0.006));
            dashes.erase(dashes.begin());
        }
        if (!c.visitorSize) {
            EXPECT_TRUE(dashes.empty());
            continue;
        }
        ASSERT_GT(dashes.size(), 10u) << "dashes across the plot";
        for (const Op& dash : dashes) EXPECT_EQ(dash.points[0].y, layout.YOf(*c.visitorSize));
        EXPECT_LT(dashes.back().points[1].x, layout.plot.Right());
        EXPECT_LE(*c.visitorSize, layout.top / 2) << "in the lower half";
    }
}

// Many samples in one column are drawn as their highest, so a short peak shows in the long span.
TEST(LevelGraph, ManySamplesPerColumnShowTheirPeakAndTheShareWhenTheDataHasIt) {
    LevelHistory history;
    for (uint32_t t = 0; t < 30 * 60 * 1000; t += 50)
        history.Add(Now - t, t == 600'000 ? 0.08 : 0.01, t == 600'000 ? 0.2 : 0.05);
    LevelGraph graph;
    ui::RecordingCanvas canvas;
    graph.Paint(history, Now, 0.03, Language::English, BoxSize, canvas);
    ASSERT_TRUE(graph.MouseDown({40, 5}, 0.03));
    ASSERT_EQ(graph.SpanMs(), LevelGraph::LongSpanMs);
    canvas = {};
    graph.Paint(history, Now, 0.03, Language::English, BoxSize, canvas);
    const LevelGraphLayout layout = graph.Layout(history, Now, 0.03, BoxSize);
    const auto level = Lines(canvas, graph_colours::Level).at(0).points;
    EXPECT_LE(level.size(), static_cast<std::size_t>(layout.plot.width)) << "one point per column";
    const auto highest = std::min_element(level.begin(), level.end(), [](auto a, auto b) { return a.y < b.y; });
    EXPECT_EQ(highest->y, layout.YOf(0.08));
    EXPECT_EQ(highest->x, *layout.XOf(Now - 600'000));
    EXPECT_EQ(Lines(canvas, graph_colours::Share).size(), 1u);
}

// A press on the threshold line takes it; moving gives the threshold under the mouse on a scale
// that stands still meanwhile. A press elsewhere in the plot takes nothing.
TEST(LevelGraph, DraggingTheThresholdLineGivesTheLevelUnderTheMouseOnAStillScale) {
    LevelHistory history;
    history.Add(Now, 0.01);
    LevelGraph graph;
    ui::RecordingCanvas canvas;
    graph.Paint(history, Now, 0.03, Language::English, BoxSize, canvas);
    const LevelGraphLayout layout = graph.Layout(history, Now, 0.03, BoxSize);
    const int32_t lineY = layout.YOf(0.03);
    const int32_t x = layout.plot.left + 50;

    EXPECT_FALSE(graph.MouseDown({x, lineY + LevelGraph::GrabDistance + 3}, 0.03));
    EXPECT_FALSE(graph.Dragging());
    EXPECT_EQ(graph.MouseMove({x, layout.YOf(0.01)}, true), std::nullopt);

    EXPECT_FALSE(graph.MouseDown({x, lineY + LevelGraph::GrabDistance}, 0.03));
    ASSERT_TRUE(graph.Dragging());
    const int32_t higher = layout.plot.top + 1;
    const std::optional<double> dragged = graph.MouseMove({x, higher}, true);
    ASSERT_TRUE(dragged.has_value());
    EXPECT_NEAR(*dragged, layout.LevelAt(higher), 1e-12);
    EXPECT_DOUBLE_EQ(graph.Layout(history, Now, *dragged, BoxSize).top, layout.top) << "the scale stands still";
    EXPECT_EQ(graph.MouseMove({x, higher}, false), std::nullopt) << "without the button, no drag";
    graph.MouseUp();
    EXPECT_FALSE(graph.Dragging());
    EXPECT_GT(graph.Layout(history, Now, *dragged, BoxSize).top, layout.top) << "released, the scale follows";
}

TEST(PeakHold, TheMarkPointsAtTheLevelOnTheBarOfTenPercent) {
    const ui::Rect bar{218, 26, 150, 17};
    const std::pair<double, int32_t> cases[] = {{0, 217}, {0.05, 217 + 75 - 0}, {0.1, 217 + 149}, {0.5, 217 + 149}};
    for (const auto& [level, left] : cases) EXPECT_EQ(PeakMarkLeft(bar, level, 3), left) << level;
}

TEST(TriggerLatency, TheLastAndTheNearestRankPercentileOfTheDay) {
    const platform::LocalDateTime day{2026, 12, 13, 10, 0, 0, 0, 0};
    TriggerLatency latency;
    EXPECT_EQ(latency.Last(day), std::nullopt);
    EXPECT_EQ(latency.Percentile95(day), std::nullopt);
    for (int ms = 20; ms >= 1; --ms) latency.Add(day, ms);  // 1 .. 20 ms, the last is 1
    EXPECT_EQ(latency.Last(day), 1.0);
    EXPECT_EQ(latency.Percentile95(day), 19.0) << "the 19th of 20";
    latency.Add(day, 500);
    EXPECT_EQ(latency.Percentile95(day), 20.0) << "the 20th of 21: one outlier does not move it to 500";

    platform::LocalDateTime nextDay = day;
    nextDay.day = 14;
    EXPECT_EQ(latency.Last(nextDay), std::nullopt) << "a new day has none yet";
    latency.Add(nextDay, 7);
    EXPECT_EQ(latency.Percentile95(nextDay), 7.0) << "yesterday's are gone";
}

}  // namespace
}  // namespace kv
