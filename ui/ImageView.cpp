/*
 * Both mappings go through the rectangle FitRect gives for the displayed picture in the view's
 * size, so they agree with where the picture is painted.
 */
#include "ui/ImageView.h"

#include "ui/PictureScaling.h"

#include <cmath>

namespace kv::ui {

void ImageView::ShowExternal(const Picture* picture) {
    external_ = picture;
    Repaint();
}

Rect ImageView::PictureRect() const {
    const Picture& p = Displayed();
    return FitRect({p.Width(), p.Height()}, {Width(), Height()});
}

Point ImageView::ViewToPicture(Point view) const {
    const Rect r = PictureRect();
    const Picture& p = Displayed();
    // A zero-sized picture or view fits to an empty rectangle, and every view point then maps to
    // 0,0.
    if (r.width == 0 || r.height == 0) return {0, 0};
    const auto x = static_cast<int64_t>(view.x - r.left) * p.Width();
    const auto y = static_cast<int64_t>(view.y - r.top) * p.Height();
    // Rounds towards minus infinity, so points left of or above the picture stay negative: x = -1
    // with a 50-pixel picture in 100 view pixels gives -50/100, which is -1, not 0.
    auto floorDiv = [](int64_t a, int64_t b) { return static_cast<int32_t>(a >= 0 ? a / b : -((-a + b - 1) / b)); };
    return {floorDiv(x, r.width), floorDiv(y, r.height)};
}

Point ImageView::PictureToView(Point picture) const {
    const Rect r = PictureRect();
    const Picture& p = Displayed();
    if (p.Width() == 0 || p.Height() == 0) return {r.left, r.top};
    return {r.left + static_cast<int32_t>(static_cast<int64_t>(picture.x) * r.width / p.Width()),
            r.top + static_cast<int32_t>(static_cast<int64_t>(picture.y) * r.height / p.Height())};
}

}  // namespace kv::ui
