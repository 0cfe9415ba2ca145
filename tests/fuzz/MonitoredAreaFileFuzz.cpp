// The ".selection" file: any bytes are read without a fault, and what is accepted is written
// back byte for byte.
#include "motion/MonitoredAreaCodec.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream in(bytes);
    const auto area = kv::ReadMonitoredArea(in);
    if (!area) return 0;
    std::ostringstream out;
    kv::WriteMonitoredArea(out, *area);
    if (out.str() != bytes) std::abort();
    return 0;
}
