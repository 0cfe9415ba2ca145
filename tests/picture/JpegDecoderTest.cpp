#include "picture/JpegDecoder.h"
#include "tests/picture/TestJpegs.h"

#include <gtest/gtest.h>

#include <jpeglib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <vector>

// The largest single heap request, to see what a picture costs before its rows arrive.
// Left out under AddressSanitizer, which brings its own allocator.
#if defined(__SANITIZE_ADDRESS__)
#define KV_TRACKS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_TRACKS_ALLOCATIONS 0
#endif
#endif
#ifndef KV_TRACKS_ALLOCATIONS
#define KV_TRACKS_ALLOCATIONS 1
#endif

namespace {
std::atomic<std::size_t> largestAllocation{0};
}  // namespace

#if KV_TRACKS_ALLOCATIONS
void* operator new(std::size_t size) {
    std::size_t seen = largestAllocation.load();
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
#endif

namespace kv {
namespace {

// One grey level per row (2 * y), as a JPEG of the highest quality.
std::vector<uint8_t> RowGradientJpeg(int width, int height, bool progressive) {
    return test::EncodeJpegRows(width, height, 100, progressive, [width](int y, uint8_t* row) {
        std::fill(row, row + 3 * width, static_cast<uint8_t>(2 * y));
    });
}

// Rewrites the size in the frame header (SOF0 or SOF2).
void ClaimSize(std::vector<uint8_t>& jpeg, uint16_t width, uint16_t height) {
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = static_cast<uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<uint8_t>(height & 0xFF);
            jpeg[i + 7] = static_cast<uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<uint8_t>(width & 0xFF);
            return;
        }
    }
    FAIL() << "no frame header";
}

const JpegSizeCheck AnySize = [](uint32_t, uint32_t) {};

// The picture grows as rows arrive: every row keeps its place through the growth.
TEST(JpegDecoder, RowsKeepTheirPlaceAsThePictureGrows) {
    for (const bool progressive : {false, true}) {
        const Picture picture = DecodeJpeg(RowGradientJpeg(21, 100, progressive), AnySize);
        ASSERT_EQ(picture.Width(), 21);
        ASSERT_EQ(picture.Height(), 100);
        for (int32_t y = 0; y < 100; ++y)
            for (int32_t x = 0; x < 21; x += 10) EXPECT_NEAR(picture.GreyAt(x, y), 2 * y, 3) << x << "," << y;
    }
}

// A small file whose header claims 8192x8192 is refused without taking memory for the
// picture it claims (200 MB) or for libjpeg's whole-picture buffers.
TEST(JpegDecoder, HugeClaimedSizeCostsOnlyWhatTheFileHolds) {
    for (const bool progressive : {false, true}) {
        std::vector<uint8_t> jpeg = RowGradientJpeg(16, 16, progressive);
        ClaimSize(jpeg, 8192, 8192);
        ASSERT_LT(jpeg.size(), 2000u);
        largestAllocation = 0;
        EXPECT_THROW(DecodeJpeg(jpeg, AnySize), std::runtime_error) << "progressive " << progressive;
        if (KV_TRACKS_ALLOCATIONS) {
            EXPECT_LT(largestAllocation.load(), 1u << 20) << "progressive " << progressive;
        }
    }
}

}  // namespace
}  // namespace kv
