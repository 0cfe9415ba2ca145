#include "ui/Panel.h"

namespace kv::ui {

void Panel::SetBevel(Bevel bevel) {
    bevel_ = bevel;
    Notify(Change::State);
    Realign();
}

void Panel::SetCaptionAlignment(TextAlignment a) {
    captionAlignment_ = a;
    Notify(Change::State);
}

Rect Panel::ClientRect() const {
    const int32_t border = bevel_ == Bevel::None ? 0 : 1;
    return {border, border, std::max(0, Width() - 2 * border), std::max(0, Height() - 2 * border)};
}

}  // namespace kv::ui
