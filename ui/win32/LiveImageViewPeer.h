#pragma once

#include "ui/LiveImageView.h"
#include "ui/win32/ImageViewPeer.h"

namespace kv::ui::win32 {

// The live view: an image view that passes clicks, double clicks, pointer moves and typed
// characters to the model, and draws the model's marks, the monitored area's polygons and the
// polygon being drawn (with a rubber band to the pointer) over the picture.
class LiveImageViewPeer : public ImageViewPeer {
public:
    LiveImageViewPeer(Win32Backend& backend, LiveImageView& view);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawOverlay(HDC dc, const RECT& pictureRect) override;

private:
    LiveImageView& Live() const { return static_cast<LiveImageView&>(Model()); }
    void KeyPress(WPARAM unit);
    void DrawLines(HDC dc, const std::vector<POINT>& points, bool closed);

    wchar_t pendingHighSurrogate_ = 0;
};

}  // namespace kv::ui::win32
