/*
 * Builds the Win32 windows of the program and drives them until quit: a live-view top window
 * holding a picture child and a movie-button child, an optional remote window holding a shutter
 * button, and a hidden message-only clock window whose timers drive frames and pending camera
 * pictures. Each window gets the Standin object as its creation parameter, and its procedure
 * forwards painting, mouse and timer messages to that object. Create must run before Run: it
 * registers the classes, makes fonts and the frame buffer, lays out and shows the windows, logs
 * the start and starts the frame timer. Run pumps messages until PostQuitMessage comes from the
 * exit action or from both top windows being destroyed.
 */
#include "tools/eos-utility-standin/StandinWindows.h"

#include "platform/win32/Utf.h"
#include "platform/win32/Win32Clock.h"
#include "tools/eos-utility-standin/CameraPictures.h"
#include "tools/eos-utility-standin/Scene.h"
#include "ui/win32/GdiHandles.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace kv::standin {
namespace {

using kv::platform::win32::Utf8ToWide;
using namespace kv::ui::win32;

// Each class is registered once in Create, and RegisterClassExW fails for a name already
// registered in the process, so Create can succeed only once per process.
constexpr wchar_t kTopClass[] = L"KvStandinTopWindow";
constexpr wchar_t kPictureClass[] = L"KvStandinPicture";
constexpr wchar_t kButtonClass[] = L"KvStandinButton";
constexpr wchar_t kClockClass[] = L"KvStandinClock";

constexpr DWORD kTopStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// The frame and picture timers belong to the clock window and the shot timer to the shutter
// button, and ClockProc and ButtonProc tell them apart by these ids.
constexpr UINT_PTR kFrameTimer = 1, kShotTimer = 2, kPictureTimer = 3;
constexpr UINT kPictureTimerMs = 20;  // how often pictures still to be written are looked at
// Sizes at 96 dots per inch; S() scales them to the screen's. The process is DPI aware, so
// window positions and the default spots are physical pixels, as the program sees them.
constexpr int kToolbarHeight = 40, kBottomBarHeight = 96, kMargin = 8;

// The default positions the program looks at, from a window's outer top-left corner
// (negative: from the right or bottom edge).
constexpr POINT kPictureSpot{200, 200}, kShutterSpot{200, 75}, kMovieSpot{90, -80};

// Local wall time to the millisecond: 23 characters plus the terminator, which fit in 32.
std::string LocalTimeText() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u.%03u", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond, now.wMilliseconds);
    return text;
}

// Asked at every camera picture, so a run that passes midnight writes into the new day's folder.
std::string TodaysFolderName() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return DayFolderName(now.wYear, now.wMonth, now.wDay);
}

// A window handle as hex text for the start line's detail; 24 characters hold "0x" and 16 hex
// digits.
std::string HandleText(HWND window) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)));
    return text;
}

// The frame around a client area of kTopStyle: left, top, right and bottom thickness.
RECT FrameInsets() {
    // AdjustWindowRectEx grows a 100x100 client rectangle by the frame, so its left and top go
    // negative; for instance {-8,-31,108,108} gives insets 8, 31, 8 and 8.
    RECT r{0, 0, 100, 100};
    AdjustWindowRectEx(&r, kTopStyle, FALSE, 0);
    return {-r.left, -r.top, r.right - 100, r.bottom - 100};
}

enum class ButtonRole { Shutter, Movie };

// The system's tick count as Kestrelview keeps it: to the millisecond, so that the log shows how
// long a button was held, not GetTickCount's steps of the system timer.
uint32_t TickNow() {
    // One clock, built on the first call and kept for the whole process.
    static const kv::platform::win32::Win32Clock clock;
    return clock.TickCount();
}

class Standin {
public:
    // start_ is read here, so all elapsed times in the log and the scene count from construction.
    // The camera-picture writer exists only when a folder was given; without it OnShutterPressed
    // never lets a press take pictures.
    Standin(const StandinOptions& options, EventLog& log) : options_(options), log_(log), start_(TickNow()) {
        scene_.emplace(options.picture, options.seed, options.noise, options.scene);
        if (!options.cameraPictures.empty())
            cameraPictures_.emplace(options.cameraPictures, options.cameraPictureDelay);
    }

