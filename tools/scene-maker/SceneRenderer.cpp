/*
 * Renders frames either from per-pixel scenery tables or over recorded footage. For scenery, the
 * constructor builds its tables once: the ground, a leaf texture padded by a margin, sway phases,
 * sunlit flecks, which foliage owns each pixel, and a gamma lookup. Each const Render call then
 * reads those tables without changing them. Sun, exposure, sway, visitor placement and cloud
 * shadows are computed from the frame time alone, and the noise generator is seeded from the scene
 * seed and frame index. RenderScenery works in linear light and encodes through gamma_, while
 * RenderFootage scales the footage's already encoded values directly.
 */
#include "tools/scene-maker/SceneRenderer.h"

#include "tools/eos-utility-standin/NoiseHash.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv::scenes {
namespace {

using standin::Hash;
using standin::Mix;

constexpr double Ambient = 0.35;    // skylight, which no cloud takes away
constexpr double DirectSun = 0.9;   // the direct sunlight at a fully sunlit pixel
constexpr double DisplayGamma = 2.2;
constexpr uint32_t PerchMoveMs = 1000;  // how often a perching visitor shifts
// Resolution of the gamma lookup: linear light in [0, 1] is indexed as linear * GammaSteps, so the
// table needs GammaSteps + 1 entries to include 1.0 itself.
constexpr int GammaSteps = 8192;

// Smoothly interpolated lattice noise in [0, 1) with cells `cell` pixels wide.
double ValueNoise(uint32_t seed, double x, double y, double cell) {
    // The lattice cell of (x, y) and the position within it, e.g. x = 50 with cell 40 gives gx = 1
    // and a fraction of 0.25; floor keeps negative coordinates in the cell to their left.
    const double fx0 = x / cell, fy0 = y / cell;
    const int32_t gx = static_cast<int32_t>(std::floor(fx0)), gy = static_cast<int32_t>(std::floor(fy0));
    // Smoothstep weights give the blend zero slope at cell edges, so no creases show along the
    // lattice lines.
    auto smooth = [](double f) { return f * f * (3 - 2 * f); };
    const double fx = smooth(fx0 - gx), fy = smooth(fy0 - gy);
    // Each corner takes 16 bits of the hash as a value in [0, 1), so the blend of the four corners
    // stays in that range.
    auto at = [&](int32_t i, int32_t j) { return (Hash(seed, gx + i, gy + j) & 0xffff) / 65536.0; };
    const double top = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
    const double bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
    return top + (bottom - top) * fy;
}

double Smoothstep(double edge0, double edge1, double x) {
    // Clamped, so inputs beyond the edges give exactly 0 or 1.
    const double f = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return f * f * (3 - 2 * f);
}

// Turns an 8-bit display-encoded value into linear light in [0, 1], e.g. 128 gives (128/255)^2.2,
// about 0.22.
double Linear(double encoded) { return std::pow(std::clamp(encoded, 0.0, 255.0) / 255.0, DisplayGamma); }

// A value that goes from `before` to each change's target during its ramp.
template <class Change>
double Ramped(const std::vector<Change>& changes, double start, uint32_t t, double Change::*target) {
    // Changes must be ordered by `at`, because the loop stops at the first one not yet begun. Each
    // change blends from the value the earlier changes give at t. E.g. start 1.0 and a change to
    // 0.4 at 1000 over 2000: at t = 2000, done is 0.5 and the value is 0.7.
    double value = start;
    for (const Change& c : changes) {
        if (t < c.at) break;
        // An `over` of zero makes the change a step at `at`.
        const double done = c.over == 0 ? 1.0 : std::min(1.0, static_cast<double>(t - c.at) / c.over);
        value += (c.*target - value) * done;
    }
    return value;
}

// Whether (x, y) lies in the ellipse that fills the box at `left`, `top` of `width` x `height`.
bool InEllipse(double x, double y, double left, double top, double width, double height) {
    // Offsets from the box centre, measured at the pixel centre (+0.5) and scaled by the
    // half-axes, so the test becomes ex² + ey² ≤ 1.
    const double ex = (x + 0.5 - left - width / 2) / (width / 2);
    const double ey = (y + 0.5 - top - height / 2) / (height / 2);
    return ex * ex + ey * ey <= 1;
}

// A visitor faces the way it flies: to where it lands, then to where it leaves for.
bool FacesRight(const Visitor& v, uint32_t t) {
    // Once the visitor has begun leaving (t at or past until, with an away point), it faces the
    // away point; equal x counts as facing right.
    if (v.away && v.until && t >= *v.until) return v.away->x >= v.to.x;
    return v.to.x >= v.from.x;
}

// The box is half-open: right and bottom lie outside it.
bool Inside(const Box& box, int32_t x, int32_t y) {
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

// A standard normal deviate from four uniform ones (close enough for sensor noise).
class NoiseSource {
public:
    // An xorshift state of zero stays zero forever; setting the low bit keeps it nonzero.
    explicit NoiseSource(uint32_t seed) : state_(seed | 1) {}
    double Next() {
        double sum = 0;
        for (int i = 0; i < 4; ++i) sum += Uniform();
        // Four uniforms in [0, 1) have mean 2 and variance 4/12; subtracting 2 and scaling by √3
        // gives mean 0, variance 1, within about ±3.46.
        return (sum - 2.0) * std::numbers::sqrt3;
    }

private:
    double Uniform() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The top 24 bits of the state as a fraction in [0, 1).
        return (state_ >> 8) / 16777216.0;
    }
    uint32_t state_;
};

}  // namespace

