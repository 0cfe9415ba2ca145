// Saving a live picture: our JPEG save of a 1920x1280 picture beside libjpeg-turbo's own cjpeg
// with the same settings on the same pixels, and the naming of the next picture in a day
// folder that already holds 10,000 pictures. Prints figures, asserts nothing.
// Run: tests/benchmarks/run-remote-benchmark.sh
#include "tests/support/fakes/FakeServices.h"
#include "saving/LiveViewJpeg.h"
#include "saving/PictureFileName.h"
#include "saving/PictureSaver.h"
#include "tests/saving/JpegInspection.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace kv;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The untimed first call warms caches. The result is the middle of the sorted times, so with 15
// runs it is the eighth fastest, at index 7.
double MedianMs(int runs, const std::function<void()>& work) {
    work();  // warm caches and the file system
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The picture rows are BGR, but PPM wants RGB. Swapping the first and third byte of each triple
// converts a row, which is then written in one call.
void WritePpm(const Picture& picture, const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.Width() << ' ' << picture.Height() << "\n255\n";
    std::vector<char> row(picture.RowBytes());
    for (int32_t y = 0; y < picture.Height(); ++y) {
        const uint8_t* bgr = picture.Row(y);
        for (std::size_t x = 0; x < row.size(); x += 3) {
            row[x] = static_cast<char>(bgr[x + 2]);
            row[x + 1] = static_cast<char>(bgr[x + 1]);
            row[x + 2] = static_cast<char>(bgr[x]);
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // An optional first argument names the cjpeg program. Otherwise the shell finds "cjpeg" on its
    // search path.
    const std::string cjpeg = argc > 1 ? argv[1] : "cjpeg";
    const int runs = 15;
    // The process id keeps runs that happen at the same time apart. The whole folder is removed at
    // the end.
    const fs::path work = fs::temp_directory_path() / ("kv-remote-bench-" + std::to_string(::getpid()));
    fs::create_directories(work);

    platform::FakeServices fakes;
    // The fake clock fixes the date. With the "yyyy_mm_dd" pattern, the day folder filled below is
    // the one MakePictureFileName looks in.
    fakes.clock.SetNow({2010, 5, 14, 12, 0, 0});
    PictureSaver saver(fakes.Get());

    // JPEG save of a 1920x1280 picture.
    const Picture picture = testing_support::SamplePicture(1920, 1280);
    const fs::path ppm = work / "picture.ppm";
    WritePpm(picture, ppm);
    const fs::path theirs = work / "cjpeg.jpg";
    // The paths are single-quoted for the shell. The options match the settings printed in the
    // report line.
    const std::string command = cjpeg + " -quality 100 -rgb -dct int -baseline -outfile '" + theirs.string() + "' '" +
                                ppm.string() + "'";
    const double cjpegMs = MedianMs(runs, [&] {
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "cjpeg failed: %s\n", command.c_str());
    });
    // Starting the shell alone shows how much of cjpeg's time is process start.
    const double startMs = MedianMs(runs, [&] { (void)std::system("true"); });  // starting a process alone

    const std::string root = (work / "pictures").string();
    std::string ours;
    // The path Save returns is kept, so its bytes can be compared with cjpeg's file.
    const double saveMs = MedianMs(runs, [&] { ours = saver.Save(picture, root, "img_"); });
    // This writes the same file each run and leaves out Save's listing and folder creation.
    const double encodeMs = MedianMs(runs, [&] {
        std::FILE* file = std::fopen((work / "encode.jpg").string().c_str(), "wb");
        WriteLiveViewJpeg(picture, file);
        std::fclose(file);
    });
    const auto ourBytes = testing_support::ReadWholeFile(ours);
    const auto theirBytes = testing_support::ReadWholeFile(theirs.string());

    std::printf("JPEG save, 1920x1280, quality 100, RGB, integer DCT, baseline (median of %d):\n", runs);
    std::printf("  PictureSaver::Save (list, create, encode, write) : %8.2f ms\n", saveMs);
    std::printf("  of which the encoding and writing alone:            %8.2f ms\n", encodeMs);
    std::printf("  cjpeg (process start and PPM reading included):     %8.2f ms\n", cjpegMs);
    std::printf("  a process start alone:                              %8.2f ms\n", startMs);
    // Byte-for-byte equality of the two files shows whether both encoders produced the same JPEG.
    std::printf("  ratio save / cjpeg: %.2f (target <= 1.20); file sizes %zu and %zu bytes, %s\n", saveMs / cjpegMs,
                ourBytes.size(), theirBytes.size(), ourBytes == theirBytes ? "identical" : "different");

    // The next name in a day folder with 10,000 pictures.
    const fs::path day = work / "pictures10k" / "2010_05_14";
    fs::create_directories(day);
    // Each temporary ofstream creates an empty file and closes it at once.
    for (int i = 0; i < 10000; ++i) std::ofstream(day / PictureFileNameOf("img_", i, "jpg"));
    std::string next;
    const double nameMs = MedianMs(runs, [&] {
        // Each timed call has to look through the 10,000 existing names to find the next free one.
        next = MakePictureFileName(fakes.clock, UserLanguage(fakes.locale), (work / "pictures10k").string(), "yyyy_mm_dd", "img_", "jpg");
    });
    std::printf("MakePictureFileName with 10,000 pictures in the day folder: %.2f ms (target < 50 ms), gives %s\n",
                nameMs, fs::path(next).filename().string().c_str());

    fs::remove_all(work);
    return 0;
}
