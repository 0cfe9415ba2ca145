#pragma once

#include <string_view>

namespace kv::platform {

// The debugger's output channel (what a debugger or a trace viewer shows).
class DebugOutput {
public:
    virtual ~DebugOutput() = default;

    // Sends one line (UTF-8, no line break needed).
    virtual void Write(std::string_view line) = 0;
};

}  // namespace kv::platform
