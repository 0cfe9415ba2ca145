// kestrelview-scene-maker: writes a labelled test scene as a recorded live-view folder.
//   kestrelview-scene-maker [--ppm] [--footage DIR] SCENE_FILE FOLDER

#include "tools/kestrelview-motion/NativeFiles.h"
#include "tools/scene-maker/RecordingWriter.h"
#include "tools/scene-maker/SceneDescription.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* Usage =
    "usage: kestrelview-scene-maker [--ppm] [--footage DIR] SCENE_FILE FOLDER\n"
    "Renders the scene described in SCENE_FILE and writes it into FOLDER (created when missing;\n"
    "a ticks.csv already there is not overwritten): frame_000001.jpg, ... (binary PPM with\n"
    "--ppm), ticks.csv and labels.csv. A footage statement's relative folder is taken in DIR\n"
    "(default: the folder of SCENE_FILE).\n";

std::string ReadWholeFile(const std::string& utf8Path) {
    const kv::FileHandle file = kv::OpenFile(utf8Path, "rb");
    if (!file) throw std::runtime_error(utf8Path + ": cannot open");
    std::string text;
    char buffer[4096];
    // Reads 4 KiB chunks until fread returns 0, then uses ferror to tell a read error from the end
    // of the file.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) text.append(buffer, got);
    if (std::ferror(file.get())) throw std::runtime_error(utf8Path + ": cannot read");
    return text;
}

// The scene with its footage folder, when relative, taken in `footageRoot`.
kv::scenes::SceneDescription WithFootageIn(kv::scenes::SceneDescription scene, const std::filesystem::path& footageRoot) {
    // Absolute folders and scenes without footage pass through unchanged.
    if (scene.footage && kv::PathFromUtf8(scene.footage->folder).is_relative())
        scene.footage->folder = kv::platform::Utf8FromPath(footageRoot / kv::PathFromUtf8(scene.footage->folder));
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::vector<std::string> args = kv::Utf8Arguments(argc, argv);
        auto format = kv::scenes::FrameFormat::Jpeg;
        std::optional<std::string> footageRoot;
        // Options are taken only before the two positional arguments, in any order and repeatable,
        // with the last --footage winning; a trailing --footage with nothing after it is dropped.
        while (!args.empty() && (args.front() == "--ppm" || args.front() == "--footage")) {
            if (args.front() == "--ppm") {
                format = kv::scenes::FrameFormat::Ppm;
            } else if (args.size() > 1) {
                footageRoot = args[1];
                args.erase(args.begin());
            }
            args.erase(args.begin());
        }
        // Exit code 2 serves both for bad usage and for any exception caught below.
        if (args.size() != 2) {
            std::cerr << Usage;
            return 2;
        }
        // The default footage root is the scene file's folder; for a bare file name it is empty,
        // leaving relative footage folders relative to the working directory.
        const std::filesystem::path sceneFolder = kv::PathFromUtf8(args[0]).parent_path();
        const kv::scenes::SceneRenderer renderer(WithFootageIn(kv::scenes::ParseScene(ReadWholeFile(args[0]), args[0]),
                                                               footageRoot ? kv::PathFromUtf8(*footageRoot) : sceneFolder));
        // Creates the output folder and any parents; an existing folder is fine.
        std::filesystem::create_directories(kv::PathFromUtf8(args[1]));
        kv::scenes::WriteRecording(renderer, args[1], format);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "kestrelview-scene-maker: " << error.what() << '\n';
        return 2;
    }
}
