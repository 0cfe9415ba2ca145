#pragma once

#include "ui/Panel.h"
#include "ui/win32/WindowPeer.h"

namespace kv::ui::win32 {

// A container drawn by us: its colour, the bevel and the caption. Children's notifications
// reach their peers through it.
class PanelPeer : public WindowPeer {
public:
    PanelPeer(Win32Backend& backend, Panel& panel);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SyncCaption() override;
    void SyncState() override { InvalidateRect(Handle(), nullptr, TRUE); }

private:
    void Paint(HDC dc);
    void PaintGroupFrame(HDC dc, RECT r);
};

// Draws a raised or lowered one-pixel bevel around a rectangle.
void DrawBevel(HDC dc, RECT r, Bevel bevel);

}  // namespace kv::ui::win32
