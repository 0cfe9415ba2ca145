/*
 * Ties each control to its native window. Create makes either a window of the backend's own
 * classes, whose OwnClassProc finds the peer through GWLP_USERDATA, or a system control subclassed
 * with SubclassProc. In both cases the pair is recorded in a process-wide map that FromHandle
 * searches. Every message then runs through Dispatch: a notification about a child is first
 * offered to the child's peer through Reflected, focus is mirrored into the model, WM_NCDESTROY
 * detaches the peer, and the rest goes to the virtual HandleMessage. Model changes flow the other
 * way through Sync, which picks one Sync method per change, with sizes converted to physical
 * pixels at the window's DPI.
 */
#include "ui/win32/WindowPeer.h"

#include "ui/Form.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/FormPeer.h"
#include "ui/win32/GdiHandles.h"
#include "ui/win32/WideText.h"
#include "ui/win32/Win32Backend.h"

#include <commctrl.h>
#include <windowsx.h>

#include <stdexcept>
#include <unordered_map>

namespace kv::ui::win32 {

namespace {

// Identifies this peer's subclass on a system control, so that Detach removes only that subclass.
constexpr UINT_PTR SubclassId = 1;

// The peer of each of our windows. Looked up for nearly every message: a window property
// would be a round trip to the window server on some systems (Wine keeps them there).
std::unordered_map<HWND, WindowPeer*>& Peers() {
    static std::unordered_map<HWND, WindowPeer*> peers;
    return peers;
}

// The child window a container's notification is about.
HWND NotifyingChild(UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORSTATIC:
        // For these messages lParam is the child's handle. A WM_COMMAND from a menu or an
        // accelerator carries 0, which yields nullptr, so nothing is reflected.
        case WM_CTLCOLORSCROLLBAR: return reinterpret_cast<HWND>(lParam);
        case WM_NOTIFY: return lParam ? reinterpret_cast<const NMHDR*>(lParam)->hwndFrom : nullptr;
        case WM_DRAWITEM: return lParam ? reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
        default: return nullptr;
    }
}

}  // namespace

WindowPeer::WindowPeer(Win32Backend& backend, Control& control) : backend_(backend), control_(control) {}

WindowPeer::~WindowPeer() {
    if (!window_) return;
    const HWND window = window_;
    // Removes this window's tool from the form's tooltip while the handle is still valid.
    if (toolAdded_)
        if (Form* form = control_.ParentForm())
            if (auto* formPeer = dynamic_cast<FormPeer*>(form->Peer())) formPeer->SetTip(window, {});
    // Detaches first, so the messages DestroyWindow sends, WM_NCDESTROY included, no longer reach
    // a peer that is being destroyed.
    Detach();
    if (IsWindow(window)) DestroyWindow(window);
}

WindowPeer* WindowPeer::FromHandle(HWND window) {
    // A null handle, or a window that has no peer, gives nullptr.
    const auto found = window ? Peers().find(window) : Peers().end();
    return found != Peers().end() ? found->second : nullptr;
}

void WindowPeer::CreateOwn(const wchar_t* windowClass, DWORD style, DWORD exStyle) {
    Create(windowClass, style, exStyle, true);
}

void WindowPeer::CreateSystem(const wchar_t* windowClass, DWORD style, DWORD exStyle) {
    Create(windowClass, style, exStyle, false);
}

void WindowPeer::Create(const wchar_t* windowClass, DWORD style, DWORD exStyle, bool own) {
    const HWND parent = ParentWindow();
    // A window with no parent is created hidden whatever the model says; only child windows take
    // WS_VISIBLE at creation.
    if (parent && control_.Visible()) style |= WS_VISIBLE;
    if (!control_.Enabled()) style |= WS_DISABLED;
    const RECT r = WindowRect();
    // Only child windows take a control id, starting at 1000 and rising by one per window. For a
    // top-level window the HMENU argument would mean a menu, so nullptr is passed.
    const auto id = parent ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(backend_.NextControlId())) : nullptr;
    const HWND window = CreateWindowExW(exStyle, windowClass, Widen(control_.Caption()).c_str(), style, r.left, r.top,
                                        r.right - r.left, r.bottom - r.top, parent, id, GetModuleHandleW(nullptr),
                                        own ? this : nullptr);
    if (!window) throw std::runtime_error("Could not create the window of " + control_.Name());
    window_ = window;
    // The map entry is made only after CreateWindowExW returns, so FromHandle does not find the
    // window while it is being created.
    Peers()[window] = this;
    if (!own) {
        // A system control's messages reach Dispatch only from here on; those sent during its
        // creation went to the control's own procedure.
        SetWindowSubclass(window, &SubclassProc, SubclassId, reinterpret_cast<DWORD_PTR>(this));
        subclassed_ = true;
    }
    // FALSE means no redraw, because the window has only just been created.
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), FALSE);
    SyncHint();
}

