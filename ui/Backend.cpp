#include "ui/Backend.h"
#include "ui/Event.h"

#include <stdexcept>

namespace kv::ui {

namespace {
Backend* installed = nullptr;
std::string applicationTitle;
}

Backend& CurrentBackend() {
    if (!installed) throw std::logic_error("No user-interface backend installed");
    return *installed;
}

void InstallBackend(Backend* backend) { installed = backend; }

void ShowMessage(MessageKind kind, const std::string& text) { CurrentBackend().ShowMessage(kind, text); }

void ProcessMessages() { CurrentBackend().ProcessMessages(); }

const std::string& ApplicationTitle() { return applicationTitle; }
void SetApplicationTitle(std::string title) { applicationTitle = std::move(title); }

void ReportError(const std::string& message) { ShowMessage(MessageKind::Error, message); }

}  // namespace kv::ui
