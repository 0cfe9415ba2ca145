#pragma once

#include "platform/VersionInfo.h"

#include <map>
#include <string>

namespace kv::platform {

// Version strings from a table; missing keys give empty text like a missing resource.
class FakeVersionInfo : public VersionInfo {
public:
    std::string Value(const std::string& key) const override {
        const auto value = values.find(key);
        return value == values.end() ? std::string() : value->second;
    }

    std::map<std::string, std::string> values;
};

}  // namespace kv::platform
