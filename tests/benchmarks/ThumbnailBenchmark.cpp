// From a camera's 6000x4000 JPEG file, complete on the disk, to its 160x107 thumbnail: opening
// and decoding at libjpeg's DCT scale (1/8) with the box reduction, as the thumbnail loader
// does; beside it the full-size decode the thumbnail saves, and the 1/8 decode alone.
// Google Benchmark; the picture is written to a temporary file first (quality 92, a scene
// with detail, so the entropy decoding costs what a real photo's does).
#include "picture/JpegDecoder.h"
#include "picture/PictureFileReading.h"
#include "tests/picture/TestJpegs.h"

#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Width = 6000, Height = 4000;
const kv::PixelSize Box{160, 107};
const kv::JpegSizeCheck AnySize = [](uint32_t, uint32_t) {};

// Smooth shapes with fine noise over them, as in a photo of a garden.
std::vector<uint8_t> PhotoLikeJpeg() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-12, 12);
    return kv::test::EncodeJpegRows(Width, Height, 92, false, [&](int y, uint8_t* row) {
        for (int x = 0; x < Width; ++x) {
            const double shade = 128 + 60 * std::sin(x / 97.0) * std::cos(y / 131.0);
            for (int c = 0; c < 3; ++c)
                row[3 * x + c] = static_cast<uint8_t>(std::clamp(shade + 30 * c - 30 + noise(random), 0.0, 255.0));
        }
    });
}

const std::string& PictureFile() {
    static const std::string path = [] {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / "kv-thumbnail-benchmark-6000x4000.jpg";
        const std::vector<uint8_t> jpeg = PhotoLikeJpeg();
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
        return file.string();
    }();
    return path;
}

void ThumbnailFromFile(benchmark::State& state) {
    const std::string& path = PictureFile();
    for (auto _ : state) {
        const kv::Picture thumbnail = kv::DecodeJpegScaled(path, Box, AnySize);
        benchmark::DoNotOptimize(thumbnail.Data());
        if (thumbnail.Width() != Box.width || thumbnail.Height() != Box.height) state.SkipWithError("wrong size");
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

void FullSizeFromFile(benchmark::State& state) {
    const std::string& path = PictureFile();
    for (auto _ : state) {
        const kv::FileHandle file = kv::OpenForReading(path);
        const kv::Picture picture = kv::DecodeJpeg(file.get(), AnySize);
        benchmark::DoNotOptimize(picture.Data());
    }
}

void ThumbnailFromMemory(benchmark::State& state) {
    std::ifstream in(PictureFile(), std::ios::binary);
    const std::vector<uint8_t> jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        const kv::Picture thumbnail = kv::DecodeJpegScaled(jpeg, Box, AnySize);
        benchmark::DoNotOptimize(thumbnail.Data());
    }
}

}  // namespace

BENCHMARK(ThumbnailFromFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ThumbnailFromMemory)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(FullSizeFromFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
