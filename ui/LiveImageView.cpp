/*
 * Turns clicks into vertices in picture coordinates and keeps the unfinished polygon here. Each
 * closed polygon of three or more vertices goes to the live view, which owns the area. Adding a
 * vertex or moving the pointer fires OnSelectionChanging, and a polygon that reaches the live view
 * fires OnSelectionChange.
 */
#include "ui/LiveImageView.h"
#include "ui/Event.h"

#include <algorithm>
#include <cstdlib>

namespace kv::ui {

namespace {

// Measured in view pixels, so the snap zone is the same size on screen at any zoom.
constexpr int32_t CloseDistance = 6;  // view pixels around the first vertex that close a polygon

}  // namespace

LiveImageView::LiveImageView(Control* parent, std::string name, LiveView& live)
    : ImageView(parent, std::move(name), ControlKind::LiveImageView), live_(live) {
    ShowExternal(&live_.LivePicture());
}

void LiveImageView::ClearSelection() {
    live_.ClearArea();
    AreaReplaced();
}

void LiveImageView::AreaReplaced() {
    drawing_.clear();
    rubberBand_.reset();
    Repaint();
}

void LiveImageView::MouseDown(Point at, bool shift) {
    // With fewer than three vertices, a click near the first one adds a vertex instead.
    if (!drawing_.empty() && drawing_.size() >= 3 && NearFirstVertex(at)) {
        ClosePolygon();
        return;
    }
    const Point p = ViewToPicture(at);
    const Picture& picture = Displayed();
    // Clamped to 0..Width and 0..Height inclusive, so a click beside the picture lands on its
    // edge.
    AddVertex({std::clamp(p.x, 0, picture.Width()), std::clamp(p.y, 0, picture.Height())}, shift);
}

void LiveImageView::MouseMove(Point at) {
    if (drawing_.empty()) return;
    rubberBand_ = at;
    Repaint();
    Fire(*this, OnSelectionChanging);
}

void LiveImageView::DoubleClick(Point) {
    if (!drawing_.empty()) ClosePolygon();
}

void LiveImageView::KeyPress(char32_t key) {
    Fire(*this, OnKeyPress, key);
}

void LiveImageView::DrawPolygon(const std::vector<Vertex>& vertices, bool addToArea) {
    // Only the first vertex passes the flag, because AddVertex reads it only when a polygon
    // starts.
    for (std::size_t i = 0; i < vertices.size(); ++i) AddVertex(vertices[i], i == 0 && addToArea);
    ClosePolygon();
}

void LiveImageView::AddVertex(Vertex v, bool shift) {
    if (drawing_.empty()) addingToArea_ = shift;
    drawing_.push_back(v);
    Repaint();
    Fire(*this, OnSelectionChanging);
}

// A polygon needs three vertices; fewer are dropped without an event.
void LiveImageView::ClosePolygon() {
    std::vector<Vertex> polygon;
    // Swapping empties drawing_ before the live view and the handlers run, so none of them sees a
    // half-drawn polygon.
    polygon.swap(drawing_);
    rubberBand_.reset();
    if (polygon.size() < 3) {
        Repaint();
        return;
    }
    live_.AddPolygon(polygon, addingToArea_);
    Repaint();
    Fire(*this, OnSelectionChange);
}

bool LiveImageView::NearFirstVertex(Point view) const {
    const Point first = PictureToView({drawing_.front().x, drawing_.front().y});
    return std::abs(view.x - first.x) <= CloseDistance && std::abs(view.y - first.y) <= CloseDistance;
}

}  // namespace kv::ui
