#pragma once

#include "ui/Control.h"

namespace kv::ui {

enum class Bevel { None, Raised, Lowered };
enum class TextAlignment { Left, Center, Right };

// A container; its caption, if any, is drawn centred (caption bars above the picture views).
class Panel : public Control {
public:
    Panel(Control* parent, std::string name) : Control(parent, std::move(name), ControlKind::Panel) {}

    Bevel GetBevel() const { return bevel_; }
    void SetBevel(Bevel bevel);
    TextAlignment CaptionAlignment() const { return captionAlignment_; }
    void SetCaptionAlignment(TextAlignment a);
    // Aligned children keep clear of the bevel.
    Rect ClientRect() const override;
    // Drawn as a group box: an etched frame with the caption in its top edge.
    bool Framed() const { return framed_; }

protected:
    bool framed_ = false;

private:
    Bevel bevel_ = Bevel::Raised;
    TextAlignment captionAlignment_ = TextAlignment::Center;
};

// A framed group of controls, captioned at the top left of its frame. Its children are placed
// in its own coordinates, the frame's outer corner being 0,0.
class GroupBox : public Panel {
public:
    GroupBox(Control* parent, std::string name) : Panel(parent, std::move(name)) {
        framed_ = true;
        SetBevel(Bevel::None);
        SetCaptionAlignment(TextAlignment::Left);
    }
};

}  // namespace kv::ui
