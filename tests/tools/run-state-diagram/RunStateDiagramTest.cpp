/*
 * Checks the run-state diagram against the run-state table. The committed SVG must equal freshly
 * generated output byte for byte. The generated picture must contain exactly one labelled box per
 * state, one timed arrow per row that has a timed exit, and one decision arrow per decision.
 */
#include "core/RunStateTable.h"
#include "tools/run-state-diagram/RunStateDiagram.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace kv {
namespace {

std::string FileText(const char* path) {
    // Binary mode keeps line endings as committed. A file that cannot be opened yields empty text,
    // so the comparison fails.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RunStateDiagramTest, TheCommittedPictureIsTheOneTheTableMakes) {
    const std::string committed = FileText(KV_RUN_STATES_SVG);
    EXPECT_TRUE(committed == RunStateSvg())
        << KV_RUN_STATES_SVG << " no longer shows the run-state table; make it anew with\n  " << KV_DIAGRAM_TOOL
        << " " << KV_RUN_STATES_SVG << "\nand commit it.";
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    // The search resumes one character after each hit, so overlapping matches count: "aaa" holds
    // "aa" twice.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Every state is a box, every timed exit a blue arrow, every decision a dashed one.
TEST(RunStateDiagramTest, EveryStateTimedExitAndDecisionIsInThePicture) {
    const std::string svg = RunStateSvg();
    size_t timedExits = 0;
    for (const RunStateRow& row : RunStateTable()) {
        // Wrapping the name as element text keeps a name that is part of another state's name from
        // being counted twice.
        EXPECT_EQ(Count(svg, std::string(">") + row.name + "</text>"), 1u) << row.name;
        if (row.exit.from != TimedFrom::None) ++timedExits;
    }
    EXPECT_EQ(Count(svg, "<rect x="), RunStateTable().size());
    EXPECT_EQ(Count(svg, "class=\"timed\""), timedExits);
    EXPECT_EQ(Count(svg, "class=\"decision\""), RunDecisions().size());
}

}  // namespace
}  // namespace kv
