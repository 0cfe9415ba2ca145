#pragma once

// What the program's windows need in a native test: the headless backend, fake OS services and
// an in-memory settings store, each installed for the fixture's lifetime.
#include "platform/Services.h"
#include "platform/fakes/FakeServices.h"
#include "platform/fakes/MemoryRegistry.h"
#include "settings/QV_Registry.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

namespace kv::test {

class HeadlessProgramTest : public ::testing::Test {
protected:
    HeadlessProgramTest() { ui::InstallBackend(&backend); }
    ~HeadlessProgramTest() override { ui::InstallBackend(nullptr); }

    ui::HeadlessBackend backend;
    platform::FakeServices fakes;
    platform::ScopedPlatform installedPlatform{fakes.Get()};
    platform::MemoryRegistry registry;
    TQV_Registry store{registry};
    ScopedSettingsStore installedStore{store};
};

}  // namespace kv::test