SceneRenderer::SceneRenderer(SceneDescription scene) : scene_(std::move(scene)) {
    // With footage, the picture takes the clip's size and none of the scenery tables are built,
    // since RenderFootage doesn't read them.
    if (scene_.footage) {
        clip_.emplace(*scene_.footage);
        scene_.width = clip_->Width();
        scene_.height = clip_->Height();
        return;
    }
    const int32_t w = scene_.width, h = scene_.height;
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    double largestSway = 0;
    for (const Foliage& f : scene_.foliage) largestSway = std::max(largestSway, f.sway);
    double gusts = 0;
    for (const Gust& g : scene_.gusts) gusts += g.sway;
    // The leaf texture's border must cover the largest displacement: the strongest foliage sway
    // plus every gust at once, plus 2 spare pixels. E.g. sway 3 with gusts of 2.5 and 1 gives
    // ceil(6.5) + 2 = 9.
    margin_ = static_cast<int32_t>(std::ceil(largestSway + gusts)) + 2;

    const uint32_t seed = scene_.seed;
    // The ground and the feeder: brownish green with coarse blotches and fine grain, in focus.
    backdrop_.resize(pixels * 3);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Blotches of 40-pixel cells weigh 0.6 and grain of 5-pixel cells weighs 0.4, so v
            // stays in [0, 1) and each channel stays within its listed encoded range before
            // Linear.
            const double v = 0.6 * ValueNoise(seed, x, y, 40) + 0.4 * ValueNoise(seed + 1, x, y, 5);
            float* p = &backdrop_[(static_cast<std::size_t>(y) * w + x) * 3];
            p[0] = static_cast<float>(Linear(70 + 90 * v));
            p[1] = static_cast<float>(Linear(80 + 85 * v));
            p[2] = static_cast<float>(Linear(45 + 60 * v));
            // Patches replace the ground with a near-grey linear reflectance, slightly bluer, used
            // as is rather than through Linear; where patches overlap, the last one listed wins.
            for (const BrightPatch& patch : scene_.patches)
                if (Inside(patch.area, x, y)) {
                    // Up to 8% below the patch's reflectance, varying over 30-pixel cells.
                    const double r = patch.reflectance * (0.92 + 0.08 * ValueNoise(seed + 2, x, y, 30));
                    p[0] = static_cast<float>(r);
                    p[1] = static_cast<float>(r);
                    p[2] = static_cast<float>(r * 1.05);
                }
        }

    // Leaves far behind the focus: soft blobs of light and dark green.
    const int32_t lw = w + 2 * margin_, lh = h + 2 * margin_;
    // Padded by the margin on every side, so swayed samples near the picture's edge still fall
    // inside the texture.
    leaves_.resize(static_cast<std::size_t>(lw) * lh * 3);
    for (int32_t y = 0; y < lh; ++y)
        for (int32_t x = 0; x < lw; ++x) {
            const double v = 0.7 * ValueNoise(seed + 3, x, y, 26) + 0.3 * ValueNoise(seed + 4, x, y, 11);
            float* p = &leaves_[(static_cast<std::size_t>(y) * lw + x) * 3];
            p[0] = static_cast<float>(Linear(40 + 70 * v));
            p[1] = static_cast<float>(Linear(70 + 110 * v));
            p[2] = static_cast<float>(Linear(30 + 50 * v));
        }

    swayPhase_.resize(pixels);
    sunlit_.resize(pixels);
    // -1 marks a pixel without foliage; where foliage areas overlap, the later one listed wins.
    foliageIndex_.assign(pixels, -1);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            // Phases from 0 to 4π vary over 45-pixel cells, so neighbouring pixels sway nearly
            // together and distant ones out of step.
            swayPhase_[i] = static_cast<float>(4 * std::numbers::pi * ValueNoise(seed + 5, x, y, 45));
            // Dappled light: sunlit flecks between the shade of branches above.
            sunlit_[i] = static_cast<float>(0.2 + 0.8 * Smoothstep(0.3, 0.7, ValueNoise(seed + 6, x, y, 55)));
            for (std::size_t f = 0; f < scene_.foliage.size(); ++f)
                if (Inside(scene_.foliage[f].area, x, y)) foliageIndex_[i] = static_cast<int16_t>(f);
        }

    // gamma_[i] is the encoded value for linear light i / GammaSteps, e.g. i = 4096 (linear 0.5)
    // gives 255 · 0.5^(1/2.2), about 186.
    gamma_.resize(GammaSteps + 1);
    for (int i = 0; i <= GammaSteps; ++i)
        gamma_[i] = static_cast<float>(255.0 * std::pow(static_cast<double>(i) / GammaSteps, 1 / DisplayGamma));
}

