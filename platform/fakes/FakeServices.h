#pragma once

#include "platform/Services.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/FakeDebugOutput.h"
#include "platform/fakes/FakeLocaleInfo.h"
#include "platform/fakes/FakeShell.h"
#include "platform/fakes/FakeVersionInfo.h"

namespace kv::platform {

// One fake of each service, for tests:
//     FakeServices fakes;
//     ScopedPlatform installed(fakes.Get());
class FakeServices {
public:
    FakeServices() = default;
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    Services& Get() { return services_; }

    FakeClock clock;
    FakeLocaleInfo locale;
    FakeDebugOutput debugOutput;
    FakeShell shell;
    FakeVersionInfo versionInfo;

private:
    Services services_{clock, locale, debugOutput, shell, versionInfo};
};

}  // namespace kv::platform
