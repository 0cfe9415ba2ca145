#include "picture/JpegErrors.h"

namespace kv {

namespace {

// The manager is the first member of JpegErrorManager, so the pointers coincide.
[[noreturn]] void JumpWithMessage(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void OnError(j_common_ptr info) { JumpWithMessage(info); }

void OnMessage(j_common_ptr info, int level) {
    if (level < 0) JumpWithMessage(info);  // a warning; trace messages (level >= 0) are ignored
}

}  // namespace

jpeg_error_mgr* JpegErrorManager::Install() {
    jpeg_std_error(&manager);
    manager.error_exit = OnError;
    manager.emit_message = OnMessage;
    return &manager;
}

}  // namespace kv
