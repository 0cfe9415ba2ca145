#pragma once

#include "picture/Picture.h"
#include "ui/Control.h"

namespace kv::ui {

// Shows a picture zoomed to fit its bounds (enlarged or reduced, aspect ratio kept, centred).
// It shows its own picture, or one that it does not own.
class ImageView : public Control {
public:
    ImageView(Control* parent, std::string name, ControlKind kind = ControlKind::ImageView)
        : Control(parent, std::move(name), kind) {
        SetColour(Colour::ButtonFace());
    }

    // The own picture, to fill; call Repaint afterwards.
    Picture& OwnPicture() { return own_; }
    // Shows a picture owned elsewhere that outlives the view, or the own one again for nullptr.
    void ShowExternal(const Picture* picture);
    const Picture& Displayed() const { return external_ ? *external_ : own_; }

    // Where the picture lands inside the view, in view pixels.
    Rect PictureRect() const;
    // View to picture coordinates (floor) and back (the pixel's top-left corner).
    Point ViewToPicture(Point view) const;
    Point PictureToView(Point picture) const;

private:
    Picture own_;
    const Picture* external_ = nullptr;
};

}  // namespace kv::ui
