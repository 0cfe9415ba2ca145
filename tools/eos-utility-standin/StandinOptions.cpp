#include "tools/eos-utility-standin/StandinOptions.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <tuple>

namespace kv::standin {
namespace {

// Wraps text in single quotes for error messages; quotes inside the text are not escaped.
std::string Quote(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Every byte up to and including space counts as blank, so tabs, CR and LF are trimmed too; the
// unsigned cast keeps UTF-8 bytes of 0x80 and above from comparing as negative, so they are never
// trimmed.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

// A whole decimal integer within [low, high], or nothing.
std::optional<int64_t> ParseInteger(std::string_view text, int64_t low, int64_t high) {
    // std::from_chars accepts a leading '-' but not '+', so '+' is stripped first; a lone "+"
    // becomes empty and is rejected below.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t value = 0;
    // from_chars skips no whitespace, so " 5" fails; a value too large for int64_t sets
    // result_out_of_range and is rejected.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text, so "12ms" gives nothing rather than 12.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// Every caller passes bounds that fit in int32_t, so the cast below keeps the checked value.
int32_t Integer(std::string_view what, std::string_view text, int64_t low, int64_t high) {
    const auto value = ParseInteger(text, low, high);
    if (!value)
        throw OptionError(std::string(what) + ": " + Quote(text) + " is not a whole number from " +
                          std::to_string(low) + " to " + std::to_string(high));
    return static_cast<int32_t>(*value);
}

// 24 * 3600 * 1000 = 86,400,000, small enough for Integer's int32_t result.
constexpr int64_t kMaxMs = 24LL * 3600 * 1000;  // a day is far more than any demo needs

// The lower bound of 0 makes the cast to uint32_t keep the value.
uint32_t Milliseconds(std::string_view what, std::string_view text) {
    return static_cast<uint32_t>(Integer(what, text, 0, kMaxMs));
}

// "A<sep>B" as two integers.
std::pair<int32_t, int32_t> Pair(std::string_view what, std::string_view text, char separator, int64_t low,
                                 int64_t high, std::string_view form) {
    // Only the first separator splits, so "1x2x3" leaves "2x3" for the second half, which then
    // fails to parse.
    const auto split = text.find(separator);
    // Without a separator both halves stay empty, so the one error message below covers a missing
    // separator and a bad number alike.
    const auto a = split == std::string_view::npos ? std::nullopt : ParseInteger(text.substr(0, split), low, high);
    const auto b = split == std::string_view::npos ? std::nullopt : ParseInteger(text.substr(split + 1), low, high);
    if (!a || !b)
        throw OptionError(std::string(what) + ": " + Quote(text) + " is not " + std::string(form) + " (each from " +
                          std::to_string(low) + " to " + std::to_string(high) + ")");
    return {static_cast<int32_t>(*a), static_cast<int32_t>(*b)};
}

// Coordinates may be negative or beyond the picture, so "-10,5" is a valid position partly off the
// left edge.
Point ParsePoint(std::string_view what, std::string_view text) {
    const auto [x, y] = Pair(what, text, ',', -32000, 32000, "X,Y");
    return {x, y};
}

// "X,Y,W,H": a rectangle's corner and size.
std::pair<Point, Size> ParseArea(std::string_view what, std::string_view text) {
    // Splits at every comma so that too few or too many fields show up as a count other than 4;
    // "1,2,3,4," gives five parts, the last one empty.
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto comma = text.find(',', start);
        // When no comma is left, a length of npos makes substr take the rest of the text.
        parts.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    std::optional<int64_t> x, y, w, h;
    if (parts.size() == 4) {
        x = ParseInteger(parts[0], -32000, 32000);
        y = ParseInteger(parts[1], -32000, 32000);
        w = ParseInteger(parts[2], 1, 4096);
        h = ParseInteger(parts[3], 1, 4096);
    }
    // A wrong field count leaves all four empty, so it gets the same message as a number out of
    // range.
    if (!x || !y || !w || !h)
        throw OptionError(std::string(what) + ": " + Quote(text) +
                          " is not X,Y,W,H (X and Y from -32000 to 32000, W and H from 1 to 4096)");
    return {Point{static_cast<int32_t>(*x), static_cast<int32_t>(*y)},
            Size{static_cast<int32_t>(*w), static_cast<int32_t>(*h)}};
}

// Parsed in base 16, which takes upper or lower case digits but no "0x" prefix: "0x1234" has six
// characters yet stops after the "0" and fails the end check.
uint32_t ParseColor(std::string_view what, std::string_view text) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.size() != 6 || error != std::errc{} || end != text.data() + text.size())
        throw OptionError(std::string(what) + ": " + Quote(text) + " is not a colour RRGGBB (six hex digits)");
    return value;
}

// What must follow a second ':' in an --at value.
enum class Argument { None, Position, Size, Count };
struct ActionSpec {
    std::string_view name;
    WindowActionKind kind;
    Argument argument;
};
// Each kind appears once, so ActionName's search finds exactly one name; the table order is also
// the order of names listed in the unknown-action message.
constexpr ActionSpec kActions[] = {
    {"close-live-view", WindowActionKind::CloseLiveView, Argument::None},
    {"close-remote", WindowActionKind::CloseRemote, Argument::None},
    {"hide-live-view", WindowActionKind::HideLiveView, Argument::None},
    {"hide-remote", WindowActionKind::HideRemote, Argument::None},
    {"show-live-view", WindowActionKind::ShowLiveView, Argument::None},
    {"show-remote", WindowActionKind::ShowRemote, Argument::None},
    {"move-live-view", WindowActionKind::MoveLiveView, Argument::Position},
    {"move-remote", WindowActionKind::MoveRemote, Argument::Position},
    {"resize-picture", WindowActionKind::ResizePicture, Argument::Size},
    {"black-picture", WindowActionKind::BlackPicture, Argument::None},
    {"live-picture", WindowActionKind::LivePicture, Argument::None},
    {"exit", WindowActionKind::Exit, Argument::None},
    {"skip-pictures", WindowActionKind::SkipPictures, Argument::Count},
    {"camera-silent", WindowActionKind::CameraSilent, Argument::None},
    {"camera-answers", WindowActionKind::CameraAnswers, Argument::None},
};

// Returns a pattern whose '%' ParseAction replaces with the action name; it is only called for
// actions that take an argument, so the empty result for None is never used.
std::string_view ArgumentExample(Argument argument) {
    switch (argument) {
        case Argument::Position:
            return "a position, e.g. %:100,50";
        case Argument::Size:
            return "a size, e.g. %:640x424";
        case Argument::Count:
            return "a count, e.g. %:2";
        case Argument::None:
            break;
    }
    return {};
}

// "MS:ACTION" or "MS:move-...:X,Y".
WindowAction ParseAction(std::string_view text) {
    const std::string what = "--at";
    const auto colon = text.find(':');
    if (colon == std::string_view::npos)
        throw OptionError(what + ": " + Quote(text) + " is not MS:ACTION (for example 5000:close-remote)");
    WindowAction action;
    // The time is parsed before the name is looked up, so "x:foo" reports the bad time, not the
    // unknown action.
    action.at = Milliseconds(what, text.substr(0, colon));
    std::string_view rest = text.substr(colon + 1);
    std::string_view argument;
    // Everything after the second colon, further colons included, is the argument.
    const auto second = rest.find(':');
    if (second != std::string_view::npos) {
        argument = rest.substr(second + 1);
        rest = rest.substr(0, second);
    }
    for (const ActionSpec& spec : kActions) {
        if (spec.name != rest) continue;
        action.kind = spec.kind;
        if (spec.argument != Argument::None) {
            // For "5000:move-remote" this throws "... needs a position, e.g. move-remote:100,50".
            if (second == std::string_view::npos) {
                std::string example(ArgumentExample(spec.argument));
                example.replace(example.find('%'), 1, spec.name);
                throw OptionError(what + ": " + Quote(text) + " needs " + example);
            }
            if (spec.argument == Argument::Position) {
                action.position = ParsePoint(what, argument);
            } else if (spec.argument == Argument::Size) {
                // Same 16..4096 bounds as --picture.
                const auto [w, h] = Pair(what, argument, 'x', 16, 4096, "WxH");
                action.size = {w, h};
            } else {
                action.count = static_cast<uint32_t>(Integer(what, argument, 1, 10000));
            }
        } else if (second != std::string_view::npos) {
            throw OptionError(what + ": " + std::string(spec.name) + " takes no argument in " + Quote(text));
        }
        return action;
    }
    // The unknown-action message lists every name in table order.
    std::string names;
    for (const ActionSpec& spec : kActions) names += (names.empty() ? "" : ", ") + std::string(spec.name);
    throw OptionError(what + ": unknown action " + Quote(rest) + " (expected one of " + names + ")");
}

// One statement "keyword key=value ...", already trimmed and not empty.
void ParseStatement(std::string_view statement, SceneScript& script) {
    // Words split on any byte up to space; the caller passes a trimmed, non-empty statement, so
    // words has at least one entry for front() below.
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < statement.size();) {
        while (i < statement.size() && static_cast<unsigned char>(statement[i]) <= ' ') ++i;
        std::size_t end = i;
        while (end < statement.size() && static_cast<unsigned char>(statement[end]) > ' ') ++end;
        if (end > i) words.push_back(statement.substr(i, end - i));
        i = end;
    }
    const std::string_view keyword = words.front();
    struct Allowed {
        std::string_view keyword;
        std::vector<std::string_view> required, optional;
    };
    // Per keyword, the keys that must appear and those that may; leaves is the only statement
    // without at.
    static const Allowed kStatements[] = {
        {"object", {"at", "pos", "size"}, {"to", "over", "until", "every", "color", "shade"}},
        {"brightness", {"at", "by"}, {}},
        {"noise", {"at", "amount"}, {}},
        {"leaves", {"area", "sway", "period"}, {}},
    };
    const auto* allowed = std::find_if(std::begin(kStatements), std::end(kStatements),
                                       [&](const Allowed& a) { return a.keyword == keyword; });
    if (allowed == std::end(kStatements)) {
        // Builds e.g. "object, brightness, noise or leaves", with " or " before the last keyword.
        std::string keywords;
        for (std::size_t i = 0; i < std::size(kStatements); ++i)
            keywords += (i == 0                            ? ""
                         : i + 1 == std::size(kStatements) ? " or "
                                                           : ", ") +
                        std::string(kStatements[i].keyword);
        throw OptionError("unknown statement " + Quote(keyword) + " (expected " + keywords + ")");
    }

