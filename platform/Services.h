#pragma once

#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "platform/LocaleInfo.h"
#include "platform/Shell.h"
#include "platform/VersionInfo.h"

namespace kv::platform {

// One implementation of each OS service. The owner keeps them alive while installed.
struct Services {
    Clock& clock;
    LocaleInfo& locale;
    DebugOutput& debugOutput;
    Shell& shell;
    VersionInfo& versionInfo;
};

// The installed services; throws std::logic_error if none are installed.
Services& Platform();
// Installs the services the rest of the program uses; nullptr uninstalls.
void InstallPlatform(Services* services);

// Installs services for its lifetime and then restores whatever was installed before.
class ScopedPlatform {
public:
    explicit ScopedPlatform(Services& services);
    ~ScopedPlatform();
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

private:
    Services* previous_;
};

}  // namespace kv::platform
