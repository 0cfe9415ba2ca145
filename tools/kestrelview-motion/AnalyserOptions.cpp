/*
 * Turns the command line into AnalyserOptions, and supplies the help text. ParseOptions walks the
 * arguments once and sorts each into a frame, the "--" end marker, help, a flag or a value option.
 * Value options go through ApplyValueOption, which sends the text to a parser for that option.
 * Each parser checks the range and throws OptionError, whose message starts with the option's
 * name. Every option is checked before any frame is read, and a later option replaces what an
 * earlier one set.
 */
#include "tools/kestrelview-motion/AnalyserOptions.h"

#include "motion/TriggerPresets.h"
#include "tools/kestrelview-motion/AreaParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace kv {

namespace {

// Derives from std::runtime_error, so a caller catching that type catches both these errors and
// the plain ones ParseOptions throws. Message example: "--confirm: '0' is not a whole number of
// ticks from 1 to 10".
struct OptionError : std::runtime_error {
    OptionError(const std::string& option, const std::string& problem) : std::runtime_error(option + ": " + problem) {}
};

// std::from_chars must use up the whole text, so "12abc", " 12" and "+12" all give nullopt. A
// value out of the type's range gives result_out_of_range and so nullopt as well.
template <typename Number>
std::optional<Number> ParseNumber(const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The empty check is needed because from_chars on an empty range fails without reporting an
    // end.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A number, or a number followed by '%' for that many hundredths.
std::optional<double> ParseFraction(const std::string& text) {
    // "1.5%" is read as 1.5 / 100 = 0.015, and "0.05" stays 0.05. A lone "%" leaves an empty
    // number and fails.
    const bool percent = !text.empty() && text.back() == '%';
    const auto value = ParseNumber<double>(percent ? text.substr(0, text.size() - 1) : text);
    // from_chars for double accepts "inf" and "nan", so they are rejected here instead.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return percent ? *value / 100 : *value;
}

double ParseThreshold(const std::string& option, const std::string& text) {
    const auto value = ParseFraction(text);
    // Zero is allowed, so a threshold of 0 calls any non-zero level over the threshold.
    if (!value || *value < 0) throw OptionError(option, "'" + text + "' is not a finite number >= 0 or a percentage");
    return *value;
}

// A share given in percent, with or without the '%' sign.
double ParsePercent(const std::string& option, const std::string& text) {
    // A bare number gets a '%' appended, so "5" and "5%" both give 0.05. Empty text stays empty
    // and fails.
    const auto value = ParseFraction(text.empty() || text.back() == '%' ? text : text + '%');
    // Written as !(a && b), so NaN would fail too. "100" gives 1 and passes; "0" and "100.5" fail.
    if (!value || !(*value > 0 && *value <= 1))
        throw OptionError(option, "'" + text + "' is not a percentage above 0 and up to 100");
    return *value;
}

int32_t ParseWholeNumber(const std::string& option, const std::string& text, int32_t low, int32_t high,
                         const std::string& unit) {
    const auto value = ParseNumber<int32_t>(text);
    // Both bounds are inclusive: --noise-floor accepts 0 and 255.
    if (!value || *value < low || *value > high)
        throw OptionError(option, "'" + text + "' is not a whole number of " + unit + " from " + std::to_string(low) +
                                      " to " + std::to_string(high));
    return *value;
}

uint32_t ParseInterval(const std::string& option, const std::string& text) {
    // An unsigned from_chars takes no minus sign, so "-1" fails to parse rather than wrapping;
    // only zero needs the explicit check.
    const auto value = ParseNumber<uint32_t>(text);
    if (!value || *value == 0)
        throw OptionError(option, "'" + text + "' is not a whole number of milliseconds from 1 to 4294967295");
    return *value;
}

int32_t ParseStabilityPeriod(const std::string& option, const std::string& text) {
    const auto value = ParseNumber<int32_t>(text);
    if (!value) throw OptionError(option, "'" + text + "' is not a whole number of milliseconds up to 2147483647");
    // Rejects only text that is not an int32. Small or negative values are raised: "500" and "-5"
    // both become MinimumStabilityMs.
    return std::max(*value, MinimumStabilityMs);
}

std::vector<std::vector<Vertex>> ParseAreaOption(const std::string& option, const std::string& text) {
    // ParseArea reports only what is wrong with the area; rethrowing adds the option name in
    // front, as the other parsers do.
    try {
        return ParseArea(text);
    } catch (const std::runtime_error& error) {
        throw OptionError(option, error.what());
    }
}

// A lone "-" is too short to be an option, so it is taken as a frame name. A frame file whose name
// starts with '-' has to follow "--".
bool IsOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }

bool IsValueOption(const std::string& name) {
    // --diff-dir has no branch of its own in ApplyValueOption; that function's final else handles
    // it. Any name added to this list needs its own branch there, placed before that else.
    return name == "--threshold" || name == "--interval-ms" || name == "--stability-ms" || name == "--area" ||
           name == "--diff-dir" || name == "--confirm" || name == "--min-changed" || name == "--noise-floor" ||
           name == "--light-veto" || name == "--plot" || name == "--visitor-size" || name == "--visitor-max" ||
           name == "--persist" || name == "--preset";
}

// Options that take no value, and what each sets.
bool ApplyFlagOption(const std::string& name, AnalyserOptions& options) {
    // Returns false for any other name, so ParseOptions can go on to value options and use this
    // function to spot "--summary=..." misuse.
    if (name == "--summary") options.summary = true;
    else if (name == "--per-pixel-background") options.rules.perPixelBackground = true;
    else if (name == "--busy-areas") options.rules.busyAreas = true;
    else return false;
    return true;
}

TriggerRules WithPreset(const std::string& option, const std::string& name, const TriggerRules& rules) {
    // WithFoliagePreset starts from the rules set so far. Options given before --preset are passed
    // into it, and options after it change its result.
    if (name == "foliage") return WithFoliagePreset(rules);
    throw OptionError(option, "'" + name + "' is not a preset (known: foliage)");
}

std::string NonEmpty(const std::string& name, const std::string& value, const char* what) {
    // Rejects an empty value such as "--plot=", so an empty plotFile or diffDir keeps meaning
    // "off".
    if (value.empty()) throw OptionError(name, std::string("needs a ") + what);
    return value;
}

void ApplyValueOption(const std::string& name, const std::string& value, AnalyserOptions& options) {
    // A reference, so each assignment below changes options.rules itself; --preset replaces the
    // whole struct.
    TriggerRules& rules = options.rules;
    // Each branch assigns and never adds, which is why a repeated option keeps only its last
    // value.
    if (name == "--threshold") options.threshold = ParseThreshold(name, value);
    else if (name == "--interval-ms") options.intervalMs = ParseInterval(name, value);
    else if (name == "--stability-ms") options.stabilityMs = ParseStabilityPeriod(name, value);
    else if (name == "--area") options.area = ParseAreaOption(name, value);
    else if (name == "--confirm") rules.confirmTicks = ParseWholeNumber(name, value, 1, 10, "ticks");
    else if (name == "--min-changed") rules.minChangedShare = ParsePercent(name, value);
    else if (name == "--noise-floor") rules.noiseFloor = ParseWholeNumber(name, value, 0, 255, "grey levels");
    else if (name == "--light-veto") rules.lightVetoShare = ParsePercent(name, value);
    else if (name == "--plot") options.plotFile = NonEmpty(name, value, "file name");
    else if (name == "--visitor-size") rules.visitorMinShare = ParsePercent(name, value);
    else if (name == "--visitor-max") rules.visitorMaxShare = ParsePercent(name, value);
    else if (name == "--persist") rules.persistTicks = ParseWholeNumber(name, value, 1, 10, "ticks");
    else if (name == "--preset") rules = WithPreset(name, value, rules);
    else options.diffDir = NonEmpty(name, value, "directory name");
}

}  // namespace