    // The views point into the caller's text, so they stay valid only for this call.
    std::map<std::string_view, std::string_view> values;
    for (std::size_t i = 1; i < words.size(); ++i) {
        // Splits at the first '=', so a value may itself contain '='; "at=" gives an empty value
        // that passes here and fails when parsed.
        const auto equals = words[i].find('=');
        if (equals == std::string_view::npos) throw OptionError(Quote(words[i]) + " is not key=value");
        const std::string_view key = words[i].substr(0, equals);
        const bool known = std::ranges::find(allowed->required, key) != allowed->required.end() ||
                           std::ranges::find(allowed->optional, key) != allowed->optional.end();
        if (!known) {
            std::string keys;
            // Required keys come first; each statement has at least one, so the optional keys can
            // always be joined with a leading ", ".
            for (auto k : allowed->required) keys += (keys.empty() ? "" : ", ") + std::string(k);
            for (auto k : allowed->optional) keys += ", " + std::string(k);
            throw OptionError("unknown key " + Quote(key) + " in " + std::string(keyword) + " (expected " + keys + ")");
        }
        // emplace fails on a key already present, so "at=1 at=2" is an error rather than
        // last-one-wins.
        if (!values.emplace(key, words[i].substr(equals + 1)).second)
            throw OptionError("key " + Quote(key) + " given twice");
    }
    // Checked after every word, so unknown-key and duplicate-key errors are reported before
    // missing ones.
    for (std::string_view key : allowed->required)
        if (!values.contains(key)) throw OptionError(std::string(keyword) + " needs " + std::string(key) + "=");

