/*
 * Keeps an auto-size label's bounds fitted to its caption as the form's backend measures it.
 */
#include "ui/Label.h"

#include "ui/Backend.h"

namespace kv::ui {

void Label::SetAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    Notify(Change::State);
    FitToText();
}

void Label::SetAutoSize(bool on) {
    autoSize_ = on;
    FitToText();
}

void Label::FitToText() {
    if (!autoSize_) return;
    const Size text = FormBackend().MeasureText(GetFont(), Caption());
    Rect r = Bounds();
    // A right-aligned label grows or shrinks to the left, so its right edge stays put.
    if (alignment_ == TextAlignment::Right) r.left = r.Right() - text.width;
    r.width = text.width;
    r.height = text.height;
    SetBounds(r);
}

}  // namespace kv::ui
