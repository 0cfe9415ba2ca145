/*
 * Checks ChangeOfLines, which compares the lines a list box shows with the lines it should show
 * for a log listed newest first. In these cases the first count is the number of new lines at the
 * top and the second the number of lines gone at the bottom. The flag is set when the list is
 * filled from empty, emptied, changed in the middle or left with nothing in common, and then both
 * counts cover whole lists.
 */
#include "ui/ListBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv::ui {
namespace {

using Lines = std::vector<std::string>;

TEST(ListBox, ALogShownNewestFirstChangesAtItsEnds) {
    const struct {
        const char* name;
        Lines shown, now;
        ListLinesChange change;
    } cases[] = {
        {"the same lines", {"b", "a"}, {"b", "a"}, {0, 0, false}},
        {"a new line on top", {"b", "a"}, {"c", "b", "a"}, {1, 0, false}},
        {"two new lines, the oldest dropped", {"c", "b", "a"}, {"e", "d", "c", "b"}, {2, 1, false}},
        {"the first lines into an empty list", {}, {"b", "a"}, {2, 0, true}},
        {"emptied", {"b", "a"}, {}, {0, 2, true}},
        {"lines repeated: the fewest new ones", {"x", "x"}, {"x", "x", "x"}, {1, 0, false}},
        {"a line in the middle changed", {"c", "b", "a"}, {"c", "B", "a"}, {3, 3, true}},
        {"nothing left in common", {"b", "a"}, {"d", "c"}, {2, 2, true}},
    };
    for (const auto& c : cases) EXPECT_EQ(ChangeOfLines(c.shown, c.now), c.change) << c.name;
}

}  // namespace
}  // namespace kv::ui
