#pragma once

#include "platform/DebugOutput.h"

#include <string>
#include <vector>

namespace kv::platform {

// Keeps every line written, in order.
class FakeDebugOutput : public DebugOutput {
public:
    void Write(std::string_view line) override { lines.emplace_back(line); }

    std::vector<std::string> lines;
};

}  // namespace kv::platform
