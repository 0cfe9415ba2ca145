/*
 * Keeps the panel's look up to date and works out the client area inside its one-pixel bevel.
 */
#include "ui/Panel.h"

namespace kv::ui {

void Panel::SetBevel(Bevel bevel) {
    bevel_ = bevel;
    Notify(Change::State);
    // The client rect depends on the bevel, so aligned children are laid out again.
    Realign();
}

void Panel::SetCaptionAlignment(TextAlignment a) {
    captionAlignment_ = a;
    Notify(Change::State);
}

Rect Panel::ClientRect() const {
    const int32_t border = bevel_ == Bevel::None ? 0 : 1;
    // A 1-pixel-wide bevelled panel gets width 0, not -1.
    return {border, border, SaturatedInt32(std::max<int64_t>(0, int64_t{Width()} - 2 * border)),
            SaturatedInt32(std::max<int64_t>(0, int64_t{Height()} - 2 * border))};
}

}  // namespace kv::ui
