// This test program carries a version resource (VersionResourceTest.rc).
#include "platform/win32/Win32VersionInfo.h"

#include <gtest/gtest.h>

namespace kv::platform::win32 {
namespace {

// Built with no arguments, the object reads the running program's own version resource, so these
// expected strings must change together with the resource script.
TEST(Win32VersionInfoTest, ReadsStringsOfTheProgramsOwnResource) {
    const Win32VersionInfo version;
    EXPECT_EQ(version.Value("FileVersion"), "1.2.3.4");
    EXPECT_EQ(version.Value("ProductName"), "Kestrelview version test");
    EXPECT_EQ(version.Value("CompanyName"), "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC");
}

// A key the resource lacks gives empty text, not an error.
TEST(Win32VersionInfoTest, MissingKeyGivesEmptyText) {
    EXPECT_EQ(Win32VersionInfo().Value("NoSuchKey"), "");
}

}  // namespace
}  // namespace kv::platform::win32
