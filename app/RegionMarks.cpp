/*
 * Works out which marks of the last motion analysis the live picture shows and draws them.
 * RegionMarksOf moves the largest region's box and the busy-area mask by the conditioned picture's
 * offset into live-picture pixels. PaintRegionMarks then maps them into view coordinates and draws
 * the tint under the frame. The busy mark points into the processor's regions, so it is only valid
 * while those exist.
 */
#include "app/RegionMarks.h"

#include <algorithm>

namespace kv {

namespace {

bool AnySet(const Picture& mask) {
    const uint8_t* bytes = mask.Data();
    // Every byte is scanned; an all-zero mask means no place is busy, so no tint is drawn.
    return std::any_of(bytes, bytes + mask.SizeBytes(), [](uint8_t b) { return b != 0; });
}

// A rectangle of live picture pixels in view coordinates.
ui::Rect InView(const ui::ImageView& view, const ui::Rect& picture) {
    const ui::Point topLeft = view.PictureToView({picture.left, picture.top});
    const ui::Point bottomRight = view.PictureToView({picture.Right(), picture.Bottom()});
    // Both corners are mapped, so the view's scale applies to the size as well as to the position.
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

void Frame(ui::Canvas& canvas, const ui::Rect& r, ui::Colour colour, int32_t width) {
    // The fifth point repeats the first, which closes the frame.
    const ui::Point corners[] = {{r.left, r.top}, {r.Right(), r.top}, {r.Right(), r.Bottom()}, {r.left, r.Bottom()},
                                 {r.left, r.top}};
    canvas.Polyline(corners, colour, width);
}

}  // namespace

RegionMarks RegionMarksOf(const TPictureProcessor& processor, const MotionResult& last) {
    RegionMarks marks;
    const ui::Point at{processor.ConditionedLeft(), processor.ConditionedTop()};
    const RegionMeasure& region = last.region;
    // Box x2 and y2 are inclusive, hence the +1. For example, x1 10 and x2 19 give a width of 10.
    if ((last.motion || region.ticks > 0) && !region.Empty())
        marks.outline = ui::Rect{at.x + region.box.x1, at.y + region.box.y1, region.box.x2 - region.box.x1 + 1,
                                 region.box.y2 - region.box.y1 + 1};
    const VisitorRegions& regions = processor.Regions();
    if (regions.Settings().busyAreas && AnySet(regions.BusyAreas())) {
        marks.busy = &regions.BusyAreas();
        marks.busyAt = at;
    }
    return marks;
}

void PaintRegionMarks(ui::Canvas& canvas, const ui::ImageView& view, const RegionMarks& marks) {
    if (marks.busy) {
        const ui::Rect place{marks.busyAt.x, marks.busyAt.y, marks.busy->Width(), marks.busy->Height()};
        canvas.TintMask(InView(view, place), *marks.busy, region_colours::Busy, region_colours::BusyAlpha);
    }
    if (marks.outline) {
        const ui::Rect frame = InView(view, *marks.outline);
        // The wide dark stroke goes first and the narrow bright one over it, which leaves a dark
        // rim of about one pixel on each side.
        Frame(canvas, frame, region_colours::OutlineEdge, 4);
        Frame(canvas, frame, region_colours::Outline, 2);
    }
}

}  // namespace kv
