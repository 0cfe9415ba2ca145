/*
 * Performs a 3x3 opening by running the erode and dilate row kernels over each row with its upper
 * and lower neighbour rows.
 */
#include "motion/MaskCleaning.h"

#include "motion/PixelKernels.h"

namespace kv {

namespace {

template <typename Kernel>
void EachRowNeighbourhood(const Picture& in, Picture& out, Kernel kernel) {
    const int32_t height = in.Height();
    out.Reshape(in.Width(), height, PixelFormat::Grey8);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = in.Row(y);
        // At the top and bottom rows, the row itself stands in for the missing neighbour.
        kernel(y > 0 ? in.Row(y - 1) : row, row, y + 1 < height ? in.Row(y + 1) : row, out.Row(y), in.RowBytes());
    }
}

}  // namespace

void OpenMask(const Picture& mask, Picture& eroded, Picture& opened) {
    EachRowNeighbourhood(mask, eroded, ErodeRow);
    EachRowNeighbourhood(eroded, opened, DilateRow);
}

}  // namespace kv
