// kestrelview-scene-maker: writes a labelled test scene as a recorded live-view folder.
//   kestrelview-scene-maker [--ppm] SCENE_FILE FOLDER

#include "tools/kestrelview-motion/NativeFiles.h"
#include "tools/scene-maker/RecordingWriter.h"
#include "tools/scene-maker/SceneDescription.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* Usage =
    "usage: kestrelview-scene-maker [--ppm] SCENE_FILE FOLDER\n"
    "Renders the scene described in SCENE_FILE and writes it into FOLDER (created when missing;\n"
    "a ticks.csv already there is not overwritten): frame_000001.jpg, ... (binary PPM with\n"
    "--ppm), ticks.csv and labels.csv.\n";

std::string ReadWholeFile(const std::string& utf8Path) {
    const kv::FileHandle file = kv::OpenFile(utf8Path, "rb");
    if (!file) throw std::runtime_error(utf8Path + ": cannot open");
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) text.append(buffer, got);
    if (std::ferror(file.get())) throw std::runtime_error(utf8Path + ": cannot read");
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::vector<std::string> args = kv::Utf8Arguments(argc, argv);
        auto format = kv::scenes::FrameFormat::Jpeg;
        if (!args.empty() && args.front() == "--ppm") {
            format = kv::scenes::FrameFormat::Ppm;
            args.erase(args.begin());
        }
        if (args.size() != 2) {
            std::cerr << Usage;
            return 2;
        }
        const kv::scenes::SceneRenderer renderer(kv::scenes::ParseScene(ReadWholeFile(args[0]), args[0]));
        std::filesystem::create_directories(kv::PathFromUtf8(args[1]));
        kv::scenes::WriteRecording(renderer, args[1], format);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "kestrelview-scene-maker: " << error.what() << '\n';
        return 2;
    }
}
