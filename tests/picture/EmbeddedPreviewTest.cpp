// Finding a RAW file's preview among its bytes, and the thumbnail of a camera file by its kind.
#include "picture/EmbeddedPreview.h"
#include "picture/ThumbnailSource.h"
#include "tests/picture/TestJpegs.h"
#include "tests/saving/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv {
namespace {

using Bytes = std::vector<uint8_t>;

// The bytes run seed + 7 * i, wrapping at 256. Above 8 bytes, FF D8 FF is planted in the middle,
// so the finder has to check what follows a start marker rather than accept every one.
Bytes Junk(std::size_t size, uint8_t seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
    // a start of image that leads nowhere, as sensor data may hold one
    if (size > 8) bytes[size / 2] = 0xFF, bytes[size / 2 + 1] = 0xD8, bytes[size / 2 + 2] = 0xFF;
    return bytes;
}

// Joins the parts in order, so each expected offset is the sum of the sizes of the parts before
// it.
Bytes Joined(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Keeps the first size bytes, and size must not exceed bytes.size().
Bytes Cut(const Bytes& bytes, std::size_t size) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(size));
}

// The JPEG with an APP1 segment right after its start of image that holds another JPEG, as
// an Exif thumbnail sits in a preview.
Bytes WithThumbnailInside(const Bytes& jpeg, const Bytes& thumbnail) {
    // The big-endian length counts its own two bytes plus the thumbnail, so the thumbnail must be
    // small enough for that to fit in 16 bits.
    const std::size_t length = thumbnail.size() + 2;
    Bytes segment{0xFF, 0xE1, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length & 0xFF)};
    segment.insert(segment.end(), thumbnail.begin(), thumbnail.end());
    // The first two bytes are the outer JPEG's start-of-image marker. The segment goes right after
    // them, and the rest of the outer file follows.
    Bytes result(jpeg.begin(), jpeg.begin() + 2);
    result.insert(result.end(), segment.begin(), segment.end());
    result.insert(result.end(), jpeg.begin() + 2, jpeg.end());
    return result;
}

// The frame header's marker changed, to a lossless one as in a RAW file's sensor data.
Bytes AsLossless(Bytes jpeg) {
    // Only the first FF C0 is changed. If none is found, for example in a progressive file, the
    // bytes are returned unchanged.
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 1] = 0xC3;
            break;
        }
    return jpeg;
}

// In the nested case the whole outer file is reported, even though the thumbnail inside has its
// own end marker. A truncated or lossless JPEG does not count, so a smaller whole one wins, and a
// bare start marker or a start and end with nothing between gives no result.
TEST(EmbeddedPreview, FindsTheLargestCompleteDecodableJpeg) {
    const Bytes small = test::EncodeJpeg(64, 48, {10, 20, 30});
    const Bytes large = test::EncodeJpeg(320, 240, {200, 20, 30}, true);
    const Bytes progressive = test::EncodeJpeg(160, 120, {1, 2, 3}, true, true);
    const Bytes head = Junk(1000, 3), gap = Junk(517, 9), tail = Junk(3000, 5);
    const Bytes nested = WithThumbnailInside(large, small);
    struct Case {
        const char* name;
        Bytes bytes;
        std::optional<EmbeddedJpeg> expected;
    };
    const Case cases[] = {
        {"one preview", Joined({head, small, tail}), EmbeddedJpeg{head.size(), small.size()}},
        {"the largest of two", Joined({head, small, gap, large, tail}),
         EmbeddedJpeg{head.size() + small.size() + gap.size(), large.size()}},
        {"the largest first", Joined({large, gap, small}), EmbeddedJpeg{0, large.size()}},
        {"progressive", Joined({head, progressive}), EmbeddedJpeg{head.size(), progressive.size()}},
        {"a thumbnail inside it", Joined({head, nested, tail}), EmbeddedJpeg{head.size(), nested.size()}},
        {"none", Joined({head, gap, tail}), std::nullopt},
        {"nothing at all", {}, std::nullopt},
        {"cut before its end", Joined({head, Cut(large, large.size() - 1)}), std::nullopt},
        {"cut, a smaller one whole", Joined({small, gap, Cut(large, large.size() / 2)}), EmbeddedJpeg{0, small.size()}},
        {"a lossless one is sensor data", Joined({small, gap, AsLossless(large)}), EmbeddedJpeg{0, small.size()}},
        {"just the start of image", {0xFF, 0xD8, 0xFF}, std::nullopt},
        {"start and end only", {0xFF, 0xD8, 0xFF, 0xD9}, std::nullopt},
    };
    // EmbeddedJpeg holds an offset and a length in the bytes, and comparison is by value, so the
    // offset must match exactly.
    for (const Case& c : cases) EXPECT_EQ(FindLargestEmbeddedJpeg(c.bytes), c.expected) << c.name;
}

