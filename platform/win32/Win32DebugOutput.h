/*
 * Declares the sink that writes lines to the Windows debugger output.
 */
#pragma once

#include "platform/DebugOutput.h"

namespace kv::platform::win32 {

class Win32DebugOutput : public DebugOutput {
public:
    void Write(std::string_view line) override;
};

}  // namespace kv::platform::win32
