/*
 * Ties a Form model to a top-level window. Model changes reach the window through SyncBounds,
 * SyncState and SyncVisible. The user's moves, resizes, minimising and maximising arrive as
 * WM_SIZE and WM_MOVE and flow back through TakeStateFromSystem and TakeBoundsFromSystem. Two
 * guards stop the two directions from feeding each other: ignoreSizing_ counts nested window
 * changes of our own, whose sizing messages are ignored, and fromSystem_ is set while the model is
 * written from the window, so the Sync calls that triggers return at once. The peer also handles
 * DPI changes, tooltips, Enter and Esc, and the minimum tracking size.
 */
#include "ui/win32/FormPeer.h"

#include <algorithm>

#include "ui/Button.h"
#include "ui/Menu.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/FormStyles.h"
#include "ui/win32/MenuBarPeer.h"
#include "ui/win32/WideText.h"
#include "ui/win32/Win32Backend.h"

#include <commctrl.h>

namespace kv::ui::win32 {

namespace {

// Counts a nesting of our own window changes, whose WM_SIZE and WM_MOVE are no user's.
class Nesting {
public:
    // A counter rather than a bool, so an inner change (ApplyStyles inside SyncBounds) does not
    // end the outer guard when it finishes.
    explicit Nesting(int& depth) : depth_(depth) { ++depth_; }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    int& depth_;
};

class Flag {
public:
    // Sets on construction and clears on destruction; it does not nest, so an inner Flag would
    // clear the outer one early.
    explicit Flag(bool& flag) : flag_(flag) { flag_ = true; }
    ~Flag() { flag_ = false; }
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;

private:
    bool& flag_;
};

void RescaleTree(Control& control) {
    for (Control* child : control.Children()) {
        // A child whose peer is not a WindowPeer is not rescaled, but its children still are.
        if (auto* peer = dynamic_cast<WindowPeer*>(child->Peer())) peer->Rescale();
        RescaleTree(*child);
    }
}

MenuBarPeer* MenuOf(const Form& form) {
    // Null when the form has no menu or its peer is not a MenuBarPeer.
    return form.Menu() ? dynamic_cast<MenuBarPeer*>(form.Menu()->Peer()) : nullptr;
}

}  // namespace

FormPeer::FormPeer(Win32Backend& backend, Form& form) : WindowPeer(backend, form) {
    // Sizing messages sent while the window is created are not taken into the model.
    Nesting creating(ignoreSizing_);
    const WindowStyles styles = StylesOf(form);
    CreateOwn(Win32Backend::FormClass, styles.style, styles.exStyle);
    // The menu peer needs the window's handle, so it is made after the window.
    if (form.Menu()) form.Menu()->AttachPeer(std::make_unique<MenuBarPeer>(Handle(), *form.Menu()));
    // WindowRect counts the menu bar in the frame only when form.Menu() is set, so the size is
    // applied again here.
    SyncBounds();  // now that the menu takes its part of the frame
}

FormPeer::~FormPeer() {
    if (tooltip_) DestroyWindow(tooltip_);
}

RECT FormPeer::WindowRect() const {
    const Form& form = TheForm();
    const UINT dpi = Dpi();
    const WindowStyles styles = StylesOf(form);
    const Size client = form.ClientSize();
    // Client 400 × 300 at 144 DPI gives 600 × 450 physical; AdjustWindowRectForDpi then grows it
    // by the frame and the menu.
    RECT r{0, 0, ToPhysical(client.width, dpi), ToPhysical(client.height, dpi)};
    AdjustWindowRectForDpi(r, styles.style, form.Menu() != nullptr, styles.exStyle, dpi);
    const int left = ToPhysical(form.Left(), dpi), top = ToPhysical(form.Top(), dpi);
    // The adjusted rectangle has negative left and top, so its size is right minus left, placed at
    // the form's scaled position.
    return {left, top, left + r.right - r.left, top + r.bottom - r.top};
}

// The window keeps what the system allows (a minimum width, for one); the model follows it.
// A minimized or maximized window takes the bounds as the ones it is restored to.
void FormPeer::SyncBounds() {
    // The model is being updated from this window; writing it back would fight the user.
    if (fromSystem_) return;
    if (IsIconic(Handle()) || IsZoomed(Handle())) {
        SetNormalBounds();
        return;
    }
    // Styles come first, so the frame WindowRect computes is the one the window has.
    ApplyStyles();  // the frame the bounds are meant for
    const RECT r = WindowRect();
    {
        Nesting own(ignoreSizing_);
        SetWindowPos(Handle(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Runs after the guard ends, and sets fromSystem_, so the SetBounds it makes does not return
    // here.
    TakeBoundsFromSystem();
}

// The normal position is kept in work-area coordinates of the window's monitor.
void FormPeer::SetNormalBounds() {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    // If the placement can't be read, the bounds are not applied.
    if (!GetWindowPlacement(Handle(), &placement)) return;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
    RECT r = WindowRect();
    // With a 48-pixel taskbar on the left, rcWork.left is 48, so screen x 100 is stored as 52.
    OffsetRect(&r, monitor.rcMonitor.left - monitor.rcWork.left, monitor.rcMonitor.top - monitor.rcWork.top);
    placement.rcNormalPosition = r;
    placement.flags = 0;
    Nesting own(ignoreSizing_);
    SetWindowPlacement(Handle(), &placement);
}

void FormPeer::SyncVisible() {
    const HWND window = Handle();
    if (!TheForm().Visible()) {
        ShowWindow(window, SW_HIDE);
        // Hiding the main form ends the message loop.
        if (Backend().IsMainForm(TheForm())) PostQuitMessage(0);
        return;
    }
    if (IsWindowVisible(window)) return;
    if (TheForm().IsModal()) {
        const HWND active = GetActiveWindow();
        // Setting GWLP_HWNDPARENT on a top-level window sets its owner, so the modal form stays
        // above the active window.
        if (active && active != window) SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(active));
    }
    if (TheForm().Position() == FormPosition::ScreenCenter) CentreOnScreen();
    switch (TheForm().GetWindowState()) {
        case WindowState::Normal: ShowWindow(window, SW_SHOWNORMAL); break;
        case WindowState::Minimized: ShowWindow(window, SW_SHOWMINIMIZED); break;
        case WindowState::Maximized: ShowWindow(window, SW_SHOWMAXIMIZED); break;
    }
    if (TheForm().IsModal()) SetForegroundWindow(window);  // a question must not wait unseen behind others
    // Paints at once instead of waiting for WM_PAINT.
    UpdateWindow(window);
}

void FormPeer::SyncState() {
    if (fromSystem_) return;
    SyncBounds();
    // ApplyWindowState does nothing while hidden; SyncVisible shows the window in its state later.
    ApplyWindowState();
}

void FormPeer::ApplyStyles() {
    const HWND window = Handle();
    const WindowStyles wanted = StylesOf(TheForm());
    // These bits carry the window's current state, not its border, so they are kept from the
    // window.
    constexpr DWORD kept = WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    const DWORD newStyle = (style & kept) | wanted.style;
    // Clears the two extended bits StylesOf may add, then sets the wanted ones.
    const DWORD newExStyle = (exStyle & ~(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT)) | wanted.exStyle;
    // Unchanged styles skip SWP_FRAMECHANGED and its sizing messages.
    if (newStyle == style && newExStyle == exStyle) return;
    Nesting own(ignoreSizing_);
    SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(newStyle));
    SetWindowLongPtrW(window, GWL_EXSTYLE, static_cast<LONG_PTR>(newExStyle));
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormPeer::ApplyWindowState() {
    const HWND window = Handle();
    if (!IsWindowVisible(window)) return;  // shown in its state later
    switch (TheForm().GetWindowState()) {
        case WindowState::Normal:
            if (IsIconic(window) || IsZoomed(window)) ShowWindow(window, SW_RESTORE);
            break;
        case WindowState::Minimized:
            if (!IsIconic(window)) ShowWindow(window, SW_MINIMIZE);
            break;
        case WindowState::Maximized:
            if (!IsZoomed(window)) ShowWindow(window, SW_MAXIMIZE);
            break;
    }
}

void FormPeer::TakeStateFromSystem(WPARAM sizeKind) {
    WindowState state;
    switch (sizeKind) {
        case SIZE_MINIMIZED: state = WindowState::Minimized; break;
        case SIZE_MAXIMIZED: state = WindowState::Maximized; break;
        case SIZE_RESTORED: state = WindowState::Normal; break;
        // Other kinds, such as SIZE_MAXSHOW and SIZE_MAXHIDE, leave the model's state as it is.
        default: return;
    }
    Flag updating(fromSystem_);
    TheForm().SetWindowState(state);
}

// Outer bounds from the window; the client size in logical pixels plus the logical frame, so
// that the model's client size is exactly the window's.
void FormPeer::TakeBoundsFromSystem() {
    const HWND window = Handle();
    // A minimised window's rectangle is not its bounds, so the model keeps its last ones.
    if (IsIconic(window)) return;
    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    const UINT dpi = Dpi();
    const Size frame = Backend().FrameSize(TheForm());
    // Client 601 physical at 144 DPI gives 401 logical (400.67 rounded); adding the logical frame
    // keeps the model's client size equal to 401.
    const Rect bounds{ToLogical(outer.left, dpi), ToLogical(outer.top, dpi),
                      ToLogical(client.right, dpi) + frame.width, ToLogical(client.bottom, dpi) + frame.height};
    Flag updating(fromSystem_);
    TheForm().SetBounds(bounds);
}

void FormPeer::CentreOnScreen() {
    const HWND anchor = GetActiveWindow() ? GetActiveWindow() : Handle();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(anchor, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    const RECT r = WindowRect();
    // A work area 0 to 1920 and a window 600 wide give left = 660.
    const int left = work.left + ((work.right - work.left) - (r.right - r.left)) / 2;
    const int top = work.top + ((work.bottom - work.top) - (r.bottom - r.top)) / 2;
    const UINT dpi = Dpi();
    Form& form = TheForm();
    // Clamped to the work area's top-left, so a window larger than the work area keeps its caption
    // on screen; width and height stay as they are.
    form.SetBounds({ToLogical(std::max<int>(left, work.left), dpi), ToLogical(std::max<int>(top, work.top), dpi),
                    form.Width(), form.Height()});
}

void FormPeer::FocusActiveControl() {
    const Control* active = TheForm().ActiveControl();
    const HWND target = active ? Win32Backend::WindowOf(*active) : nullptr;
    // A hidden or disabled control can't take the focus; the first tab stop is tried next, then
    // the form itself.
    if (target && IsWindowVisible(target) && IsWindowEnabled(target)) {
        SetFocus(target);
        return;
    }
    const HWND first = GetNextDlgTabItem(Handle(), nullptr, FALSE);
    SetFocus(first ? first : Handle());
}

// Enter presses the focused push button, or else the form's default button.
LRESULT FormPeer::DefaultButtonId() const {
    const HWND focus = GetFocus();
    const WindowPeer* focused = FromHandle(focus);
    HWND button = nullptr;
    // IsChild keeps a focused button of another window from counting.
    if (focused && focused->Model().Kind() == ControlKind::Button && IsChild(Handle(), focus))
        button = focus;
    else if (const Control* defaultButton = TheForm().DefaultButton())
        button = Win32Backend::WindowOf(*defaultButton);
    // DM_GETDEFID's answer: the control id in the low word and DC_HASDEFID in the high word; 0
    // means there is no default button.
    return button ? MAKELRESULT(GetDlgCtrlID(button), DC_HASDEFID) : 0;
}

// Commands without a control: the menu's, and Enter and Esc when no button claims them.
void FormPeer::Command(WORD id) {
    // IDOK and IDCANCEL are taken as Enter and Esc before the menu sees them, so a menu command
    // with either id never reaches the menu.
    if (id == IDOK)
        TheForm().PressEnter();
    else if (id == IDCANCEL)
        TheForm().PressEscape();
    else if (MenuBarPeer* menu = MenuOf(TheForm()))
        menu->Command(id);
}

void FormPeer::OnDpiChanged(const RECT& suggested) {
    {
        // The suggested rectangle is applied without taking its sizing messages; bounds are read
        // once, after the children are rescaled.
        Nesting own(ignoreSizing_);
        SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RescaleTree(TheForm());
    TakeBoundsFromSystem();
}

// Uses the rectangle the model gives at the window's current DPI as the suggestion.
void FormPeer::Rescale() { OnDpiChanged(WindowRect()); }

bool FormPeer::SetTip(HWND tool, const std::string& text) {
    if (!tooltip_) {
        // With no tooltip window yet, empty text has nothing to remove.
        if (text.empty()) return false;
        tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        if (!tooltip_) return false;
        // A maximum width makes the tooltip wrap long text at 400 pixels.
        SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 400);
    }
    TTTOOLINFOW tool_info{};
    tool_info.cbSize = sizeof tool_info;
    // TTF_IDISHWND makes uId the tool's window; TTF_SUBCLASS lets the tooltip watch that window's
    // mouse messages itself.
    tool_info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool_info.hwnd = Handle();
    tool_info.uId = reinterpret_cast<UINT_PTR>(tool);
    // The old tool is removed first, so setting new text replaces it.
    SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool_info));
    if (text.empty()) return false;
    std::wstring wide = Widen(text);
    // wide must outlive the TTM_ADDTOOLW call that reads it.
    tool_info.lpszText = wide.data();
    return SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool_info)) != FALSE;
}

