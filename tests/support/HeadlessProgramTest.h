#pragma once

// What the program's windows need in a native test: the headless backend, fake OS services and
// an in-memory settings store, each living as long as the fixture and handed to the windows as
// the program's start hands the real ones, and the settings loaded from that store.
#include "platform/Services.h"
#include "tests/support/fakes/FakeServices.h"
#include "tests/support/fakes/MemoryRegistry.h"
#include "settings/ProgramSettings.h"
#include "settings/QV_Registry.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

namespace kv::test {

class HeadlessProgramTest : public ::testing::Test {
protected:
    // The program's settings as the program start loads them, from what the registry holds now.
    ProgramSettings LoadSettings() { return ProgramSettings(store, UserDefaults(), fakes.locale); }
    SettingDefaults UserDefaults() {
        return DefaultsFor(fakes.shell.SpecialFolderPath(platform::CsidlMyPictures), fakes.locale.langId);
    }

    ui::HeadlessBackend backend;
    platform::FakeServices fakes;
    platform::MemoryRegistry registry;
    TQV_Registry store{registry, fakes.locale};
};

}  // namespace kv::test
