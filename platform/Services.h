#pragma once

#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "platform/DiskSpace.h"
#include "platform/LocaleInfo.h"
#include "platform/Shell.h"
#include "platform/VersionInfo.h"

namespace kv::platform {

// One implementation of each OS service, made at the program's start (or by a test) and
// handed to whatever needs them; the owner keeps them alive meanwhile.
struct Services {
    Clock& clock;
    LocaleInfo& locale;
    DebugOutput& debugOutput;
    Shell& shell;
    VersionInfo& versionInfo;
    DiskSpace& diskSpace;
};

}  // namespace kv::platform