// Full sun (1.0) until the first change.
double SceneRenderer::SunAt(uint32_t t) const { return Ramped(scene_.sun, 1.0, t, &SunChange::to); }

// In stops, 0 until the first change; both renderers turn it into a factor with exp2.
double SceneRenderer::ExposureAt(uint32_t t) const { return Ramped(scene_.exposure, 0.0, t, &ExposureChange::ev); }

double SceneRenderer::SwayAt(std::size_t index, uint32_t t) const {
    // at() throws std::out_of_range for an index past the foliage list.
    double sway = scene_.foliage.at(index).sway;
    for (const Gust& g : scene_.gusts)
        if (t >= g.at && t < g.until)
            sway += g.sway * 0.5 * (1 - std::cos(2 * std::numbers::pi * (t - g.at) / (g.until - g.at)));
    return sway;
}

std::optional<Placement> SceneRenderer::VisitorAt(std::size_t index, uint32_t t) const {
    const Visitor& v = scene_.visitors.at(index);
    auto between = [](Point a, Point b, double f) { return Point{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}; };
    // The phases, in order: absent before `at`; a straight flight from `from` to `to` over `over`
    // ms; perched until `until`, or for good without one; then a flight to `away` over another
    // `over` ms; gone after that.
    if (t < v.at) return std::nullopt;
    // The sum is taken in 64 bits so at + over can't wrap around; with over 0 the test fails, so
    // it never divides by zero.
    if (t < uint64_t{v.at} + v.over) return Placement{between(v.from, v.to, static_cast<double>(t - v.at) / v.over), v.size};
    if (!v.until || t < *v.until) {
        if (v.perch == 0) return Placement{v.to, v.size};
        // A new spot within `perch` of where it landed each second.
        const int32_t second = static_cast<int32_t>((t - v.at - v.over) / PerchMoveMs);
        // Seeded per visitor so that perching visitors don't shift in step.
        const uint32_t seed = scene_.seed + 11 + static_cast<uint32_t>(index);
        // 16 hash bits mapped to about [−1, 1] and scaled by perch: 0 gives −perch, 65535 gives
        // +perch.
        auto shift = [&](int32_t axis) { return v.perch * ((Hash(seed, second, axis) & 0xffff) / 32767.5 - 1); };
        return Placement{{v.to.x + shift(0), v.to.y + shift(1)}, v.size};
    }
    // Without an away point, the visitor vanishes at until.
    if (v.away && t < uint64_t{*v.until} + v.over)
        return Placement{between(v.to, *v.away, static_cast<double>(t - *v.until) / v.over), v.size};
    return std::nullopt;
}

