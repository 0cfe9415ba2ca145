#pragma once

#include "ui/Backend.h"
#include "ui/win32/GdiCache.h"
#include "ui/win32/TimerWindow.h"

#include <windows.h>

namespace kv::ui::win32 {

// Real windows: one per control, common controls where Windows has them, and the
// backend's own window classes for the rest. Create one on the thread that runs the
// message loop, before any form or timer.
class Win32Backend : public Backend {
public:
    Win32Backend();
    ~Win32Backend() override;
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    std::unique_ptr<ControlPeer> CreatePeer(Control& control) override;
    std::unique_ptr<TimerPeer> CreateTimerPeer(Timer& timer) override;
    void RunModal(Form& form) override;
    void Run(Form& mainForm) override;
    void ShowMessage(MessageKind kind, const std::string& text) override;
    void ProcessMessages() override;
    Size FrameSize(const Form& form) override;
    Size MeasureText(const Font& font, const std::string& text) override;
    std::vector<Rect> MonitorWorkAreas() override;
    Rect ToScreenPixels(const Rect& logical) override;
    Rect FromScreenPixels(const Rect& screen) override;

    // The window showing a control, or nullptr before its form was first shown (for tests
    // and end-to-end checks).
    static HWND WindowOf(const Control& control);

    // Handles one message as the loops do: the dialog keys (Tab, Enter, Esc, Alt+letter)
    // of our forms, then translation and dispatch.
    void ProcessMessage(MSG& message);

    GdiCache& Gdi() { return gdi_; }
    int NextControlId() { return nextControlId_++; }
    bool IsMainForm(const Form& form) const { return mainForm_ == &form; }

    // Names of the backend's own window classes.
    static constexpr wchar_t FormClass[] = L"KvForm";
    static constexpr wchar_t PanelClass[] = L"KvPanel";
    static constexpr wchar_t SplitterClass[] = L"KvSplitter";
    static constexpr wchar_t ShapeClass[] = L"KvShape";
    static constexpr wchar_t ImageViewClass[] = L"KvImageView";
    static constexpr wchar_t LiveImageViewClass[] = L"KvLiveImageView";
    static constexpr wchar_t PaintBoxClass[] = L"KvPaintBox";

private:
    void RegisterClasses();

    GdiCache gdi_;
    TimerWindow timers_;
    const Form* mainForm_ = nullptr;
    int nextControlId_ = 1000;
};

}  // namespace kv::ui::win32
