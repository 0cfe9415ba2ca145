/*
 * Checks that the Services reference from FakeServices routes calls to the fakes' public members:
 * a folder set in fakes.shell.folders comes back, an unset one gives empty text, and each debug
 * write is kept as a line.
 */
#include "platform/Services.h"

#include "tests/support/fakes/FakeServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv::platform {
namespace {

TEST(ServicesTest, TheServicesReachTheFakes) {
    FakeServices fakes;
    Services& services = fakes.Get();
    fakes.shell.folders[CsidlAppData] = "C:\\Users\\kv\\AppData\\Roaming";

    services.debugOutput.Write("hello");
    EXPECT_EQ(services.shell.SpecialFolderPath(CsidlAppData), "C:\\Users\\kv\\AppData\\Roaming");
    EXPECT_EQ(services.shell.SpecialFolderPath(CsidlMyPictures), "");
    EXPECT_EQ(fakes.debugOutput.lines, std::vector<std::string>{"hello"});
}

}  // namespace
}  // namespace kv::platform
