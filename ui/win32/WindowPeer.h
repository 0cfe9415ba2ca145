#pragma once

#include "ui/Control.h"

#include <functional>
#include <optional>
#include <string>

#include <windows.h>

namespace kv::ui::win32 {

class Win32Backend;

// The real window of a control. Subclasses create the window in their constructor, either
// of one of the backend's own classes (all its messages come here) or a system control that
// is subclassed. Containers hand the notifications of their children (WM_COMMAND, WM_NOTIFY,
// WM_CTLCOLOR...) to the child's peer.
class WindowPeer : public ControlPeer {
public:
    WindowPeer(Win32Backend& backend, Control& control);
    ~WindowPeer() override;
    WindowPeer(const WindowPeer&) = delete;
    WindowPeer& operator=(const WindowPeer&) = delete;

    HWND Handle() const { return window_; }
    Control& Model() const { return control_; }
    Win32Backend& Backend() const { return backend_; }
    // The peer of one of our windows, or nullptr.
    static WindowPeer* FromHandle(HWND window);
    // The window procedure of the backend's own window classes.
    static WNDPROC OwnClassProcedure() { return &OwnClassProc; }

    void Sync(Change change) override;
    std::uintptr_t NativeHandle() const override { return reinterpret_cast<std::uintptr_t>(window_); }
    UINT Dpi() const;
    // Brings size and font up to a new DPI.
    virtual void Rescale();

    // A notification the parent window received about this window; returns the result if
    // it was handled.
    virtual std::optional<LRESULT> Reflected(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // Creates a window of one of the backend's own classes.
    void CreateOwn(const wchar_t* windowClass, DWORD style, DWORD exStyle = 0);
    // Creates a system control (EDIT, BUTTON, ...) and subclasses it.
    void CreateSystem(const wchar_t* windowClass, DWORD style, DWORD exStyle = 0);
    // Messages of the window after the common handling; the default passes them on.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
    // For windows that paint all of themselves, double-buffered: no background erase, and
    // WM_PAINT and WM_PRINTCLIENT go to paint. Nothing for any other message.
    std::optional<LRESULT> PaintMessage(UINT message, WPARAM wParam, const std::function<void(HDC)>& paint);

    virtual void SyncBounds();
    virtual void SyncVisible();
    virtual void SyncEnabled();
    virtual void SyncCaption();
    virtual void SyncFont();
    virtual void SyncColour();
    virtual void SyncHint();
    virtual void SyncState() {}
    virtual void SyncItems() {}
    virtual void SyncRepaint();
    virtual void SyncFocus();
    // The window's physical size for the model's bounds; the combo box adds its list.
    virtual RECT WindowRect() const;

    // For WM_CTLCOLOR...: text in the font's colour on the parent's or on the own colour.
    HBRUSH ParentBackground(HDC dc) const;
    HBRUSH OwnBackground(HDC dc) const;
    HFONT CurrentFont() const;
    // A mouse message's position in logical pixels of this window.
    Point LogicalPoint(LPARAM lParam) const;
    HWND ParentWindow() const;

private:
    void Create(const wchar_t* windowClass, DWORD style, DWORD exStyle, bool own);
    void Detach();
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK OwnClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data);

    Win32Backend& backend_;
    Control& control_;
    HWND window_ = nullptr;
    bool subclassed_ = false;
    bool toolAdded_ = false;
};

}  // namespace kv::ui::win32
