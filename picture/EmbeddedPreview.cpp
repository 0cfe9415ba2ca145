#include "picture/EmbeddedPreview.h"

#include "picture/JpegDecoder.h"
#include "picture/PictureFileReading.h"

#include <stdexcept>

namespace kv {

namespace {

// Walking JPEGs may read each byte this many times over before the search gives up with what
// it has found (nested thumbnails are walked once more, a bad candidate now and then again).
constexpr std::size_t WorkPerByte = 8;
// Larger than any camera's preview; a preview claiming more is refused before decoding.
constexpr uint32_t MaxPreviewSide = 16384;

bool IsStartOfImage(std::span<const uint8_t> bytes, std::size_t at) {
    return at + 3 <= bytes.size() && bytes[at] == 0xFF && bytes[at + 1] == 0xD8 && bytes[at + 2] == 0xFF;
}

// Frame headers libjpeg decodes: baseline, extended and progressive (Huffman or arithmetic).
bool IsDecodableFrame(uint8_t marker) {
    return marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA;
}
bool IsFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks one JPEG from its start of image; its end (one past FF D9) when it is complete and
// decodable, else 0. `work` counts the bytes looked at.
class JpegWalk {
public:
    JpegWalk(std::span<const uint8_t> bytes, std::size_t& work) : bytes_(bytes), work_(work) {}

    std::size_t EndOf(std::size_t start) {
        std::size_t at = start + 2;
        bool decodableFrame = false;
        while (at + 2 <= bytes_.size()) {
            if (bytes_[at] != 0xFF) return 0;
            const uint8_t marker = bytes_[at + 1];
            at += 2;
            if (marker == 0xFF) {  // fill byte before a marker
                --at;
                ++work_;
                continue;
            }
            if (marker == 0xD9) return decodableFrame ? at : 0;
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) return 0;
            if (at + 2 > bytes_.size()) return 0;
            const std::size_t length = std::size_t{bytes_[at]} << 8 | bytes_[at + 1];
            if (length < 2 || at + length > bytes_.size()) return 0;
            if (IsFrame(marker)) {
                if (!IsDecodableFrame(marker)) return 0;
                decodableFrame = true;
            }
            work_ += length;
            at += length;
            if (marker == 0xDA) at = AfterScan(at);
        }
        return 0;
    }

private:
    // Skips entropy-coded data to the next marker that is neither stuffing nor a restart.
    std::size_t AfterScan(std::size_t at) {
        const std::size_t from = at;
        while (at + 1 < bytes_.size()) {
            if (bytes_[at] == 0xFF) {
                const uint8_t next = bytes_[at + 1];
                if (next != 0x00 && !(next >= 0xD0 && next <= 0xD7) && next != 0xFF) break;
                at += next == 0xFF ? 1 : 2;
            } else {
                ++at;
            }
        }
        work_ += at - from;
        return at;
    }

    std::span<const uint8_t> bytes_;
    std::size_t& work_;
};

}  // namespace

std::optional<EmbeddedJpeg> FindLargestEmbeddedJpeg(std::span<const uint8_t> bytes) {
    std::optional<EmbeddedJpeg> largest;
    std::size_t work = 0;
    const std::size_t budget = bytes.size() * WorkPerByte;
    JpegWalk walk(bytes, work);
    for (std::size_t at = 0; at + 3 <= bytes.size() && work <= budget;) {
        if (!IsStartOfImage(bytes, at)) {
            ++at;
            continue;
        }
        const std::size_t end = walk.EndOf(at);
        if (end == 0) {
            ++at;
            continue;
        }
        if (!largest || end - at > largest->size) largest = EmbeddedJpeg{at, end - at};
        at = end;  // what lies inside it is smaller
    }
    return largest;
}

std::optional<Picture> DecodeEmbeddedPreview(const std::string& utf8Path, PixelSize box) {
    const std::vector<uint8_t> bytes = ReadFileStart(utf8Path, PreviewSearchBytes);
    const std::optional<EmbeddedJpeg> preview = FindLargestEmbeddedJpeg(bytes);
    if (!preview) return std::nullopt;
    try {
        return DecodeJpegScaled(std::span<const uint8_t>(bytes).subspan(preview->offset, preview->size), box,
                                [](uint32_t width, uint32_t height) {
                                    if (width > MaxPreviewSide || height > MaxPreviewSide)
                                        throw std::runtime_error("preview too large");
                                });
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(utf8Path + ": preview: " + error.what());
    }
}

}  // namespace kv
