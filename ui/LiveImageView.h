#pragma once

#include "motion/LiveView.h"
#include "ui/Canvas.h"
#include "ui/ImageView.h"

#include <functional>
#include <optional>
#include <vector>

namespace kv::ui {

// Shows the program's live view, on which the user draws the monitored area as polygons.
// The picture and the area belong to the live view object; this control paints them and
// edits the area, and keeps only the polygon being drawn.
//
// Gestures: a click adds a vertex; a double click, or a click on the first vertex, closes the
// polygon. A new polygon replaces the area unless Shift is held at its first click, in which
// case it is added to it.
class LiveImageView : public ImageView {
public:
    // The live view must outlive the control.
    LiveImageView(Control* parent, std::string name, LiveView& live);

    LiveView& Live() const { return live_; }
    // The closed polygons of the area, and the polygon being drawn.
    const std::vector<Vertex>& Polygons() const { return live_.Polygons(); }
    const std::vector<Vertex>& Drawing() const { return drawing_; }
    // Removes the area and the polygon being drawn; fires no event.
    void ClearSelection();
    // After the program replaced the area: drops the polygon being drawn and repaints.
    void AreaReplaced();

    // Mouse and keyboard input in view coordinates.
    void MouseDown(Point at, bool shift);
    void MouseMove(Point at);
    void DoubleClick(Point at);
    void KeyPress(char32_t key);
    // Draws a whole polygon in picture coordinates as the gestures would.
    void DrawPolygon(const std::vector<Vertex>& vertices, bool addToArea);

    std::function<void()> OnSelectionChanging;
    std::function<void()> OnSelectionChange;
    std::function<void(char32_t key)> OnKeyPress;

    // Marks of the program's own drawn over the picture, under the area: OnPaintMarks draws them
    // in view coordinates (PictureToView), reading what they show as the view paints; painting
    // changes nothing.
    std::function<void(Canvas&)> OnPaintMarks;
    void PaintMarks(Canvas& canvas) const {
        if (OnPaintMarks) OnPaintMarks(canvas);
    }

    // The pointer position while drawing, for the rubber band; none when outside.
    const std::optional<Point>& RubberBand() const { return rubberBand_; }

private:
    void AddVertex(Vertex v, bool shift);
    void ClosePolygon();
    bool NearFirstVertex(Point view) const;

    LiveView& live_;
    std::vector<Vertex> drawing_;
    bool addingToArea_ = false;
    std::optional<Point> rubberBand_;
};

}  // namespace kv::ui