// The map entry is erased before window_ is cleared. Clearing GWLP_USERDATA makes OwnClassProc
// send any later message to DefWindowProcW.
void WindowPeer::Detach() {
    Peers().erase(window_);
    if (subclassed_)
        RemoveWindowSubclass(window_, &SubclassProc, SubclassId);
    else
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    subclassed_ = false;
    window_ = nullptr;
}

LRESULT CALLBACK WindowPeer::OwnClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that arrive before WM_NCCREATE, or after Detach, find no peer in GWLP_USERDATA and
    // fall back to DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto* peer = static_cast<WindowPeer*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Set here already so that Default and Handle work for messages sent during creation.
        peer->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
    }
    auto* peer = reinterpret_cast<WindowPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return peer ? peer->Dispatch(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK WindowPeer::SubclassProc(HWND, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                          DWORD_PTR data) {
    return reinterpret_cast<WindowPeer*>(data)->Dispatch(message, wParam, lParam);
}

LRESULT WindowPeer::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    // A notification that the child's peer answers skips this window's own handling entirely.
    if (auto reflected = ReflectToChild(message, wParam, lParam)) return *reflected;
    switch (message) {
        case WM_SETFOCUS:
            // Focus given by Windows, through a click or Tab, is mirrored into the model. If that
            // comes back through SyncFocus, it stops at once because the window already has the
            // focus.
            if (!control_.IsForm()) control_.SetFocus();
            break;
        case WM_NCDESTROY: {
            // The default handling runs while the peer is still attached. Detaching afterwards
            // leaves window_ null, so the destructor does not destroy the handle again.
            const LRESULT result = Default(message, wParam, lParam);
            Detach();
            return result;
        }
        default: break;
    }
    return HandleMessage(message, wParam, lParam);
}

std::optional<LRESULT> WindowPeer::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND child = NotifyingChild(message, wParam, lParam);
    // Nothing is reflected when the message names no child or names this window itself.
    if (!child || child == window_) return std::nullopt;
    WindowPeer* peer = FromHandle(child);
    return peer ? peer->Reflected(message, wParam, lParam) : std::nullopt;
}

// The base peer handles no reflected notification, so the parent processes it itself.
std::optional<LRESULT> WindowPeer::Reflected(UINT, WPARAM, LPARAM) { return std::nullopt; }

LRESULT WindowPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return Default(message, wParam, lParam);
}

LRESULT WindowPeer::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return subclassed_ ? DefSubclassProc(window_, message, wParam, lParam)
                       : DefWindowProcW(window_, message, wParam, lParam);
}

std::optional<LRESULT> WindowPeer::PaintMessage(UINT message, WPARAM wParam, const std::function<void(HDC)>& paint) {
    switch (message) {
        // Returning 1 reports the background as erased, so nothing is cleared before paint draws
        // the whole window.
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            const PaintScope scope(Handle());
            paint(scope.Get());
            return 0;
        }
        // Draws into the device context that the sender passes in wParam.
        case WM_PRINTCLIENT: paint(reinterpret_cast<HDC>(wParam)); return 0;
        default: return std::nullopt;
    }
}

void WindowPeer::Sync(Change change) {
    // Changes made before the window exists are dropped; Create reads the model's state when it
    // runs.
    if (!window_) return;
    switch (change) {
        case Change::Bounds: SyncBounds(); break;
        case Change::Visible: SyncVisible(); break;
        case Change::Enabled: SyncEnabled(); break;
        case Change::Caption: SyncCaption(); break;
        case Change::Font: SyncFont(); break;
        case Change::Colour: SyncColour(); break;
        case Change::Hint: SyncHint(); break;
        case Change::State: SyncState(); break;
        case Change::Items: SyncItems(); break;
        case Change::Repaint: SyncRepaint(); break;
        case Change::Focus: SyncFocus(); break;
    }
}

// Before creation the DPI is the parent window's, or the system's when there is no parent window,
// so WindowRect already uses the right scale at creation.
UINT WindowPeer::Dpi() const {
    if (window_) return DpiOfWindow(window_);
    const HWND parent = ParentWindow();
    return parent ? DpiOfWindow(parent) : SystemDpi();
}

