#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace kv::ui {

// The application's default error report: an error message box with the error's text.
void ReportError(const std::string& message);

// Runs an event handler, if there is one. An error it raises goes to the default error report
// and ends only that handler, as in any Windows program's message loop; it never unwinds into
// the backend's window procedure.
template <class Signature, class... Args>
void Fire(const std::function<Signature>& handler, Args&&... args) {
    if (!handler) return;
    try {
        handler(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        ReportError(e.what());
    }
}

}  // namespace kv::ui
