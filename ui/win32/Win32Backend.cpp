/*
 * Sets up the Win32 side of the UI and runs its message loops. The constructor initialises the
 * common controls and registers the backend's own window classes, whose procedure is WindowPeer's;
 * after that, peers and timer peers are handed out on request. Run pumps messages while the main
 * form is visible, RunModal pumps a nested loop with the thread's other windows disabled, and
 * ProcessMessages drains the queue without waiting. All three send each message through
 * ProcessMessage, and a nested loop that meets WM_QUIT posts it again so the outer loop ends too.
 * The remaining methods convert between logical and physical pixels at the system DPI or a form's
 * DPI.
 */
#include "ui/win32/Win32Backend.h"

#include "ui/win32/Dpi.h"
#include "ui/win32/FormStyles.h"
#include "ui/win32/PeerFactory.h"
#include "ui/win32/WideText.h"
#include "ui/win32/WindowPeer.h"

#include <commctrl.h>

#include <stdexcept>
#include <vector>

namespace kv::ui::win32 {

namespace {

void RegisterWindowClass(const wchar_t* name, UINT style) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = WindowPeer::OwnClassProcedure();
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    // A class that is already registered in this process is accepted; any other registration
    // failure throws.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw std::runtime_error("Could not register a window class");
}

struct ThreadWindows {
    HWND except;
    std::vector<HWND> found;
};

// Keeps each visible, enabled window of the thread other than the modal one; returning TRUE lets
// EnumThreadWindows go on through all of them.
BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM data) {
    auto* windows = reinterpret_cast<ThreadWindows*>(data);
    if (window != windows->except && IsWindowVisible(window) && IsWindowEnabled(window))
        windows->found.push_back(window);
    return TRUE;
}

// Disables the other visible top-level windows of the thread while a modal form is open.
class DisabledWindows {
public:
    // Collects first and disables afterwards, so windows that were already disabled or hidden stay
    // out of the list and are left as they were when the modal form closes.
    explicit DisabledWindows(HWND modal) {
        ThreadWindows windows{modal, {}};
        EnumThreadWindows(GetCurrentThreadId(), &CollectEnabledWindow, reinterpret_cast<LPARAM>(&windows));
        windows_ = std::move(windows.found);
        for (HWND window : windows_) EnableWindow(window, FALSE);
    }
    // Re-enables only what it disabled; IsWindow skips handles that no longer name a window, for
    // windows destroyed while the modal form was open.
    ~DisabledWindows() {
        for (HWND window : windows_)
            if (IsWindow(window)) EnableWindow(window, TRUE);
    }
    DisabledWindows(const DisabledWindows&) = delete;
    DisabledWindows& operator=(const DisabledWindows&) = delete;

private:
    std::vector<HWND> windows_;
};

}  // namespace

// Loads the common control classes before any peer creates one of them.
Win32Backend::Win32Backend() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS;
    InitCommonControlsEx(&controls);
    RegisterClasses();
}

Win32Backend::~Win32Backend() = default;

void Win32Backend::RegisterClasses() {
    RegisterWindowClass(FormClass, 0);
    RegisterWindowClass(PanelClass, CS_HREDRAW | CS_VREDRAW);
    RegisterWindowClass(SplitterClass, CS_HREDRAW | CS_VREDRAW);
    RegisterWindowClass(ShapeClass, CS_HREDRAW | CS_VREDRAW);
    RegisterWindowClass(ImageViewClass, CS_HREDRAW | CS_VREDRAW);
    // Among the backend's own classes, only the live image view gets CS_DBLCLKS, so only it
    // receives double-click messages.
    RegisterWindowClass(LiveImageViewClass, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
    RegisterWindowClass(PaintBoxClass, CS_HREDRAW | CS_VREDRAW);
}

std::unique_ptr<ControlPeer> Win32Backend::CreatePeer(Control& control) { return CreateWindowPeer(*this, control); }

std::unique_ptr<TimerPeer> Win32Backend::CreateTimerPeer(Timer& timer) { return timers_.CreatePeer(timer); }

HWND Win32Backend::WindowOf(const Control& control) {
    // A control with no peer, or whose peer is not a WindowPeer, gives nullptr, because
    // dynamic_cast yields nullptr in both cases.
    const auto* peer = dynamic_cast<const WindowPeer*>(control.Peer());
    return peer ? peer->Handle() : nullptr;
}

namespace {

bool IsOurForm(HWND window) {
    const WindowPeer* peer = window ? WindowPeer::FromHandle(window) : nullptr;
    return peer && peer->Model().Kind() == ControlKind::Form;
}

}  // namespace

void Win32Backend::ProcessMessage(MSG& message) {
    // GA_ROOT climbs from a child control to its top-level window, so a key pressed in an edit box
    // reaches IsDialogMessageW for its form. Thread messages with no window skip this step.
    const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    // Only our forms get dialog-key handling. A message that IsDialogMessageW has handled must not
    // be translated or dispatched again.
    if (IsOurForm(root) && IsDialogMessageW(root, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// A WM_QUIT ends every loop: it is posted again for the loops outside.
void Win32Backend::RunModal(Form& form) {
    const HWND window = WindowOf(form);
    if (!window) return;
    {
        // Scoped so that the other windows are enabled again before the owner is activated below.
        DisabledWindows others(window);
        MSG message;
        // Ends when a handler dispatched by this loop sets a modal result or hides the form.
        while (form.GetModalResult() == ModalResult::None && form.Visible()) {
            const BOOL got = GetMessageW(&message, nullptr, 0, 0);
            // GetMessageW returns 0 for WM_QUIT and removes it from the queue. Posting its exit
            // code again lets Run, or an outer modal loop, end as well.
            if (got == 0) {
                PostQuitMessage(static_cast<int>(message.wParam));
                break;
            }
            // A return of -1 means GetMessageW failed; leaving avoids looping on the failure.
            if (got == -1) break;
            ProcessMessage(message);
        }
    }
    // Hands activation back to the window that owns the modal form, if it is visible.
    const HWND owner = GetWindow(window, GW_OWNER);
    if (owner && IsWindowVisible(owner)) SetActiveWindow(owner);
}

void Win32Backend::Run(Form& mainForm) {
    // Recorded for IsMainForm while the loop runs; Forget clears it on every exit, including an
    // exception thrown out of a handler.
    mainForm_ = &mainForm;
    struct Forget {
        const Form*& main;
        ~Forget() { main = nullptr; }
    } forget{mainForm_};
    mainForm.Show();
    // The loop ends when the main form hides, or when GetMessageW returns 0 for WM_QUIT or -1 for
    // an error.
    MSG message;
    while (mainForm.Visible() && GetMessageW(&message, nullptr, 0, 0) > 0) ProcessMessage(message);
    PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);  // the main form's own, if still pending
}

void Win32Backend::ShowMessage(MessageKind kind, const std::string& text) {
    const bool error = kind == MessageKind::Error;
    // Owned by whichever window of the thread is active, so the box is modal to that window. The
    // box pumps messages itself, so timer ticks keep arriving while it is open.
    MessageBoxW(GetActiveWindow(), Widen(text).c_str(), Widen(ApplicationTitle()).c_str(),
                MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

// Handles every queued message without waiting, which keeps the windows responsive during long
// work, but stops at a WM_QUIT.
void Win32Backend::ProcessMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));  // for the loop that owns it
            return;
        }
        ProcessMessage(message);
    }
}

