// Program start on Windows: the real OS services, the settings loaded from the registry, then
// the program's windows in their order, then the message loop until the main window closes.
#include "app/FormMain.h"
#include "app/ProgramWindows.h"
#include "platform/win32/Utf.h"
#include "platform/win32/Win32Desktop.h"
#include "platform/win32/Win32FolderListing.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32Services.h"
#include "settings/ProgramSettings.h"
#include "settings/QV_Registry.h"
#include "ui/win32/Win32Backend.h"

#include <windows.h>

#include <exception>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    try {
        kv::platform::win32::Win32Services os;
        kv::platform::Services& services = os.Get();
        // The settings store exists before any window is built.
        kv::platform::win32::Win32Registry registry;
        kv::TQV_Registry settingsStore(registry, services.locale, kv::KestrelviewRegPath);
        kv::ProgramSettings settings(
            settingsStore,
            kv::DefaultsFor(services.shell.SpecialFolderPath(kv::platform::CsidlMyPictures),
                            services.locale.UserDefaultLangId()),
            services.locale);
        kv::ui::win32::Win32Backend backend;
        kv::ui::SetApplicationTitle("Kestrelview");
        kv::platform::win32::Win32Desktop desktop;
        kv::platform::win32::Win32FolderListing folderListing;
        {
            kv::ProgramWindows windows(backend, services, desktop, settings);
            windows.WatchCameraPictures(folderListing);
            backend.Run(*windows.formMain);
        }
        return 0;
    } catch (const std::exception& e) {
        MessageBoxW(nullptr, kv::platform::win32::Utf8ToWide(e.what()).c_str(), L"Kestrelview", MB_OK | MB_ICONERROR);
        return 1;
    }
}
