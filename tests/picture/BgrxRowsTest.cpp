#include "picture/BgrxRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

// Every length around the four-pixel steps and their slack: each pixel's three bytes in
// order, and not a byte written past the row.
TEST(BgrxRows, EveryPixelKeepsItsThreeBytesAndNothingIsWrittenPastTheRow) {
    for (std::size_t pixels = 0; pixels <= 37; ++pixels) {
        std::vector<uint8_t> bgrx(4 * pixels);
        for (std::size_t i = 0; i < bgrx.size(); ++i) bgrx[i] = static_cast<uint8_t>(7 * i + 3);
        std::vector<uint8_t> bgr(3 * pixels + 16, 0xAB);
        BgrxRowToBgr(bgrx.data(), bgr.data(), pixels);
        for (std::size_t p = 0; p < pixels; ++p)
            for (std::size_t c = 0; c < 3; ++c)
                ASSERT_EQ(bgr[3 * p + c], bgrx[4 * p + c]) << pixels << " pixels, pixel " << p << ", byte " << c;
        for (std::size_t after = 3 * pixels; after < bgr.size(); ++after)
            ASSERT_EQ(bgr[after], 0xAB) << pixels << " pixels, byte " << after;
    }
}

}  // namespace
}  // namespace kv
