#include "ui/Backend.h"

#include <stdexcept>

namespace kv::ui {

namespace {
Backend* installed = nullptr;
}

Backend& CurrentBackend() {
    if (!installed) throw std::logic_error("No user-interface backend installed");
    return *installed;
}

void InstallBackend(Backend* backend) { installed = backend; }

void ShowMessage(MessageKind kind, const std::string& text) { CurrentBackend().ShowMessage(kind, text); }

}  // namespace kv::ui
