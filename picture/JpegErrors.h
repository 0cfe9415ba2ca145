#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace kv {

// libjpeg reports errors by calling a handler that must not return; its default one ends
// the process. This one jumps back to the setjmp point in jump with the text in message.
// Warnings (corrupt or truncated data) are treated as errors, so a damaged frame is refused
// instead of being measured as if it were real.
struct JpegErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};

    // Installs the handlers; returns the value for jpeg_*_struct::err.
    jpeg_error_mgr* Install();
};

}  // namespace kv