TEST(EmbeddedPreview, RawFilesGiveTheirPreviewOrATileOtherFilesNone) {
    const testing_support::TempFolder folder;
    const std::string withPreview = folder.Utf8() + "/IMG_0001.CR2";
    test::WriteFile(withPreview, Joined({Junk(4096, 1), test::EncodeJpeg(64, 48, {1, 1, 1}),
                                         test::EncodeJpeg(640, 480, {20, 200, 20}), Junk(100000, 2)}));
    const std::string withoutPreview = folder.Utf8() + "/IMG_0002.cr3";
    test::WriteFile(withoutPreview, Junk(100000, 4));
    const std::string jpeg = folder.Utf8() + "/IMG_0003.JPG";
    test::WriteFile(jpeg, test::EncodeJpeg(300, 200, {1, 1, 1}));
    const std::string movie = folder.Utf8() + "/MVI_0004.MP4";
    test::WriteFile(movie, Junk(100, 4));

    // 640x480 fitted into 160x107 is limited by the height: 640 * 107 / 480 is about 142.7, which
    // becomes 143.
    const Picture preview = DecodeThumbnail(withPreview, {160, 107});
    EXPECT_EQ((PixelSize{preview.Width(), preview.Height()}), (PixelSize{143, 107})) << "the larger, 640x480, preview";
    // Byte 3 * 70 + 1 is the middle (green) byte of pixel 70 in three-byte pixels.
    EXPECT_NEAR(preview.Row(50)[3 * 70 + 1], 200, 4) << "its green";
    EXPECT_EQ(DecodeThumbnail(jpeg, {160, 107}).Width(), 160);
    // A RAW file with no JPEG inside gives no preview from DecodeEmbeddedPreview, and
    // DecodeThumbnail then throws a runtime_error.
    EXPECT_FALSE(DecodeEmbeddedPreview(withoutPreview, {160, 107}).has_value());
    EXPECT_THROW(DecodeThumbnail(withoutPreview, {160, 107}), std::runtime_error);
    // A movie file throws NoThumbnailKind, which tells it apart from a failure to decode.
    EXPECT_THROW(DecodeThumbnail(movie, {160, 107}), NoThumbnailKind);
}

// Only the last path component is searched for a dot, with either slash or backslash as a
// separator. Dots in folder names, as in a.b or Bilder.2024, are ignored, and a name without a dot
// gives an empty label.
TEST(EmbeddedPreview, TheTileLabelIsTheExtensionInCapitals) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Bilder\\IMG_0001.cr2", "CR2"},
        {"/tmp/a.b/IMG_0001.Cr3", "CR3"},
        {"IMG.jpeg", "JPEG"},
        {"C:\\Bilder.2024\\README", ""},
        {"noextension", ""},
    };
    for (const auto& [path, label] : cases) EXPECT_EQ(ExtensionLabel(path), label) << path;
}

}  // namespace
}  // namespace kv
