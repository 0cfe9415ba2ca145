#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace kv::ui {

class Backend;
class Control;

// The application's default error report: an error message box with the error's text, shown
// by the backend given, or by the backend of the form the control is on.
void ReportError(Backend& backend, const std::string& message);
void ReportError(const Control& source, const std::string& message);

// Runs an event handler of source (a control, or the backend of a timer), if there is one.
// An error it raises goes to the default error report and ends only that handler, as in any
// Windows program's message loop; it never unwinds into the backend's window procedure.
template <class Source, class Signature, class... Args>
void Fire(Source& source, const std::function<Signature>& handler, Args&&... args) {
    if (!handler) return;
    try {
        handler(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        ReportError(source, e.what());
    }
}

}  // namespace kv::ui
