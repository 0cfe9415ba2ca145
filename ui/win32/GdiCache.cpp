/*
 * Converts model colours to COLORREF and caches GDI fonts, brushes and pens, keyed by what each is
 * made from. Each object is created at the first request and owned by the cache through its handle
 * wrapper. Callers get raw handles that stay valid while the cache holds them, and a failed
 * creation throws.
 */
#include "ui/win32/GdiCache.h"

#include "ui/win32/Dpi.h"
#include "ui/win32/WideText.h"

#include <stdexcept>

namespace kv::ui::win32 {

COLORREF ToColorRef(Colour colour) {
    // System colours are read at each call; None falls through to the colour's own RGB.
    switch (colour.SystemColour()) {
        case Colour::System::ButtonFace: return GetSysColor(COLOR_BTNFACE);
        case Colour::System::Window: return GetSysColor(COLOR_WINDOW);
        case Colour::System::WindowText: return GetSysColor(COLOR_WINDOWTEXT);
        case Colour::System::GrayText: return GetSysColor(COLOR_GRAYTEXT);
        case Colour::System::None: break;
    }
    return RGB(colour.R(), colour.G(), colour.B());
}

HFONT GdiCache::Font(const ui::Font& font, UINT dpi) {
    // The DPI is part of the key, so one font used at two DPIs gets two handles.
    FontKey key{font.name, font.height, font.bold, dpi};
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second.get();

    LOGFONTW description{};
    // A negative lfHeight asks for the character height rather than the cell height; 9 at 144 DPI
    // gives -14, since 13.5 rounds up.
    description.lfHeight = -ToPhysical(font.height, dpi);
    description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfQuality = CLEARTYPE_QUALITY;
    // Cut to LF_FACESIZE - 1 characters, leaving the zeroed last element as the terminator.
    const std::wstring face = Widen(font.name).substr(0, LF_FACESIZE - 1);
    face.copy(description.lfFaceName, face.size());
    FontHandle handle(CreateFontIndirectW(&description));
    if (!handle) throw std::runtime_error("Could not create the font " + font.name);
    return fonts_.emplace(std::move(key), std::move(handle)).first->second.get();
}

HBRUSH GdiCache::Brush(COLORREF colour) {
    auto found = brushes_.find(colour);
    if (found != brushes_.end()) return found->second.get();
    BrushHandle handle(CreateSolidBrush(colour));
    if (!handle) throw std::runtime_error("Could not create a brush");
    return brushes_.emplace(colour, std::move(handle)).first->second.get();
}

HPEN GdiCache::Pen(COLORREF colour, int width) {
    const auto key = std::make_pair(colour, width);
    auto found = pens_.find(key);
    if (found != pens_.end()) return found->second.get();
    // The width is in device pixels, as given.
    PenHandle handle(CreatePen(PS_SOLID, width, colour));
    if (!handle) throw std::runtime_error("Could not create a pen");
    return pens_.emplace(key, std::move(handle)).first->second.get();
}

}  // namespace kv::ui::win32
