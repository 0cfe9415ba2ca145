/*
 * Extends the image view peer with input and an overlay. Mouse and character messages go to the
 * LiveImageView model in logical coordinates. DrawOverlay paints the model's marks, the finished
 * polygons and the polygon in progress, clipped to the picture. Each line is drawn twice, wide and
 * dark first, then narrow and bright, so it stays visible on any picture. KeyPress holds a high
 * surrogate from one WM_CHAR until the next.
 */
#include "ui/win32/LiveImageViewPeer.h"

#include "ui/win32/Dpi.h"
#include "ui/win32/GdiCanvas.h"
#include "ui/win32/GdiHandles.h"
#include "ui/win32/Win32Backend.h"

namespace kv::ui::win32 {

namespace {
const COLORREF OutlineColour = RGB(0, 0, 0);
const COLORREF LineColour = RGB(255, 230, 0);
}  // namespace

LiveImageViewPeer::LiveImageViewPeer(Win32Backend& backend, LiveImageView& view)
    : ImageViewPeer(backend, view, Win32Backend::LiveImageViewClass) {}

// Characters arrive as UTF-16 units; a surrogate pair is one key.
void LiveImageViewPeer::KeyPress(WPARAM unit) {
    const auto character = static_cast<wchar_t>(unit);
    // A high surrogate is only stored; it is sent together with the low surrogate that follows.
    if (character >= 0xD800 && character < 0xDC00) {
        pendingHighSurrogate_ = character;
        return;
    }
    char32_t key = character;
    // A pair combines as in UTF-16: 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 =
    // 0x1F600. A low surrogate with no pending high is passed on as it is.
    if (character >= 0xDC00 && character < 0xE000 && pendingHighSurrogate_)
        key = 0x10000 + ((static_cast<char32_t>(pendingHighSurrogate_) - 0xD800) << 10) + (character - 0xDC00);
    // The pending unit is cleared after any non-high unit, so a high surrogate followed by an
    // ordinary character is dropped.
    pendingHighSurrogate_ = 0;
    Live().KeyPress(key);
}

void LiveImageViewPeer::DrawLines(HDC dc, const std::vector<POINT>& points, bool closed) {
    if (points.size() < 2) return;
    std::vector<POINT> path = points;
    // Repeating the first point closes the outline with its last edge.
    if (closed) path.push_back(points.front());
    // The 4-wide outline is drawn first and the 2-wide line on top, leaving a one-pixel dark
    // border on each side.
    for (const auto& [colour, width] : {std::pair{OutlineColour, 4}, std::pair{LineColour, 2}}) {
        const Selection pen(dc, Backend().Gdi().Pen(colour, width));
        Polyline(dc, path.data(), static_cast<int>(path.size()));
    }
}

namespace {

// Drawing limited to a rectangle for the object's lifetime.
class ClipTo {
public:
    // Saving the DC first lets the destructor restore the earlier clip region exactly.
    ClipTo(HDC dc, const RECT& r) : dc_(dc), saved_(SaveDC(dc)) {
        IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
    ~ClipTo() { RestoreDC(dc_, saved_); }
    ClipTo(const ClipTo&) = delete;
    ClipTo& operator=(const ClipTo&) = delete;

private:
    HDC dc_;
    int saved_;
};

}  // namespace

// The area never shows outside the picture, whatever its polygons hold; the program's marks lie
// under it.
void LiveImageViewPeer::DrawOverlay(HDC dc, const RECT& pictureRect) {
    const LiveImageView& view = Live();
    // The clip also covers the marks, which are drawn first and so lie under the polygons.
    const ClipTo clip(dc, pictureRect);
    GdiCanvas marks(dc, Backend().Gdi(), Dpi());
    view.PaintMarks(marks);
    std::vector<POINT> polygon;
    for (const Vertex& v : view.Polygons()) {
        // A separator vertex closes the current polygon, and its own coordinates are never drawn.
        if (v.x == PolygonSeparatorX) {
            DrawLines(dc, polygon, true);
            polygon.clear();
            continue;
        }
        polygon.push_back(PictureToWindow(pictureRect, v.x, v.y));
    }
    // This draws the last polygon when it has no trailing separator; an empty or one-point polygon
    // is skipped by DrawLines.
    DrawLines(dc, polygon, true);

    polygon.clear();
    for (const Vertex& v : view.Drawing()) polygon.push_back(PictureToWindow(pictureRect, v.x, v.y));
    if (polygon.empty()) return;
    if (const auto& pointer = view.RubberBand()) {
        const UINT dpi = Dpi();
        // The pointer is in logical window coordinates, so it is scaled by the DPI rather than
        // mapped from picture coordinates.
        polygon.push_back({ToPhysical(pointer->x, dpi), ToPhysical(pointer->y, dpi)});
    }
    // The duplicated point makes a zero-length two-point line, which DrawLines does not skip.
    if (polygon.size() == 1) polygon.push_back(polygon.front());  // a lone first vertex shows as a dot
    DrawLines(dc, polygon, false);
}

LRESULT LiveImageViewPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            // Taking focus on a click lets the following WM_CHAR messages reach this window.
            SetFocus(Handle());
            Live().MouseDown(LogicalPoint(lParam), (wParam & MK_SHIFT) != 0);
            return 0;
        case WM_LBUTTONDBLCLK: Live().DoubleClick(LogicalPoint(lParam)); return 0;
        case WM_MOUSEMOVE: Live().MouseMove(LogicalPoint(lParam)); return 0;
        case WM_CHAR: KeyPress(wParam); return 0;
        case WM_GETDLGCODE: {
            // Characters, and Esc too, which would otherwise press the form's cancel button.
            const auto* key = reinterpret_cast<const MSG*>(lParam);
            // lParam may be null, so the message is checked before it is read.
            const bool escape = key && key->message == WM_KEYDOWN && key->wParam == VK_ESCAPE;
            return DLGC_WANTCHARS | (escape ? DLGC_WANTMESSAGE : 0);
        }
        default: return ImageViewPeer::HandleMessage(message, wParam, lParam);
    }
}

}  // namespace kv::ui::win32
