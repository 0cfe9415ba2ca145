#pragma once

#include "motion/MonitoredArea.h"
#include "picture/Picture.h"

#include <cstdint>
#include <optional>

namespace kv {

// The conditioning steps applied to each live picture before it is compared. Each step
// works in place on an Rgb24 picture, as a literal sequence of the documented operations.

// Target becomes the conditioned copy of live: restricted to the area (when present and at
// least two columns wide and two rows high) or trimmed, then grey and brightness-normalised.
void ConditionPicture(const Picture& live, const MonitoredArea& area, Picture& target);

// The same conditioning into a Grey8 picture holding the value that ConditionPicture writes
// into all three bytes of each pixel: the form the motion measurement works on every tick.
void ConditionPictureToGrey(const Picture& live, const MonitoredArea& area, Picture& grey);

// ConditionPictureToGrey up to the brightness normalisation: returns the factor that
// ScaleRow applies to every row to finish it (IdentityBrightnessFactor, which changes
// nothing, for a picture without non-black pixels). For callers that fuse the scaling into
// a pass of their own.
//
// lastContent, when given, carries the rectangle the trim found from one call to the next (none
// after a picture of one colour): the trim then checks that rectangle while it converts the
// picture, reading it once, and searches afresh only when the rectangle no longer fits.
inline constexpr int32_t IdentityBrightnessFactor = 256;
struct PixelRectangle {
    int32_t x1, y1, x2, y2;  // inclusive
    int32_t Width() const { return x2 - x1 + 1; }
    int32_t Height() const { return y2 - y1 + 1; }
    bool operator==(const PixelRectangle&) const = default;
};
int32_t ConditionPictureToUnscaledGrey(const Picture& live, const MonitoredArea& area, Picture& grey,
                                       std::optional<PixelRectangle>* lastContent = nullptr);

// Where the conditioned picture lies in live: the area's rectangle when the area is used, else
// the trimmed content (lastContent, as ConditionPictureToUnscaledGrey left it), else the whole.
PixelRectangle ConditionedRectangle(const Picture& live, const MonitoredArea& area,
                                    const std::optional<PixelRectangle>& lastContent);

// The number of pixels the conditioning of live into conditioned kept for monitoring: the
// area's pixels inside its rectangle when the area is used, else the whole conditioned picture.
uint64_t MonitoredPixelCount(const Picture& live, const MonitoredArea& area, const Picture& conditioned);

// Pixels outside the mask become black; then the picture is cropped to the area's rectangle.
void ApplyMonitoredArea(Picture& picture, const MonitoredArea& area);

// Crops to the content differing from the colour of pixel (0, 0); a picture of one colour
// throughout is kept whole.
void TrimUniformBorder(Picture& picture);

// Keeps columns x1..x2 and rows y1..y2, inclusive. Throws std::out_of_range outside the picture.
void CropPicture(Picture& picture, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Every Rgb24 pixel gets its grey value in all three bytes; other formats are left unchanged.
void ConvertToGrey(Picture& picture);

// Scales grey values so that the mean of the non-black pixels becomes 128.
// Throws std::runtime_error("NormalizeBrightness(): input must be 24bitRGB") unless Rgb24.
void NormalizeBrightness(Picture& picture);

}  // namespace kv
