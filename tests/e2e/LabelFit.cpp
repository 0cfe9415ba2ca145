/*
 * Checks whether the visible labels and push buttons of a window have room for their texts at a
 * given DPI. CutLabels selects the program's Tahoma font, scaled to that DPI, into a screen DC and
 * walks every descendant with CheckLabel, which measures each text with DrawTextW, adds the
 * control's own frame and compares the result with the client rectangle. Each control that is too
 * small yields one readable line. ScreenDpiSetting writes LogPixels into each DpiPlaces entry and,
 * on destruction, puts back what was there before, deleting the value where none existed.
 * ReadWindowsInTheirOwnPixels makes the calling thread per-monitor aware, so the client sizes it
 * reads are physical pixels.
 */
#include "LabelFit.h"

#include "ProgramDriver.h"
#include "platform/win32/Utf.h"

#include <cstdlib>
#include <iterator>
#include <string>

namespace kv::e2e {

namespace {

constexpr wchar_t LogPixels[] = L"LogPixels";
// The program's font: Tahoma, 11 logical pixels high (8 pt at 96 DPI).
constexpr wchar_t ProgramFontFace[] = L"Tahoma";
constexpr int ProgramFontHeight = 11;

// Gives nullopt when the value is missing or not a DWORD; the destructor then deletes the value
// instead of writing one.
std::optional<DWORD> StoredLogPixels(const DpiPlace& place) {
    DWORD value = 0, size = sizeof value;
    if (RegGetValueW(place.root, place.key, LogPixels, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

void StoreLogPixels(const DpiPlace& place, std::optional<DWORD> dpi) {
    if (dpi) RegSetKeyValueW(place.root, place.key, LogPixels, REG_DWORD, &*dpi, sizeof *dpi);
    else RegDeleteKeyValueW(place.root, place.key, LogPixels);
}

template <typename Function>
Function User32Function(const char* name) {
    // Looked up at run time, so the result is null where user32 lacks the export; callers check
    // for that.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

class ScopedFont {
public:
    explicit ScopedFont(UINT dpi) {
        LOGFONTW description{};
        // A negative height asks for the character height, not the cell height; for example, at
        // 144 DPI MulDiv(11, 144, 96) rounds 16.5 to 17, giving -17.
        description.lfHeight = -MulDiv(ProgramFontHeight, static_cast<int>(dpi), 96);
        description.lfWeight = FW_NORMAL;
        description.lfCharSet = DEFAULT_CHARSET;
        description.lfQuality = CLEARTYPE_QUALITY;
        wcscpy_s(description.lfFaceName, ProgramFontFace);
        font_ = CreateFontIndirectW(&description);
    }
    ~ScopedFont() { DeleteObject(font_); }
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;
    HFONT Get() const { return font_; }

private:
    HFONT font_;
};

class ScreenDc {
public:
    ScreenDc() : dc_(GetDC(nullptr)) {}
    ~ScreenDc() { ReleaseDC(nullptr, dc_); }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

struct Search {
    HDC dc;
    std::vector<std::string> cut;
};

// The room around a text that a control draws for itself: none for a label, the frame and
// a little air for a push button; no check (negative) for other controls.
int FrameAround(HWND window) {
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    if (_wcsicmp(className, L"Static") == 0) return 0;
    if (_wcsicmp(className, L"Button") != 0) return -1;
    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    const DWORD type = style & BS_TYPEMASK;
    const bool push = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || (style & BS_PUSHLIKE) != 0;
    // Six pixels of frame and air for push buttons; check boxes, radio buttons and group boxes get
    // -1 and are skipped.
    return push ? 6 : -1;
}

BOOL CALLBACK CheckLabel(HWND window, LPARAM param) {
    auto& search = *reinterpret_cast<Search*>(param);
    const int frame = FrameAround(window);
    // Returning TRUE keeps the enumeration going, so one skipped control does not end the search.
    if (frame < 0 || !IsWindowVisible(window)) return TRUE;
    const std::wstring text = WindowText(window);
    if (text.empty()) return TRUE;
    RECT needed{0, 0, 0, 0};
    // Labels are measured with '&' as a drawn character; buttons treat '&' as a mnemonic marker
    // that takes up no width.
    DrawTextW(search.dc, text.c_str(), static_cast<int>(text.size()), &needed,
              DT_CALCRECT | (frame == 0 ? DT_NOPREFIX : 0) | DT_EXPANDTABS);
    needed.right += frame;
    RECT has{};
    GetClientRect(window, &has);
    // Width and height must both fit; for example, a text 70 wide on a button 74 wide fails,
    // because 70 + 6 = 76.
    if (needed.right <= has.right && needed.bottom <= has.bottom) return TRUE;
    search.cut.push_back(platform::win32::WideToUtf8(text) + ": needs " + std::to_string(needed.right) + " x " +
                         std::to_string(needed.bottom) + ", has " + std::to_string(has.right) + " x " +
                         std::to_string(has.bottom));
    return TRUE;
}

}  // namespace

ScreenDpiSetting::ScreenDpiSetting(DWORD dpi) {
    // Each old value is read before it is overwritten, so the destructor can put it back.
    for (std::size_t i = 0; i < std::size(DpiPlaces); ++i) {
        before_[i] = StoredLogPixels(DpiPlaces[i]);
        StoreLogPixels(DpiPlaces[i], dpi);
    }
}

ScreenDpiSetting::~ScreenDpiSetting() {
    for (std::size_t i = 0; i < std::size(DpiPlaces); ++i) StoreLogPixels(DpiPlaces[i], before_[i]);
}

UINT ExpectedDpi() {
    const char* dpi = std::getenv("KV_DPI");
    return dpi ? static_cast<UINT>(std::atoi(dpi)) : 96;
}

void ReadWindowsInTheirOwnPixels() {
    using SetContextFunction = HANDLE(WINAPI*)(HANDLE);
    // Static, so the lookup runs once per process.
    static const auto setContext = User32Function<SetContextFunction>("SetThreadDpiAwarenessContext");
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE
    if (setContext) setContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3)));
}

std::vector<std::string> CutLabels(HWND window, UINT dpi) {
    const ScreenDc screen;
    const ScopedFont font(dpi);
    // The old object is selected back before the font's destructor deletes it, so the DC never
    // holds a deleted font.
    const HGDIOBJ before = SelectObject(screen.Get(), font.Get());
    Search search{screen.Get(), {}};
    // EnumChildWindows visits all descendants, so controls inside nested child windows are checked
    // too.
    EnumChildWindows(window, CheckLabel, reinterpret_cast<LPARAM>(&search));
    SelectObject(screen.Get(), before);
    return search.cut;
}

}  // namespace kv::e2e