    // The clock window is destroyed first, so its timers stop. Destroying a top window runs
    // OnTopDestroyed through WM_DESTROY. The DC's first bitmap is put back because frameBitmap_,
    // declared after frameDc_, is destroyed before it, and it must no longer be selected by then.
    ~Standin() {
        if (clock_) DestroyWindow(clock_);
        if (remote_) DestroyWindow(remote_);
        if (liveView_) DestroyWindow(liveView_);
        if (frameDc_) SelectObject(frameDc_->Get(), frameOldBitmap_);  // before the bitmap is deleted
    }

    void Create();
    int Run();

private:
    static LRESULT CALLBACK TopProc(HWND window, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK PictureProc(HWND window, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK ClockProc(HWND window, UINT message, WPARAM w, LPARAM l);

    // Unsigned subtraction, so the result stays right when the tick count wraps.
    uint32_t Elapsed() const { return TickNow() - start_; }
    void Log(std::string_view source, std::string_view event, std::optional<Point> position = std::nullopt,
             std::string_view detail = {}) {
        // Read once, so tick and elapsed in the same line agree.
        const uint32_t tick = TickNow();
        log_.Write(tick, LocalTimeText(), tick - start_, source, event, position, detail);
    }

    // Passes this as the creation parameter, which Attached stores at WM_NCCREATE. Throws with
    // GetLastError's code when the window cannot be made.
    HWND MakeWindow(const wchar_t* className, const std::wstring& title, DWORD style, int x, int y, int w, int h,
                    HWND parent);
    void PaintTop(HWND window, HDC dc);
    void PaintPicture(HDC dc);
    void PaintButton(HWND window, HDC dc);
    void OnMouse(HWND button, UINT message, WPARAM w, LPARAM l);
    void Expose();
    void OnShutterPressed();
    void TakeCameraPicture(uint32_t t);
    void OnPictureTimer();
    void OnFrame();
    void RenderPicture(uint32_t t);
    void MakeFrameBuffer();
    void LayOutLiveView();
    void RunAction(const WindowAction& action);
    void OnTopDestroyed(HWND window);

    // Held by reference, so the options and the log must outlive the object; RunStandin keeps them
    // for the whole run.
    const StandinOptions& options_;
    EventLog& log_;
    std::optional<Scene> scene_;  // replaced when the picture is resized
    const uint32_t start_;
    // Below any elapsed time, so the first span handed to EventsIn reaches back before 0.
    int64_t lastSceneTime_ = -1;
    // OnFrame runs actions in list order and stops at the first one not yet due, so a later entry
    // with an earlier time waits behind it.
    std::size_t nextAction_ = 0;

    HWND liveView_ = nullptr, picture_ = nullptr, movieButton_ = nullptr;
    HWND remote_ = nullptr, shutterButton_ = nullptr, clock_ = nullptr;
    FontHandle font_, bigFont_;
    std::unique_ptr<MemoryDc> frameDc_;
    BitmapHandle frameBitmap_;
    HGDIOBJ frameOldBitmap_ = nullptr;
    // Points into frameBitmap_'s DIB memory and is valid only while that bitmap lives; rows are
    // frameStride_ bytes apart.
    uint8_t* frameBits_ = nullptr;
    std::size_t frameStride_ = 0;

    bool shutterDown_ = false, movieDown_ = false, recording_ = false;
    // Compared against elapsed time, unlike recordingSince_, which holds a tick.
    uint32_t blackoutUntil_ = 0;  // elapsed ms up to which the picture is black
    bool black_ = false;          // black until told otherwise
    uint32_t exposures_ = 0, recordings_ = 0, recordingSince_ = 0;

    std::optional<CameraPictureWriter> cameraPictures_;  // with --camera-pictures
    uint32_t presses_ = 0;
    uint32_t pressesToSkip_ = 0;       // presses that leave no picture (skip-pictures)
    bool cameraSilent_ = false;        // no pictures until camera-answers
    // Set when a press starts; Expose also checks cameraSilent_, so camera-silent during a held
    // press stops its pictures, while camera-answers does not restart them until the next press.
    bool pressTakesPictures_ = false;  // the current press's exposures leave pictures
    bool exiting_ = false;
};

// Scales a size at 96 dpi by the screen's vertical dpi, which is read once and falls back to 96
// when there is no screen DC or the value is not positive. MulDiv rounds: at 144 dpi S(40) is 60
// and S(13) is 20.
int S(int pixelsAt96Dpi) {
    static const int dpi = [] {
        const HDC screen = GetDC(nullptr);
        const int value = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen) ReleaseDC(nullptr, screen);
        return value > 0 ? value : 96;
    }();
    return MulDiv(pixelsAt96Dpi, dpi, 96);
}

// Null until WM_NCCREATE has stored the object, which is why every procedure checks self before
// using it.
Standin* Of(HWND window) {
    return reinterpret_cast<Standin*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The window procedures' object: handed over with the window's creation, kept in its user data.
Standin* Attached(HWND window, UINT message, LPARAM l) {
    // lpCreateParams is the this that MakeWindow or Create passed to CreateWindowExW.
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams));
    return Of(window);
}