Size Win32Backend::FrameSize(const Form& form) {
    const HWND window = WindowOf(form);
    // A form that has no window yet is measured at the system DPI.
    const UINT dpi = window ? DpiOfWindow(window) : SystemDpi();
    const WindowStyles styles = StylesOf(form);
    // The frame is the difference between the adjusted rectangle and a 1000-pixel client area. For
    // example, if the rectangle grows to 1016 by 1039, the frame is 16 by 39 physical pixels,
    // which are then converted to logical pixels at the form's DPI; a menu bar is counted when the
    // form has one.
    constexpr int client = 1000;
    RECT r{0, 0, client, client};
    AdjustWindowRectForDpi(r, styles.style, form.Menu() != nullptr, styles.exStyle, dpi);
    return {ToLogical(r.right - r.left - client, dpi), ToLogical(r.bottom - r.top - client, dpi)};
}

// Measured in the font as the screen draws it and rounded up to logical pixels: at 144 DPI
// hinting makes a text wider than 1.5 times its width at 96, and a label sized at 96 cuts it.
Size Win32Backend::MeasureText(const Font& font, const std::string& text) {
    const UINT dpi = SystemDpi();
    const WindowDc screen(nullptr);
    const Selection selected(screen.Get(), gdi_.Font(font, dpi));
    const std::wstring wide = Widen(text);
    SIZE extent{};
    GetTextExtentPoint32W(screen.Get(), wide.c_str(), static_cast<int>(wide.size()), &extent);
    // For empty text the height comes from the font's metrics, so empty text still measures one
    // line high.
    if (wide.empty()) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(screen.Get(), &metrics);
        extent.cy = metrics.tmHeight;
    }
    // Edges, not sizes, are scaled back to the screen, which may take one pixel off a width.
    const int32_t edgeRounding = dpi == LogicalDpi ? 0 : 1;
    // Divides with rounding up, then adds edgeRounding. At 144 DPI a 151-pixel extent gives
    // (151*96+143)/144 = 101, plus 1, which is 102 logical pixels; at LogicalDpi the value is
    // unchanged.
    const auto logicalUp = [dpi, edgeRounding](LONG physical) {
        return static_cast<int32_t>((int64_t{physical} * LogicalDpi + dpi - 1) / dpi) + edgeRounding;
    };
    return {logicalUp(extent.cx), logicalUp(extent.cy)};
}

namespace {

// Adds each monitor's work area, which excludes taskbars, in physical pixels; a monitor whose
// information cannot be read is skipped.
BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) reinterpret_cast<std::vector<RECT>*>(areas)->push_back(info.rcWork);
    return TRUE;
}

}  // namespace

std::vector<Rect> Win32Backend::MonitorWorkAreas() {
    std::vector<RECT> physical;
    EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&physical));
    const UINT dpi = SystemDpi();
    std::vector<Rect> areas;
    for (const RECT& r : physical) {
        // Converts edges and then subtracts them, rather than converting sizes, so an edge shared
        // by two monitors maps to the same logical coordinate in both areas.
        const int left = ToLogical(r.left, dpi), top = ToLogical(r.top, dpi);
        areas.push_back({left, top, ToLogical(r.right, dpi) - left, ToLogical(r.bottom, dpi) - top});
    }
    return areas;
}

Rect Win32Backend::ToScreenPixels(const Rect& logical) {
    const RECT r = ToPhysical(logical, SystemDpi());
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

Rect Win32Backend::FromScreenPixels(const Rect& screen) {
    const UINT dpi = SystemDpi();
    const int left = ToLogical(screen.left, dpi), top = ToLogical(screen.top, dpi);
    return {left, top, ToLogical(screen.Right(), dpi) - left, ToLogical(screen.Bottom(), dpi) - top};
}

}  // namespace kv::ui::win32
