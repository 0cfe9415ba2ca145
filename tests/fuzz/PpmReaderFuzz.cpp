// The analyser's PPM reader on any bytes: a picture of the size the header gives, or
// std::runtime_error.
#include "tools/kestrelview-motion/FrameDecoders.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!file) return 0;
    try {
        const kv::Picture picture = kv::DecodePpm(file, size);
        if (picture.SizeBytes() > size) std::abort();
    } catch (const std::runtime_error&) {
    }
    std::fclose(file);
    return 0;
}
