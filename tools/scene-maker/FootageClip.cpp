/*
 * Turns a folder of frame files into one background picture per tick. The constructor lists and
 * sorts the frames, then reads the first one for the clip's size. It checks the crop, the last
 * frame and the offset against that size and count. FrameAt maps a tick to a clip frame from the
 * offset, the step and ping-pong playback. Background reads only that frame's file, checks its
 * size, and enlarges the cropped region bilinearly through column and row taps, mirroring the
 * columns when asked.
 */
#include "tools/scene-maker/FootageClip.h"

#include "tools/kestrelview-motion/FrameReader.h"
#include "tools/kestrelview-motion/NativeFiles.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace kv::scenes {
namespace {

// The extension is lowered for ASCII letters only, so .JPG and .Ppm match without depending on the
// locale.
bool IsFrameFile(const std::filesystem::path& path) {
    std::string extension = platform::Utf8FromPath(path.extension());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return extension == ".jpg" || extension == ".jpeg" || extension == ".ppm";
}

// Throws when the folder cannot be opened or holds no frame file; subfolders and other files are
// skipped. Names sort by characters, not by number, so frame_10 comes before frame_9 unless the
// numbers are zero-padded.
std::vector<std::string> FramesIn(const std::string& utf8Folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(PathFromUtf8(utf8Folder), error);
    if (error) throw std::runtime_error("footage " + utf8Folder + ": cannot list the folder: " + error.message());
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : entries)
        if (entry.is_regular_file() && IsFrameFile(entry.path())) paths.push_back(entry.path());
    if (paths.empty()) throw std::runtime_error("footage " + utf8Folder + ": no frames (.jpg, .jpeg, .ppm) in the folder");
    std::sort(paths.begin(), paths.end(), [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
    std::vector<std::string> files;
    for (const auto& path : paths) files.push_back(platform::Utf8FromPath(path));
    return files;
}

// Where an output column or row samples the cropped frame: the two neighbours and the weight
// of the second, for an enlargement by `scale` (pixel centres kept in place).
struct Tap {
    int32_t first = 0, second = 0;
    float weight = 0;
};

// Maps each output pixel centre i+0.5 back to a source position, clamped to the outermost source
// centres so the edges repeat. With scale 2 and sourceSize 4: i=0 gives -0.25, clamped to 0 (taps
// 0,1, weight 0); i=1 gives 0.25 (0,1, weight 0.25); i=7 gives 3.25, clamped to 3 (3,3). Mirroring
// reflects the position before it is split, so i=1 becomes 2.75 (2,3, weight 0.75).
std::vector<Tap> Taps(int32_t outputSize, int32_t sourceSize, int32_t scale, bool mirrored) {
    std::vector<Tap> taps(static_cast<std::size_t>(outputSize));
    for (int32_t i = 0; i < outputSize; ++i) {
        double at = std::clamp((i + 0.5) / scale - 0.5, 0.0, sourceSize - 1.0);
        if (mirrored) at = sourceSize - 1.0 - at;
        const int32_t first = static_cast<int32_t>(std::floor(at));
        taps[i] = {first, std::min(first + 1, sourceSize - 1), static_cast<float>(at - first)};
    }
    return taps;
}

}  // namespace

// The period is 2*(length-1) positions. For length 4, positions 0..5 give 0,1,2,3,2,1, and 6 gives
// 0 again. A length of 0 or 1 always gives frame 0.
int32_t PingPongFrame(int64_t position, int32_t length) {
    if (length <= 1) return 0;
    const int64_t period = 2 * (static_cast<int64_t>(length) - 1);
    const int64_t phase = position % period;
    return static_cast<int32_t>(phase < length ? phase : period - phase);
}

// files_ is declared after footage_, so it is built after footage_ and FramesIn can read
// footage_.folder. files_.front() exists because FramesIn throws on a folder without frames.
FootageClip::FootageClip(Footage footage) : footage_(std::move(footage)), files_(FramesIn(footage_.folder)) {
    const Picture first = ReadFrame(files_.front());
    clipWidth_ = first.Width();
    clipHeight_ = first.Height();
    // Without a crop the whole frame is used. The parser rejects a negative left or top; right and
    // bottom are checked here against the size read from the file.
    crop_ = footage_.crop.value_or(Box{0, 0, clipWidth_, clipHeight_});
    if (crop_.left < 0 || crop_.top < 0 || crop_.right > clipWidth_ || crop_.bottom > clipHeight_)
        throw std::runtime_error("footage " + footage_.folder + ": the crop does not lie within its " +
                                 std::to_string(clipWidth_) + "x" + std::to_string(clipHeight_) + " frames");
    const int32_t frames = static_cast<int32_t>(files_.size());
    if (footage_.last && *footage_.last >= frames)
        throw std::runtime_error("footage " + footage_.folder + ": last frame " + std::to_string(*footage_.last) +
                                 " lies beyond its " + std::to_string(frames) + " frames");
    // With last=9 the clip plays frames 0..9 even if the folder holds 50. The parser already keeps
    // offset <= last, so this offset check matters mainly when last is absent.
    length_ = footage_.last ? *footage_.last + 1 : frames;
    if (footage_.offset >= Length())
        throw std::runtime_error("footage " + footage_.folder + ": offset " + std::to_string(footage_.offset) +
                                 " lies beyond its " + std::to_string(Length()) + " frames");
}

int32_t FootageClip::FrameAt(int32_t index) const {
    // The product is taken in 64 bits, so offset + index*step cannot overflow. Example: offset 2,
    // step 3, length 4 (period 6): index 1 gives position 5, phase 5, and frame 6-5=1.
    return PingPongFrame(footage_.offset + static_cast<int64_t>(index) * footage_.step, Length());
}

Picture FootageClip::Background(int32_t index) const {
    // Only this one file is read per call, so each frame is decoded again every time it is shown.
    const std::string& file = files_[static_cast<std::size_t>(FrameAt(index))];
    const Picture frame = ReadFrame(file);
    // Every frame must match the first frame's size, because the crop and the taps were checked
    // against it.
    if (frame.Width() != clipWidth_ || frame.Height() != clipHeight_)
        throw std::runtime_error(file + ": " + std::to_string(frame.Width()) + "x" + std::to_string(frame.Height()) +
                                 ", not the clip's " + std::to_string(clipWidth_) + "x" + std::to_string(clipHeight_));
    const int32_t w = Width(), h = Height();
    // The taps are recomputed on each call; only the columns are mirrored, never the rows.
    const auto columns = Taps(w, crop_.right - crop_.left, footage_.scale, footage_.mirror);
    const auto rows = Taps(h, crop_.bottom - crop_.top, footage_.scale, false);
    Picture background(w, h, PixelFormat::Rgb24);
    for (int32_t y = 0; y < h; ++y) {
        const Tap& row = rows[y];
        const uint8_t* upper = frame.Row(crop_.top + row.first);
        const uint8_t* lower = frame.Row(crop_.top + row.second);
        uint8_t* out = background.Row(y);
        for (int32_t x = 0; x < w; ++x) {
            const Tap& column = columns[x];
            // The frame is indexed at 3 bytes a pixel, offset by the crop's left edge.
            const std::size_t a = static_cast<std::size_t>(crop_.left + column.first) * 3;
            const std::size_t b = static_cast<std::size_t>(crop_.left + column.second) * 3;
            for (int c = 0; c < 3; ++c) {
                const float top = upper[a + c] + (upper[b + c] - upper[a + c]) * column.weight;
                const float bottom = lower[a + c] + (lower[b + c] - lower[a + c]) * column.weight;
                // Each channel is mixed along both rows first, then between the two rows, and
                // rounded to the nearest value; a weighted mix of bytes stays within 0..255.
                out[x * 3 + c] = static_cast<uint8_t>(std::lround(top + (bottom - top) * row.weight));
            }
        }
    }
    return background;
}

}  // namespace kv::scenes
