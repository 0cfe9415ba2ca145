#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kv::test {

// UTF-8 text of a path, the form the analyser takes file names in.
std::string Utf8(const std::filesystem::path& path);

// A file of the committed sample sequences, e.g. SamplePath("frames/frame-03.jpg").
std::string SamplePath(const std::string& relative);

// The sorted files of a sample directory with the given extension.
std::vector<std::string> SampleFrames(const std::string& directory, const std::string& extension);

std::string ReadBytes(const std::string& utf8Path);
void WriteBytes(const std::string& utf8Path, const std::string& bytes);

// An empty directory of its own for one test, removed with everything in it afterwards.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // The UTF-8 path of a file in the directory.
    std::string File(const std::string& utf8Name) const;
    std::string Path() const { return Utf8(path_); }

private:
    std::filesystem::path path_;
};

}  // namespace kv::test
