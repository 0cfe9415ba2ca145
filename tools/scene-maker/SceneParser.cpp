/*
 * Parses scene description text into a SceneDescription, one line at a time. ParseScene cuts
 * comments and splits each line into words. ReadStatement picks a reader by the first word, after
 * CheckFootageFits has ensured that footage does not mix with rendered scenery or an explicit
 * size; it then records in Given what has been seen. Each reader fills its part of the scene and
 * passes its key=value words to ReadFields, which calls a setter per key that reads the value
 * through ValueReader with range checks. Errors travel as std::invalid_argument, gain the key,
 * then source, line number and kind as prefixes, and leave as SceneError.
 */
#include "tools/scene-maker/SceneDescription.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace kv::scenes {
namespace {

// The limits keep every scene renderable in a test run.
constexpr int32_t MaxSide = 4096;
// This also bounds a footage's offset and last frame.
constexpr int32_t MaxFrames = 100000;
// This bounds point coordinates of either sign, and sizes.
constexpr double MaxCoordinate = 100000;

// Empty parts are kept, so 'a,,b' gives three parts and '' gives one empty part. A value like '3,'
// then fails as not a number instead of being misread.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text[at] == separator) {
            parts.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    }
    return parts;
}

// Unlike Split, this collapses runs of spaces, tabs and carriage returns and drops empty words, so
// CRLF line ends and indentation parse alike.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') ++at;
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

// Reads one field's value; each throws a plain message that the caller prefixes.
class ValueReader {
public:
    explicit ValueReader(std::string_view value) : value_(value) {}

    double Number(double low, double high) const { return NumberOf(value_, low, high); }

    // The range ends at the uint32 maximum, so the cast cannot wrap.
    uint32_t Milliseconds() const { return static_cast<uint32_t>(Whole(0, 4294967295.0)); }

    int32_t Integer(int32_t low, int32_t high) const { return static_cast<int32_t>(Whole(low, high)); }

    // Coordinates may be negative, within plus or minus MaxCoordinate, and need not be whole.
    Point PointValue() const {
        const auto parts = Split(value_, ',');
        if (parts.size() != 2) throw std::invalid_argument("'" + std::string(value_) + "' is not x,y");
        return {NumberOf(parts[0], -MaxCoordinate, MaxCoordinate), NumberOf(parts[1], -MaxCoordinate, MaxCoordinate)};
    }

    Point SizeValue() const {
        // The separator is 'x' when one appears anywhere, otherwise ','. So '60x44' and '60,44'
        // both give {60, 44}. Each side must be at least 1 and need not be whole.
        const auto parts = Split(value_, value_.find('x') != std::string_view::npos ? 'x' : ',');
        if (parts.size() != 2) throw std::invalid_argument("'" + std::string(value_) + "' is not WIDTHxHEIGHT");
        return {NumberOf(parts[0], 1, MaxCoordinate), NumberOf(parts[1], 1, MaxCoordinate)};
    }

    Box BoxValue() const {
        const auto parts = Split(value_, ',');
        if (parts.size() != 4) throw std::invalid_argument("'" + std::string(value_) + "' is not left,top,right,bottom");
        Box box;
        int32_t* sides[] = {&box.left, &box.top, &box.right, &box.bottom};
        // Each side must be whole and lie from -MaxSide to 2*MaxSide, and the box must not be
        // empty. For example, '10,10,10,20' fails because right equals left.
        for (int i = 0; i < 4; ++i) *sides[i] = static_cast<int32_t>(WholeOf(parts[i], -MaxSide, 2 * MaxSide));
        if (box.right <= box.left || box.bottom <= box.top)
            throw std::invalid_argument("'" + std::string(value_) + "' is empty (right <= left or bottom <= top)");
        return box;
    }

    bool Flag() const {
        if (value_ == "yes") return true;
        if (value_ == "no") return false;
        throw std::invalid_argument("'" + std::string(value_) + "' is not yes or no");
    }

    std::string Text() const {
        if (value_.empty()) throw std::invalid_argument("is empty");
        return std::string(value_);
    }

    // Base 16 allows no prefix, so '7a5230' and '7A5230' parse, while '#7a5230' and '0x7a53' fail.
    // The length check requires exactly six digits.
    uint32_t Colour() const {
        uint32_t colour = 0;
        const auto [end, error] = std::from_chars(value_.data(), value_.data() + value_.size(), colour, 16);
        if (value_.size() != 6 || error != std::errc() || end != value_.data() + value_.size())
            throw std::invalid_argument("'" + std::string(value_) + "' is not a colour RRGGBB");
        return colour;
    }

private:
    // from_chars ignores the locale and accepts no leading '+' or spaces. The whole text must be
    // used and the value must be finite, so '1.5e3' passes while 'inf' and '12px' fail.
    static double NumberOf(std::string_view text, double low, double high) {
        double number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
            throw std::invalid_argument("'" + std::string(text) + "' is not a number");
        if (number < low || number > high)
            throw std::invalid_argument("'" + std::string(text) + "' is not within " + Format(low) + " to " + Format(high));
        return number;
    }

