/*
 * Saves a live-view picture under the next free numbered JPEG name. NextPictureSlot creates the
 * day folder and gives the first number to try. CreateNewFile claims a name without replacing any
 * file, and WriteLiveViewJpegFile writes into the claimed handle.
 */
#include "saving/PictureSaver.h"

#include "saving/LiveViewJpeg.h"
#include "saving/PictureFileName.h"
#include "saving/PictureFolder.h"

#include <stdexcept>
#include <utility>

namespace kv {

namespace {

// Names tried after a taken one before a save gives up.
constexpr int MaxTakenNames = 100000;

}  // namespace

std::string PictureSaver::Save(const Picture& picture, const std::string& rootPath, const std::string& prefix) {
    if (picture.Empty() || picture.Format() != PixelFormat::Rgb24) {
        throw std::runtime_error(Text(TextId::NoLiveViewPictureToSave));
    }
    const std::string extension = "jpg";
    const PictureSlot slot = NextPictureSlot(services_.clock, TextLanguage(), rootPath, "yyyy_mm_dd", prefix, extension);

    std::string path;
    FileHandle file;
    std::string reason;
    // Each taken name moves on to slot.number + tried. With number 7 and img_0007.jpg taken,
    // img_0008.jpg is tried next. Any other failure throws, and so does a taken name once tried
    // reaches MaxTakenNames.
    for (int tried = 0; !file; ++tried) {
        path = slot.folder + PicturePathSeparator + PictureFileNameOf(prefix, slot.number + tried, extension);
        bool exists = false;
        file = CreateNewFile(path, exists, reason);
        if (!file && (!exists || tried >= MaxTakenNames)) {
            throw std::runtime_error(WithValue(Text(TextId::PictureFileNotCreated), path) + reason);
        }
    }

    // The open handle is moved into the writer. A non-empty result is the reason the write failed.
    reason = WriteLiveViewJpegFile(std::move(file), path, picture);
    if (!reason.empty()) throw std::runtime_error(WithValue(Text(TextId::PictureFileNotWritten), path) + reason);
    return path;
}

}  // namespace kv
