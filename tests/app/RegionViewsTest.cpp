// What the window shows of the regions of changed pixels: the largest region's outline and the
// busy areas' tint over the live picture, scaled as the monitored area is; the changed pixels in
// the motion analysis and the region's share beside the level, while a rule on regions is on.
#include "ProgramScenario.h"

#include "app/RegionMarks.h"
#include "ui/headless/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace kv {
namespace {

using Op = ui::RecordingCanvas::Operation;
using Kind = ui::RecordingCanvas::Kind;

// A view twice the picture's size: picture pixel (x, y) lies at view (2x, 2y).
class MarksOnAView : public ::testing::Test {
protected:
    MarksOnAView() {
        view.SetBounds({0, 0, 400, 200});
        view.OwnPicture().Reshape(200, 100);
        busy.Data()[0] = 255;
    }

    ui::HeadlessBackend backend;
    ui::Form form{backend, "Form"};
    ui::ImageView view{&form, "View"};
    Picture busy{100, 50, PixelFormat::Grey8};
};

std::vector<ui::Point> FrameAt(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
}

// The tint lies under the outline; the outline is a dark frame with a bright one on it, both
// around the region's pixels as the view shows them.
TEST_F(MarksOnAView, TheOutlineAndTheTintAreDrawnWhereTheViewShowsTheirPixels) {
    struct Case {
        const char* name;
        RegionMarks marks;
        std::vector<Kind> drawn;
    };
    const Case cases[] = {
        {"nothing to show", {}, {}},
        {"an outline", {ui::Rect{60, 30, 20, 20}, nullptr, {}}, {Kind::Polyline, Kind::Polyline}},
        {"busy areas", {std::nullopt, &busy, {50, 10}}, {Kind::Tint}},
        {"both", {ui::Rect{60, 30, 20, 20}, &busy, {50, 10}}, {Kind::Tint, Kind::Polyline, Kind::Polyline}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::RecordingCanvas canvas;
        PaintRegionMarks(canvas, view, c.marks);
        std::vector<Kind> drawn;
        for (const Op& op : canvas.Operations()) drawn.push_back(op.kind);
        ASSERT_EQ(drawn, c.drawn);
        for (const Op& op : canvas.Operations()) {
            if (op.kind == Kind::Tint) {
                EXPECT_EQ(op.rect, (ui::Rect{100, 20, 200, 100}));
                EXPECT_EQ(op.mask, &busy);
                EXPECT_EQ(op.colour, region_colours::Busy);
                EXPECT_LT(op.width, 128) << "a light tint";
            } else {
                EXPECT_EQ(op.points, FrameAt(120, 60, 160, 100));
            }
        }
        if (c.marks.outline) {
            const auto edge = canvas.InColour(region_colours::OutlineEdge);
            const auto outline = canvas.InColour(region_colours::Outline);
            ASSERT_EQ(edge.size(), 1u);
            ASSERT_EQ(outline.size(), 1u);
            EXPECT_GT(edge[0].width, outline[0].width) << "the dark edge shows on both sides";
        }
    }
}

// The outline shows on a tick that saw motion (over the threshold, or a region of a visitor's
// size) and had a region; it lies where the conditioned picture lies in the live picture.
TEST(RegionMarks, TheOutlineShowsOnATickThatSawMotionWithARegion) {
    RegionMeasure region;
    region.box = {10, 20, 29, 39};
    region.regions = 1;
    struct Case {
        const char* name;
        bool overThreshold;
        int32_t ticks;
        bool empty;
        bool outlined;
    };
    const Case cases[] = {
        {"over the threshold", true, 0, false, true},
        {"a visitor-sized region", false, 1, false, true},
        {"a quiet tick", false, 0, false, false},
        {"motion without a region", true, 0, true, false},
    };
    // Regions measured within a monitored area whose rectangle starts at (30, 40).
    TPictureProcessor processor([] { return 0u; }, [] { return 5000; });
    LiveView live;
    live.PictureToFill().Reshape(120, 80);
    live.AddPolygon({{30, 40}, {90, 40}, {90, 70}, {30, 70}}, false);
    TriggerRules rules;
    rules.busyAreas = true;
    processor.SetRegionRules(rules);
    processor.DetectMotion(live, 0.01);
    processor.DetectMotion(live, 0.01);
    ASSERT_EQ(processor.ConditionedLeft(), 30);
    ASSERT_EQ(processor.ConditionedTop(), 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MotionResult last;
        last.motion = c.overThreshold;
        last.region = region;
        last.region.ticks = c.ticks;
        if (c.empty) last.region.box = {0, 0, -1, -1};
        const RegionMarks marks = RegionMarksOf(processor, last);
        EXPECT_EQ(marks.outline.has_value(), c.outlined);
        if (marks.outline) {
            EXPECT_EQ(*marks.outline, (ui::Rect{40, 60, 20, 20})) << "inclusive box, at the conditioned picture's place";
        }
        EXPECT_EQ(marks.busy, nullptr) << "no place is busy";
    }
}

}  // namespace

namespace test {
namespace {

// With a rule on regions turned on while the program runs, the analysis finds regions: the
// motion analysis shows the changed pixels they are made of, the levels carry the region's
// share, and the level graph the visitor size; turned off, all is as before.
TEST_F(ProgramScenario, ARegionRuleShowsTheChangedPixelsTheRegionsShareAndTheVisitorSize) {
    StartProgram();
    ASSERT_TRUE(WaitForState(RunState::Ready, 8000));
    const TPictureProcessor& processor = Main().Core().Pipeline().Processor();
    EXPECT_EQ(&Main().DiffImageEnVect.Displayed(), &processor.DiffPicture());
    EXPECT_FALSE(Main().History().Sample(Main().History().Size() - 1).hasRegion);

    settings->SetText(SettingId::VisitorSizeOn, "1");
    settings->SetText(SettingId::VisitorSizeHundredths, "0.4");
    Wait(3000);
    EXPECT_TRUE(processor.Regions().Settings().on);
    EXPECT_EQ(&Main().DiffImageEnVect.Displayed(), &processor.Regions().ChangedPixels());
    EXPECT_TRUE(Main().History().Sample(Main().History().Size() - 1).hasRegion);
    ui::RecordingCanvas graph;
    Main().LevelGraphPaintBox.Paint(graph);
    EXPECT_FALSE(graph.InColour(graph_colours::Region).empty()) << "the region's share and the visitor size";
    ui::RecordingCanvas live;
    Main().LiveImageEnVect.PaintMarks(live);
    EXPECT_TRUE(live.Operations().empty()) << "a quiet scene has no region to outline";

    settings->SetText(SettingId::VisitorSizeOn, "0");
    Wait(3000);
    EXPECT_FALSE(processor.Regions().Settings().on);
    EXPECT_EQ(&Main().DiffImageEnVect.Displayed(), &processor.DiffPicture());
}

// With every rule on regions off, a tick over the threshold still finds its regions: the live
// picture outlines the bird that came, where the view shows it, on that tick only.
TEST_F(ProgramScenario, WithTheRulesOffAnArrivingBirdIsOutlinedOnItsMotionTick) {
    // The scenario's texture with a small dark bird of 20 x 20 at (100, 40), 2 % of the picture.
    const auto showBird = [&](bool present) {
        PutObjectInPicture(false);
        Picture& picture = desktop.Get(pictureWindow).pixels;
        if (!present) return;
        for (int32_t y = 40; y < 60; ++y)
            for (int32_t x = 100; x < 120; ++x) std::fill_n(picture.Row(y) + 3 * x, 3, uint8_t{60});
    };
    StartProgram();
    ASSERT_TRUE(WaitForState(RunState::Ready, 8000));
    Main().Core().SetThreshold(0.002);
    const LivePipeline& pipeline = Main().Core().Pipeline();
    const auto nextAnalysis = [&] {
        const uint64_t before = pipeline.Analyses();
        for (int waited = 0; waited < 2000 && pipeline.Analyses() == before; waited += 10) Wait(10);
    };
    const auto outlines = [&] {
        ui::RecordingCanvas canvas;
        Main().LiveImageEnVect.PaintMarks(canvas);
        return canvas.InColour(region_colours::Outline);
    };
    nextAnalysis();
    EXPECT_TRUE(outlines().empty()) << "a quiet scene";

    showBird(true);
    nextAnalysis();
    ASSERT_TRUE(pipeline.LastResult().motion);
    const auto drawn = outlines();
    ASSERT_EQ(drawn.size(), 1u);
    const ui::ImageView& view = Main().LiveImageEnVect;
    const ui::Point topLeft = view.PictureToView({100, 40}), bottomRight = view.PictureToView({120, 60});
    const ui::Point expected[] = {topLeft, {bottomRight.x, topLeft.y}, bottomRight, {topLeft.x, bottomRight.y}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NEAR(drawn[0].points[i].x, expected[i].x, 3) << "corner " << i;
        EXPECT_NEAR(drawn[0].points[i].y, expected[i].y, 3) << "corner " << i;
    }
    nextAnalysis();
    EXPECT_TRUE(outlines().empty()) << "the bird stays: no motion, no outline";
}

}  // namespace
}  // namespace test
}  // namespace kv