    // Fractions are rejected after the range check, so '2.5' fails as not whole while '2.0' is
    // accepted as 2.
    static double WholeOf(std::string_view text, double low, double high) {
        const double number = NumberOf(text, low, high);
        if (number != std::floor(number)) throw std::invalid_argument("'" + std::string(text) + "' is not a whole number");
        return number;
    }

    double Whole(double low, double high) const { return WholeOf(value_, low, high); }

    // Fixed notation keeps range limits out of exponent form in messages, so the Milliseconds
    // limit reads 4294967295.
    static std::string Format(double number) {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, number, std::chars_format::fixed).ptr;
        return std::string(text, end);
    }

    // A view into the caller's line; the reader is built for a single setter call and must not
    // outlive that text.
    std::string_view value_;
};

using FieldSetter = std::function<void(const ValueReader&)>;

// Applies the key=value fields of one statement through its table of setters; `required`
// keys must all be given.
void ReadFields(const std::vector<std::string_view>& words, const std::map<std::string_view, FieldSetter>& setters,
                const std::set<std::string_view>& required) {
    std::set<std::string_view> seen;
    // words[0] is the statement's kind, so fields start at 1. Only the first '=' splits the word,
    // so a value may contain '='.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::size_t equals = words[i].find('=');
        if (equals == std::string_view::npos) throw std::invalid_argument("'" + std::string(words[i]) + "' is not key=value");
        const std::string_view key = words[i].substr(0, equals);
        const auto setter = setters.find(key);
        if (setter == setters.end()) throw std::invalid_argument("unknown field '" + std::string(key) + "'");
        // A key is marked as seen before its value is read.
        if (!seen.insert(key).second) throw std::invalid_argument("field '" + std::string(key) + "' given twice");
        try {
            // Value errors gain the key as a prefix, for example "at: '-1' is not within 0 to
            // 4294967295".
            setter->second(ValueReader(words[i].substr(equals + 1)));
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(std::string(key) + ": " + error.what());
        }
    }
    // Missing required keys are checked last, so an unknown, repeated or bad field is reported
    // first.
    for (const std::string_view key : required)
        if (!seen.contains(key)) throw std::invalid_argument("field '" + std::string(key) + "' is missing");
}

void ReadPicture(const std::vector<std::string_view>& words, SceneDescription& scene) {
    // No field is required; each one left out keeps its SceneDescription default.
    ReadFields(words,
               {{"size",
                 [&](const ValueReader& v) {
                     const Point size = v.SizeValue();
                     // SizeValue already ensures each side is finite and at least 1. This adds
                     // wholeness and the MaxSide limit, so 480x320 passes while 480.5x320 and
                     // 5000x10 fail.
                     if (size.x != std::floor(size.x) || size.y != std::floor(size.y) || size.x > MaxSide || size.y > MaxSide)
                         throw std::invalid_argument("must be whole and at most " + std::to_string(MaxSide) + " a side");
                     scene.width = static_cast<int32_t>(size.x);
                     scene.height = static_cast<int32_t>(size.y);
                 }},
                {"seed", [&](const ValueReader& v) { scene.seed = v.Milliseconds(); }},
                {"frames", [&](const ValueReader& v) { scene.frames = v.Integer(1, MaxFrames); }},
                {"interval", [&](const ValueReader& v) { scene.interval = static_cast<uint32_t>(v.Integer(1, 60000)); }},
                {"noise", [&](const ValueReader& v) { scene.noise = v.Number(0, 64); }}},
               {});
}

using Words = std::vector<std::string_view>;

void ReadFoliage(const Words& words, SceneDescription& scene) {
    // The entry is appended before its fields are read. If a field throws, the whole parse ends
    // with SceneError, so the half-filled entry is never returned; the other readers rely on the
    // same rule.
    Foliage& f = scene.foliage.emplace_back();
    ReadFields(words,
               {{"area", [&](const ValueReader& v) { f.area = v.BoxValue(); }},
                {"sway", [&](const ValueReader& v) { f.sway = v.Number(0, 50); }},
                {"period", [&](const ValueReader& v) { f.period = static_cast<uint32_t>(v.Integer(100, 600000)); }}},
               {"area"});
}

