/*
 * Tests DebugTrace, the shell folder helpers and ForceDirectories, against fakes and the real temp
 * folder. DebugTrace must pass text of up to DebugTraceLimit bytes unchanged and cut longer text
 * at the limit. When the cut would land inside a multi-byte UTF-8 character, it must step back
 * before that character. The folder helpers must forward their arguments to the fake shell and
 * return its answers. ForceDirectories must create every missing parent and accept an existing
 * folder, but fail on an empty path or on one that runs through a file.
 */
#include "platform/CommonServices.h"

#include "tests/support/fakes/FakeServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kv {
namespace {

class CommonServicesTest : public testing::Test {
protected:
    // Fails the test unless exactly one line was sent; at() still throws when none was, so an
    // empty output cannot read past the vector.
    const std::string& OnlyLine() const {
        EXPECT_EQ(fakes.debugOutput.lines.size(), 1u);
        return fakes.debugOutput.lines.at(0);
    }

    // gtest builds a new fixture for each test, so every test starts with no recorded lines.
    platform::FakeServices fakes;
};

TEST_F(CommonServicesTest, DebugTraceSendsShortTextUnchanged) {
    DebugTrace(fakes.debugOutput, "Motion 12,5 % at Mo, 07:05:09");
    EXPECT_EQ(OnlyLine(), "Motion 12,5 % at Mo, 07:05:09");
}

TEST_F(CommonServicesTest, DebugTraceSendsAnEmptyLine) {
    DebugTrace(fakes.debugOutput, "");
    EXPECT_EQ(OnlyLine(), "");
}

TEST_F(CommonServicesTest, DebugTraceKeepsTextOfExactlyTheLimit) {
    const std::string text(DebugTraceLimit, 'x');
    DebugTrace(fakes.debugOutput, text);
    EXPECT_EQ(OnlyLine(), text);
}

TEST_F(CommonServicesTest, DebugTraceCutsLongTextAtTheLimit) {
    DebugTrace(fakes.debugOutput, std::string(DebugTraceLimit, 'x') + "tail");
    EXPECT_EQ(OnlyLine(), std::string(DebugTraceLimit, 'x'));
}

struct StraddleCase {
    const char* character;  // UTF-8
    // Bytes left between the end of the prefix and DebugTraceLimit, where the character begins.
    std::size_t bytesBeforeLimit;
};

class DebugTraceStraddleTest : public CommonServicesTest, public testing::WithParamInterface<StraddleCase> {};

TEST_P(DebugTraceStraddleTest, NeverCutsInsideACharacter) {
    const std::string character = GetParam().character;
    const std::string prefix(DebugTraceLimit - GetParam().bytesBeforeLimit, 'x');
    DebugTrace(fakes.debugOutput, prefix + character + "tail");
    // Example: a 2-byte character with 1 byte before the limit would end 1 byte past it, so only
    // the prefix is expected; with 2 bytes it ends exactly at the limit and is kept.
    const bool characterFits = GetParam().bytesBeforeLimit >= character.size();
    EXPECT_EQ(OnlyLine(), characterFits ? prefix + character : prefix);
}

INSTANTIATE_TEST_SUITE_P(Characters, DebugTraceStraddleTest,
                         testing::Values(StraddleCase{"\xC3\xBC", 1},          // ü, 1 of 2 bytes fits
                                         StraddleCase{"\xC3\xBC", 2},          // ü fits exactly
                                         StraddleCase{"\xE2\x82\xAC", 1},      // €
                                         StraddleCase{"\xE2\x82\xAC", 2},      //
                                         StraddleCase{"\xF0\x9F\x93\xB7", 1},  // camera emoji
                                         StraddleCase{"\xF0\x9F\x93\xB7", 3},  //
                                         StraddleCase{"\xF0\x9F\x93\xB7", 4}));

TEST_F(CommonServicesTest, FolderServicesGoToTheShell) {
    fakes.shell.folders[platform::CsidlMyPictures] = "C:\\Users\\kv\\Pictures";
    fakes.shell.browseResult = "C:\\Users\\kv\\Pictures\\Birds";

    EXPECT_EQ(GetSpecialFolderPath(fakes.shell, platform::CsidlMyPictures), "C:\\Users\\kv\\Pictures");
    EXPECT_EQ(BrowseForFolder(fakes.shell, platform::CsidlDesktop, "Ordner w\xC3\xA4hlen"), "C:\\Users\\kv\\Pictures\\Birds");
    const platform::FakeShell::BrowseCall expected{platform::CsidlDesktop, "Ordner w\xC3\xA4hlen"};
    EXPECT_EQ(fakes.shell.browseCalls, std::vector{expected});
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// In C++20 u8string holds char8_t, so its bytes are copied into the std::string form that
// ForceDirectories takes.
std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

TEST(ForceDirectoriesTest, MakesMissingParentsAndAcceptsAnExistingFolder) {
    // Removed first, so a folder left behind by an earlier failed run cannot make the first
    // ForceDirectories call pass without creating anything.
    const auto root = std::filesystem::temp_directory_path() / "kv-force-directories-test";
    std::filesystem::remove_all(root);
    const auto nested = root / "Bilder" / std::filesystem::path(u8"V\u00f6gel");
    EXPECT_TRUE(ForceDirectories(Utf8(nested)));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(ForceDirectories(Utf8(nested))) << "an existing folder is no error";
    { std::ofstream(root / "file") << "x"; }
    // A plain file sits where a parent folder must go, so creation has to fail.
    EXPECT_FALSE(ForceDirectories(Utf8(root / "file" / "below")));
    EXPECT_FALSE(ForceDirectories(""));
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace kv