HWND Standin::MakeWindow(const wchar_t* className, const std::wstring& title, DWORD style, int x, int y, int w, int h,
                         HWND parent) {
    HWND window = CreateWindowExW(0, className, title.c_str(), style, x, y, w, h, parent, nullptr,
                                  GetModuleHandleW(nullptr), this);
    if (!window) throw std::runtime_error("cannot create a window (error " + std::to_string(GetLastError()) + ")");
    return window;
}

void Standin::Create() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // CS_HREDRAW and CS_VREDRAW repaint a whole window when it is resized. The picture, button and
    // clock classes get no background brush; their WM_ERASEBKGND returns 1, and their painting
    // covers the whole client area.
    auto registerClass = [&](const wchar_t* name, WNDPROC proc, HBRUSH background) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = proc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
        wc.hbrBackground = background;
        wc.lpszClassName = name;
        if (!RegisterClassExW(&wc)) throw std::runtime_error("cannot register a window class");
    };
    registerClass(kTopClass, TopProc, GetSysColorBrush(COLOR_BTNFACE));
    registerClass(kPictureClass, PictureProc, nullptr);
    registerClass(kButtonClass, ButtonProc, nullptr);
    registerClass(kClockClass, ClockProc, nullptr);

    // A negative height asks for a character height, scaled by S: 13 and 15 pixels at 96 dpi.
    font_.reset(
        CreateFontW(-S(13), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, L"Tahoma"));
    bigFont_.reset(
        CreateFontW(-S(15), 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, L"Tahoma"));

    // Comes before the windows are made, because PaintPicture copies from frameDc_ as soon as the
    // picture window is first painted.
    MakeFrameBuffer();
    const RECT frame = FrameInsets();
    // An explicit title wins over --german.
    const std::wstring liveTitle = options_.liveViewTitle ? Utf8ToWide(*options_.liveViewTitle)
                                   : options_.german      ? L"Remote Live View-Fenster"
                                                          : L"Remote Live View window";
    // The 400x300 size lasts only until LayOutLiveView, which also places the 1x1 picture and
    // movie button.
    liveView_ = MakeWindow(kTopClass, liveTitle, kTopStyle, options_.liveViewPosition.x, options_.liveViewPosition.y,
                           S(400), S(300), nullptr);
    picture_ = MakeWindow(kPictureClass, L"", WS_CHILD | WS_VISIBLE | (options_.pictureFrame ? WS_BORDER : 0), 0, 0, 1,
                          1, liveView_);
    movieButton_ = MakeWindow(kButtonClass, L"Movie rec.", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, liveView_);
    LayOutLiveView();
    // The outer width after layout places the remote window by default 10 pixels right of the
    // live-view window.
    RECT live{};
    GetWindowRect(liveView_, &live);
    const int outerW = live.right - live.left;

    if (!options_.noRemote) {
        // The shutter spot is turned into client coordinates by subtracting the insets, and at 96
        // dpi it lands in the middle of the 110x44 button. For example, insets 8 and 31 give spot
        // 192,44 and button 137,22; the clamps keep the button at least a margin and 4 pixels from
        // the client edges.
        const int shutterX = kShutterSpot.x - frame.left, shutterY = kShutterSpot.y - frame.top;
        const int buttonX = std::max(S(kMargin), shutterX - S(55)), buttonY = std::max(S(4), shutterY - S(22));
        // Room below the button for its 44 pixels and 70 more for the drive and exposure lines
        // drawn by PaintTop.
        const int remoteClientW = S(420), remoteClientH = buttonY + S(44 + 70);
        const Point at = options_.remotePosition.value_or(
            Point{options_.liveViewPosition.x + outerW + 10, options_.liveViewPosition.y});
        remote_ =
            MakeWindow(kTopClass, Utf8ToWide(options_.camera), kTopStyle, at.x, at.y,
                       remoteClientW + frame.left + frame.right, remoteClientH + frame.top + frame.bottom, nullptr);
        shutterButton_ =
            MakeWindow(kButtonClass, L"Shutter", WS_CHILD | WS_VISIBLE, buttonX, buttonY, S(110), S(44), remote_);
    }

    // A message-only window, never shown; its timers keep running even after both top windows are
    // gone.
    clock_ = CreateWindowExW(0, kClockClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this);
    if (!clock_) throw std::runtime_error("cannot create the timer window");

    // The live-view window is shown after the remote, so it is the last one activated.
    if (remote_) ShowWindow(remote_, SW_SHOWNORMAL);
    ShowWindow(liveView_, SW_SHOWNORMAL);
    UpdateWindow(liveView_);
    if (remote_) UpdateWindow(remote_);

    std::string detail = "live-view=" + HandleText(liveView_) + " picture=" + HandleText(picture_) +
                         " movie=" + HandleText(movieButton_);
    if (remote_) detail += " remote=" + HandleText(remote_) + " shutter=" + HandleText(shutterButton_);
    const Size size = scene_->PictureSize();
    detail += " size=" + std::to_string(size.width) + "x" + std::to_string(size.height);
    Log("standin", "start", std::nullopt, detail);

    // One frame before the timer starts, so the picture has content and actions due at 0 run at
    // once. The interval is 1000/fps in whole milliseconds: 15 fps gives 66 ms; the max keeps it
    // at least 1.
    OnFrame();
    SetTimer(clock_, kFrameTimer, static_cast<UINT>(std::max(1, 1000 / options_.fps)), nullptr);
}

