#include "platform/Services.h"

#include "tests/support/fakes/FakeServices.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kv::platform {
namespace {

TEST(ServicesTest, PlatformThrowsWhenNothingIsInstalled) { EXPECT_THROW(Platform(), std::logic_error); }

TEST(ServicesTest, ScopedPlatformRestoresWhatWasInstalledBefore) {
    FakeServices outer;
    FakeServices inner;
    {
        ScopedPlatform installedOuter(outer.Get());
        {
            ScopedPlatform installedInner(inner.Get());
            EXPECT_EQ(&Platform(), &inner.Get());
        }
        EXPECT_EQ(&Platform(), &outer.Get());
    }
    EXPECT_THROW(Platform(), std::logic_error);
}

TEST(ServicesTest, InstalledServicesReachTheFakes) {
    FakeServices fakes;
    ScopedPlatform installed(fakes.Get());
    fakes.shell.folders[CsidlAppData] = "C:\\Users\\kv\\AppData\\Roaming";

    Platform().debugOutput.Write("hello");
    EXPECT_EQ(Platform().shell.SpecialFolderPath(CsidlAppData), "C:\\Users\\kv\\AppData\\Roaming");
    EXPECT_EQ(Platform().shell.SpecialFolderPath(CsidlMyPictures), "");
    EXPECT_EQ(fakes.debugOutput.lines, std::vector<std::string>{"hello"});
}

}  // namespace
}  // namespace kv::platform
