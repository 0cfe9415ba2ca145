#pragma once

#include "ui/ImageView.h"
#include "ui/PictureScaling.h"
#include "ui/win32/GdiHandles.h"
#include "ui/win32/WindowPeer.h"

#include <cstdint>

namespace kv::ui::win32 {

// Shows the view's picture zoomed to fit, painted without flicker: the picture is scaled into
// a cached 32-bit DIB section (again only after a repaint request or a size change), the
// frame is composed in a memory bitmap and copied to the window in one go.
class ImageViewPeer : public WindowPeer {
public:
    ImageViewPeer(Win32Backend& backend, ImageView& view, const wchar_t* windowClass = nullptr);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SyncRepaint() override;
    void SyncCaption() override {}
    ImageView& View() const { return static_cast<ImageView&>(Model()); }

    // Draws over the picture; the live view draws its polygons. pictureRect is where the
    // picture lies in window pixels.
    virtual void DrawOverlay(HDC, const RECT& /*pictureRect*/) {}
    // A picture point in window pixels.
    POINT PictureToWindow(const RECT& pictureRect, int32_t x, int32_t y) const;

private:
    void Paint(HDC target);
    void ScalePicture(int width, int height);
    HDC BackBuffer(int width, int height);

    PictureScaler scaler_;
    BitmapHandle picture_;
    void* pictureBits_ = nullptr;
    SIZE pictureSize_{};
    bool pictureStale_ = true;
    BitmapHandle backBitmap_;  // selected into backDc_, which goes first
    std::unique_ptr<MemoryDc> backDc_;
    SIZE backSize_{};
};

}  // namespace kv::ui::win32
