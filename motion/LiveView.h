#pragma once

#include "motion/LiveViewSource.h"
#include "motion/MonitoredArea.h"
#include "picture/Picture.h"

#include <iosfwd>
#include <vector>

namespace kv {

// The program's live view: the latest picture of EOS Utility's live view and the monitored
// area drawn on it. The capture fills the picture, the motion analysis reads both, the live
// image view paints them and edits the area.
//
// The area is kept as polygons in picture coordinates and rasterised to the size of the
// current picture when it is read; what reaches beyond the picture is cut off.
class LiveView final : public LiveViewSource {
public:
    const Picture& LivePicture() const override { return picture_; }
    // The picture to fill; the area follows its size at the next read.
    Picture& PictureToFill() { return picture_; }
    const MonitoredArea& Area() const override;

    // The closed polygons, separated by marker vertices.
    const std::vector<Vertex>& Polygons() const { return polygons_; }
    void SetPolygons(std::vector<Vertex> polygons);
    // Replaces the area by the polygon, or adds it to the area.
    void AddPolygon(const std::vector<Vertex>& polygon, bool addToArea);
    void ClearArea() { SetPolygons({}); }
    // Cuts the polygons to the current picture, as after it became smaller; true when that
    // changed them.
    bool ClipAreaToPicture();

    // Writes the area for the current picture (the ".selection" format of the area codec);
    // reading returns false on a damaged stream and then leaves the area as it was.
    void WriteArea(std::ostream& out) const;
    bool ReadArea(std::istream& in);

private:
    Picture picture_;
    std::vector<Vertex> polygons_;
    mutable MonitoredArea area_;
    mutable bool areaStale_ = true;
    mutable int32_t areaWidth_ = 0;
    mutable int32_t areaHeight_ = 0;
};

}  // namespace kv
