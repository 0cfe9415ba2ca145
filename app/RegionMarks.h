#pragma once

#include "motion/PictureProcessor.h"
#include "ui/Canvas.h"
#include "ui/ImageView.h"

#include <cstdint>
#include <optional>

namespace kv {

namespace region_colours {
// The largest region's outline: bright against leaves and birds, with a dark edge like the
// monitored area's line.
inline constexpr ui::Colour Outline = ui::Colour::Rgb(0, 230, 255);
inline constexpr ui::Colour OutlineEdge = ui::Colour::Black();
// The busy areas' light tint.
inline constexpr ui::Colour Busy = ui::Colour::Rgb(255, 120, 0);
inline constexpr uint8_t BusyAlpha = 80;
}  // namespace region_colours

// What the live picture shows of the regions of changed pixels, in live picture pixels.
struct RegionMarks {
    // The largest region's box (right and bottom exclusive), on a tick that saw motion.
    std::optional<ui::Rect> outline;
    // The busy areas (Grey8, 0 or 255) with the place of their top-left pixel; none when no
    // place is busy.
    const Picture* busy = nullptr;
    ui::Point busyAt;
};

// What the last analysis leaves to show: the outline when the tick saw motion (over the
// threshold, or a region of a visitor's size) and had a region, with the rules on regions on
// or off, the busy areas when any place
// is busy; the regions' pictures lie at the conditioned picture's place in the live picture.
RegionMarks RegionMarksOf(const TPictureProcessor& processor, const MotionResult& last);

// Draws the marks over the view's picture, scaled as the view scales the monitored area: the
// busy areas as a light tint, the outline as a frame.
void PaintRegionMarks(ui::Canvas& canvas, const ui::ImageView& view, const RegionMarks& marks);

}  // namespace kv
