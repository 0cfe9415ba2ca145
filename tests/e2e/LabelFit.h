#pragma once

// Whether a window's labels show their texts whole at the screen's DPI, measured from outside,
// and the screen's DPI set for a test. Windows only.
#include <windows.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace kv::e2e {

// Where the screen's DPI is kept: the user's setting, and the current hardware profile's,
// from which Wine takes it when a process starts.
struct DpiPlace {
    HKEY root;
    const wchar_t* key;
};
inline const DpiPlace DpiPlaces[] = {
    {HKEY_CURRENT_USER, L"Control Panel\\Desktop"},
    {HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts"}};

// The DPI Wine gives the processes started from now on (LogPixels), set for the object's
// lifetime; the values before are put back at the end.
class ScreenDpiSetting {
public:
    explicit ScreenDpiSetting(DWORD dpi);
    ~ScreenDpiSetting();
    ScreenDpiSetting(const ScreenDpiSetting&) = delete;
    ScreenDpiSetting& operator=(const ScreenDpiSetting&) = delete;

private:
    std::optional<DWORD> before_[std::size(DpiPlaces)];
};

// The DPI the test runs at: KV_DPI, 96 when unset.
UINT ExpectedDpi();
// Lets this thread read other programs' windows in their own pixels, unscaled.
void ReadWindowsInTheirOwnPixels();

// Each visible label (STATIC) or push button of the window whose text, drawn in the program's
// font at the given DPI, is wider or higher than the control has room for:
// "text: needs W x H, has w x h".
std::vector<std::string> CutLabels(HWND window, UINT dpi);

}  // namespace kv::e2e