bool SceneRenderer::VisitorInPicture(uint32_t t) const {
    for (std::size_t i = 0; i < scene_.visitors.size(); ++i) {
        // Tests whether the placement box, not its ellipse, overlaps the picture; a box that only
        // touches an edge doesn't count.
        const auto place = VisitorAt(i, t);
        if (place && place->at.x < scene_.width && place->at.y < scene_.height && place->at.x + place->size.x > 0 &&
            place->at.y + place->size.y > 0)
            return true;
    }
    return false;
}

double SceneRenderer::ShadowAt(double x, double y, uint32_t t) const {
    double light = 1;
    for (const CloudShadow& c : scene_.shadows) {
        if (t < c.at || t >= c.until) continue;
        // The cloud moves in a straight line over its lifetime; from and to are top-left corners,
        // so adding the half-sizes gives its centre.
        const double f = static_cast<double>(t - c.at) / (c.until - c.at);
        const double rx = c.size.x / 2, ry = c.size.y / 2;
        const double cx = c.from.x + (c.to.x - c.from.x) * f + rx, cy = c.from.y + (c.to.y - c.from.y) * f + ry;
        // Distance inside the ellipse's rim, roughly in pixels, softened over the penumbra.
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        // Positive inside the ellipse, negative outside, 0 on the rim; scaling by the shorter
        // half-axis makes it roughly pixels.
        const double inside = (1 - std::sqrt(dx * dx + dy * dy)) * std::min(rx, ry);
        // On the rim a pixel loses half the cloud's depth, and one softness/2 inside loses all of
        // it. Overlapping clouds multiply, so two of depth 0.5 leave 0.25.
        light *= 1 - c.depth * Smoothstep(-c.softness / 2, c.softness / 2, inside);
    }
    return light;
}

void SceneRenderer::LeavesAt(int32_t x, int32_t y, double dx, double dy, float* rgb) const {
    const int32_t lw = scene_.width + 2 * margin_;
    // Shifted into the padded texture and clamped just short of its last column and row, so the
    // samples at ix + 1 and iy + 1 stay inside.
    const double sx = std::clamp(x + margin_ + dx, 0.0, lw - 1.001);
    const double sy = std::clamp(y + margin_ + dy, 0.0, scene_.height + 2 * margin_ - 1.001);
    const int32_t ix = static_cast<int32_t>(sx), iy = static_cast<int32_t>(sy);
    const float fx = static_cast<float>(sx - ix), fy = static_cast<float>(sy - iy);
    const float* a = &leaves_[(static_cast<std::size_t>(iy) * lw + ix) * 3];
    // The same column one row down.
    const float* b = a + static_cast<std::size_t>(lw) * 3;
    for (int c = 0; c < 3; ++c) {
        const float top = a[c] + (a[c + 3] - a[c]) * fx, bottom = b[c] + (b[c + 3] - b[c]) * fx;
        rgb[c] = top + (bottom - top) * fy;
    }
}

