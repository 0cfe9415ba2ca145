// Writes the sample frame sequence as JPEG and as PPM files:
//   kestrelview-sample-frames JPEG_DIR PPM_DIR
// The repository carries the result in samples/frames and samples/frames-ppm.

#include "tools/kestrelview-motion/JpegWriter.h"
#include "tools/kestrelview-motion/NetpbmWriter.h"
#include "tools/kestrelview-motion/sample-frames/SampleScene.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

namespace {

constexpr int JpegQuality = 90;

std::string FrameName(int index, const char* extension) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%02d.%s", index, extension);
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kestrelview-sample-frames JPEG_DIR PPM_DIR\n";
        return 2;
    }
    try {
        for (int index = 0; index < kv::SampleFrameCount; ++index) {
            const kv::Picture frame = kv::RenderSampleFrame(index);
            kv::WriteJpeg(frame, std::string(argv[1]) + "/" + FrameName(index, "jpg"), JpegQuality);
            kv::WritePpm(frame, std::string(argv[2]) + "/" + FrameName(index, "ppm"));
        }
    } catch (const std::exception& error) {
        std::cerr << "kestrelview-sample-frames: " << error.what() << '\n';
        return 2;
    }
    return 0;
}
