#pragma once

#include "ui/PaintBox.h"
#include "ui/win32/GdiHandles.h"
#include "ui/win32/WindowPeer.h"

#include <memory>

namespace kv::ui::win32 {

// A window of its own class that paints the box through a GDI canvas into a back buffer of
// the window's size, then copies it in one go (no flicker), at the window's DPI; the mouse
// is reported in logical pixels and held from a press to its release.
class PaintBoxPeer : public WindowPeer {
public:
    PaintBoxPeer(Win32Backend& backend, PaintBox& box);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SyncCaption() override {}
    void SyncRepaint() override { InvalidateRect(Handle(), nullptr, FALSE); }

private:
    PaintBox& Box() const { return static_cast<PaintBox&>(Model()); }
    void Paint(HDC dc);
    void MouseDown(MouseButton button, LPARAM lParam);
    void MouseUp(MouseButton button, LPARAM lParam);

    std::unique_ptr<MemoryDc> backDc_;
    BitmapHandle backBitmap_;
    SIZE backSize_{};
};

}  // namespace kv::ui::win32
