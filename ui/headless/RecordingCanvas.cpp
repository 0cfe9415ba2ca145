/*
 * Each drawing call is appended to operations_ as one Operation, in call order, with only the
 * fields its kind uses filled in. Tests then read the list whole or filter it with OfKind,
 * InColour and FindText. MeasureText records nothing and measures as the headless backend does.
 */
#include "ui/headless/RecordingCanvas.h"

#include "ui/headless/HeadlessBackend.h"

namespace kv::ui {

void RecordingCanvas::FillRect(const Rect& rect, Colour colour) {
    // emplace_back returns a reference to the new element, so the kind-specific fields are set in
    // place; the others keep their defaults.
    Operation& op = operations_.emplace_back(Kind::Fill, colour);
    op.rect = rect;
}

void RecordingCanvas::Polyline(std::span<const Point> points, Colour colour, int32_t width) {
    Operation& op = operations_.emplace_back(Kind::Polyline, colour);
    op.points.assign(points.begin(), points.end());
    op.width = width;
}

void RecordingCanvas::Text(Point at, const std::string& text, const Font& font) {
    Operation& op = operations_.emplace_back(Kind::Text, font.colour);
    op.at = at;
    op.text = text;
}

Size RecordingCanvas::MeasureText(const std::string& text, const Font& font) {
    // A function-local static, created at the first measurement and shared by every
    // RecordingCanvas.
    static HeadlessBackend measuring;
    return measuring.MeasureText(font, text);
}

void RecordingCanvas::TintMask(const Rect& rect, const Picture& mask, Colour colour, uint8_t alpha) {
    Operation& op = operations_.emplace_back(Kind::Tint, colour);
    op.rect = rect;
    // Only the address is kept, so the mask must outlive any test that reads it.
    op.mask = &mask;
    // The alpha (0 to 255) is kept in width.
    op.width = alpha;
}

void RecordingCanvas::DrawPicture(const Rect& rect, const Picture& picture) {
    // A picture has no colour; Black is stored, so InColour(Colour::Black()) also returns
    // pictures.
    Operation& op = operations_.emplace_back(Kind::Picture, Colour::Black());
    op.rect = rect;
    // Only the picture's size is kept, not its pixels.
    op.pictureSize = {picture.Width(), picture.Height()};
}

// Returns copies, which stay valid while more is drawn.
std::vector<RecordingCanvas::Operation> RecordingCanvas::OfKind(Kind kind) const {
    std::vector<Operation> found;
    for (const Operation& op : operations_)
        if (op.kind == kind) found.push_back(op);
    return found;
}

std::vector<RecordingCanvas::Operation> RecordingCanvas::InColour(Colour colour) const {
    std::vector<Operation> found;
    for (const Operation& op : operations_)
        if (op.colour == colour) found.push_back(op);
    return found;
}

// The pointer is into operations_, so drawing more operations can invalidate it; the match is on
// any substring.
const RecordingCanvas::Operation* RecordingCanvas::FindText(const std::string& part) const {
    for (const Operation& op : operations_)
        if (op.kind == Kind::Text && op.text.find(part) != std::string::npos) return &op;
    return nullptr;
}

}  // namespace kv::ui
