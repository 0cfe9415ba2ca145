#include "tools/scene-maker/RecordingWriter.h"

#include "tools/kestrelview-motion/JpegWriter.h"
#include "tools/kestrelview-motion/NativeFiles.h"
#include "tools/kestrelview-motion/NetpbmWriter.h"

#include <cstdio>
#include <stdexcept>

namespace kv::scenes {
namespace {

// A text file written whole; the CSV files are small.
void WriteText(const std::string& utf8Path, const std::string& text) {
    const FileHandle file = OpenFile(utf8Path, "wb");
    if (!file || std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() || std::fflush(file.get()) != 0)
        throw std::runtime_error(utf8Path + ": cannot write");
}

std::string Joined(const std::string& folder, const std::string& name) {
    const bool separated = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    return folder + (separated ? "" : "/") + name;
}

}  // namespace

std::string FrameFileName(int32_t index, FrameFormat format) {
    char name[40];
    std::snprintf(name, sizeof name, "frame_%06d.%s", static_cast<int>(index + 1), format == FrameFormat::Jpeg ? "jpg" : "ppm");
    return name;
}

std::string RecordingLocalTime(uint32_t ms) {
    constexpr uint64_t StartSeconds = 10 * 3600;  // 10:00 on the first day
    const uint64_t seconds = StartSeconds + ms / 1000;
    const uint64_t day = seconds / 86400, second = seconds % 86400;
    // The days after the start's 1 May stay within May for any recording of 31 days or less;
    // longer ones go on counting the day of the month, which no scene reaches.
    char text[40];
    std::snprintf(text, sizeof text, "2026-05-%02u %02u:%02u:%02u.%03u", static_cast<unsigned>(1 + day),
                  static_cast<unsigned>(second / 3600), static_cast<unsigned>(second / 60 % 60),
                  static_cast<unsigned>(second % 60), static_cast<unsigned>(ms % 1000));
    return text;
}

void WriteRecording(const SceneRenderer& renderer, const std::string& utf8Folder, FrameFormat format) {
    std::string ticks = "frame,tick_ms,local_time\n";
    std::string labels = "frame,visitor\n";
    for (int32_t index = 0; index < renderer.Scene().frames; ++index) {
        const std::string name = FrameFileName(index, format);
        const Picture frame = renderer.Render(index);
        if (format == FrameFormat::Jpeg)
            WriteJpeg(frame, Joined(utf8Folder, name), RecordingJpegQuality);
        else
            WritePpm(frame, Joined(utf8Folder, name));
        const uint32_t t = renderer.FrameTime(index);
        ticks += name + "," + std::to_string(t) + "," + RecordingLocalTime(t) + "\n";
        labels += name + "," + (renderer.VisitorInPicture(t) ? "1" : "0") + "\n";
    }
    WriteText(Joined(utf8Folder, "ticks.csv"), ticks);
    WriteText(Joined(utf8Folder, "labels.csv"), labels);
}

}  // namespace kv::scenes
