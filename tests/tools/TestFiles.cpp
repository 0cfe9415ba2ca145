/*
 * Provides the tests with UTF-8 path strings, sample-file lookups, whole-file reads and writes
 * that throw on failure, and a scratch directory per test. The scratch directory is created empty
 * when constructed and removed along with its contents when destroyed.
 */
#include "tests/tools/TestFiles.h"

#include "tools/kestrelview-motion/NativeFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace kv::test {

std::string Utf8(const std::filesystem::path& path) {
    // generic_u8string uses '/' as the separator on every platform, and copying the char8_t range
    // into std::string keeps the bytes unchanged.
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

std::string SamplePath(const std::string& relative) { return std::string(KV_SAMPLES_DIR) + "/" + relative; }

std::vector<std::string> SampleFrames(const std::string& directory, const std::string& extension) {
    std::vector<std::string> frames;
    for (const auto& entry : std::filesystem::directory_iterator(PathFromUtf8(SamplePath(directory))))
        if (entry.path().extension() == "." + extension) frames.push_back(Utf8(entry.path()));
    // directory_iterator yields entries in an unspecified order, so sorting is what puts the
    // frames in name order.
    std::sort(frames.begin(), frames.end());
    return frames;
}

std::string ReadBytes(const std::string& utf8Path) {
    std::ifstream file(PathFromUtf8(utf8Path), std::ios::binary);
    if (!file) throw std::runtime_error("test cannot read " + utf8Path);
    // Binary mode stops line-ending translation, so the returned bytes are exactly those on disk.
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteBytes(const std::string& utf8Path, const std::string& bytes) {
    std::ofstream file(PathFromUtf8(utf8Path), std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // This is checked after the write, so it reports a failure to open as well as a failure to
    // write.
    if (!file) throw std::runtime_error("test cannot write " + utf8Path);
}

ScratchDirectory::ScratchDirectory() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The random suffix keeps two runs of one test, for example in parallel processes, from
    // sharing a directory.
    std::string name = std::string("kv-analyser-") + test->test_suite_name() + "-" + test->name() + "-" +
                       std::to_string(std::random_device{}());
    // Parameterised test names contain '/', which would otherwise create nested directories.
    std::replace(name.begin(), name.end(), '/', '-');
    path_ = std::filesystem::temp_directory_path() / name;
    // Clears anything left over under the same name, so the directory starts empty.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::File(const std::string& utf8Name) const { return Path() + "/" + utf8Name; }

}  // namespace kv::test
