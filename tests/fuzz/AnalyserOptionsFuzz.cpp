// kestrelview-motion's command line: arguments separated by NUL bytes. Any arguments are
// either taken or refused with a message naming the problem; an area that is taken can be
// rasterised onto a picture without a range error, and the trigger rules taken lie in their ranges.
#include "motion/MonitoredArea.h"
#include "tools/kestrelview-motion/AnalyserOptions.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back().push_back(static_cast<char>(data[i]));
    }
    kv::AnalyserOptions options;
    try {
        options = kv::ParseOptions(arguments);
    } catch (const std::runtime_error& error) {
        if (std::string(error.what()).empty()) std::abort();
        return 0;
    }
    const kv::TriggerRules& rules = options.rules;
    const auto share = [](double value) { return value == 0 || (value > 0 && value <= 1); };
    if (rules.confirmTicks < 1 || rules.confirmTicks > 10 || rules.noiseFloor < 0 || rules.noiseFloor > 255 ||
        !share(rules.minChangedShare) || !share(rules.lightVetoShare) || !share(rules.visitorMinShare) ||
        !share(rules.visitorMaxShare) || rules.persistTicks < 1 || rules.persistTicks > 10 || !(options.threshold >= 0))
        std::abort();
    std::vector<kv::Vertex> vertices;
    for (const auto& polygon : options.area) vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    try {
        kv::MonitoredArea::Rasterize(vertices, 8, 8);
    } catch (const std::invalid_argument& error) {
        if (std::string(error.what()).find("out of range") != std::string::npos) std::abort();
    }
    return 0;
}
