/*
 * Turns a rendered scene into a folder of numbered frames plus a labels.csv holding the visitor
 * truth for each frame. WriteRecording renders the frames in order and stamps each with a fixed
 * synthetic clock from RecordingLocalTime, so repeated runs give the same files. It hands each
 * frame to NumberedFramesFolder with the chosen encoder, and writes the labels only after every
 * frame is stored.
 */
#include "tools/scene-maker/RecordingWriter.h"

#include "saving/NumberedFramesFolder.h"
#include "saving/NumberedFramesFormat.h"
#include "tools/kestrelview-motion/JpegWriter.h"
#include "tools/kestrelview-motion/NativeFiles.h"
#include "tools/kestrelview-motion/NetpbmWriter.h"

#include <cstdio>
#include <stdexcept>

namespace kv::scenes {
namespace {

// A text file written whole; labels.csv is small.
void WriteText(const std::string& utf8Path, const std::string& text) {
    // The data is flushed and checked while the file is still open, so a write error in the
    // buffered data is reported rather than lost.
    const FileHandle file = OpenFile(utf8Path, "wb");
    if (!file || std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() || std::fflush(file.get()) != 0)
        throw std::runtime_error(utf8Path + ": cannot write");
}

std::string Joined(const std::string& folder, const std::string& name) {
    // A '/' is added only when the folder does not already end in '/' or '\'.
    const bool separated = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    return folder + (separated ? "" : "/") + name;
}

const char* ExtensionOf(FrameFormat format) { return format == FrameFormat::Jpeg ? "jpg" : "ppm"; }

// Both encoders are lambdas without captures, and JPEG frames always use RecordingJpegQuality.
FrameEncoding EncodingOf(FrameFormat format) {
    if (format == FrameFormat::Jpeg)
        return {ExtensionOf(format),
                [](const Picture& picture, const std::string& path) { WriteJpeg(picture, path, RecordingJpegQuality); }};
    return {ExtensionOf(format), [](const Picture& picture, const std::string& path) { WritePpm(picture, path); }};
}

}  // namespace

// The index here is 0-based and the file number 1-based, so index 0 names frame 1, matching the
// index + 1 passed to folder.Write.
std::string FrameFileName(int32_t index, FrameFormat format) { return NumberedFrameFileName(index + 1, ExtensionOf(format)); }

platform::LocalDateTime RecordingLocalTime(uint32_t ms) {
    constexpr uint64_t StartSeconds = 10 * 3600;  // 10:00 on the first day
    // Whole seconds of ms are added to the 10:00 start. For example, ms 3725500 gives 36000 + 3725
    // seconds, which is 11:02:05.500 on the first day.
    const uint64_t seconds = StartSeconds + ms / 1000;
    const uint64_t day = seconds / 86400, second = seconds % 86400;
    // The days after the start's 1 May stay within May for any recording of 31 days or less;
    // longer ones go on counting the day of the month, which no scene reaches.
    platform::LocalDateTime time;
    time.year = 2026;
    time.month = 5;
    time.day = static_cast<int>(1 + day);
    time.hour = static_cast<int>(second / 3600);
    time.minute = static_cast<int>(second / 60 % 60);
    time.second = static_cast<int>(second % 60);
    time.millisecond = static_cast<int>(ms % 1000);
    return time;
}

void WriteRecording(const SceneRenderer& renderer, const std::string& utf8Folder, FrameFormat format) {
    NumberedFramesFolder folder = NumberedFramesFolder::MakeIn(utf8Folder, EncodingOf(format), Language::English);
    std::string labels = "frame,visitor\n";
    // One FrameTime value is used both for the frame's time stamp and for its label, so the label
    // describes the moment rendered.
    for (int32_t index = 0; index < renderer.Scene().frames; ++index) {
        const uint32_t t = renderer.FrameTime(index);
        folder.Write(index + 1, Frame{renderer.Render(index), t, RecordingLocalTime(t)}, std::nullopt);
        labels += FrameFileName(index, format) + "," + (renderer.VisitorInPicture(t) ? "1" : "0") + "\n";
    }
    // labels.csv is written only after every frame is written; a frame that fails throws before
    // this point, leaving frames without labels.
    WriteText(Joined(utf8Folder, "labels.csv"), labels);
}

}  // namespace kv::scenes
