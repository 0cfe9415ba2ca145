#include "motion/MonitoredAreaCodec.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kv {
namespace {

std::string Encode(const MonitoredArea& area) {
    std::ostringstream out;
    WriteMonitoredArea(out, area);
    return out.str();
}

std::optional<MonitoredArea> Decode(const std::string& bytes) {
    std::istringstream in(bytes);
    return ReadMonitoredArea(in);
}

const MonitoredArea Sample = MonitoredArea::Rasterize(
    {{3, 2}, {40, 5}, {20, 30}, {PolygonSeparatorX, 0}, {50, 50}, {60, 50}, {60, 58}}, 64, 60);

TEST(MonitoredAreaCodec, RoundTripsEveryValue) {
    // Besides the sample: the empty area, an absent one, and rows of no bytes (width 0).
    for (const MonitoredArea& area : {Sample, MonitoredArea(), MonitoredArea::Rasterize({{1, 1}, {5, 1}}, 9, 9),
                                      MonitoredArea::Rasterize({{0, 0}, {3, 0}, {3, 3}}, 0, 5)}) {
        const auto decoded = Decode(Encode(area));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, area);
    }
}

// Any cut, any flipped byte and any extra byte is refused, never half applied.
TEST(MonitoredAreaCodec, RefusesDamagedStreams) {
    const std::string good = Encode(Sample);
    for (std::size_t length = 0; length < good.size(); length += 7) EXPECT_FALSE(Decode(good.substr(0, length)));
    EXPECT_FALSE(Decode(good + "x"));
    for (std::size_t i = 0; i < good.size(); i += 3) {
        std::string bad = good;
        bad[i] = static_cast<char>(bad[i] ^ 0x40);
        EXPECT_FALSE(Decode(bad)) << "byte " << i;
    }
}

TEST(MonitoredAreaCodec, HugeCountsAllocateNothing) {
    std::string bytes = Encode(MonitoredArea());
    // Claim 16384 x 16384 pixels and a million vertices in a stream of a few bytes.
    bytes.replace(12, 8, std::string("\x00\x40\x00\x00\x00\x40\x00\x00", 8));
    EXPECT_FALSE(Decode(bytes));
    bytes = Encode(MonitoredArea());
    bytes.replace(20, 4, std::string("\x00\x00\x10\x00", 4));
    EXPECT_FALSE(Decode(bytes));
}

}  // namespace
}  // namespace kv