void ReadGust(const Words& words, SceneDescription& scene) {
    Gust& g = scene.gusts.emplace_back();
    ReadFields(words,
               {{"at", [&](const ValueReader& v) { g.at = v.Milliseconds(); }},
                {"until", [&](const ValueReader& v) { g.until = v.Milliseconds(); }},
                {"sway", [&](const ValueReader& v) { g.sway = v.Number(0, 50); }}},
               {"at", "until"});
    // This is checked after all fields are read, because at and until may be given in either
    // order.
    if (g.until <= g.at) throw std::invalid_argument("until must lie after at");
}

void ReadPatch(const Words& words, SceneDescription& scene) {
    BrightPatch& p = scene.patches.emplace_back();
    ReadFields(words,
               {{"area", [&](const ValueReader& v) { p.area = v.BoxValue(); }},
                {"reflectance", [&](const ValueReader& v) { p.reflectance = v.Number(0, 1); }}},
               {"area"});
}

void ReadSun(const Words& words, SceneDescription& scene) {
    SunChange& s = scene.sun.emplace_back();
    ReadFields(words,
               {{"at", [&](const ValueReader& v) { s.at = v.Milliseconds(); }},
                {"to", [&](const ValueReader& v) { s.to = v.Number(0, 1); }},
                {"over", [&](const ValueReader& v) { s.over = v.Milliseconds(); }}},
               {"at", "to"});
    // The new change is already the last element, so the one before it sits at size - 2; equal
    // times are allowed.
    if (scene.sun.size() > 1 && s.at < scene.sun[scene.sun.size() - 2].at)
        throw std::invalid_argument("sun changes must come in time order");
}

void ReadShadow(const Words& words, SceneDescription& scene) {
    CloudShadow& c = scene.shadows.emplace_back();
    ReadFields(words,
               {{"at", [&](const ValueReader& v) { c.at = v.Milliseconds(); }},
                {"until", [&](const ValueReader& v) { c.until = v.Milliseconds(); }},
                {"from", [&](const ValueReader& v) { c.from = v.PointValue(); }},
                {"to", [&](const ValueReader& v) { c.to = v.PointValue(); }},
                {"size", [&](const ValueReader& v) { c.size = v.SizeValue(); }},
                {"depth", [&](const ValueReader& v) { c.depth = v.Number(0, 1); }},
                {"softness", [&](const ValueReader& v) { c.softness = v.Number(1, 1000); }}},
               {"at", "until", "from", "to"});
    if (c.until <= c.at) throw std::invalid_argument("until must lie after at");
}

void ReadExposure(const Words& words, SceneDescription& scene) {
    ExposureChange& e = scene.exposure.emplace_back();
    ReadFields(words,
               {{"at", [&](const ValueReader& v) { e.at = v.Milliseconds(); }},
                {"ev", [&](const ValueReader& v) { e.ev = v.Number(-6, 6); }},
                {"over", [&](const ValueReader& v) { e.over = v.Milliseconds(); }}},
               {"at", "ev"});
    if (scene.exposure.size() > 1 && e.at < scene.exposure[scene.exposure.size() - 2].at)
        throw std::invalid_argument("exposure changes must come in time order");
}

void ReadVisitor(const Words& words, SceneDescription& scene) {
    Visitor& b = scene.visitors.emplace_back();
    ReadFields(words,
               {{"at", [&](const ValueReader& v) { b.at = v.Milliseconds(); }},
                {"from", [&](const ValueReader& v) { b.from = v.PointValue(); }},
                {"to", [&](const ValueReader& v) { b.to = v.PointValue(); }},
                {"size", [&](const ValueReader& v) { b.size = v.SizeValue(); }},
                {"over", [&](const ValueReader& v) { b.over = static_cast<uint32_t>(v.Integer(1, 600000)); }},
                {"until", [&](const ValueReader& v) { b.until = v.Milliseconds(); }},
                {"away", [&](const ValueReader& v) { b.away = v.PointValue(); }},
                {"color", [&](const ValueReader& v) { b.color = v.Colour(); }},
                {"perch", [&](const ValueReader& v) { b.perch = v.Number(0, 100); }},
                {"head", [&](const ValueReader& v) { b.head = v.Flag(); }}},
               {"at", "from", "to"});
    // The sum is taken in 64 bits so at + over cannot wrap. For example, at 1000 and over 1000
    // require until >= 2000.
    if (b.until && *b.until < static_cast<uint64_t>(b.at) + b.over)
        throw std::invalid_argument("until must not lie before at + over");
    // The flight to away starts at until, so away cannot be given without it.
    if (b.away && !b.until) throw std::invalid_argument("away needs until");
}