AnalyserOptions ParseOptions(const std::vector<std::string>& arguments) {
    AnalyserOptions options;
    // Set once "--" is seen and never cleared; every argument after it is a frame, even one that
    // starts with '-'.
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Options and frames may be mixed in any order; frames keep the order they were given in.
        if (optionsEnded || !IsOption(argument)) {
            options.frames.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            options.showHelp = true;
            return options;
        } else if (ApplyFlagOption(argument, options)) {
        } else {
            // "--threshold=0.1" splits into "--threshold" and "0.1". Without '=', find gives npos
            // and substr keeps the whole argument as the name.
            const std::size_t equals = argument.find('=');
            const std::string name = argument.substr(0, equals);
            // A throwaway AnalyserOptions, so "--summary=yes" is reported as taking no value
            // without changing the real options.
            if (AnalyserOptions probe; ApplyFlagOption(name, probe)) throw OptionError(name, "takes no value");
            if (!IsValueOption(name)) throw std::runtime_error("unknown option " + name + " (see --help)");
            // With '=', the value may be empty ("--area=") and is then judged by that option's
            // parser.
            if (equals != std::string::npos) {
                ApplyValueOption(name, argument.substr(equals + 1), options);
            } else {
                // A value option as the last argument has nothing left to take.
                if (i + 1 == arguments.size()) throw OptionError(name, "missing value");
                // The next argument is taken as the value even when it starts with '-':
                // "--threshold -1" passes "-1" on, and ParseThreshold rejects it as negative.
                ApplyValueOption(name, arguments[++i], options);
            }
        }
    }
    // Checked only after all options, so a bad option is reported before a missing frame list.
    if (options.frames.empty()) throw std::runtime_error("no frames given (see --help)");
    return options;
}

