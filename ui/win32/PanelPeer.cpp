/*
 * Draws a panel window itself. Each paint fills the client area with the panel's colour and adds
 * the bevel. It then draws either an etched group frame with the caption set into its top edge or,
 * when not framed, a single-line caption aligned as the model asks. Caption and state changes
 * invalidate the window, so Paint always draws from the model's current values.
 */
#include "ui/win32/PanelPeer.h"

#include <algorithm>

#include "ui/win32/GdiHandles.h"
#include "ui/win32/WideText.h"
#include "ui/win32/Win32Backend.h"

namespace kv::ui::win32 {

void DrawBevel(HDC dc, RECT r, Bevel bevel) {
    // Raised uses the raised inner edge; any other value that is not None draws the sunken outer
    // edge.
    if (bevel == Bevel::None) return;
    DrawEdge(dc, &r, bevel == Bevel::Raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
}

PanelPeer::PanelPeer(Win32Backend& backend, Panel& panel) : WindowPeer(backend, panel) {
    // WS_EX_CONTROLPARENT lets dialog keyboard navigation step into the panel's child controls.
    CreateOwn(Win32Backend::PanelClass, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT);
}

void PanelPeer::SyncCaption() {
    WindowPeer::SyncCaption();
    // The caption is drawn by Paint, not by the system, so the whole client area must be redrawn
    // to show the new text.
    InvalidateRect(Handle(), nullptr, TRUE);
}

void PanelPeer::Paint(HDC dc) {
    const auto& panel = static_cast<const Panel&>(Model());
    RECT r;
    GetClientRect(Handle(), &r);
    FillRect(dc, &r, Backend().Gdi().Brush(panel.GetColour()));
    DrawBevel(dc, r, panel.GetBevel());
    if (panel.Framed()) {
        PaintGroupFrame(dc, r);
        // A framed panel shows its caption inside the frame, so the plain caption drawing below is
        // skipped.
        return;
    }
    if (panel.Caption().empty()) return;
    const Selection font(dc, CurrentFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(panel.GetFont().colour));
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    switch (panel.CaptionAlignment()) {
        case TextAlignment::Left: format |= DT_LEFT; break;
        case TextAlignment::Center: format |= DT_CENTER; break;
        case TextAlignment::Right: format |= DT_RIGHT; break;
    }
    InflateRect(&r, -2, -1);
    std::wstring caption = Widen(panel.Caption());
    DrawTextW(dc, caption.data(), static_cast<int>(caption.size()), &r, format);
}

// The etched frame runs through the middle of the caption's line; the caption interrupts it.
void PanelPeer::PaintGroupFrame(HDC dc, RECT r) {
    const auto& panel = static_cast<const Panel&>(Model());
    const Selection font(dc, CurrentFont());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT frame = r;
    // Moving the top down by half the font height puts the frame's top line through the middle of
    // the caption.
    frame.top += metrics.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (panel.Caption().empty()) return;
    std::wstring caption = Widen(panel.Caption());
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.data(), static_cast<int>(caption.size()), &extent);
    // The indent is 8 pixels at 96 dpi, scaled to the window's DPI: at 144 dpi it is 12.
    const int indent = MulDiv(8, static_cast<int>(Dpi()), 96);
    // The caption's box stops one indent short of the right edge, so a long caption ends in an
    // ellipsis instead of running over the frame's corner.
    RECT text{r.left + indent, r.top, std::min<LONG>(r.left + indent + extent.cx, r.right - indent), r.top + metrics.tmHeight};
    // Filling the box with the panel's colour erases the frame line behind the caption.
    FillRect(dc, &text, Backend().Gdi().Brush(panel.GetColour()));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(panel.GetFont().colour));
    DrawTextW(dc, caption.data(), static_cast<int>(caption.size()), &text, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

LRESULT PanelPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto painted = PaintMessage(message, wParam, [this](HDC dc) { Paint(dc); })) return *painted;
    return Default(message, wParam, lParam);
}

}  // namespace kv::ui::win32
