#pragma once

#include "platform/Desktop.h"

#include <memory>

namespace kv::platform::win32 {

// The desktop through user32 and GDI.
class Win32Desktop : public Desktop {
public:
    Win32Desktop();
    ~Win32Desktop() override;
    Win32Desktop(const Win32Desktop&) = delete;
    Win32Desktop& operator=(const Win32Desktop&) = delete;

    std::vector<WindowHandle> TopLevelWindows() override;
    std::vector<WindowHandle> DescendantWindows(WindowHandle parent) override;
    std::string WindowTitle(WindowHandle window) override;
    std::string WindowClassName(WindowHandle window) override;
    bool WindowVisible(WindowHandle window) override;
    bool WindowExists(WindowHandle window) override;
    std::optional<ScreenRect> WindowRect(WindowHandle window) override;
    WindowHandle WindowParent(WindowHandle window) override;
    bool WindowMinimised(WindowHandle window) override;
    bool WindowCloaked(WindowHandle window) override;
    std::vector<MonitorArea> Monitors() override;
    WindowHandle WindowAtPoint(ScreenPoint point) override;
    void BringToTop(WindowHandle window) override;
    void SetForeground(WindowHandle window) override;
    void SetActive(WindowHandle window) override;
    WindowHandle LastActivePopup(WindowHandle owner) override;
    void PostMessageTo(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void SendMessageTo(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    ScreenPoint CursorPosition() override;
    void SetCursorPosition(ScreenPoint point) override;
    // Copies from the window's own device context; where that fails (Wine refuses another
    // process's child window), copies the same rectangle from the screen instead, and from
    // then on for that window at once.
    bool CaptureWindow(WindowHandle window, Picture& target) override;

private:
    class CaptureBuffer;
    std::unique_ptr<CaptureBuffer> capture_;
    WindowHandle screenCopyWindow_ = 0;
};

}  // namespace kv::platform::win32
