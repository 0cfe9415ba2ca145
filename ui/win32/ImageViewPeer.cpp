/*
 * Shows the ImageView's displayed picture fitted into the client area. Paint builds each frame in
 * a back buffer: it fills the view colour, copies in the scaled picture, lets a subclass draw its
 * overlay, then makes one BitBlt to the window. ScalePicture rescales only when SyncRepaint has
 * marked the picture stale or the fitted size has changed. BackBuffer reallocates only when the
 * client size changes.
 */
#include "ui/win32/ImageViewPeer.h"

#include "ui/win32/Win32Backend.h"

#include <cstddef>

namespace kv::ui::win32 {

ImageViewPeer::ImageViewPeer(Win32Backend& backend, ImageView& view, const wchar_t* windowClass)
    : WindowPeer(backend, view) {
    // A null class name falls back to the plain image view class; subclasses pass their own.
    CreateOwn(windowClass ? windowClass : Win32Backend::ImageViewClass, WS_CHILD | WS_CLIPSIBLINGS);
}

void ImageViewPeer::SyncRepaint() {
    // Marking the picture stale makes the next Paint rescale it even when the fitted size is
    // unchanged.
    pictureStale_ = true;
    // No erase is requested because Paint covers the whole client area itself.
    InvalidateRect(Handle(), nullptr, FALSE);
}

POINT ImageViewPeer::PictureToWindow(const RECT& pictureRect, int32_t x, int32_t y) const {
    const Picture& picture = View().Displayed();
    // An empty picture maps every point to the rectangle's corner, which also avoids dividing by a
    // zero width.
    if (picture.Empty()) return {pictureRect.left, pictureRect.top};
    // The arithmetic is done in 64 bits so x times width cannot overflow: with a 640-wide picture
    // shown 320 wide, x = 100 maps to 100 * 320 / 640 = 50.
    const int64_t width = pictureRect.right - pictureRect.left, height = pictureRect.bottom - pictureRect.top;
    return {pictureRect.left + static_cast<LONG>(x * width / picture.Width()),
            pictureRect.top + static_cast<LONG>(y * height / picture.Height())};
}

// A top-down 32-bit DIB section the picture is scaled into.
void ImageViewPeer::ScalePicture(int width, int height) {
    // If creation fails, the size is left at zero, so the next call tries again.
    if (!picture_ || pictureSize_.cx != width || pictureSize_.cy != height) {
        BITMAPINFO info = TopDown32BitInfo(width, height);
        picture_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pictureBits_, nullptr, 0));
        pictureSize_ = picture_ ? SIZE{width, height} : SIZE{};
        pictureStale_ = true;
    }
    if (!picture_ || !pictureStale_) return;
    GdiFlush();
    // The stride is the width in pixels, because the section's 32-bit rows have no padding.
    scaler_.Scale(View().Displayed(), width, height, static_cast<uint32_t*>(pictureBits_), static_cast<std::size_t>(width));
    pictureStale_ = false;
}

HDC ImageViewPeer::BackBuffer(int width, int height) {
    if (!backDc_ || backSize_.cx != width || backSize_.cy != height) {
        const WindowDc screen(Handle());
        // The DC goes before the bitmap it holds, so the bitmap is no longer selected when it is
        // deleted.
        backDc_.reset();
        backBitmap_.reset();
        backDc_ = std::make_unique<MemoryDc>(screen.Get());
        backBitmap_.reset(CreateCompatibleBitmap(screen.Get(), width, height));
        SelectObject(backDc_->Get(), backBitmap_.get());
        backSize_ = {width, height};
    }
    return backDc_->Get();
}

void ImageViewPeer::Paint(HDC target) {
    RECT client;
    GetClientRect(Handle(), &client);
    // A zero-sized client area paints nothing and allocates no buffer.
    if (client.right <= 0 || client.bottom <= 0) return;
    const HDC back = BackBuffer(client.right, client.bottom);
    // The whole client area is filled with the view colour, so the margins around a fitted picture
    // show it.
    FillRect(back, &client, Backend().Gdi().Brush(View().GetColour()));

    const Picture& picture = View().Displayed();
    const Rect fit = FitRect({picture.Width(), picture.Height()}, {client.right, client.bottom});
    const RECT pictureRect{fit.left, fit.top, fit.Right(), fit.Bottom()};
    if (fit.width > 0 && fit.height > 0) {
        ScalePicture(fit.width, fit.height);
        if (picture_) {
            const MemoryDc source(back);
            const Selection bitmap(source.Get(), picture_.get());
            BitBlt(back, fit.left, fit.top, fit.width, fit.height, source.Get(), 0, 0, SRCCOPY);
        }
    }
    // The overlay is drawn even when no picture is shown, and pictureRect can then be empty.
    DrawOverlay(back, pictureRect);
    BitBlt(target, 0, 0, client.right, client.bottom, back, 0, 0, SRCCOPY);
}

LRESULT ImageViewPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto painted = PaintMessage(message, wParam, [this](HDC dc) { Paint(dc); })) return *painted;
    return Default(message, wParam, lParam);
}

}  // namespace kv::ui::win32
