/*
 * Decodes a binary PPM (P6) with maxval 255 from an open file into an Rgb24 picture.
 * PpmHeaderReader reads the magic and the three header fields in order, leaving the file at the
 * first pixel byte. DecodePpm then bounds the size and checks that the file holds enough pixel
 * bytes before allocating. It reads the pixels in one block and swaps them into Rgb24 order.
 */
#include "tools/kestrelview-motion/FrameDecoders.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

namespace kv {

namespace {

// Reads the header "P6 width height maxval" with blanks and '#' comments between the
// fields, up to the single whitespace character that precedes the pixels.
class PpmHeaderReader {
public:
    explicit PpmHeaderReader(std::FILE* file) : file_(file) {}

    void ExpectMagic() {
        if (std::getc(file_) != 'P' || std::getc(file_) != '6') throw std::runtime_error("not a binary PPM (P6)");
    }

    int64_t ReadField(const char* name, bool last) {
        SkipWhitespaceAndComments();
        int64_t value = 0;
        int digits = 0;
        int c = std::getc(file_);
        for (; c != EOF && std::isdigit(c); c = std::getc(file_)) {
            // Nine digits keep the value below 10^9, so it cannot overflow; CheckFrameSize bounds
            // it later.
            if (++digits > 9) throw Malformed(std::string(name) + " has too many digits");
            value = value * 10 + (c - '0');
        }
        if (digits == 0) throw Malformed(std::string(name) + " is missing or not a number");
        // The separator is consumed. After maxval it must be whitespace, because exactly one
        // whitespace byte precedes the pixels. After width or height, a '#' may start a comment
        // and is pushed back for SkipWhitespaceAndComments.
        const bool separated = c != EOF && (std::isspace(c) || (!last && c == '#'));
        if (!separated) throw Malformed(std::string(name) + " is not followed by whitespace");
        if (c == '#') std::ungetc(c, file_);
        return value;
    }

private:
    static std::runtime_error Malformed(const std::string& problem) {
        return std::runtime_error("malformed PPM header: " + problem);
    }

    void SkipWhitespaceAndComments() {
        for (int c = std::getc(file_);; c = std::getc(file_)) {
            // A comment runs to the line end; the end-of-line byte is then skipped as whitespace.
            if (c == '#') {
                while (c != EOF && c != '\n' && c != '\r') c = std::getc(file_);
            }
            if (c == EOF || !std::isspace(c)) {
                if (c != EOF) std::ungetc(c, file_);
                return;
            }
        }
    }

    std::FILE* file_;
};

}  // namespace

Picture DecodePpm(std::FILE* file, uint64_t fileSize) {
    PpmHeaderReader header(file);
    header.ExpectMagic();
    const int64_t width = header.ReadField("width", false);
    const int64_t height = header.ReadField("height", false);
    const int64_t maxValue = header.ReadField("maxval", true);
    if (maxValue != 255) throw std::runtime_error("PPM maxval " + std::to_string(maxValue) + " is not supported (only 255)");
    CheckFrameSize(width, height);

    const long headerSize = std::ftell(file);
    // CheckFrameSize has limited width x height to 2^26, so this product fits. Example: 640x480
    // needs 921600 bytes.
    const uint64_t pixelBytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 3;
    // ftell after the header gives its size. available is what follows it, and 0 if ftell failed.
    const uint64_t available = headerSize < 0 ? 0 : fileSize - std::min<uint64_t>(fileSize, headerSize);
    if (available < pixelBytes)
        throw std::runtime_error("truncated PPM: " + std::to_string(width) + "x" + std::to_string(height) + " needs " +
                                 std::to_string(pixelBytes) + " bytes of pixels, the file has " +
                                 std::to_string(available));

    Picture picture;
    picture.Reshape(static_cast<int32_t>(width), static_cast<int32_t>(height), PixelFormat::Rgb24);
    if (std::fread(picture.Data(), 1, picture.SizeBytes(), file) != picture.SizeBytes())
        throw std::runtime_error("truncated PPM: the pixels end early");
    SwapRedAndBlue(picture);
    return picture;
}

}  // namespace kv
