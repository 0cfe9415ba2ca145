#pragma once

#include "platform/Services.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32DebugOutput.h"
#include "platform/win32/Win32DiskSpace.h"
#include "platform/win32/Win32LocaleInfo.h"
#include "platform/win32/Win32Shell.h"
#include "platform/win32/Win32VersionInfo.h"

namespace kv::platform::win32 {

// The real OS services; the program makes them at start and hands them down:
//     Win32Services os;
//     kv::ProgramWindows windows(backend, os.Get(), desktop, settings);
class Win32Services {
public:
    Win32Services() = default;
    Win32Services(const Win32Services&) = delete;
    Win32Services& operator=(const Win32Services&) = delete;

    Services& Get() { return services_; }

private:
    Win32Clock clock_;
    Win32LocaleInfo locale_;
    Win32DebugOutput debugOutput_;
    Win32Shell shell_;
    Win32VersionInfo versionInfo_;
    Win32DiskSpace diskSpace_;
    Services services_{clock_, locale_, debugOutput_, shell_, versionInfo_, diskSpace_};
};

}  // namespace kv::platform::win32
