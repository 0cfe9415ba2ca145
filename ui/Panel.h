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

private:
    Bevel bevel_ = Bevel::Raised;
    TextAlignment captionAlignment_ = TextAlignment::Center;
};

}  // namespace kv::ui