// The user cannot drag the window below the form's minimum client size.
void FormPeer::LimitTracking(MINMAXINFO& limits) {
    const UINT dpi = Dpi();
    const WindowStyles styles = StylesOf(TheForm());
    const Size min = TheForm().MinClientSize();
    RECT r{0, 0, ToPhysical(min.width, dpi), ToPhysical(min.height, dpi)};
    AdjustWindowRectForDpi(r, styles.style, TheForm().Menu() != nullptr, styles.exStyle, dpi);
    // Only raises the system's minimum, never lowers it.
    limits.ptMinTrackSize.x = std::max<LONG>(limits.ptMinTrackSize.x, r.right - r.left);
    limits.ptMinTrackSize.y = std::max<LONG>(limits.ptMinTrackSize.y, r.bottom - r.top);
}

LRESULT FormPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE: TheForm().Close(); return 0;
        case WM_SIZE:
            // Only changes that are not our own reach the model.
            if (ignoreSizing_ == 0) {
                TakeStateFromSystem(wParam);
                TakeBoundsFromSystem();
            }
            return 0;
        case WM_MOVE:
            if (ignoreSizing_ == 0) TakeBoundsFromSystem();
            return 0;
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(Handle(), &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, Backend().Gdi().Brush(TheForm().GetColour()));
            // Returning 1 tells the system the background is erased.
            return 1;
        }
        case WM_ACTIVATE:
            // A nonzero high word means the window is minimised; only an active, non-minimised
            // form moves the focus, and returning 0 keeps DefWindowProc from setting the focus
            // too.
            if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
                FocusActiveControl();
                return 0;
            }
            break;
        case WM_COMMAND:
            // lParam 0 means no control sent it; control notifications carry the control's window
            // and go to Default.
            if (lParam == 0) {
                Command(LOWORD(wParam));
                return 0;
            }
            break;
        case WM_GETMINMAXINFO:
            // A MinClientSize equal to Size{} means no minimum is set.
            if (TheForm().MinClientSize() != Size{}) LimitTracking(*reinterpret_cast<MINMAXINFO*>(lParam));
            break;
        case DM_GETDEFID: return DefaultButtonId();
        // lParam points to the rectangle the system suggests for the new DPI.
        case WM_DPICHANGED: OnDpiChanged(*reinterpret_cast<const RECT*>(lParam)); return 0;
        default: break;
    }
    return Default(message, wParam, lParam);
}

}  // namespace kv::ui::win32
