/*
 * Checks the pieces of the window search: normalising a title, matching a wanted title against
 * listed windows, listing the desktop's windows, and turning a possibly negative offset into one
 * from a window's top left. FindWindowByTitle works on entries like those ListWindows produces,
 * each holding class, title, handle and a flag that marks descendants.
 */
#include "remote/WindowDiscovery.h"

#include "tests/support/fakes/FakeDesktop.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using platform::FakeDesktop;
using platform::ScreenRect;

TEST(NormalizeTitleTest, TrimsControlCharactersAndFoldsBlankRuns) {
    const struct {
        const char* text;
        const char* normalized;
    } cases[] = {
        {"Remote  Live View window ", "Remote Live View window"},
        {"\t\r\n Remote Live\x01", "Remote Live"},
        {"a   b    c", "a b c"},
        {"a\t\tb", "a\t\tb"},    // tabs inside stay
        {"a \t b", "a \t b"},    // a blank after a tab is not a doubled blank
        {"   ", ""},
        {"", ""},
        {"EOS 500D", "EOS 500D"},
    };
    // Control characters and blanks are cut from both ends, and runs of spaces fold to one. A tab
    // inside is left alone, and only a space directly after a space counts as doubled.
    for (const auto& c : cases) EXPECT_EQ(NormalizeTitle(c.text), c.normalized) << '"' << c.text << '"';
}

TEST(FindWindowByTitleTest, ContainmentOfNormalizedTitlesAmongTopLevelEntries) {
    const std::vector<WindowEntry> windows = {
        {"Child", "Remote Live View window", 5, true},  // a descendant: never matches
        {"Frame", "Kestrelview", 1, false},
        {"Frame", "EOS Utility - Remote  Live View window", 2, false},
        {"Frame", "EOS 500D", 3, false},
        {"Frame", "Remote Live View window", 4, false},
    };
    const struct {
        const char* wanted;
        WindowHandle found;
    } cases[] = {
        {"Remote  Live View window ", 2},  // doubled inner and trailing blank; highest in Z order wins
        {"remote live view window", 0},    // case-sensitive
        {"EOS 500D", 3},
        {"500", 3},
        {"EOS 5000D", 0},
        {"", 0},
        {"  \t ", 0},
        {"Kestrel", 1},  // the program's own windows take part
    };
    // Both sides are normalised, then the wanted text must appear within a top-level title, with
    // case kept. The first such entry wins, and a wanted text that normalises to nothing matches
    // nothing.
    for (const auto& c : cases) EXPECT_EQ(FindWindowByTitle(windows, c.wanted), c.found) << '"' << c.wanted << '"';
}

TEST(ListWindowsTest, VisibleTopLevelWindowsInZOrderEachFollowedByItsDescendants) {
    FakeDesktop desktop;
    const auto back = desktop.AddWindow(0, "Back", "BackClass", {0, 0, 100, 100});
    const auto backChild = desktop.AddWindow(back, "Back child", "Static", {10, 10, 20, 20});
    // The last argument false adds the window hidden; neither it nor its child appears in the
    // list.
    const auto hidden = desktop.AddWindow(0, "Remote Live View window", "Frame", {0, 0, 100, 100}, false);
    desktop.AddWindow(hidden, "Inside hidden", "Static", {0, 0, 10, 10});
    const auto front = desktop.AddWindow(0, "Front", "FrontClass", {0, 0, 100, 100});
    const auto child = desktop.AddWindow(front, "", "Button", {0, 0, 10, 10});
    const auto grandChild = desktop.AddWindow(child, "Deep", "Static", {0, 0, 5, 5});

    // Front, added last, lies highest and comes first. Each top-level window is followed depth
    // first by its descendants, which are flagged true.
    const std::vector<WindowEntry> expected = {
        {"FrontClass", "Front", front, false}, {"Button", "", child, true},  {"Static", "Deep", grandChild, true},
        {"BackClass", "Back", back, false},    {"Static", "Back child", backChild, true},
    };
    EXPECT_EQ(ListWindows(desktop), expected);
    EXPECT_EQ(FindWindowByTitle(desktop, "Remote Live View window"), 0u);  // hidden windows are never taken
}

TEST(ResolveWindowOffsetTest, NegativeValuesCountBackFromTheOuterEdges) {
    const ScreenRect window{100, 50, 900, 650};  // 800 x 600
    const struct {
        int32_t x, y;
        Offset offset;
    } cases[] = {
        {90, -80, {90, 520}},
        {0, 0, {0, 0}},
        {-1, -1, {799, 599}},
        {-800, -600, {0, 0}},
        {1000, 700, {1000, 700}},    // beyond the window: not clipped
        {-900, -700, {-100, -100}},  // before it, too
    };
    // Negative x counts back from the right edge and negative y from the bottom: -80 in a height
    // of 600 gives 520, and -1 gives 799 and 599.
    for (const auto& c : cases) EXPECT_EQ(ResolveWindowOffset(window, c.x, c.y), c.offset) << c.x << '/' << c.y;
}

}  // namespace
}  // namespace kv
