#pragma once

#include "picture/Picture.h"
#include "ui/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv::ui {

// The largest rectangle with the picture's aspect ratio that fits the box, centred in it.
Rect FitRect(Size picture, Size box);

// Scales pictures to 32-bit blue-green-red-unused pixels, rows top-down, averaging the source
// pixels each target pixel covers (plain sampling when enlarging). Keeps its working storage
// from one picture to the next, so a view repainting at every tick allocates nothing.
class PictureScaler {
public:
    // Writes width x height pixels to `target`, whose rows are `targetStride` pixels apart.
    void Scale(const Picture& picture, int32_t width, int32_t height, uint32_t* target, std::size_t targetStride);

    // The source span [first, end) that one target row or column covers.
    struct Span {
        int32_t first, end;
    };

private:
    bool SumRows(const Picture& picture, Span rows);
    void UseRowCount(int32_t rowCount);
    template <int Channels, typename Sum>
    void AverageColumns(const Sum* sums, uint32_t* target) const;
    void AverageShortColour(uint32_t* target) const;
    void AverageShortGrey(uint32_t* target) const;

    std::vector<Span> columns_;
    std::vector<uint32_t> sums_;
    std::vector<uint16_t> shortSums_;
    std::vector<uint64_t> reciprocals_;  // of rowCount_ x (index) source pixels
    int32_t widestColumn_ = 0;
    int32_t rowCount_ = 0;
};

// The same into `out`, which is resized to width x height and whose storage is reused.
void ScaleToBgra(const Picture& picture, int32_t width, int32_t height, std::vector<uint32_t>& out);

}  // namespace kv::ui
