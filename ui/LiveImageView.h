#pragma once

#include "motion/LiveViewSource.h"
#include "motion/MonitoredArea.h"
#include "ui/ImageView.h"

#include <functional>
#include <iosfwd>
#include <vector>

namespace kv::ui {

// The live view: an image view on which the user draws the monitored area as polygons.
//
// Gestures: a click adds a vertex; a double click, or a click on the first vertex, closes the
// polygon. A new polygon replaces the area unless Shift is held at its first click, in which
// case it is added to it. The area is kept in picture coordinates and rasterised to the
// size of the current picture.
class LiveImageView : public ImageView, public LiveViewSource {
public:
    LiveImageView(Control* parent, std::string name) : ImageView(parent, std::move(name), ControlKind::LiveImageView) {}

    const Picture& LivePicture() const override { return Displayed(); }
    const MonitoredArea& Area() const override;

    // The closed polygons, separated by marker vertices, and the polygon being drawn.
    const std::vector<Vertex>& Polygons() const { return polygons_; }
    const std::vector<Vertex>& Drawing() const { return drawing_; }
    // The polygons, read back from a stream or set by the program; fires no event.
    void SetPolygons(std::vector<Vertex> polygons);
    // Removes polygons, mask and the polygon being drawn; fires no event.
    void ClearSelection();

    // Mouse and keyboard input in view coordinates.
    void MouseDown(Point at, bool shift);
    void MouseMove(Point at);
    void DoubleClick(Point at);
    void KeyPress(char32_t key);
    // Draws a whole polygon in picture coordinates as the gestures would.
    void DrawPolygon(const std::vector<Vertex>& vertices, bool addToArea);

    // Writes the area for the current picture; reading returns false on a damaged stream and
    // then leaves the area as it was.
    void WriteArea(std::ostream& out) const;
    bool ReadArea(std::istream& in);

    std::function<void()> OnSelectionChanging;
    std::function<void()> OnSelectionChange;
    std::function<void(char32_t key)> OnKeyPress;

    // The pointer position while drawing, for the rubber band; none when outside.
    const std::optional<Point>& RubberBand() const { return rubberBand_; }

private:
    void AddVertex(Vertex v, bool shift);
    void ClosePolygon();
    bool NearFirstVertex(Point view) const;

    std::vector<Vertex> polygons_;
    std::vector<Vertex> drawing_;
    bool addingToArea_ = false;
    std::optional<Point> rubberBand_;
    mutable MonitoredArea area_;
    mutable bool areaStale_ = true;
    mutable Size areaSize_;
};

}  // namespace kv::ui
