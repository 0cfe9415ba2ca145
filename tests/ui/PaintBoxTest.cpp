// The paint box without windows: what it paints onto a recording canvas, and its mouse events.
#include "HeadlessFixture.h"
#include "ui/PaintBox.h"
#include "ui/headless/RecordingCanvas.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace kv::ui {
namespace {

using PaintBoxTest = test::HeadlessTest;

// The box sits at (5, 5) in the form, but it paints in its own coordinates, so the recorded
// background starts at (0, 0).
struct BoxForm : Form {
    PaintBox box{this, "Box"};
    explicit BoxForm(Backend& backend) : Form(backend, "BoxForm") { box.SetBounds({5, 5, 120, 60}); }
};

// Paint fills the box with the window colour first and then calls OnPaint with the box's size.
// That gives one fill and one line on the recording canvas.
TEST_F(PaintBoxTest, PaintsItsBackgroundThenWhatOnPaintDrawsAtItsSize) {
    BoxForm form{backend};
    Size painted;
    form.box.OnPaint = [&](Canvas& canvas, Size size) {
        painted = size;
        canvas.Line({0, 0}, {size.width, size.height}, Colour::Black());
    };
    RecordingCanvas canvas;
    form.box.Paint(canvas);
    EXPECT_EQ(painted, (Size{120, 60}));
    ASSERT_EQ(canvas.Operations().size(), 2u);
    EXPECT_EQ(canvas.Operations()[0].rect, (Rect{0, 0, 120, 60}));
    EXPECT_EQ(canvas.Operations()[0].colour, Colour::Window());
    EXPECT_EQ(canvas.Operations()[1].points, (std::vector<Point>{{0, 0}, {120, 60}}));

    // An exception from OnPaint is caught inside Paint, so the background stays and the backend
    // gets no message. Click and timer handler errors, by contrast, are reported as messages.
    form.box.OnPaint = [](Canvas&, Size) { throw std::runtime_error("no data"); };
    RecordingCanvas failed;
    form.box.Paint(failed);
    EXPECT_EQ(failed.Operations().size(), 1u) << "a failing paint leaves the background, and no error box";
    EXPECT_TRUE(backend.Messages().empty());
}

// The bool passed to the move handler tells whether the left button is held, which is why the move
// logs "drag". After SetEnabled(false), the press reaches no handler.
TEST_F(PaintBoxTest, MouseEventsReachTheirHandlersWhileEnabled) {
    BoxForm form{backend};
    std::vector<std::string> events;
    form.box.OnMouseDown = [&](MouseButton, Point at) { events.push_back("down " + std::to_string(at.x)); };
    form.box.OnMouseMove = [&](Point at, bool left) { events.push_back((left ? "drag " : "move ") + std::to_string(at.x)); };
    form.box.OnMouseUp = [&](MouseButton, Point at) { events.push_back("up " + std::to_string(at.x)); };
    form.box.MouseDown(MouseButton::Left, {3, 4});
    form.box.MouseMove({9, 4}, true);
    form.box.MouseUp(MouseButton::Left, {9, 4});
    form.box.SetEnabled(false);
    form.box.MouseDown(MouseButton::Left, {3, 4});
    EXPECT_EQ(events, (std::vector<std::string>{"down 3", "drag 9", "up 9"}));
}

}  // namespace
}  // namespace kv::ui