    // Leaves have no at, so they are handled before at is parsed.
    if (keyword == "leaves") {
        SceneLeaves leaves;
        std::tie(leaves.corner, leaves.size) = ParseArea("area", values["area"]);
        leaves.sway = Integer("sway", values["sway"], 1, 64);
        leaves.period = static_cast<uint32_t>(Integer("period", values["period"], 100, 60000));
        script.leaves.push_back(leaves);
        return;
    }
    // The three remaining keywords all require at, so values["at"] is present.
    const uint32_t at = Milliseconds("at", values["at"]);
    if (keyword == "object") {
        SceneObject object;
        object.at = at;
        object.from = ParsePoint("pos", values["pos"]);
        const auto [w, h] = Pair("size", values["size"], ',', 1, 4096, "W,H");
        object.size = {w, h};
        // Without to the object stays at pos for its whole visit.
        object.to = values.contains("to") ? ParsePoint("to", values["to"]) : object.from;
        if (values.contains("over")) {
            object.over = Milliseconds("over", values["over"]);
            // over=0 is refused; the struct default of 1000 ms applies when over is left out.
            if (object.over == 0) throw OptionError("over: must be at least 1 ms");
        }
        if (values.contains("until")) {
            object.until = Milliseconds("until", values["until"]);
            // Until must come strictly after at, so a visit lasts at least 1 ms.
            if (*object.until <= object.at) throw OptionError("until: must be later than at");
        }
        if (values.contains("every")) {
            object.every = Milliseconds("every", values["every"]);
            // Every needs a visit with a known end.
            if (!object.until) throw OptionError("every: needs until (a visit must end before the next)");
            // at=1000 until=3000 makes a visit 2000 ms long, so every must be at least 2001; until
            // > at already holds, so the subtraction cannot wrap.
            if (*object.every <= *object.until - object.at)
                throw OptionError("every: must be longer than one visit (until - at = " +
                                  std::to_string(*object.until - object.at) + " ms)");
        }
        // Without color the struct default 0x503020 stays.
        if (values.contains("color")) object.color = ParseColor("color", values["color"]);
        if (values.contains("shade")) object.shade = Integer("shade", values["shade"], -255, 255);
        script.objects.push_back(object);
    } else if (keyword == "brightness") {
        script.brightness.push_back({at, Integer("by", values["by"], -255, 255)});
    } else {
        // Only noise is left here, since leaves returned early and unknown keywords were rejected.
        script.noise.push_back({at, Integer("amount", values["amount"], 0, 64)});
    }
}

}  // namespace

