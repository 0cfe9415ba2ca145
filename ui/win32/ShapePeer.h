#pragma once

#include "ui/Shape.h"
#include "ui/win32/WindowPeer.h"

namespace kv::ui::win32 {

// A filled rectangle, or a circle centred in the bounds, in the shape's colour with a thin
// dark outline, on the parent's colour.
class ShapePeer : public WindowPeer {
public:
    ShapePeer(Win32Backend& backend, Shape& shape);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SyncCaption() override {}

private:
    void Paint(HDC dc);
};

}  // namespace kv::ui::win32
