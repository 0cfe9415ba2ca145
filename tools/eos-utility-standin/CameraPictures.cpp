/*
 * Simulates a camera handing its pictures to disk. Take queues a picture under the next free IMG_
 * number in its day folder, and repeated Poll calls write it out in timed steps: the raw file and
 * half the JPEG first, the JPEG's rest a pause later. Each Poll reports every picture finished or
 * failed in that call. Numbers come from one scan of the folder and are then counted up in memory.
 * Free helpers build the day folder's name, encode a BGR picture as JPEG with libjpeg and make a
 * small raw file with a TIFF header.
 */
#include "tools/eos-utility-standin/CameraPictures.h"

#include "picture/JpegErrors.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace kv::standin {
namespace {

namespace fs = std::filesystem;

fs::path PathFromUtf8(const std::string& path) {
    return fs::path(std::u8string(path.begin(), path.end()));
}

std::string Utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The NNNN of "IMG_NNNN.<anything>", or 0.
uint32_t NumberIn(const std::string& name) {
    // Exactly four digits must sit between "IMG_" and the dot: "IMG_0042.JPG" gives 42, while
    // "IMG_42.JPG" gives 0 because its ninth character is not a dot.
    if (name.size() < 9 || name.compare(0, 4, "IMG_") != 0 || name[8] != '.') return 0;
    uint32_t number = 0;
    for (std::size_t i = 4; i < 8; ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        number = number * 10 + static_cast<uint32_t>(name[i] - '0');
    }
    return number;
}

void WriteBytes(const fs::path& path, const uint8_t* data, std::size_t size, std::ios::openmode mode) {
    std::ofstream out(path, std::ios::binary | mode);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    // Checking after close also catches data that only failed when it was flushed on closing.
    if (!out) throw std::runtime_error("cannot write " + Utf8Of(path));
}

// Only plain data lives in this frame, so the jump back skips no destructor.
bool Compress(const Picture& picture, unsigned char** bytes, unsigned long* size, JpegErrorManager& errors) {
    jpeg_compress_struct info;
    // The error handler must be in place before jpeg_create_compress, since libjpeg reports
    // creation errors through it too; when an error jumps back, setjmp returns nonzero and the
    // half-made compressor is destroyed.
    info.err = errors.Install();
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, bytes, size);
    info.image_width = static_cast<JDIMENSION>(picture.Width());
    info.image_height = static_cast<JDIMENSION>(picture.Height());
    info.input_components = 3;
    // Each row is read as three bytes per pixel in blue, green, red order.
    info.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.Row(static_cast<int32_t>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

std::string DayFolderName(int year, int month, int day) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d_%02d_%02d", year, month, day);
    return name;
}

uint32_t NextPictureNumber(const std::string& folder) {
    uint32_t highest = 0;
    std::error_code missing;
    // The error_code overload turns a missing or unreadable folder into an empty loop, so the
    // result is then 1; names without the IMG_NNNN. pattern count as 0.
    for (const fs::directory_entry& entry : fs::directory_iterator(PathFromUtf8(folder), missing)) {
        highest = std::max(highest, NumberIn(Utf8Of(entry.path().filename())));
    }
    return highest + 1;
}

std::vector<uint8_t> EncodeJpeg(const Picture& picture) {
    if (picture.Format() != PixelFormat::Rgb24 || picture.Empty()) throw std::runtime_error("no colour picture");
    JpegErrorManager errors;
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    const bool encoded = Compress(picture, &bytes, &size, errors);
    std::vector<uint8_t> jpeg;
    if (encoded) jpeg.assign(bytes, bytes + size);
    // jpeg_mem_dest allocates the output with malloc, so it is freed whether or not encoding
    // succeeded, after the bytes have been copied out.
    std::free(bytes);
    if (!encoded) throw std::runtime_error(std::string("cannot encode the picture: ") + errors.message);
    return jpeg;
}

std::vector<uint8_t> RawFileBytes(uint32_t number) {
    std::vector<uint8_t> bytes{'I', 'I', '*', 0, 8, 0, 0, 0};
    const std::string text = "stand-in raw picture " + std::to_string(number);
    bytes.insert(bytes.end(), text.begin(), text.end());
    // The label is padded with zeros to 4096 bytes, so every raw file has the same size.
    bytes.resize(4096, 0);
    return bytes;
}

CameraPictureWriter::CameraPictureWriter(std::string root, uint32_t delayMs)
    : root_(std::move(root)), delayMs_(delayMs) {}

uint32_t CameraPictureWriter::Take(uint32_t nowMs, const std::string& dayFolder, std::vector<uint8_t> jpeg, bool raw) {
    const std::string folder = Utf8Of(PathFromUtf8(root_) / PathFromUtf8(dayFolder));
    // Numbers are counted in memory while the folder stays the same, because pictures taken but
    // not yet written are not on disk for a rescan to see; any change of folder rescans it.
    if (folder != numberedFolder_) {
        numberedFolder_ = folder;
        nextNumber_ = NextPictureNumber(folder);
    }
    pending_.push_back({nowMs + delayMs_, false, false, folder, nextNumber_, std::move(jpeg), raw});
    return nextNumber_++;
}

std::vector<CameraPictureWriter::Outcome> CameraPictureWriter::Poll(uint32_t nowMs) {
    std::vector<Outcome> finished;
    for (Pending& picture : pending_) {
        // The wrapping difference keeps the comparison right across the millisecond counter's
        // overflow: with dueMs 0xFFFFFFF0 and nowMs 5 the difference is 21, so the picture is due.
        if (static_cast<int32_t>(nowMs - picture.dueMs) < 0) continue;
        try {
            if (!picture.firstPartWritten) {
                WriteFirstPart(picture);
                picture.firstPartWritten = true;
                // The picture stays pending with a new due time, so this call writes only its
                // first part.
                picture.dueMs = nowMs + PartPauseMs;
                continue;
            }
            WriteRest(picture);
            finished.push_back({PathOf(picture, "JPG"), {}});
        } catch (const std::exception& e) {
            // A failure in either step ends the picture with its error; it is not tried again.
            finished.push_back({PathOf(picture, "JPG"), e.what()});
        }
        picture.done = true;
    }
    // Removing only after the loop keeps the loop's references valid.
    std::erase_if(pending_, [](const Pending& picture) { return picture.done; });
    return finished;
}

std::string CameraPictureWriter::PathOf(const Pending& picture, const char* extension) const {
    char name[32];
    std::snprintf(name, sizeof name, "IMG_%04u.%s", picture.number, extension);
    return Utf8Of(PathFromUtf8(picture.folder) / name);
}

void CameraPictureWriter::WriteFirstPart(const Pending& picture) const {
    fs::create_directories(PathFromUtf8(picture.folder));
    if (picture.raw) {
        const std::vector<uint8_t> raw = RawFileBytes(picture.number);
        WriteBytes(PathFromUtf8(PathOf(picture, "CR2")), raw.data(), raw.size(), std::ios::trunc);
    }
    // The JPEG starts truncated to half its bytes; the raw file, when one is wanted, is already
    // complete before it.
    WriteBytes(PathFromUtf8(PathOf(picture, "JPG")), picture.jpeg.data(), picture.jpeg.size() / 2, std::ios::trunc);
}

void CameraPictureWriter::WriteRest(const Pending& picture) const {
    // Both steps compute the same half, so for 1001 bytes the first step writes 500 and this one
    // appends the other 501.
    const std::size_t half = picture.jpeg.size() / 2;
    WriteBytes(PathFromUtf8(PathOf(picture, "JPG")), picture.jpeg.data() + half, picture.jpeg.size() - half,
               std::ios::app);
}

}  // namespace kv::standin
