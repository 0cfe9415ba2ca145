#include "tools/kestrelview-motion/AnalyserOptions.h"

#include "tools/kestrelview-motion/AreaParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace kv {

namespace {

struct OptionError : std::runtime_error {
    OptionError(const std::string& option, const std::string& problem) : std::runtime_error(option + ": " + problem) {}
};

template <typename Number>
std::optional<Number> ParseNumber(const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

double ParseThreshold(const std::string& option, const std::string& text) {
    const auto value = ParseNumber<double>(text);
    if (!value || !std::isfinite(*value) || *value < 0)
        throw OptionError(option, "'" + text + "' is not a finite number >= 0");
    return *value;
}

uint32_t ParseInterval(const std::string& option, const std::string& text) {
    const auto value = ParseNumber<uint32_t>(text);
    if (!value || *value == 0)
        throw OptionError(option, "'" + text + "' is not a whole number of milliseconds from 1 to 4294967295");
    return *value;
}

int32_t ParseStabilityPeriod(const std::string& option, const std::string& text) {
    const auto value = ParseNumber<int32_t>(text);
    if (!value) throw OptionError(option, "'" + text + "' is not a whole number of milliseconds up to 2147483647");
    return std::max(*value, MinimumStabilityMs);
}

std::vector<std::vector<Vertex>> ParseAreaOption(const std::string& option, const std::string& text) {
    try {
        return ParseArea(text);
    } catch (const std::runtime_error& error) {
        throw OptionError(option, error.what());
    }
}

bool IsOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }

bool IsValueOption(const std::string& name) {
    return name == "--threshold" || name == "--interval-ms" || name == "--stability-ms" || name == "--area" ||
           name == "--diff-dir";
}

void ApplyValueOption(const std::string& name, const std::string& value, AnalyserOptions& options) {
    if (name == "--threshold") options.threshold = ParseThreshold(name, value);
    else if (name == "--interval-ms") options.intervalMs = ParseInterval(name, value);
    else if (name == "--stability-ms") options.stabilityMs = ParseStabilityPeriod(name, value);
    else if (name == "--area") options.area = ParseAreaOption(name, value);
    else if (value.empty()) throw OptionError(name, "needs a directory name");
    else options.diffDir = value;
}

}  // namespace

AnalyserOptions ParseOptions(const std::vector<std::string>& arguments) {
    AnalyserOptions options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || !IsOption(argument)) {
            options.frames.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            options.showHelp = true;
            return options;
        } else {
            const std::size_t equals = argument.find('=');
            const std::string name = argument.substr(0, equals);
            if (!IsValueOption(name)) throw std::runtime_error("unknown option " + name + " (see --help)");
            if (equals != std::string::npos) {
                ApplyValueOption(name, argument.substr(equals + 1), options);
            } else {
                if (i + 1 == arguments.size()) throw OptionError(name, "missing value");
                ApplyValueOption(name, arguments[++i], options);
            }
        }
    }
    if (options.frames.empty()) throw std::runtime_error("no frames given (see --help)");
    return options;
}

std::string UsageText() {
    return R"(Usage: kestrelview-motion [options] FRAME...

Measures motion in a sequence of recorded live-view frames the way the motion monitor
does, to help choose a motion threshold. Each FRAME is a JPEG or binary PPM (P6, maxval
255) file of at most 16384 pixels a side and 64 megapixels; corrupt or truncated data is
an error. The frames are consecutive monitor ticks, the first one at one hour of uptime.

Options:
  --threshold F        motion threshold, a fraction >= 0 (default 0.05)
  --interval-ms N      milliseconds between frames, 1 or more (default 1000)
  --stability-ms N     background stability period in milliseconds (default 5000;
                       values below 1000 count as 1000)
  --area "x,y x,y x,y[;x,y ...]"
                       the monitored area: polygons in picture pixels, vertices
                       separated by blanks, polygons by ';' (default: whole picture);
                       x from -1073741824 to 1048574, y from -1073741824 to 1073741824
  --diff-dir DIR       write each frame's difference picture to DIR/diff-NNNN.pgm
                       (binary PGM, NNNN the frame index); DIR must exist and earlier
                       files there are overwritten. Frame 0 has nothing to compare
                       with, so its file is not written.
  -h, --help           show this text
  --                   the remaining arguments are frames

Output (CSV on standard output): the header "frame,file,level,motion", then per frame
its index from 0, the file as given, the motion level (mean grey difference, 0..1,
nine decimals) and 1 for motion or 0.

Exit status: 0 on success; 2 on bad options or a bad frame, with one line on standard
error. Options are checked before any frame is read; when a frame cannot be read, the
lines of the frames before it have already been written.
)";
}

}  // namespace kv