// A kind missing from kActions yields "?".
std::string_view ActionName(WindowActionKind kind) {
    for (const ActionSpec& spec : kActions)
        if (spec.kind == kind) return spec.name;
    return "?";
}

SceneScript ParseSceneScript(std::string_view text, std::string_view source) {
    SceneScript script;
    // Counts newlines passed; statements separated by ';' on one line share a line number in error
    // messages.
    int line = 1;
    // The <= visits the empty piece after a trailing separator (and the empty text once); empty
    // pieces are skipped below.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find_first_of(";\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view statement = text.substr(start, end - start);
        // "noise at=0 amount=2 # later; brightness at=5 by=3" yields only the noise statement,
        // since the comment swallows the ';' and what follows it.
        if (const auto hash = statement.find('#'); hash != std::string_view::npos) {
            // A comment runs to the end of the line, over any ';'.
            statement = statement.substr(0, hash);
            // The hash position is relative to start, so start + hash is its place in the whole
            // text.
            const auto newline = text.find('\n', start + hash);
            end = newline == std::string_view::npos ? text.size() : newline;
        }
        statement = Trim(statement);
        if (!statement.empty()) {
            try {
                ParseStatement(statement, script);
            } catch (const OptionError& e) {
                throw OptionError(std::string(source) + " line " + std::to_string(line) + ", \"" +
                                  std::string(statement) + "\": " + e.what());
            }
        }
        // Counts a line only when this piece ended at a newline, including one reached by skipping
        // a comment.
        if (end < text.size() && text[end] == '\n') ++line;
        start = end + 1;
    }
    // Stable sorts keep statements with equal times in script order; objects and leaves keep their
    // script order unsorted.
    auto byTime = [](const auto& a, const auto& b) { return a.at < b.at; };
    std::ranges::stable_sort(script.brightness, byTime);
    std::ranges::stable_sort(script.noise, byTime);
    return script;
}