void WindowPeer::Rescale() {
    SyncFont();
    SyncBounds();
    // Invalidates the whole window, because everything it drew was at the old scale.
    InvalidateRect(window_, nullptr, TRUE);
}

RECT WindowPeer::WindowRect() const { return ToPhysical(control_.Bounds(), Dpi()); }

void WindowPeer::SyncBounds() {
    const RECT r = WindowRect();
    SetWindowPos(window_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// SW_SHOWNA shows the window without activating it.
void WindowPeer::SyncVisible() { ShowWindow(window_, control_.Visible() ? SW_SHOWNA : SW_HIDE); }

void WindowPeer::SyncEnabled() { EnableWindow(window_, control_.Enabled()); }

void WindowPeer::SyncCaption() {
    // Compares first, so an unchanged caption sends no WM_SETTEXT.
    if (WindowText(window_) != control_.Caption()) SetWindowTextW(window_, Widen(control_.Caption()).c_str());
}

// Children without a font of their own use this one, so they follow.
void WindowPeer::SyncFont() {
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(CurrentFont()), TRUE);
    // Passes the change on through the model's children; a child without a peer is skipped.
    for (Control* child : control_.Children())
        if (ControlPeer* peer = child->Peer()) peer->Sync(Change::Font);
}

void WindowPeer::SyncColour() { InvalidateRect(window_, nullptr, TRUE); }

void WindowPeer::SyncRepaint() { InvalidateRect(window_, nullptr, TRUE); }

void WindowPeer::SyncHint() {
    Form* form = control_.ParentForm();
    // Nothing is done for the form itself, or when hints are off and no tool was ever added. When
    // hints are turned off after a tool was added, an empty tip is sent, and toolAdded_ takes
    // whatever SetTip returns.
    if (!form || form == &control_ || (!form->ShowHint() && !toolAdded_)) return;
    const std::string tip = form->ShowHint() ? control_.Hint() : std::string();
    if (auto* formPeer = dynamic_cast<FormPeer*>(form->Peer())) toolAdded_ = formPeer->SetTip(window_, tip);
}

// Only moves the focus within the active window: a hidden or inactive form takes the focus
// to its active control when it is activated.
void WindowPeer::SyncFocus() {
    if (GetFocus() == window_) return;
    if (GetActiveWindow() == GetAncestor(window_, GA_ROOT) && IsWindowVisible(window_) && IsWindowEnabled(window_))
        SetFocus(window_);
}

HBRUSH WindowPeer::ParentBackground(HDC dc) const {
    const Control* parent = control_.Parent();
    // A control without a parent uses its own colour; disabled text is drawn in the system's grey.
    const Colour background = parent ? parent->GetColour() : control_.GetColour();
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, ToColorRef(background));
    SetTextColor(dc, control_.Enabled() ? ToColorRef(control_.GetFont().colour) : GetSysColor(COLOR_GRAYTEXT));
    // The brush comes from the backend's GDI cache; returning it from WM_CTLCOLOR handling paints
    // the background with it.
    return backend_.Gdi().Brush(background);
}

HBRUSH WindowPeer::OwnBackground(HDC dc) const {
    SetBkColor(dc, ToColorRef(control_.GetColour()));
    SetTextColor(dc, control_.Enabled() ? ToColorRef(control_.GetFont().colour) : GetSysColor(COLOR_GRAYTEXT));
    return backend_.Gdi().Brush(control_.GetColour());
}

HFONT WindowPeer::CurrentFont() const { return backend_.Gdi().Font(control_.GetFont(), Dpi()); }

Point WindowPeer::LogicalPoint(LPARAM lParam) const {
    const UINT dpi = Dpi();
    // GET_X_LPARAM and GET_Y_LPARAM keep the sign, so positions left of or above the window stay
    // negative.
    return {ToLogical(GET_X_LPARAM(lParam), dpi), ToLogical(GET_Y_LPARAM(lParam), dpi)};
}

HWND WindowPeer::ParentWindow() const {
    const Control* parent = control_.Parent();
    // Returns nullptr for a top-level control, and also when the parent has no window yet or its
    // peer is not a WindowPeer.
    if (!parent) return nullptr;
    const auto* peer = dynamic_cast<const WindowPeer*>(parent->Peer());
    return peer ? peer->Handle() : nullptr;
}

}  // namespace kv::ui::win32
