#pragma once

// A labelled test scene as plain data: the picture, what moves or changes in it and when.
// Times are ms after the first frame, positions and sizes picture pixels.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kv::scenes {

// A statement of a scene description that cannot be used; the message names the line.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Point {
    double x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Box {
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    friend bool operator==(const Box&, const Box&) = default;
};

// Out-of-focus leaves in `area` that sway by `sway` pixels (at the crest) with the period
// given; gusts add to the sway.
struct Foliage {
    Box area;
    double sway = 0.5;
    uint32_t period = 1600;
    friend bool operator==(const Foliage&, const Foliage&) = default;
};

// A gust of wind: the foliage's sway rises to `sway` pixels and falls again, smoothly, from
// `at` to `until`.
struct Gust {
    uint32_t at = 0, until = 0;
    double sway = 2;
    friend bool operator==(const Gust&, const Gust&) = default;
};

// A bright part of the scene (sky, a sunlit wall) that the sun can drive into saturation.
struct BrightPatch {
    Box area;
    double reflectance = 0.8;
    friend bool operator==(const BrightPatch&, const BrightPatch&) = default;
};

// The direct sunlight goes from its value before to `to` (1 is full sun, 0 overcast)
// linearly during `over` ms from `at`: a cloud in front of the sun, darkening the whole scene.
struct SunChange {
    uint32_t at = 0;
    double to = 1;
    uint32_t over = 0;
    friend bool operator==(const SunChange&, const SunChange&) = default;
};

// A cloud's shadow: a soft-edged ellipse of `size` that takes `depth` of the direct sunlight
// where it lies, gliding from `from` to `to` (its top-left corner) between `at` and `until`.
struct CloudShadow {
    uint32_t at = 0, until = 0;
    Point from, to;
    Point size{300, 200};
    double depth = 0.7;
    double softness = 60;  // width of the penumbra in pixels
    friend bool operator==(const CloudShadow&, const CloudShadow&) = default;
};

// The camera's automatic exposure: from `at`, during `over` ms, the exposure goes to `ev`
// stops relative to the start.
struct ExposureChange {
    uint32_t at = 0;
    double ev = 0;
    uint32_t over = 0;
    friend bool operator==(const ExposureChange&, const ExposureChange&) = default;
};

// A visitor (a bird): a textured ellipse of `size` that comes in at `at`, glides from `from`
// to `to` during `over` ms, stays there until `until`, then (with `away`) flies to `away`
// during `over` ms and is gone; without `away` it vanishes at `until`; without `until` it
// stays to the end. Positions are the top-left corner. While it stays it shifts by up to
// `perch` pixels each second, as a perching bird turns and hops; with `head` it is drawn as a
// body and a head facing the way it flies, both within `size`.
struct Visitor {
    uint32_t at = 0;
    Point from, to;
    Point size{60, 44};
    uint32_t over = 1000;
    std::optional<uint32_t> until;
    std::optional<Point> away;
    uint32_t color = 0x7a5230;  // 0xRRGGBB
    double perch = 0;
    bool head = false;
    friend bool operator==(const Visitor&, const Visitor&) = default;
};

// Recorded footage as the scene's background in place of the rendered scenery: the frames of
// `folder` (JPEG or binary PPM, in the order of their names) up to frame `last` (0-based; all
// without it), one a tick from frame `offset` on, every `step`-th, back and forth when the
// scene is longer than the clip.
// `crop` takes a part of each frame (clip pixels), `mirror` flips it left to right, `scale`
// enlarges it by a whole factor, and `gain` multiplies its light (0.5 is a stop darker). The
// picture's size is that of the footage after crop and scale; exposure changes apply over it.
struct Footage {
    std::string folder;  // as written; relative to the folder the scene maker is told
    int32_t offset = 0;
    int32_t step = 1;
    std::optional<int32_t> last;
    std::optional<Box> crop;
    bool mirror = false;
    int32_t scale = 1;
    double gain = 1;
    friend bool operator==(const Footage&, const Footage&) = default;
};

struct SceneDescription {
    int32_t width = 480, height = 320;
    uint32_t seed = 1;
    int32_t frames = 120;
    uint32_t interval = 250;  // ms between frames, the monitor interval
    double noise = 2;         // sensor noise, standard deviation in grey levels
    std::vector<Foliage> foliage;
    std::vector<Gust> gusts;
    std::vector<BrightPatch> patches;
    std::vector<SunChange> sun;            // in time order
    std::vector<CloudShadow> shadows;
    std::vector<ExposureChange> exposure;  // in time order
    std::vector<Visitor> visitors;
    std::optional<Footage> footage;  // none: the rendered scenery
    friend bool operator==(const SceneDescription&, const SceneDescription&) = default;
};

// Parses a scene description: one statement per line, '#' starts a comment. A statement is a
// kind followed by key=value fields (see the scene files). Footage excludes the rendered
// scenery's statements and the picture's size. Throws SceneError naming `source` and the line.
SceneDescription ParseScene(std::string_view text, std::string_view source);

}  // namespace kv::scenes