void ReadFootage(const Words& words, SceneDescription& scene) {
    // CheckFootageFits has already rejected a second footage statement, so this emplace never
    // replaces an earlier footage.
    Footage& f = scene.footage.emplace();
    ReadFields(words,
               {{"folder", [&](const ValueReader& v) { f.folder = v.Text(); }},
                {"offset", [&](const ValueReader& v) { f.offset = v.Integer(0, MaxFrames); }},
                {"step", [&](const ValueReader& v) { f.step = v.Integer(1, 100); }},
                {"last", [&](const ValueReader& v) { f.last = v.Integer(0, MaxFrames); }},
                {"crop", [&](const ValueReader& v) { f.crop = v.BoxValue(); }},
                {"mirror", [&](const ValueReader& v) { f.mirror = v.Flag(); }},
                {"scale", [&](const ValueReader& v) { f.scale = v.Integer(1, 8); }},
                {"gain", [&](const ValueReader& v) { f.gain = v.Number(0.01, 100); }}},
               {"folder"});
    // Only the top-left corner can be checked here; right and bottom are checked against the
    // frames' real size when the clip is opened.
    if (f.crop && (f.crop->left < 0 || f.crop->top < 0)) throw std::invalid_argument("crop must lie within the footage");
    // offset may equal last, so last=9 allows an offset of up to 9.
    if (f.last && f.offset > *f.last) throw std::invalid_argument("offset must not lie after last");
}

// What the statements so far have given that footage cannot go with.
struct Given {
    bool scenery = false;  // statements that shape the rendered scenery
    bool size = false;     // the picture's size
};

bool ShapesScenery(std::string_view kind) {
    return kind == "foliage" || kind == "gust" || kind == "patch" || kind == "sun" || kind == "shadow";
}

// Only a picture statement with a size= field counts; a picture statement that sets frames, seed,
// interval or noise still goes with footage.
bool GivesSize(const Words& words) {
    return words[0] == "picture" &&
           std::any_of(words.begin() + 1, words.end(), [](std::string_view w) { return w.starts_with("size="); });
}

// This runs before the statement's reader, so scene.footage reflects only earlier lines. A
// conflict is caught in either order: Given catches footage after scenery or size, and
// scene.footage catches scenery or size after footage.
void CheckFootageFits(const Words& words, const SceneDescription& scene, const Given& given) {
    const std::string_view kind = words[0];
    if (kind == "footage") {
        if (scene.footage) throw std::invalid_argument("a scene has one footage");
        if (given.scenery) throw std::invalid_argument("footage replaces the rendered scenery (foliage, gust, patch, sun, shadow)");
        if (given.size) throw std::invalid_argument("the picture's size follows the footage: leave out picture size");
    } else if (scene.footage && ShapesScenery(kind)) {
        throw std::invalid_argument("footage replaces the rendered scenery");
    } else if (scene.footage && GivesSize(words)) {
        throw std::invalid_argument("size: the picture's size follows the footage");
    }
}

void ReadStatement(const Words& words, SceneDescription& scene, Given& given) {
    // The table is built once; plain function pointers suffice because the readers use nothing but
    // their arguments.
    static const std::map<std::string_view, void (*)(const Words&, SceneDescription&)> readers = {
        {"picture", ReadPicture},   {"foliage", ReadFoliage}, {"gust", ReadGust},
        {"patch", ReadPatch},       {"sun", ReadSun},         {"shadow", ReadShadow},
        {"exposure", ReadExposure}, {"visitor", ReadVisitor}, {"footage", ReadFootage}};
    const auto reader = readers.find(words[0]);
    if (reader == readers.end()) throw std::invalid_argument("unknown statement '" + std::string(words[0]) + "'");
    // The kind is checked before the conflict check, and both come before any field is read.
    CheckFootageFits(words, scene, given);
    reader->second(words, scene);
    // Given is updated only after the reader succeeds.
    given.scenery = given.scenery || ShapesScenery(words[0]);
    given.size = given.size || GivesSize(words);
}

}  // namespace

SceneDescription ParseScene(std::string_view text, std::string_view source) {
    SceneDescription scene;
    Given given;
    // Lines are split on '\n' only, and a trailing '\r' is dropped as whitespace by SplitWords.
    // Numbers count from 1 and include blank and comment lines.
    const auto lines = Split(text, '\n');
    for (std::size_t number = 1; number <= lines.size(); ++number) {
        std::string_view line = lines[number - 1];
        // Everything from the first '#' is cut, so no value, not even a folder name, can contain
        // '#'.
        line = line.substr(0, line.find('#'));
        const auto words = SplitWords(line);
        if (words.empty()) continue;
        try {
            ReadStatement(words, scene, given);
        } catch (const std::invalid_argument& error) {
            // Messages take the form source:line: kind: key: detail, for example "scene.txt:12:
            // visitor: at: ...".
            throw SceneError(std::string(source) + ":" + std::to_string(number) + ": " + std::string(words[0]) + ": " +
                             error.what());
        }
    }
    return scene;
}

}  // namespace kv::scenes
