#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

// Marks on the level graph: motion that started a shot or movie, a shot, auto shooting off.
enum class GraphMark : uint8_t { Trigger, Shot, Disarm };

struct LevelSample {
    uint32_t tick = 0;
    float level = 0;
    float share = 0;  // the changed share, when hasShare
    float region = 0;  // the largest region's share of the monitored area, when hasRegion
    bool hasShare = false;
    bool hasRegion = false;
};

struct GraphMarkAt {
    uint32_t tick = 0;
    GraphMark mark = GraphMark::Trigger;
};

// A fixed-size ring of the last levels per tick and of the last marks, oldest first; made
// once, so that adding never allocates. It holds 30 minutes at the shortest monitor interval.
class LevelHistory {
public:
    static constexpr std::size_t SampleCapacity = 36000;
    static constexpr std::size_t MarkCapacity = 1024;

    explicit LevelHistory(std::size_t sampleCapacity = SampleCapacity, std::size_t markCapacity = MarkCapacity);

    void Add(uint32_t tick, double level, std::optional<double> share = std::nullopt,
             std::optional<double> region = std::nullopt);
    void Mark(uint32_t tick, GraphMark mark);

    std::size_t Size() const { return samples_.count; }
    // i = 0 is the oldest kept.
    const LevelSample& Sample(std::size_t i) const { return samples_.At(i); }
    std::size_t MarkCount() const { return marks_.count; }
    const GraphMarkAt& MarkAt(std::size_t i) const { return marks_.At(i); }

    // The highest level of the samples taken in the last windowMs before now; 0 without any.
    double PeakSince(uint32_t now, uint32_t windowMs) const;

private:
    template <typename T>
    struct Ring {
        explicit Ring(std::size_t capacity) : items(capacity) {}
        void Push(const T& item) {
            if (items.empty()) return;
            items[(first + count) % items.size()] = item;
            if (count < items.size())
                ++count;
            else
                first = (first + 1) % items.size();
        }
        const T& At(std::size_t i) const { return items[(first + i) % items.size()]; }
        std::vector<T> items;
        std::size_t first = 0, count = 0;
    };

    Ring<LevelSample> samples_;
    Ring<GraphMarkAt> marks_;
};

}  // namespace kv