StandinOptions ParseOptions(const std::vector<std::string>& args, std::string (*readFile)(const std::string& path)) {
    StandinOptions options;
    std::string sceneText, sceneSource;
    // The default of 300 cannot show whether the delay was given, so this flag records it for the
    // check after the loop.
    bool cameraPictureDelayGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Flags take no value and are matched before the "--" and missing-value checks.
        if (name == "--help" || name == "-h" || name == "/?") {
            options.help = true;
            continue;
        }
        if (name == "--german") {
            options.german = true;
            continue;
        }
        if (name == "--no-remote") {
            options.noRemote = true;
            continue;
        }
        if (name == "--picture-frame") {
            options.pictureFrame = true;
            continue;
        }
        if (name == "--camera-raw") {
            options.cameraRaw = true;
            continue;
        }
        // rfind with position 0 is a prefix test: any argument not starting with "--" is rejected
        // here.
        if (name.rfind("--", 0) != 0) throw OptionError("unexpected argument " + Quote(name) + " (see --help)");
        // The value is the next argument whatever it looks like, so "--log --fps" logs to a file
        // named "--fps".
        if (i + 1 >= args.size()) throw OptionError(name + ": missing value");
        const std::string& value = args[++i];
        if (name == "--picture") {
            const auto [w, h] = Pair(name, value, 'x', 16, 4096, "WxH");
            options.picture = {w, h};
        } else if (name == "--fps") {
            options.fps = Integer(name, value, 1, 60);
        } else if (name == "--seed") {
            // The upper bound is the largest int32_t, as Integer's result type requires.
            options.seed = static_cast<uint32_t>(Integer(name, value, 0, 2147483647));
        } else if (name == "--noise") {
            options.noise = Integer(name, value, 0, 64);
        } else if (name == "--camera") {
            // Titles of only blanks are refused, but the title is stored untrimmed.
            if (Trim(value).empty()) throw OptionError(name + ": the title must not be empty");
            options.camera = value;
        } else if (name == "--live-view-title") {
            if (Trim(value).empty()) throw OptionError(name + ": the title must not be empty");
            options.liveViewTitle = value;
        } else if (name == "--live-view-pos") {
            options.liveViewPosition = ParsePoint(name, value);
        } else if (name == "--remote-pos") {
            options.remotePosition = ParsePoint(name, value);
        } else if (name == "--shot-interval") {
            options.shotInterval = static_cast<uint32_t>(Integer(name, value, 0, 60000));
        } else if (name == "--shot-blackout") {
            options.shotBlackout = static_cast<uint32_t>(Integer(name, value, 0, 10000));
        } else if (name == "--log") {
            if (value.empty()) throw OptionError(name + ": the path must not be empty");
            options.logPath = value;
        } else if (name == "--camera-pictures") {
            if (value.empty()) throw OptionError(name + ": the folder must not be empty");
            options.cameraPictures = value;
        } else if (name == "--camera-picture-delay") {
            options.cameraPictureDelay = static_cast<uint32_t>(Integer(name, value, 0, 60000));
            cameraPictureDelayGiven = true;
        } else if (name == "--scene" || name == "--scene-file") {
            // A non-empty source means a scene was already given, so a second --scene, a second
            // --scene-file or a mix of both is rejected.
            if (!sceneSource.empty()) throw OptionError(name + ": only one of --scene and --scene-file, once");
            if (name == "--scene") {
                sceneText = value;
                sceneSource = name;
            } else {
                // Without a readFile callback, --scene-file cannot be used.
                if (!readFile) throw OptionError(name + ": files cannot be read here");
                sceneText = readFile(value);
                sceneSource = value;
            }
        } else if (name == "--at") {
            options.actions.push_back(ParseAction(value));
        } else if (name == "--exit-after") {
            // Builds the same action as "--at MS:exit".
            options.actions.push_back({Milliseconds(name, value), WindowActionKind::Exit, {}, {}});
        } else {
            throw OptionError("unknown option " + Quote(name) + " (see --help)");
        }
    }
    // Checked after the loop so --camera-pictures may come before or after the options that need
    // it.
    if (options.cameraPictures.empty() && (options.cameraRaw || cameraPictureDelayGiven))
        throw OptionError(std::string(options.cameraRaw ? "--camera-raw" : "--camera-picture-delay") +
                          ": needs --camera-pictures");
    // The scene is parsed only after all options, so its errors come after any option error.
    if (!sceneSource.empty()) options.scene = ParseSceneScript(sceneText, sceneSource);
    // A stable sort by time keeps actions with equal times in command-line order.
    std::ranges::stable_sort(options.actions, [](const WindowAction& a, const WindowAction& b) { return a.at < b.at; });
    return options;
}

