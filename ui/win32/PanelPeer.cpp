#include "ui/win32/PanelPeer.h"

#include "ui/win32/GdiHandles.h"
#include "ui/win32/WideText.h"
#include "ui/win32/Win32Backend.h"

namespace kv::ui::win32 {

void DrawBevel(HDC dc, RECT r, Bevel bevel) {
    if (bevel == Bevel::None) return;
    DrawEdge(dc, &r, bevel == Bevel::Raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
}

PanelPeer::PanelPeer(Win32Backend& backend, Panel& panel) : WindowPeer(backend, panel) {
    CreateOwn(Win32Backend::PanelClass, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT);
}

void PanelPeer::SyncCaption() {
    WindowPeer::SyncCaption();
    InvalidateRect(Handle(), nullptr, TRUE);
}

void PanelPeer::Paint(HDC dc) {
    const auto& panel = static_cast<const Panel&>(Model());
    RECT r;
    GetClientRect(Handle(), &r);
    FillRect(dc, &r, Backend().Gdi().Brush(panel.GetColour()));
    DrawBevel(dc, r, panel.GetBevel());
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

LRESULT PanelPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto painted = PaintMessage(message, wParam, [this](HDC dc) { Paint(dc); })) return *painted;
    return Default(message, wParam, lParam);
}

}  // namespace kv::ui::win32