int Standin::Run() {
    MSG msg;
    // GetMessageW returns 0 for WM_QUIT and -1 on error, and either ends the loop.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The exit line always says code=0, and Run returns 0 however the loop ended.
    Log("standin", "exit", std::nullopt, "code=0");
    return 0;
}

void Standin::OnFrame() {
    const uint32_t t = Elapsed();
    // Scene events from the last frame's time up to now are logged before the frame is rendered.
    for (const SceneEvent& e : scene_->EventsIn(lastSceneTime_, t)) Log("scene", e.name, e.position, e.detail);
    lastSceneTime_ = t;
    RenderPicture(t);
    if (recording_ && liveView_) InvalidateRect(liveView_, nullptr, FALSE);  // the recording clock
    // exiting_ stops the loop once an exit action has run, even when more actions are due.
    while (nextAction_ < options_.actions.size() && options_.actions[nextAction_].at <= t && !exiting_)
        RunAction(options_.actions[nextAction_++]);
}

// The picture's back buffer, as large as the scene: the scene is rendered into it, WM_PAINT
// copies it out.
void Standin::MakeFrameBuffer() {
    const Size size = scene_->PictureSize();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.width;
    // A negative height makes row 0 the top row, the order Scene::Render writes in.
    info.bmiHeader.biHeight = -size.height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    BitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) throw std::runtime_error("cannot create the picture's bitmap");
    if (!frameDc_) {
        frameDc_ = std::make_unique<MemoryDc>(nullptr);
        frameOldBitmap_ = SelectObject(frameDc_->Get(), bitmap.get());
    } else {
        SelectObject(frameDc_->Get(), bitmap.get());  // the old one is deleted below, no longer selected
    }
    // The move assignment deletes the previous bitmap, which the SelectObject above has already
    // taken out of the DC.
    frameBitmap_ = std::move(bitmap);
    frameBits_ = static_cast<uint8_t*>(bits);
    // Rows of a 24-bit DIB are padded to 4 bytes: width 1024 gives 3072 bytes, width 17 gives 51
    // rounded up to 52.
    frameStride_ = (static_cast<std::size_t>(size.width) * 3 + 3) & ~std::size_t{3};
    // Fills the new buffer with the scene at time 0, so it has content before its first paint.
    scene_->Render(0, frameBits_, frameStride_);
}

