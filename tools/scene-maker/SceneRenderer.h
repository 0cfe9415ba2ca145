#pragma once

// Renders a scene's frames as a camera's live view would show them: out-of-focus foliage
// swaying in the wind, dappled sunlight that clouds take away, the camera's exposure and
// gamma, visitors, and sensor noise; or, for a scene with footage, the recorded frames with
// the visitors over them. The same scene and frame give the same picture.
#include "picture/Picture.h"
#include "tools/scene-maker/FootageClip.h"
#include "tools/scene-maker/SceneDescription.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::scenes {

// Where a visitor lies: its top-left corner and size, in picture pixels.
struct Placement {
    Point at;
    Point size;
};

class SceneRenderer {
public:
    // A scene with footage reads its clip's folder as written in the scene (see FootageClip);
    // its picture takes the footage's size.
    explicit SceneRenderer(SceneDescription scene);

    const SceneDescription& Scene() const { return scene_; }
    // The time of frame `index` (0-based), in ms after the first frame.
    uint32_t FrameTime(int32_t index) const { return static_cast<uint32_t>(index) * scene_.interval; }

    // Frame `index` as an Rgb24 picture.
    Picture Render(int32_t index) const;

    // Where visitor `index` is at t; none before it comes and after it has gone.
    std::optional<Placement> VisitorAt(std::size_t index, uint32_t t) const;
    // The label of a frame: some part of a visitor lies inside the picture at t.
    bool VisitorInPicture(uint32_t t) const;

    // The direct sunlight (0 to 1) and the exposure (stops) at t.
    double SunAt(uint32_t t) const;
    double ExposureAt(uint32_t t) const;
    // How far the foliage sways at its crest at t, in pixels, for foliage `index`.
    double SwayAt(std::size_t index, uint32_t t) const;

private:
    // The share of the direct sunlight that the cloud shadows leave at a pixel.
    double ShadowAt(double x, double y, uint32_t t) const;
    // The foliage's reflectance at a pixel displaced by the sway, into rgb.
    void LeavesAt(int32_t x, int32_t y, double dx, double dy, float* rgb) const;
    // The visitor on top at a pixel and its plumage's brightness there (0.75 to 1.25, less
    // on the head); false where none is.
    bool VisitorPixel(const std::vector<std::optional<Placement>>& visitors, uint32_t t, int32_t x, int32_t y,
                      std::size_t& which, double& pattern) const;
    Picture RenderScenery(int32_t index) const;
    Picture RenderFootage(int32_t index) const;

    SceneDescription scene_;
    std::optional<FootageClip> clip_;
    int32_t margin_ = 0;                 // the foliage texture's border beyond the picture
    std::vector<float> backdrop_;        // linear reflectance, 3 per pixel (red, green, blue)
    std::vector<float> leaves_;          // linear reflectance with the margin, 3 per pixel
    std::vector<float> swayPhase_;       // radians, per pixel
    std::vector<float> sunlit_;          // share of the direct sunlight that reaches a pixel
    std::vector<int16_t> foliageIndex_;  // the foliage a pixel belongs to, -1 for none
    std::vector<float> gamma_;           // linear light to encoded value
};

}  // namespace kv::scenes
