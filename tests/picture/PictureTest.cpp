/*
 * Checks Picture's value semantics and its packed row layout, that negative sizes are rejected,
 * how equality treats empty pictures, and GreyAt on both pixel formats, using the helpers from
 * PictureTestUtils.h.
 */
#include "picture/Picture.h"

#include "tests/picture/PictureTestUtils.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(Picture, CopyIsIndependentOfItsSource) {
    Picture source = test::Grey(4, 3, 10);
    Picture copy = source;
    source.Row(1)[0] = 99;
    EXPECT_EQ(copy.Row(1)[0], 10);
    EXPECT_EQ(copy.Width(), 4);
    EXPECT_EQ(copy.Height(), 3);
    // After the change the two compare unequal, so equality looks at the pixel bytes and not only
    // at the size.
    EXPECT_NE(copy, source);
}

TEST(Picture, RowsArePackedTopDown) {
    Picture p(5, 2, PixelFormat::Grey8);
    // Rows have no padding: each row is width times the bytes per pixel, and a picture built
    // without a format has three bytes per pixel.
    EXPECT_EQ(p.RowBytes(), 5u);
    EXPECT_EQ(p.Row(1) - p.Row(0), 5);
    Picture rgb(5, 2);
    EXPECT_EQ(rgb.RowBytes(), 15u);
}

TEST(Picture, RejectsNegativeSizes) {
    EXPECT_THROW(Picture(-1, 2), std::invalid_argument);
    Picture p;
    EXPECT_THROW(p.Reshape(3, -4), std::invalid_argument);
    // A rejected Reshape leaves the picture as it was, which here is empty.
    EXPECT_TRUE(p.Empty());
}

TEST(Picture, EmptyPicturesCompareByTheirSizeAlone) {
    EXPECT_EQ(Picture(), Picture());
    EXPECT_EQ(Picture(0, 5), Picture(0, 5));
    // Empty pictures are equal only when their width, height and format all match.
    EXPECT_FALSE(Picture(0, 5) == Picture(5, 0));
    EXPECT_FALSE(Picture(0, 5, PixelFormat::Grey8) == Picture(0, 5));
}

TEST(Picture, GreyAtReadsEitherFormat) {
    Picture rgb = test::Filled(1, 1, {0, 0, 255});
    // Full red alone reads as 53 and not 85, so GreyAt weighs the channels rather than averaging
    // them.
    EXPECT_EQ(rgb.GreyAt(0, 0), 53);
    Picture grey(1, 1, PixelFormat::Grey8);
    grey.Row(0)[0] = 77;
    EXPECT_EQ(grey.GreyAt(0, 0), 77);
}

}  // namespace
}  // namespace kv
