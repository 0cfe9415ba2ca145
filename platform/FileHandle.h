#pragma once

#include <cstdio>
#include <memory>

namespace kv {

// An open C file, closed when it goes.
struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace kv