// Sizes the live-view window around the picture and places the picture so that the default
// picture position lies inside it whatever its size, with a bottom bar holding the movie
// record button at its default position.
void Standin::LayOutLiveView() {
    // At 96 dpi, with insets 8, 31, 8, 8 and a 1024x680 picture without border, the spot is
    // 192,169. That makes the picture 8,40 and the client 1040x824, so the outer size is 1056x863.
    // The movie spot is then 82,752, and the 120x34 button goes to 42,736.
    const RECT frame = FrameInsets();
    const Size size = scene_->PictureSize();
    const int border = options_.pictureFrame ? 1 : 0;
    const int pictureW = size.width + 2 * border, pictureH = size.height + 2 * border;
    const int spotX = kPictureSpot.x - frame.left, spotY = kPictureSpot.y - frame.top;
    const int pictureX = std::max(S(kMargin), spotX - pictureW / 2);
    const int pictureY = std::max(S(kToolbarHeight), spotY - pictureH / 2);
    const int clientW = std::max(pictureX + pictureW + S(kMargin), S(360));
    const int barTop = pictureY + pictureH + S(kMargin);
    const int clientH = barTop + S(kBottomBarHeight);
    const int outerW = clientW + frame.left + frame.right, outerH = clientH + frame.top + frame.bottom;
    SetWindowPos(liveView_, nullptr, 0, 0, outerW, outerH, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(picture_, nullptr, pictureX, pictureY, pictureW, pictureH, SWP_NOZORDER | SWP_NOACTIVATE);
    // The movie spot counts from the bottom edge of the outer rectangle.
    const int movieX = kMovieSpot.x - frame.left, movieY = outerH + kMovieSpot.y - frame.top;
    SetWindowPos(movieButton_, nullptr, std::max(S(kMargin), movieX - S(40)), std::max(barTop + S(2), movieY - S(16)),
                 S(120), S(34), SWP_NOZORDER | SWP_NOACTIVATE);
    // FALSE: no erase, since PaintTop fills the whole client area.
    InvalidateRect(liveView_, nullptr, FALSE);
}

void Standin::RenderPicture(uint32_t t) {
    // Nothing to do once the live-view window and its picture are gone.
    if (!picture_) return;
    if (t < blackoutUntil_ || black_) {
        const Size size = scene_->PictureSize();
        // The blackout is filled row by row, so the stride padding is left untouched.
        for (int32_t y = 0; y < size.height; ++y)
            std::fill_n(frameBits_ + y * frameStride_, size.width * 3, uint8_t{0});
    } else {
        scene_->Render(t, frameBits_, frameStride_);
    }
    GdiFlush();
    // Only marks the picture for repainting; WM_PAINT later copies the buffer out through
    // PaintPicture.
    InvalidateRect(picture_, nullptr, FALSE);
}

// Runs both the scripted actions from OnFrame and those posted as ActionMessage. Each action is
// logged before it takes effect, with its position for moves, WxH for a resize and the count for
// skip-pictures.
void Standin::RunAction(const WindowAction& action) {
    const bool moves = action.kind == WindowActionKind::MoveLiveView || action.kind == WindowActionKind::MoveRemote;
    const bool resizes = action.kind == WindowActionKind::ResizePicture;
    const std::string detail = resizes ? std::to_string(action.size.width) + "x" + std::to_string(action.size.height)
                               : action.kind == WindowActionKind::SkipPictures ? std::to_string(action.count)
                                                                               : std::string();
    Log("action", ActionName(action.kind), moves ? std::optional<Point>(action.position) : std::nullopt, detail);
    auto showOrHide = [](HWND window, int command) {
        if (window) ShowWindow(window, command);
    };
    switch (action.kind) {
        case WindowActionKind::CloseLiveView:
            // Posted WM_CLOSE goes through DefWindowProc, which destroys the window, and
            // OnTopDestroyed logs it.
            if (liveView_) PostMessageW(liveView_, WM_CLOSE, 0, 0);
            break;
        case WindowActionKind::CloseRemote:
            if (remote_) PostMessageW(remote_, WM_CLOSE, 0, 0);
            break;
        case WindowActionKind::HideLiveView:
            showOrHide(liveView_, SW_HIDE);
            break;
        case WindowActionKind::HideRemote:
            showOrHide(remote_, SW_HIDE);
            break;
        case WindowActionKind::ShowLiveView:
            // SW_SHOWNA shows the window without activating it.
            showOrHide(liveView_, SW_SHOWNA);
            break;
        case WindowActionKind::ShowRemote:
            showOrHide(remote_, SW_SHOWNA);
            break;
        case WindowActionKind::MoveLiveView:
        case WindowActionKind::MoveRemote: {
            HWND window = action.kind == WindowActionKind::MoveLiveView ? liveView_ : remote_;
            if (window)
                SetWindowPos(window, nullptr, action.position.x, action.position.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        }
        case WindowActionKind::ResizePicture:
            if (liveView_) {
                // Only while the live-view window exists. The scene is rebuilt at the new size,
                // then the buffer is remade, the window laid out again and the picture rendered at
                // once.
                scene_.emplace(action.size, options_.seed, options_.noise, options_.scene);
                MakeFrameBuffer();
                LayOutLiveView();
                RenderPicture(Elapsed());
            }
            break;
        case WindowActionKind::BlackPicture:
        case WindowActionKind::LivePicture:
            black_ = action.kind == WindowActionKind::BlackPicture;
            RenderPicture(Elapsed());
            break;
        case WindowActionKind::SkipPictures:
            // Adds to any skips still pending.
            pressesToSkip_ += action.count;
            break;
        case WindowActionKind::CameraSilent:
        case WindowActionKind::CameraAnswers:
            cameraSilent_ = action.kind == WindowActionKind::CameraSilent;
            break;
        case WindowActionKind::Exit:
            // Destroying both windows logs their closed lines first, and the later due actions in
            // OnFrame no longer run.
            exiting_ = true;
            if (remote_) DestroyWindow(remote_);
            if (liveView_) DestroyWindow(liveView_);
            PostQuitMessage(0);
            break;
    }
}

void Standin::OnTopDestroyed(HWND window) {
    // The children die with their parent, so their handles are cleared too, and rendering and
    // painting then skip them.
    if (window == liveView_) {
        Log("live-view", "closed");
        liveView_ = picture_ = movieButton_ = nullptr;
    } else if (window == remote_) {
        Log("remote", "closed");
        // A held shutter's repeat timer is stopped and its state dropped along with the button.
        if (shutterDown_) KillTimer(shutterButton_, kShotTimer);
        remote_ = shutterButton_ = nullptr;
        shutterDown_ = false;
    }
    // With --no-remote, remote_ is already null, so closing the live-view window alone ends the
    // run.
    if (!liveView_ && !remote_) PostQuitMessage(0);
}

void Standin::Expose() {
    ++exposures_;
    Log("shutter", "exposure", std::nullopt, std::to_string(exposures_));
    // TRUE also erases the background, and the repaint updates the exposure count.
    if (remote_) InvalidateRect(remote_, nullptr, TRUE);
    const uint32_t t = Elapsed();
    // The camera picture is taken before the blackout below is set, and it renders the scene on
    // its own, so it never shows black.
    if (pressTakesPictures_ && !cameraSilent_) TakeCameraPicture(t);
    if (options_.shotBlackout > 0) {
        blackoutUntil_ = t + options_.shotBlackout;
        RenderPicture(t);
    }
}

// Whether this press's exposures leave pictures is decided as it starts.
void Standin::OnShutterPressed() {
    ++presses_;
    // A skip is used up only by a press that would have taken pictures; presses with no writer or
    // a silent camera leave pressesToSkip_ unchanged.
    pressTakesPictures_ = cameraPictures_ && !cameraSilent_;
    if (pressTakesPictures_ && pressesToSkip_ > 0) {
        --pressesToSkip_;
        pressTakesPictures_ = false;
        Log("camera", "press-skipped", std::nullopt, "press=" + std::to_string(presses_));
    }
}

// The scene as it is at the exposure, without the blackout the exposure starts.
void Standin::TakeCameraPicture(uint32_t t) {
    // Rendered into its own Picture, so the live buffer is untouched. Errors are logged rather
    // than thrown, so they never leave through the window procedure.
    try {
        const Size size = scene_->PictureSize();
        Picture picture(size.width, size.height);
        scene_->Render(t, picture.Data(), picture.RowBytes());
        cameraPictures_->Take(t, TodaysFolderName(), EncodeJpeg(picture), options_.cameraRaw);
        // SetTimer with the same id again restarts the poll timer.
        SetTimer(clock_, kPictureTimer, kPictureTimerMs, nullptr);
    } catch (const std::exception& e) {
        Log("camera", "picture-failed", std::nullopt, e.what());
    }
}

void Standin::OnPictureTimer() {
    // Poll returns the pictures finished by now; an empty error means the file was written.
    for (const CameraPictureWriter::Outcome& written : cameraPictures_->Poll(Elapsed())) {
        if (written.error.empty())
            Log("camera", "picture", std::nullopt, written.path);
        else
            Log("camera", "picture-failed", std::nullopt, written.path + ": " + written.error);
    }
    // The timer runs only while writes are pending.
    if (cameraPictures_->Idle()) KillTimer(clock_, kPictureTimer);
}

void Standin::OnMouse(HWND button, UINT message, WPARAM w, LPARAM l) {
    const bool shutter = button == shutterButton_;
    const std::string_view source = shutter ? "shutter" : button == picture_ ? "picture" : "movie";
    const std::string_view event = message == WM_LBUTTONDOWN ? "down" : message == WM_LBUTTONUP ? "up" : "move";
    // Every message is logged with its client coordinates and key state, including those from the
    // picture.
    Log(source, event, Point{GET_X_LPARAM(l), GET_Y_LPARAM(l)}, "wparam=" + std::to_string(w));
    // Picture messages and all moves are only logged.
    if (message == WM_MOUSEMOVE || button == picture_) return;
    const bool down = message == WM_LBUTTONDOWN;
    if (shutter) {
        // A second down while the shutter is held is ignored, so one press starts one exposure and
        // one repeat timer.
        if (down && !shutterDown_) {
            shutterDown_ = true;
            OnShutterPressed();
            Expose();
            // With shotInterval 0, each press gives a single exposure.
            if (options_.shotInterval > 0) SetTimer(button, kShotTimer, options_.shotInterval, nullptr);
        } else if (!down && shutterDown_) {
            shutterDown_ = false;
            KillTimer(button, kShotTimer);
        }
    } else {
        // A click (down, then up) starts or stops a recording.
        if (!down && movieDown_) {
            recording_ = !recording_;
            if (recording_) {
                ++recordings_;
                // A tick, not elapsed time, because the REC clock in PaintTop reads TickNow.
                recordingSince_ = TickNow();
            }
            Log("movie", recording_ ? "record-start" : "record-stop", std::nullopt, std::to_string(recordings_));
            SetWindowTextW(button, recording_ ? L"Stop rec." : L"Movie rec.");
            // Repainted for the REC indicator beside the button.
            InvalidateRect(liveView_, nullptr, FALSE);
        }
        movieDown_ = down;
    }
    InvalidateRect(button, nullptr, FALSE);
}

void Standin::PaintPicture(HDC dc) {
    const Size size = scene_->PictureSize();
    // WS_BORDER lies outside the client area, so the buffer fills the client exactly.
    BitBlt(dc, 0, 0, size.width, size.height, frameDc_->Get(), 0, 0, SRCCOPY);
}

void Standin::PaintButton(HWND window, HDC dc) {
    RECT r;
    GetClientRect(window, &r);
    // Any button that is not the shutter shows the movie button's state.
    const bool pressed = window == shutterButton_ ? shutterDown_ : movieDown_;
    const bool red = window == movieButton_ && recording_;
    const BrushHandle fill(CreateSolidBrush(pressed ? RGB(150, 150, 150)
                                            : red   ? RGB(200, 60, 50)
                                                    : RGB(225, 225, 225)));
    FillRect(dc, &r, fill.get());
    DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    wchar_t text[64];
    // At most 63 characters of the title are drawn.
    GetWindowTextW(window, text, 64);
    const Selection font(dc, bigFont_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, red ? RGB(255, 255, 255) : RGB(20, 20, 20));
    DrawTextW(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void Standin::PaintTop(HWND window, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    // Drawn off screen first, so that the once-a-second recording clock does not flicker.
    const MemoryDc memory(dc);
    // Drawn into a bitmap the size of the client area, then copied in one BitBlt at the end.
    const BitmapHandle bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
    const Selection selected(memory.Get(), bitmap.get());
    const HDC m = memory.Get();
    FillRect(m, &client, GetSysColorBrush(COLOR_BTNFACE));
    const Selection font(m, font_.get());
    SetBkMode(m, TRANSPARENT);
    SetTextColor(m, GetSysColor(COLOR_BTNTEXT));
    // Any window other than the live-view window is drawn as the remote window.
    if (window == liveView_) {
        RECT line{S(kMargin), 0, client.right - S(kMargin), S(kToolbarHeight)};
        DrawTextW(m, L"Live View  \u2022  stand-in for EOS Utility", -1, &line,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        if (recording_) {
            // The recording indicator, right of the movie record button.
            RECT button{};
            GetWindowRect(movieButton_, &button);
            // The button's screen rectangle, passed as two points, is turned into this window's
            // client coordinates.
            MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&button), 2);
            const int middle = (button.top + button.bottom) / 2;
            // Whole seconds since the recording started: 125 s shows as "REC 02:05".
            const uint32_t seconds = (TickNow() - recordingSince_) / 1000;
            const BrushHandle red(CreateSolidBrush(RGB(220, 30, 30)));
            const Selection brush(m, red.get());
            const Selection pen(m, GetStockObject(NULL_PEN));
            Ellipse(m, button.right + S(14), middle - S(8), button.right + S(30), middle + S(8));
            wchar_t text[32];
            swprintf(text, 32, L"REC %02u:%02u", seconds / 60, seconds % 60);
            RECT rec{button.right + S(36), button.top, client.right - S(kMargin), button.bottom};
            SetTextColor(m, RGB(200, 20, 20));
            DrawTextW(m, text, -1, &rec, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
    } else {
        RECT shutter{};
        GetWindowRect(shutterButton_, &shutter);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&shutter), 2);
        wchar_t text[96];
        if (options_.shotInterval > 0)
            swprintf(text, 96, L"Drive: continuous, one shot every %u ms", options_.shotInterval);
        else
            swprintf(text, 96, L"Drive: single shot");
        RECT line{S(kMargin + 4), shutter.bottom + S(12), client.right - S(kMargin), shutter.bottom + S(32)};
        DrawTextW(m, text, -1, &line, DT_LEFT | DT_SINGLELINE);
        swprintf(text, 96, L"Exposures: %u", exposures_);
        line.top += S(22);
        line.bottom += S(22);
        const Selection bold(m, bigFont_.get());
        DrawTextW(m, text, -1, &line, DT_LEFT | DT_SINGLELINE);
    }
    BitBlt(dc, 0, 0, client.right, client.bottom, m, 0, 0, SRCCOPY);
}

LRESULT CALLBACK Standin::TopProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    Standin* self = Attached(window, message, l);
    switch (message) {
        case WM_ERASEBKGND:
            // Nothing is erased, since PaintTop fills the whole client area.
            return 1;
        case WM_PAINT: {
            const PaintScope paint(window);
            if (self) self->PaintTop(window, paint.Get());
            return 0;
        }
        case WM_DESTROY:
            if (self) self->OnTopDestroyed(window);
            return 0;
        case ActionMessage:
            // w is the action kind, and kinds above CameraAnswers are ignored. l is used three
            // ways: its low and high words as signed 16-bit values give both the position and the
            // size, and all of l gives the count. For example, low word 0xFF9C gives x = -100. The
            // action is run at once with the current elapsed time.
            if (self && w <= static_cast<WPARAM>(WindowActionKind::CameraAnswers)) {
                const auto low = static_cast<int16_t>(LOWORD(l)), high = static_cast<int16_t>(HIWORD(l));
                self->RunAction({self->Elapsed(),
                                 static_cast<WindowActionKind>(w),
                                 {low, high},
                                 {low, high},
                                 static_cast<uint32_t>(l)});
            }
            return 0;
        default:
            return DefWindowProcW(window, message, w, l);
    }
}

LRESULT CALLBACK Standin::PictureProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    Standin* self = Attached(window, message, l);
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            const PaintScope paint(window);
            if (self) self->PaintPicture(paint.Get());
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE:
            // OnMouse logs these and returns without changing any state for the picture.
            if (self) self->OnMouse(window, message, w, l);  // logged only
            return 0;
        default:
            return DefWindowProcW(window, message, w, l);
    }
}