std::string UsageText() {
    // The ranges and defaults stated here must be kept in step by hand with the parsers above and
    // the initialisers in AnalyserOptions.
    return R"(Usage: kestrelview-motion [options] FRAME...
       kestrelview-motion [options] FOLDER

Measures motion in a sequence of recorded live-view frames the way the motion monitor
does, and decides each tick by the trigger rules as the program does, to help choose a
motion threshold and the rules. Each FRAME is a JPEG or binary PPM (P6, maxval 255) file
of at most 16384 pixels a side and 64 megapixels; corrupt or truncated data is an error.
The frames are consecutive monitor ticks, the first one at one hour of uptime.
A FOLDER written by "Record live view..." or with the frames around a shot is replayed
instead: its frames in the order of its ticks.csv (frames.csv in older shots' folders),
each at the time recorded there (--interval-ms does not apply).

Options:
  --threshold F        motion threshold, a fraction >= 0 or a percentage such as
                       1.5% (default 0.05)
  --interval-ms N      milliseconds between frames, 1 or more (default 1000)
  --stability-ms N     background stability period in milliseconds (default 5000;
                       values below 1000 count as 1000)
  --area "x,y x,y x,y[;x,y ...]"
                       the monitored area: polygons in picture pixels, vertices
                       separated by blanks, polygons by ';' (default: whole picture);
                       x from -1073741824 to 1048574, y from -1073741824 to 1073741824
  --confirm N          motion must be seen on N consecutive ticks, 1 to 10 (default 1)
  --min-changed P      a tick is motion only when at least P percent (above 0, up to
                       100) of the monitored pixels changed (default: off)
  --noise-floor N      grey levels, 0 to 255, a pixel must change by against both the
                       previous picture and the background to count as changed
                       (default 10)
  --light-veto P       a tick on which more than P percent (above 0, up to 100) of the
                       monitored pixels changed is a change of light: no motion, and
                       the background is taken anew (default: off)
  --per-pixel-background
                       a pixel counts as changed when it lies more than the noise
                       floor beyond its own usual range in the quiet scene (leaves
                       that always move have a wide one), not against the previous
                       picture and the background; the changed share counts the
                       changed pixels after cleaning (default: off)
  --visitor-size P     a tick is motion only when the largest region of changed
                       pixels (specks cleaned away) covers at least P percent (above
                       0, up to 100) of the monitored area; it decides in the
                       threshold's place (default: off)
  --visitor-max P      a largest region above P percent is a change of light: no
                       motion, and the background is taken anew (default: off)
  --persist N          a region of visitor size must be seen on N consecutive ticks
                       at overlapping places, 1 to 10 (default 1)
  --busy-areas         places that keep changing while no region persists (leaves,
                       grass) are left out until they calm down (default: off)
  --preset foliage     the Trigger rules dialog's preset "Foliage in wind": the
                       per-pixel background, busy areas, a visitor size, its maximum
                       and persistence, with confirmation, the minimum changed area
                       and the light veto off; later options change it
  --summary            after the frames, print the highest level of a tick without
                       motion, the lowest level of a tick with motion, the
                       suggested threshold and the program's settings for the
                       rules given
  --plot FILE          draw the level (and the changed share when a rule uses it,
                       the largest region's share with a region rule) over time or
                       frame number, the threshold, and the ticks that
                       trigger, into FILE as SVG
  --diff-dir DIR       write each frame's difference picture to DIR/diff-NNNN.pgm
                       (binary PGM, NNNN the frame index); DIR must exist and earlier
                       files there are overwritten. Frame 0 has nothing to compare
                       with, so its file is not written. With a region rule, the
                       changed pixels after cleaning (white) are written instead.
  -h, --help           show this text
  --                   the remaining arguments are frames

Output (CSV on standard output): the header "frame,file,level,motion,changed,verdict"
(with ",region" when a region rule is on, and ",time" when a folder is replayed), then
per frame its index from 0, the file as given, the motion level (mean grey difference,
0..1, nine decimals), 1 when the level exceeds the threshold or 0, the changed share
(0..1, nine decimals), the verdict of the rules (quiet, too-small, confirming, motion,
light-change; still-there when, with the visitor size, the visitor that was shot stays),
the largest region's share of the monitored area (0..1, nine decimals) and the recorded
local time.
Only "motion" starts a shot; the pause after a shot is not modelled.

The summary follows the CSV after an empty line. Ticks with motion are those the rules
call confirming, still-there or motion; ticks without motion are those they call quiet or too-small,
from the second frame on. The suggested threshold is a fifth above the 99th percentile
of the levels without motion plus 0.1 %, rounded up to 0.1 %.

Exit status: 0 on success; 2 on bad options or a bad frame, with one line on standard
error. Options are checked before any frame is read; when a frame cannot be read, the
lines of the frames before it have already been written.
)";
}

}  // namespace kv
