/*
 * Bundles one fake per platform service with a Services object built from them, so a test passes
 * Get() to the code under test and then sets or inspects the fakes directly through the public
 * members.
 */
#pragma once

#include "platform/Services.h"
#include "tests/support/fakes/FakeClock.h"
#include "tests/support/fakes/FakeDebugOutput.h"
#include "tests/support/fakes/FakeDiskSpace.h"
#include "tests/support/fakes/FakeLocaleInfo.h"
#include "tests/support/fakes/FakeShell.h"
#include "tests/support/fakes/FakeVersionInfo.h"

namespace kv::platform {

// One fake of each service, for tests:
//     FakeServices fakes;
//     RunController run{remote, shooting, fakes.Get()};
class FakeServices {
public:
    FakeServices() = default;
    // Copying is disabled, so each FakeServices keeps its fakes and the Services made from them
    // together.
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    Services& Get() { return services_; }

    FakeClock clock;
    FakeLocaleInfo locale;
    FakeDebugOutput debugOutput;
    FakeShell shell;
    FakeVersionInfo versionInfo;
    FakeDiskSpace diskSpace;

private:
    // Declared after the fakes, so by the language's member order they are constructed before
    // services_ is built from them.
    Services services_{clock, locale, debugOutput, shell, versionInfo, diskSpace};
};

}  // namespace kv::platform