LRESULT CALLBACK Standin::ButtonProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    Standin* self = Attached(window, message, l);
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            const PaintScope paint(window);
            if (self) self->PaintButton(window, paint.Get());
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE:
            if (self) self->OnMouse(window, message, w, l);
            return 0;
        case WM_TIMER:
            // Repeat exposures come only while the shutter is held; the timer can still fire once
            // after the up that kills it.
            if (self && w == kShotTimer && self->shutterDown_) self->Expose();
            return 0;
        case WM_SETTEXT: {
            const LRESULT result = DefWindowProcW(window, message, w, l);
            // The title is what PaintButton draws, so a new title needs a repaint.
            InvalidateRect(window, nullptr, FALSE);
            return result;
        }
        default:
            return DefWindowProcW(window, message, w, l);
    }
}

LRESULT CALLBACK Standin::ClockProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    Standin* self = Attached(window, message, l);
    // The frame timer and the picture timer are told apart by their ids; other messages go to
    // DefWindowProcW.
    if (message == WM_TIMER && w == kFrameTimer && self) {
        self->OnFrame();
        return 0;
    }
    if (message == WM_TIMER && w == kPictureTimer && self) {
        self->OnPictureTimer();
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

}  // namespace

int RunStandin(const StandinOptions& options, EventLog& log) {
    // On the stack, so its destructor destroys any windows still open, both when Run returns and
    // when Create throws.
    Standin standin(options, log);
    standin.Create();
    return standin.Run();
}

}  // namespace kv::standin
