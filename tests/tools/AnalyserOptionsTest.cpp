/*
 * Checks ParseOptions against tables of command lines. Good cases compare every parsed field with
 * an options value built from defaults, WithFrames adding the expected frame list. Bad cases need
 * a runtime_error whose message starts with the listed text, which names the offending option.
 * Together the tables fix the rules: the last value wins, options and frames may mix, "--" ends
 * options, help needs no frames, and each number has a fixed range.
 */
#include "tools/kestrelview-motion/AnalyserOptions.h"

#include "motion/TriggerPresets.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kv {
namespace {

using Arguments = std::vector<std::string>;
using Polygons = std::vector<std::vector<Vertex>>;

// Takes the options by value, so each case starts from its own prepared copy and only adds the
// frames.
AnalyserOptions WithFrames(Arguments frames, AnalyserOptions options = {}) {
    options.frames = std::move(frames);
    return options;
}

struct GoodCase {
    Arguments arguments;
    AnalyserOptions expected;
};

TEST(AnalyserOptions, AcceptsGoodArguments) {
    AnalyserOptions tuned;
    // A bare threshold is a share as written, with no percent scaling.
    tuned.threshold = 0.125;
    tuned.intervalMs = 40;
    tuned.stabilityMs = 2500;
    tuned.diffDir = "out dir";
    // Expected for the arguments below: a stability of 999 comes out as 1000, and the interval
    // 4294967295, the largest 32-bit value, is kept.
    AnalyserOptions strictest;
    strictest.threshold = 0;
    strictest.stabilityMs = 1000;
    strictest.intervalMs = 4294967295u;
    AnalyserOptions twoAreas;
    twoAreas.area = Polygons{{{0, 0}, {10, 0}, {10, 10}}, {{-5, 3}, {4, 4}, {7, -2}}};
    // Edge values that are accepted: x 1048574, written here in hex, and coordinates of
    // -1073741824 and 1073741824; the bad cases show x 1048575, x -1073741825 and y 1073741825
    // refused.
    AnalyserOptions extremeVertex;
    extremeVertex.area = Polygons{{{0xFFFFE, -1073741824}, {-1073741824, 1073741824}}};
    AnalyserOptions help;
    help.showHelp = true;
    // With --threshold given twice, the later value is kept.
    AnalyserOptions lastWins;
    lastWins.threshold = 0.2;
    AnalyserOptions exponent;
    exponent.threshold = 1e-3;
    // A negative stability period, like 999, is raised to 1000 rather than refused.
    AnalyserOptions negativePeriod;
    negativePeriod.stabilityMs = 1000;
    // A percent sign divides by 100: 1.5% becomes 0.015.
    AnalyserOptions percentThreshold;
    percentThreshold.threshold = 0.015;
    // Unlike --threshold, --min-changed and --light-veto are percentages even without the sign:
    // 2.5 becomes 0.025 and 40% becomes 0.4.
    AnalyserOptions rules;
    rules.rules.confirmTicks = 3;
    rules.rules.minChangedShare = 0.025;
    rules.rules.noiseFloor = 0;
    rules.rules.lightVetoShare = 0.4;
    rules.summary = true;
    rules.plotFile = "levels & shares.svg";
    // The edges of each range: 10 ticks, 100% read as 1, grey level 255, and a bare 0.5 read as
    // 0.5 percent, that is 0.005.
    AnalyserOptions ruleLimits;
    ruleLimits.rules.confirmTicks = 10;
    ruleLimits.rules.minChangedShare = 1;
    ruleLimits.rules.noiseFloor = 255;
    ruleLimits.rules.lightVetoShare = 0.005;
    // --visitor-size 0.3 is a percentage too, giving 0.003, and --visitor-max=25% gives 0.25; the
    // options without values just set their flags.
    AnalyserOptions regionRules;
    regionRules.rules.perPixelBackground = true;
    regionRules.rules.busyAreas = true;
    regionRules.rules.visitorMinShare = 0.003;
    regionRules.rules.visitorMaxShare = 0.25;
    regionRules.rules.persistTicks = 3;
    // A --persist=9 given before --preset is lost: the result equals the preset applied to default
    // rules.
    AnalyserOptions preset;
    preset.rules = WithFoliagePreset(TriggerRules{});
    AnalyserOptions presetChanged;  // options after the preset change it
    presetChanged.rules = WithFoliagePreset(TriggerRules{});
    presetChanged.rules.persistTicks = 4;
    presetChanged.rules.noiseFloor = 12;

    // Frames may come before, between or after options. A lone "-" is a frame, "--" is dropped and
    // makes everything after it a frame, and help needs no frames, even with an unknown option
    // after it.
    const GoodCase cases[] = {
        {{"a.jpg"}, WithFrames({"a.jpg"})},
        {{"--per-pixel-background", "--visitor-size", "0.3", "--visitor-max=25%", "--persist", "3", "--busy-areas", "f"},
         WithFrames({"f"}, regionRules)},
        {{"--persist=9", "--preset", "foliage", "f"}, WithFrames({"f"}, preset)},
        {{"--preset=foliage", "--persist", "4", "--noise-floor", "12", "f"}, WithFrames({"f"}, presetChanged)},
        {{"--threshold", "0.125", "--interval-ms", "40", "--stability-ms", "2500", "--diff-dir", "out dir", "a.jpg",
          "b.ppm"},
         WithFrames({"a.jpg", "b.ppm"}, tuned)},
        {{"--threshold=0", "--stability-ms=999", "--interval-ms=4294967295", "f"}, WithFrames({"f"}, strictest)},
        {{"--area", " 0,0 10,0\t10,10 ;-5,3 4,4 7,-2 ", "f"}, WithFrames({"f"}, twoAreas)},
        {{"--area=1048574,-1073741824 -1073741824,1073741824", "f"}, WithFrames({"f"}, extremeVertex)},
        {{"--threshold", "0.1", "--threshold", "0.2", "f"}, WithFrames({"f"}, lastWins)},
        {{"--threshold", "1e-3", "f"}, WithFrames({"f"}, exponent)},
        {{"--stability-ms", "-5", "f"}, WithFrames({"f"}, negativePeriod)},
        {{"--threshold", "1.5%", "f"}, WithFrames({"f"}, percentThreshold)},
        {{"--confirm", "3", "--min-changed", "2.5", "--noise-floor=0", "--light-veto", "40%", "--summary", "--plot",
          "levels & shares.svg", "f"},
         WithFrames({"f"}, rules)},
        {{"--confirm=10", "--min-changed=100%", "--noise-floor", "255", "--light-veto", "0.5", "f"},
         WithFrames({"f"}, ruleLimits)},
        {{"-", "--", "--threshold", "-x.jpg"}, WithFrames({"-", "--threshold", "-x.jpg"})},
        {{"--help", "--no-such-option"}, help},
        {{"f", "-h"}, WithFrames({"f"}, help)},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        // Each field is compared on its own, so a failure names the field that differs.
        const AnalyserOptions options = ParseOptions(c.arguments);
        EXPECT_EQ(options.threshold, c.expected.threshold);
        EXPECT_EQ(options.intervalMs, c.expected.intervalMs);
        EXPECT_EQ(options.stabilityMs, c.expected.stabilityMs);
        EXPECT_EQ(options.area, c.expected.area);
        EXPECT_EQ(options.diffDir, c.expected.diffDir);
        EXPECT_EQ(options.frames, c.expected.frames);
        EXPECT_EQ(options.showHelp, c.expected.showHelp);
        EXPECT_EQ(options.rules, c.expected.rules);
        EXPECT_EQ(options.summary, c.expected.summary);
        EXPECT_EQ(options.plotFile, c.expected.plotFile);
    }
}

struct BadCase {
    Arguments arguments;
    std::string message;  // the start of the error message
};

TEST(AnalyserOptions, RefusesBadArgumentsNamingTheOption) {
    // A number is refused whole: out of range, nan, inf, overflow, trailing text, a decimal comma,
    // a leading space or an empty value all fail, as do 0 and 2^32 for the interval, 2^31 for
    // stability, and values outside 1 to 10 ticks, above 0 to 100 percent, or 0 to 255 grey
    // levels. Area polygons split at ';' and each needs vertices; a vertex is two plain integers
    // joined by one comma, with no plus sign, space or newline inside.
    const BadCase cases[] = {
        {{}, "no frames given"},
        {{"--threshold", "0.1"}, "no frames given"},
        {{"f", "--threshold"}, "--threshold: missing value"},
        {{"--frobnicate", "f"}, "unknown option --frobnicate"},
        {{"--frobnicate=1", "f"}, "unknown option --frobnicate"},
        {{"-x", "f"}, "unknown option -x"},
        {{"--threshold", "abc", "f"}, "--threshold: 'abc'"},
        {{"--threshold", "-0.1", "f"}, "--threshold: '-0.1'"},
        {{"--threshold", "nan", "f"}, "--threshold: 'nan'"},
        {{"--threshold", "inf", "f"}, "--threshold: 'inf'"},
        {{"--threshold", "1e999", "f"}, "--threshold: '1e999'"},
        {{"--threshold", "0.05x", "f"}, "--threshold: '0.05x'"},
        {{"--threshold", "0,05", "f"}, "--threshold: '0,05'"},
        {{"--threshold", " 0.1", "f"}, "--threshold: ' 0.1'"},
        {{"--threshold=", "f"}, "--threshold: ''"},
        {{"--interval-ms", "0", "f"}, "--interval-ms: '0'"},
        {{"--interval-ms", "-1", "f"}, "--interval-ms: '-1'"},
        {{"--interval-ms", "4294967296", "f"}, "--interval-ms: '4294967296'"},
        {{"--interval-ms", "1.5", "f"}, "--interval-ms: '1.5'"},
        {{"--stability-ms", "2147483648", "f"}, "--stability-ms: '2147483648'"},
        {{"--stability-ms", "5s", "f"}, "--stability-ms: '5s'"},
        {{"--diff-dir=", "f"}, "--diff-dir: needs a directory"},
        {{"--threshold", "%", "f"}, "--threshold: '%'"},
        {{"--threshold", "-1%", "f"}, "--threshold: '-1%'"},
        {{"--threshold", "1%%", "f"}, "--threshold: '1%%'"},
        {{"--threshold", "1 %", "f"}, "--threshold: '1 %'"},
        {{"--confirm", "0", "f"}, "--confirm: '0' is not a whole number of ticks from 1 to 10"},
        {{"--confirm", "11", "f"}, "--confirm: '11'"},
        {{"--confirm", "2.0", "f"}, "--confirm: '2.0'"},
        {{"f", "--confirm"}, "--confirm: missing value"},
        {{"--min-changed", "0", "f"}, "--min-changed: '0' is not a percentage above 0 and up to 100"},
        {{"--min-changed", "100.5", "f"}, "--min-changed: '100.5'"},
        {{"--min-changed", "-2", "f"}, "--min-changed: '-2'"},
        {{"--min-changed", "nan", "f"}, "--min-changed: 'nan'"},
        {{"--min-changed", "2%%", "f"}, "--min-changed: '2%%'"},
        {{"--light-veto", "", "f"}, "--light-veto: ''"},
        {{"--visitor-size", "0", "f"}, "--visitor-size: '0' is not a percentage above 0 and up to 100"},
        {{"--visitor-max", "101", "f"}, "--visitor-max: '101'"},
        {{"--persist", "11", "f"}, "--persist: '11' is not a whole number of ticks from 1 to 10"},
        {{"--preset", "leaves", "f"}, "--preset: 'leaves' is not a preset (known: foliage)"},
        {{"--busy-areas=1", "f"}, "--busy-areas: takes no value"},
        {{"--per-pixel-background=yes", "f"}, "--per-pixel-background: takes no value"},
        {{"--light-veto", "inf", "f"}, "--light-veto: 'inf'"},
        {{"--noise-floor", "256", "f"}, "--noise-floor: '256' is not a whole number of grey levels from 0 to 255"},
        {{"--noise-floor", "-1", "f"}, "--noise-floor: '-1'"},
        {{"--plot=", "f"}, "--plot: needs a file name"},
        {{"--summary=1", "f"}, "--summary: takes no value"},
        {{"--area", "", "f"}, "--area: polygon 1 has no vertices"},
        {{"--area", "1,1 2,2 3,3;", "f"}, "--area: polygon 2 has no vertices"},
        {{"--area", "1,1;;2,2", "f"}, "--area: polygon 2 has no vertices"},
        {{"--area", "1 2", "f"}, "--area: '1' is not a vertex"},
        {{"--area", "1,2,3", "f"}, "--area: '1,2,3' is not a vertex"},
        {{"--area", "1, 2", "f"}, "--area: '1,' is not a vertex"},
        {{"--area", "a,b", "f"}, "--area: 'a,b' is not a vertex"},
        {{"--area", ",1", "f"}, "--area: ',1' is not a vertex"},
        {{"--area", "1.5,2", "f"}, "--area: '1.5,2' is not a vertex"},
        {{"--area", "+1,2", "f"}, "--area: '+1,2' is not a vertex"},
        {{"--area", "0,2147483648", "f"}, "--area: '0,2147483648' is not a vertex"},
        {{"--area", "1048575,0", "f"}, "--area: x of vertex '1048575,0' must be below"},
        {{"--area", "-1073741825,0", "f"}, "--area: x of vertex '-1073741825,0' must be at least"},
        {{"--area", "0,0 100,0 0,2000000000", "f"}, "--area: y of vertex '0,2000000000' must lie from"},
        {{"--area", "0,-2147483648", "f"}, "--area: y of vertex '0,-2147483648' must lie from"},
        {{"--area", "0,1073741825", "f"}, "--area: y of vertex '0,1073741825' must lie from"},
        {{"--area", "0,0 5,5\n9,0", "f"}, "--area: '5,5\n9,0' is not a vertex"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        try {
            ParseOptions(c.arguments);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            // rfind from position 0 only finds the text at the very start, so this checks a prefix
            // and leaves the rest of the message free.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

}  // namespace
}  // namespace kv
