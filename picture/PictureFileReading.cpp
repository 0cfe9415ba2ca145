/*
 * Opens files by UTF-8 name and reads at most a given number of bytes from their start.
 * OpenForReading turns the name into the platform's path form and opens it in binary mode.
 * ReadFileStart opens through it and grows its buffer chunk by chunk, so a short file never costs
 * maxBytes of memory.
 */
#include "picture/PictureFileReading.h"

#include "platform/FilePath.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace kv {

FileHandle OpenForReading(const std::string& utf8Path) {
    // Cleared so the message reports this open's own error, not one left over from earlier.
    errno = 0;
#ifdef _WIN32
    FileHandle file(_wfopen(platform::PathFromUtf8(utf8Path).c_str(), L"rb"));
#else
    FileHandle file(std::fopen(platform::PathFromUtf8(utf8Path).c_str(), "rb"));
#endif
    if (!file) throw std::runtime_error("cannot open " + utf8Path + ": " + std::strerror(errno));
    return file;
}

std::vector<uint8_t> ReadFileStart(const std::string& utf8Path, std::size_t maxBytes) {
    const FileHandle file = OpenForReading(utf8Path);
    std::vector<uint8_t> bytes;
    constexpr std::size_t Chunk = 1 << 20;
    while (bytes.size() < maxBytes) {
        const std::size_t had = bytes.size();
        // Each pass grows by at most 1 MiB and never past maxBytes: for 2.5 MiB the passes ask for
        // 1, 1, then 0.5 MiB.
        bytes.resize(had + std::min(Chunk, maxBytes - had));
        const std::size_t read = std::fread(bytes.data() + had, 1, bytes.size() - had, file.get());
        // Shrinks back to the bytes really read, so a short read at the file's end leaves no
        // unfilled bytes.
        bytes.resize(had + read);
        if (read == 0) break;
    }
    // A zero-byte read means either end of file or an error; ferror tells the two apart.
    if (std::ferror(file.get())) throw std::runtime_error("cannot read " + utf8Path + ": " + std::strerror(errno));
    return bytes;
}

}  // namespace kv