bool SceneRenderer::VisitorPixel(const std::vector<std::optional<Placement>>& visitors, uint32_t t, int32_t x,
                                 int32_t y, std::size_t& which, double& pattern) const {
    bool found = false;
    // Every visitor is tested and a later hit overwrites an earlier one's result, so the last
    // listed visitor is drawn on top.
    for (std::size_t v = 0; v < visitors.size(); ++v) {
        if (!visitors[v]) continue;
        const Placement& p = *visitors[v];
        double shade = 1;
        if (!scene_.visitors[v].head) {
            if (!InEllipse(x, y, p.at.x, p.at.y, p.size.x, p.size.y)) continue;
        } else {
            // A body in the lower part of the box, a darker head at its front top.
            const bool right = FacesRight(scene_.visitors[v], t);
            const double w = p.size.x, h = p.size.y;
            // The body takes the lower 75% and 80% of the width, on the side away from the head;
            // the head takes the top half and 38% of the width at the front. Facing right, the
            // body spans 0 to 0.8w and the head 0.62w to w, so they overlap and join.
            const bool body = InEllipse(x, y, p.at.x + (right ? 0 : 0.2 * w), p.at.y + 0.25 * h, 0.8 * w, 0.75 * h);
            const bool head = InEllipse(x, y, p.at.x + (right ? 0.62 * w : 0), p.at.y, 0.38 * w, 0.5 * h);
            if (!body && !head) continue;
            // Pixels only in the head are 20% darker; where the head and body overlap, the body's
            // shade holds.
            if (!body) shade = 0.8;
        }
        // Plumage: a pattern that moves with the bird; a later visitor lies on top.
        pattern = shade * (0.75 + 0.5 * ValueNoise(scene_.seed + 7 + static_cast<uint32_t>(v), x - p.at.x, y - p.at.y, 6));
        which = v;
        found = true;
    }
    return found;
}

Picture SceneRenderer::Render(int32_t index) const { return clip_ ? RenderFootage(index) : RenderScenery(index); }

Picture SceneRenderer::RenderScenery(int32_t index) const {
    const uint32_t t = FrameTime(index);
    const int32_t w = scene_.width, h = scene_.height;
    const double sun = SunAt(t), exposure = std::exp2(ExposureAt(t));
    std::vector<double> sway(scene_.foliage.size()), phase(scene_.foliage.size());
    for (std::size_t f = 0; f < scene_.foliage.size(); ++f) {
        sway[f] = SwayAt(f, t);
        // Each foliage's phase follows its own period; each pixel adds its swayPhase_ to it.
        phase[f] = 2 * std::numbers::pi * t / scene_.foliage[f].period;
    }
    std::vector<std::optional<Placement>> visitors;
    // Placements are found once per frame, not once per pixel.
    for (std::size_t v = 0; v < scene_.visitors.size(); ++v) visitors.push_back(VisitorAt(v, t));

    // Mixing the scene seed with the frame index fixes each frame's noise while making it differ
    // from frame to frame.
    NoiseSource noise(Mix(scene_.seed * 0x9e3779b9U ^ Mix(static_cast<uint32_t>(index) + 0x5bd1e995U)));
    Picture picture(w, h, PixelFormat::Rgb24);
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* out = picture.Row(y);
        for (int32_t x = 0; x < w; ++x, out += 3) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            // Starts from the ground; foliage replaces it, and a visitor replaces either.
            float rgb[3] = {backdrop_[i * 3], backdrop_[i * 3 + 1], backdrop_[i * 3 + 2]};
            if (const int16_t f = foliageIndex_[i]; f >= 0) {
                const double crest = sway[f] * std::sin(phase[f] + swayPhase_[i]);
                // The horizontal displacement takes the full sway and the vertical one 35% of it,
                // at another rate and phase, so the leaves trace loops rather than lines.
                LeavesAt(x, y, crest, 0.35 * sway[f] * std::sin(0.77 * phase[f] + 1.3 * swayPhase_[i]), rgb);
            }
            std::size_t v = 0;
            double pattern = 1;
            if (VisitorPixel(visitors, t, x, y, v, pattern)) {
                const uint32_t colour = scene_.visitors[v].color;
                // The colour is packed as 0xRRGGBB in encoded values; the pattern scales them
                // before Linear, which clamps to 255.
                rgb[0] = static_cast<float>(Linear(((colour >> 16) & 0xff) * pattern));
                rgb[1] = static_cast<float>(Linear(((colour >> 8) & 0xff) * pattern));
                rgb[2] = static_cast<float>(Linear((colour & 0xff) * pattern));
            }
            // Ambient light is untouched by sun, flecks and clouds, while exposure scales both.
            // Full sun on a fleck with no cloud at 0 stops gives 0.35 + 0.9 = 1.25, so bright
            // surfaces clip at 1.
            const double light = (Ambient + DirectSun * sun * sunlit_[i] * ShadowAt(x, y, t)) * exposure;
            // The common deviate is shared by the three channels and each adds its own; since 0.6²
            // + 0.8² = 1, the grain has a standard deviation of scene_.noise encoded levels.
            const double common = noise.Next();
            for (int c = 0; c < 3; ++c) {
                const double linear = std::min(1.0, rgb[c] * light);
                const double encoded = gamma_[static_cast<int32_t>(linear * GammaSteps)] +
                                       scene_.noise * (0.6 * common + 0.8 * noise.Next());
                out[2 - c] = static_cast<uint8_t>(std::clamp(std::lround(encoded), 0L, 255L));  // blue first
            }
        }
    }
    return picture;
}

