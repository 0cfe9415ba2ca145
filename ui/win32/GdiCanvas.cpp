/*
 * Draws the Canvas operations onto one device context, turning logical coordinates into physical
 * pixels at the canvas's DPI with ToPhysical, and turning text extents back with ToLogical. Fonts,
 * brushes and pens come from the shared GdiCache and are selected into the DC by a Selection for
 * one call only. Polyline and DrawPicture reuse member vectors as scratch space between calls.
 * TintMask instead builds a temporary DIB section on each call.
 */
#include "ui/win32/GdiCanvas.h"

#include "ui/win32/Dpi.h"
#include "ui/win32/GdiHandles.h"
#include "ui/win32/WideText.h"

#include <algorithm>

namespace kv::ui::win32 {

void GdiCanvas::FillRect(const Rect& rect, Colour colour) {
    const RECT r = ToPhysical(rect, dpi_);
    ::FillRect(dc_, &r, gdi_.Brush(colour));
}

void GdiCanvas::Polyline(std::span<const Point> points, Colour colour, int32_t width) {
    // With fewer than two points there is no segment, so the call returns before the scratch
    // vector is touched.
    if (points.size() < 2) return;
    // physical_ outlives the call so its capacity is reused, which means it must be emptied first.
    physical_.clear();
    for (const Point& p : points) physical_.push_back({ToPhysical(p.x, dpi_), ToPhysical(p.y, dpi_)});
    // A width that scales to zero is raised to one physical pixel, so a thin line never
    // disappears.
    const Selection pen(dc_, gdi_.Pen(ToColorRef(colour), std::max(1, ToPhysical(width, dpi_))));
    ::Polyline(dc_, physical_.data(), static_cast<int>(physical_.size()));
}

void GdiCanvas::Text(Point at, const std::string& text, const Font& font) {
    const Selection selected(dc_, gdi_.Font(font, dpi_));
    // A transparent background paints only the glyphs and leaves what lies under the text box
    // alone.
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, ToColorRef(font.colour));
    const std::wstring wide = Widen(text);
    // The count is in UTF-16 units of the widened string, not in bytes of the original.
    TextOutW(dc_, ToPhysical(at.x, dpi_), ToPhysical(at.y, dpi_), wide.c_str(), static_cast<int>(wide.size()));
}

Size GdiCanvas::MeasureText(const std::string& text, const Font& font) {
    const Selection selected(dc_, gdi_.Font(font, dpi_));
    const std::wstring wide = Widen(text);
    SIZE size{};
    GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
    // The extent is measured with the DPI-scaled font in physical pixels, then converted back so
    // callers lay out in the same units they draw in.
    return {ToLogical(size.cx, dpi_), ToLogical(size.cy, dpi_)};
}

// The mask becomes a top-down 32-bit bitmap with premultiplied alpha: the colour where the
// mask is set, transparent elsewhere.
void GdiCanvas::TintMask(const Rect& rect, const Picture& mask, Colour colour, uint8_t alpha) {
    // Only Grey8 masks are handled; an empty mask or an empty target rectangle draws nothing.
    if (mask.Empty() || mask.Format() != PixelFormat::Grey8 || rect.width <= 0 || rect.height <= 0) return;
    BITMAPINFO info = TopDown32BitInfo(mask.Width(), mask.Height());
    void* bits = nullptr;
    const BitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return;
    // Each channel is premultiplied by alpha using integer division: a channel of 200 at alpha 128
    // gives 25600 / 255 = 100.
    const auto premultiplied = [alpha](uint8_t channel) { return static_cast<uint32_t>(channel * alpha / 255); };
    // The packing puts blue in the low byte, then green and red, with alpha in the top byte. This
    // is the DIB's pixel order, with the alpha byte that AC_SRC_ALPHA reads.
    const uint32_t tint = premultiplied(colour.B()) | premultiplied(colour.G()) << 8 | premultiplied(colour.R()) << 16 |
                          static_cast<uint32_t>(alpha) << 24;
    auto* out = static_cast<uint32_t*>(bits);
    for (int32_t y = 0; y < mask.Height(); ++y) {
        const uint8_t* row = mask.Row(y);
        // Any nonzero mask byte gives the full tint and zero gives a fully transparent pixel, so
        // the mask acts as on/off.
        for (int32_t x = 0; x < mask.Width(); ++x) *out++ = row[x] ? tint : 0;
    }
    // Pending batched GDI work is completed before the bitmap is selected and blended.
    GdiFlush();
    const MemoryDc source(dc_);
    const Selection selected(source.Get(), bitmap.get());
    const RECT target = ToPhysical(rect, dpi_);
    // With a constant alpha of 255 and AC_SRC_ALPHA, the per-pixel alpha alone decides coverage,
    // which is why the colours were premultiplied.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // The blend stretches the mask-sized bitmap over the physical target rectangle.
    GdiAlphaBlend(dc_, target.left, target.top, target.right - target.left, target.bottom - target.top, source.Get(), 0, 0,
                  mask.Width(), mask.Height(), blend);
}

void GdiCanvas::DrawPicture(const Rect& rect, const Picture& picture) {
    if (picture.Empty() || rect.width <= 0 || rect.height <= 0) return;
    // The product is taken in size_t so a large picture cannot overflow int.
    pictureBits_.resize(static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height()));
    uint32_t* out = pictureBits_.data();
    const bool colour = picture.Format() == PixelFormat::Rgb24;
    for (int32_t y = 0; y < picture.Height(); ++y) {
        const uint8_t* row = picture.Row(y);
        for (int32_t x = 0; x < picture.Width(); ++x, ++out)
            *out = colour ? static_cast<uint32_t>(row[3 * x] | row[3 * x + 1] << 8 | row[3 * x + 2] << 16) : row[x] * 0x010101u;
    }
    BITMAPINFO info = TopDown32BitInfo(picture.Width(), picture.Height());
    const RECT target = ToPhysical(rect, dpi_);
    // The previous mode is kept so it can be restored, and a return of 0 means it could not be
    // read.
    const int oldMode = SetStretchBltMode(dc_, HALFTONE);
    POINT oldOrigin{};
    SetBrushOrgEx(dc_, 0, 0, &oldOrigin);  // HALFTONE wants it set after the mode
    StretchDIBits(dc_, target.left, target.top, target.right - target.left, target.bottom - target.top, 0, 0,
                  picture.Width(), picture.Height(), pictureBits_.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    // The brush origin that HALFTONE required is put back, leaving the DC as the caller had it.
    SetBrushOrgEx(dc_, oldOrigin.x, oldOrigin.y, nullptr);
    if (oldMode) SetStretchBltMode(dc_, oldMode);
}

}  // namespace kv::ui::win32