// The raw string literal has static storage, so the returned view stays valid.
std::string_view UsageText() {
    return R"(eos-utility-standin: stands in for EOS Utility's live-view and remote-control windows.

Options:
  --picture WxH        live picture size in pixels (16..4096 each; default 1024x680)
  --fps N              picture repaints per second (1..60; default 15)
  --seed N             seed of the background texture and the sensor noise (default 1)
  --noise N            sensor-noise amplitude in grey levels (0..64; default 3; 0 = still)
  --scene TEXT         scene script, statements separated by ';' or new lines
  --scene-file PATH    scene script from a UTF-8 file
  --camera TEXT        title of the remote-control window (default "EOS 500D")
  --german             live-view window titled "Remote Live View-Fenster"
  --live-view-title T  live-view window titled T instead
  --picture-frame      a one-pixel frame around the picture window (it is 2 pixels larger)
  --no-remote          no remote-control window
  --live-view-pos X,Y  screen position of the live-view window (default 20,20)
  --remote-pos X,Y     screen position of the remote-control window (default: right of it)
  --shot-interval MS   a held shutter exposes at once and then every MS (default 250);
                       0 = one exposure per press
  --shot-blackout MS   the live picture stays black for MS after each exposure (default 0)
  --log PATH           CSV event log, one flushed line per event
  --camera-pictures DIR
                       after each exposure the camera's picture, a JPEG of the live
                       picture, appears as DIR\<yyyy_MM_dd>\IMG_<NNNN>.JPG (numbered on
                       after the files there): written in two parts 100 ms apart
  --camera-picture-delay MS
                       ms from the exposure to the picture's first part (default 300)
  --camera-raw         a raw file IMG_<NNNN>.CR2 is written just before each JPEG
  --at MS:ACTION       at MS after start: close-live-view, close-remote, hide-live-view,
                       hide-remote, show-live-view, show-remote, black-picture,
                       live-picture, exit, move-live-view:X,Y, move-remote:X,Y,
                       resize-picture:WxH, skip-pictures:N (the next N presses of the
                       shutter leave no picture), camera-silent (no pictures from then
                       on) or camera-answers (pictures again) (repeatable); the windows
                       also take an action posted as message WM_APP+0x4B56 (wParam the
                       action's number as in StandinOptions.h, lParam X,Y, WxH or N)
  --exit-after MS      the same as --at MS:exit
  --help               this text

Scene statements (times in ms after start, positions in picture pixels):
  object at=MS pos=X,Y size=W,H [to=X,Y] [over=MS] [until=MS] [every=MS] [color=RRGGBB] [shade=N]
      an ellipse appears at pos, glides to 'to' in 'over' ms (default 1000), leaves at 'until';
      with 'every' the visit repeats every MS ms; with 'shade' it is a shadow that offsets
      the pixels under it by N (-255..255) instead of painting them
  brightness at=MS by=N    every pixel offset by N (-255..255) from then on
  noise at=MS amount=N     sensor-noise amplitude from then on (0..64)
  leaves area=X,Y,W,H sway=N period=MS
      leaves sway in the wind over the area from the start: each block of 12 pixels
      shows the background shifted by up to N pixels (1..64) along a direction of its own,
      swinging once in about MS ms (100..60000) with a phase of its own; objects pass in
      front of them

Log columns: tick,local_time,elapsed_ms,source,event,x,y,detail
)";
}

}  // namespace kv::standin
