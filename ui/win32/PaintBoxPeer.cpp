#include "ui/win32/PaintBoxPeer.h"

#include "ui/win32/Dpi.h"
#include "ui/win32/GdiCache.h"
#include "ui/win32/WideText.h"
#include "ui/win32/Win32Backend.h"

#include <vector>

namespace kv::ui::win32 {

namespace {

// The canvas on a DC: logical pixels scaled to the DPI.
class GdiCanvas : public Canvas {
public:
    GdiCanvas(HDC dc, GdiCache& gdi, UINT dpi) : dc_(dc), gdi_(gdi), dpi_(dpi) {}

    void FillRect(const Rect& rect, Colour colour) override {
        const RECT r = ToPhysical(rect, dpi_);
        ::FillRect(dc_, &r, gdi_.Brush(colour));
    }

    void Polyline(std::span<const Point> points, Colour colour, int32_t width) override {
        if (points.size() < 2) return;
        physical_.clear();
        for (const Point& p : points) physical_.push_back({ToPhysical(p.x, dpi_), ToPhysical(p.y, dpi_)});
        const Selection pen(dc_, gdi_.Pen(ToColorRef(colour), std::max(1, ToPhysical(width, dpi_))));
        ::Polyline(dc_, physical_.data(), static_cast<int>(physical_.size()));
    }

    void Text(Point at, const std::string& text, const Font& font) override {
        const Selection selected(dc_, gdi_.Font(font, dpi_));
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, ToColorRef(font.colour));
        const std::wstring wide = Widen(text);
        TextOutW(dc_, ToPhysical(at.x, dpi_), ToPhysical(at.y, dpi_), wide.c_str(), static_cast<int>(wide.size()));
    }

    Size MeasureText(const std::string& text, const Font& font) override {
        const Selection selected(dc_, gdi_.Font(font, dpi_));
        const std::wstring wide = Widen(text);
        SIZE size{};
        GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
        return {ToLogical(size.cx, dpi_), ToLogical(size.cy, dpi_)};
    }

private:
    HDC dc_;
    GdiCache& gdi_;
    UINT dpi_;
    std::vector<POINT> physical_;
};

}  // namespace

PaintBoxPeer::PaintBoxPeer(Win32Backend& backend, PaintBox& box) : WindowPeer(backend, box) {
    CreateOwn(Win32Backend::PaintBoxClass, WS_CHILD | WS_CLIPSIBLINGS);
}

void PaintBoxPeer::Paint(HDC dc) {
    RECT client;
    GetClientRect(Handle(), &client);
    const int width = std::max<LONG>(client.right, 1), height = std::max<LONG>(client.bottom, 1);
    if (!backDc_ || backSize_.cx != width || backSize_.cy != height) {
        backDc_.reset();
        backBitmap_.reset();
        backDc_ = std::make_unique<MemoryDc>(dc);
        backBitmap_.reset(CreateCompatibleBitmap(dc, width, height));
        SelectObject(backDc_->Get(), backBitmap_.get());
        backSize_ = {width, height};
    }
    GdiCanvas canvas(backDc_->Get(), Backend().Gdi(), Dpi());
    Box().Paint(canvas);
    BitBlt(dc, 0, 0, width, height, backDc_->Get(), 0, 0, SRCCOPY);
}

void PaintBoxPeer::MouseDown(MouseButton button, LPARAM lParam) {
    SetCapture(Handle());
    Box().MouseDown(button, LogicalPoint(lParam));
}

void PaintBoxPeer::MouseUp(MouseButton button, LPARAM lParam) {
    if (GetCapture() == Handle()) ReleaseCapture();
    Box().MouseUp(button, LogicalPoint(lParam));
}

LRESULT PaintBoxPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (auto painted = PaintMessage(message, wParam, [this](HDC dc) { Paint(dc); })) return *painted;
    switch (message) {
        case WM_LBUTTONDOWN: MouseDown(MouseButton::Left, lParam); return 0;
        case WM_RBUTTONDOWN: MouseDown(MouseButton::Right, lParam); return 0;
        case WM_MBUTTONDOWN: MouseDown(MouseButton::Middle, lParam); return 0;
        case WM_MOUSEMOVE: Box().MouseMove(LogicalPoint(lParam), (wParam & MK_LBUTTON) != 0); return 0;
        case WM_LBUTTONUP: MouseUp(MouseButton::Left, lParam); return 0;
        case WM_RBUTTONUP: MouseUp(MouseButton::Right, lParam); return 0;
        case WM_MBUTTONUP: MouseUp(MouseButton::Middle, lParam); return 0;
        default: return Default(message, wParam, lParam);
    }
}

}  // namespace kv::ui::win32