// The footage is already encoded with the display gamma, so a change of light by a factor k
// scales its values by k^(1/2.2): no trip through linear light, and no loss in the shadows.
// A visitor's colour is its appearance in the footage as recorded.
Picture SceneRenderer::RenderFootage(int32_t index) const {
    const uint32_t t = FrameTime(index);
    // Gain and exposure combine into one linear factor, then into an encoded-domain factor, e.g.
    // gain 1 at +1 stop gives 2^(1/2.2), about 1.37.
    const double amplification = std::pow(scene_.footage->gain * std::exp2(ExposureAt(t)), 1 / DisplayGamma);
    std::vector<std::optional<Placement>> visitors;
    for (std::size_t v = 0; v < scene_.visitors.size(); ++v) visitors.push_back(VisitorAt(v, t));

    NoiseSource noise(Mix(scene_.seed * 0x9e3779b9U ^ Mix(static_cast<uint32_t>(index) + 0x5bd1e995U)));
    Picture picture = clip_->Background(index);
    for (int32_t y = 0; y < picture.Height(); ++y) {
        uint8_t* out = picture.Row(y);
        for (int32_t x = 0; x < picture.Width(); ++x, out += 3) {
            // Picture rows are taken blue first, so bgr[0] is blue, as the colour unpacking below
            // shows.
            double bgr[3] = {static_cast<double>(out[0]), static_cast<double>(out[1]), static_cast<double>(out[2])};
            std::size_t v = 0;
            double pattern = 1;
            if (VisitorPixel(visitors, t, x, y, v, pattern)) {
                const uint32_t colour = scene_.visitors[v].color;
                // A visitor's colour is treated as already encoded and is amplified along with the
                // footage.
                bgr[0] = (colour & 0xff) * pattern;
                bgr[1] = ((colour >> 8) & 0xff) * pattern;
                bgr[2] = ((colour >> 16) & 0xff) * pattern;
            }
            // Without noise, no deviates are drawn; with it, the grain uses the same mix as
            // RenderScenery.
            const double common = scene_.noise > 0 ? noise.Next() : 0;
            for (int c = 0; c < 3; ++c) {
                const double grain = scene_.noise > 0 ? scene_.noise * (0.6 * common + 0.8 * noise.Next()) : 0;
                out[c] = static_cast<uint8_t>(std::clamp(std::lround(bgr[c] * amplification + grain), 0L, 255L));
            }
        }
    }
    return picture;
}

}  // namespace kv::scenes
