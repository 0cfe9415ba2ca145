// The camera's file names: which files are its pictures, which two are one shot, and which
// folder to watch when a picture appeared.
#include <gtest/gtest.h>

#include "camera/CameraPictureNames.h"

namespace kv {
namespace {

// Only the last extension counts, in any case. A name ending in ".JPG.tmp" is no picture. An
// extensionless file in a folder named "Pictures.jpg" is no picture. A bare "jpg" with no dot is
// no picture either.
TEST(CameraPictureNamesTest, PicturesAreKnownByTheirExtensionInAnyCase) {
    const struct {
        const char* path;
        bool picture;
    } cases[] = {
        {R"(C:\Pictures\IMG_0001.JPG)", true},  {R"(C:\Pictures\IMG_0001.jpeg)", true},
        {R"(C:\Pictures\IMG_0001.Cr2)", true},  {"D:/Pictures/IMG_0001.cr3", true},
        {R"(C:\Pictures\IMG_0001.png)", false}, {R"(C:\Pictures\IMG_0001.JPG.tmp)", false},
        {R"(C:\Pictures.jpg\IMG_0001)", false}, {"jpg", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsCameraPicture(c.path), c.picture) << c.path;
}

// The stem is the path without its extension, lowercased. The second case compares forward and
// back slashes as equal, so the separators must come out the same. The same file name in two
// folders gives two stems.
TEST(CameraPictureNamesTest, TheRawAndJpegOfOneShotHaveOneStem) {
    const struct {
        const char* first;
        const char* second;
        bool same;
    } cases[] = {
        {R"(C:\Pictures\IMG_0001.CR3)", R"(C:\Pictures\IMG_0001.JPG)", true},
        {R"(C:\Pictures\IMG_0001.cr2)", "c:/pictures/img_0001.jpeg", true},
        {R"(C:\Pictures\IMG_0001.JPG)", R"(C:\Pictures\IMG_0002.JPG)", false},
        {R"(C:\Pictures\A\IMG_0001.CR3)", R"(C:\Pictures\B\IMG_0001.JPG)", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PictureStem(c.first) == PictureStem(c.second), c.same) << c.first << " / " << c.second;
    }
    // The dot in "Pics.d" is inside a folder name, so the whole path stays in the stem. The stem
    // keeps backslashes and is lowercased.
    EXPECT_EQ(PictureStem(R"(C:\Pics.d\IMG_0001)"), R"(c:\pics.d\img_0001)") << "a dot in a folder is no extension";
}

// The result is the picture's own folder, unless that folder's name is exactly a date. A date may
// be year-first, day-first or month-first, with "_", "-" or "." or no separator, and with
// single-digit fields. Then the result is the folder above it. A date directly under the drive
// gives the drive root. A bare file name gives an empty string. Extra text, doubled separators, a
// missing field, an impossible month or day, a two-digit year, or a year outside 19xx/20xx keep
// the folder.
TEST(CameraPictureNamesTest, TheFolderToWatchIsAboveADayFolder) {
    const struct {
        const char* picture;
        const char* folder;
    } cases[] = {
        {R"(C:\Pictures\EOS\IMG_0001.JPG)", R"(C:\Pictures\EOS)"},
        {R"(C:\Pictures\2026_12_13\IMG_0001.JPG)", R"(C:\Pictures)"},
        {R"(C:\Pictures\2026-12-13\IMG_0001.JPG)", R"(C:\Pictures)"},
        {R"(C:\Pictures\20261213\IMG_0001.JPG)", R"(C:\Pictures)"},
        {R"(C:\Pictures\13.12.2026\IMG_0001.JPG)", R"(C:\Pictures)"},
        {R"(C:\Pictures\12-13-2026\IMG_0001.JPG)", R"(C:\Pictures)"},
        {R"(C:\Pictures\13122026\IMG_0001.JPG)", R"(C:\Pictures)"},
        {R"(C:\Pictures\2026_1213\IMG_0001.JPG)", R"(C:\Pictures)"},
        {R"(C:\Pictures\1999.1.5\IMG_0001.JPG)", R"(C:\Pictures)"},
        {"D:/Pictures/2026-12-13/IMG_0001.CR3", "D:/Pictures"},
        {R"(C:\Bilder\Vögel\2026_12_13\IMG_0001.JPG)", R"(C:\Bilder\Vögel)"},
        {R"(\\nas\photos\20261213\IMG_0001.JPG)", R"(\\nas\photos)"},
        {R"(C:\2026_12_13\IMG_0001.JPG)", R"(C:\)"},
        {R"(C:\IMG_0001.JPG)", R"(C:\)"},
        {"IMG_0001.JPG", ""},
        // Names that are no day: more than a date, not a date, no four-digit year of 19xx/20xx.
        {R"(C:\Pictures\2026_12_13_cam\IMG_0001.JPG)", R"(C:\Pictures\2026_12_13_cam)"},
        {R"(C:\Pictures\2026_12_13_2\IMG_0001.JPG)", R"(C:\Pictures\2026_12_13_2)"},
        {R"(C:\Pictures\2026__12_13\IMG_0001.JPG)", R"(C:\Pictures\2026__12_13)"},
        {R"(C:\Pictures\2026_12\IMG_0001.JPG)", R"(C:\Pictures\2026_12)"},
        {R"(C:\Pictures\2026_13_13\IMG_0001.JPG)", R"(C:\Pictures\2026_13_13)"},
        {R"(C:\Pictures\20261232\IMG_0001.JPG)", R"(C:\Pictures\20261232)"},
        {R"(C:\Pictures\3026_12_13\IMG_0001.JPG)", R"(C:\Pictures\3026_12_13)"},
        {R"(C:\Pictures\1899-12-13\IMG_0001.JPG)", R"(C:\Pictures\1899-12-13)"},
        {R"(C:\Pictures\26_12_13\IMG_0001.JPG)", R"(C:\Pictures\26_12_13)"},
        {R"(C:\Pictures\12345678\IMG_0001.JPG)", R"(C:\Pictures\12345678)"},
        {R"(C:\Pictures\101_1213\IMG_0001.JPG)", R"(C:\Pictures\101_1213)"},
    };
    // Streaming the path names the failing case in the message.
    for (const auto& c : cases) EXPECT_EQ(CameraFolderFromPicture(c.picture), c.folder) << c.picture;
}

}  // namespace
}  // namespace kv
