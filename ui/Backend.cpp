/*
 * Keeps the application title in one file-level string and sends error reports to an error message
 * box from a backend, either given directly or found through a control's form.
 */
#include "ui/Backend.h"
#include "ui/Event.h"

#include <stdexcept>

namespace kv::ui {

namespace {
std::string applicationTitle;
}

const std::string& ApplicationTitle() { return applicationTitle; }
void SetApplicationTitle(std::string title) { applicationTitle = std::move(title); }

void ReportError(Backend& backend, const std::string& message) { backend.ShowMessage(MessageKind::Error, message); }

void ReportError(const Control& source, const std::string& message) { ReportError(source.FormBackend(), message); }

}  // namespace kv::ui
