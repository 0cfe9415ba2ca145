#pragma once

// The range model's and the mask cleaning's kernels written once over the byte operations of
// one vector width. Only the vector kernel files include this, each with its own operations
// struct in an anonymous namespace, so every instantiation stays inside the file compiled for
// its instruction set.
//
// Ops provides: Vector, Width, Load, Store, Splat, Zero, AddSaturated, SubtractSaturated, Min,
// Max, Equal, Or, Xor, Blend (the second where the mask's bytes are set) and Smaller() (the
// set that finishes a row's tail).
#include "motion/PixelKernelSet.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace kv::vector_kernels {

// static: each file keeps its own copy, compiled for its own instruction set.
static RangeRows RowsFrom(const RangeRows& rows, std::size_t i) {
    return {rows.value + i, rows.kept + i, rows.low + i, rows.high + i};
}

template <typename Ops>
void OutsideRangeRow(const uint8_t* value, const uint8_t* low, const uint8_t* high, uint8_t margin,
                     uint8_t* changed, std::size_t count) {
    using V = typename Ops::Vector;
    const V m = Ops::Splat(margin), zero = Ops::Zero(), ones = Ops::Splat(0xFF);
    std::size_t i = 0;
    for (; i + Ops::Width <= count; i += Ops::Width) {
        const V v = Ops::Load(value + i), lo = Ops::Load(low + i), hi = Ops::Load(high + i);
        const V above = Ops::SubtractSaturated(v, Ops::AddSaturated(hi, m));
        const V below = Ops::SubtractSaturated(Ops::SubtractSaturated(lo, m), v);
        const V inside = Ops::Equal(Ops::Or(above, below), zero);
        Ops::Store(changed + i, Ops::Xor(inside, ones));
    }
    if (i < count) Ops::Smaller().outsideRangeRow(value + i, low + i, high + i, margin, changed + i, count - i);
}

// The scalar kernel's steps with saturating byte operations; "up to margin" is min(d, m) == d.
template <typename Ops>
void LearnRangeRow(const RangeRows& rows, const RangeLearning& learning, std::size_t count) {
    using V = typename Ops::Vector;
    const V m = Ops::Splat(learning.margin), step = Ops::Splat(learning.step);
    const V slowStep = Ops::Splat(learning.slowStep), one = Ops::Splat(1);
    std::size_t i = 0;
    for (; i + Ops::Width <= count; i += Ops::Width) {
        const V v = Ops::Load(rows.value + i);
        V low = Ops::Load(rows.low + i), high = Ops::Load(rows.high + i);
        if (learning.narrow) {
            low = Ops::Min(Ops::AddSaturated(low, one), Ops::Max(low, v));
            high = Ops::Max(Ops::SubtractSaturated(high, one), Ops::Min(high, v));
        }
        const V stepHere = Ops::Blend(step, slowStep, Ops::Load(rows.kept + i));
        const V belowBy = Ops::SubtractSaturated(low, v), aboveBy = Ops::SubtractSaturated(v, high);
        const V nearBelow = Ops::Equal(Ops::Min(belowBy, m), belowBy);
        const V nearAbove = Ops::Equal(Ops::Min(aboveBy, m), aboveBy);
        const V farLow = Ops::Max(v, Ops::SubtractSaturated(low, stepHere));
        const V farHigh = Ops::Min(v, Ops::AddSaturated(high, stepHere));
        Ops::Store(rows.low + i, Ops::Blend(farLow, Ops::Min(low, v), nearBelow));
        Ops::Store(rows.high + i, Ops::Blend(farHigh, Ops::Max(high, v), nearAbove));
    }
    if (i < count) Ops::Smaller().learnRangeRow(RowsFrom(rows, i), learning, count - i);
}

// The neighbourhood of the pixels from 1 to count - 2 a vector at a time (the last step
// overlapping the one before); the two end pixels, whose outer neighbour is left out, as the
// plain code does them. Rows too short for a step go to the next smaller set.
template <typename Ops, bool Erode>
void NeighbourhoodRow(const uint8_t* above, const uint8_t* row, const uint8_t* below, uint8_t* out,
                      std::size_t count) {
    using V = typename Ops::Vector;
    if (count < Ops::Width + 2) {
        (Erode ? Ops::Smaller().erodeRow : Ops::Smaller().dilateRow)(above, row, below, out, count);
        return;
    }
    const auto pick = [](V a, V b) { return Erode ? Ops::Min(a, b) : Ops::Max(a, b); };
    const auto column = [&](std::size_t i) {
        return pick(pick(Ops::Load(above + i), Ops::Load(row + i)), Ops::Load(below + i));
    };
    const auto at = [&](std::size_t i) { Ops::Store(out + i, pick(pick(column(i - 1), column(i)), column(i + 1))); };
    for (std::size_t i = 1; i + Ops::Width + 1 <= count; i += Ops::Width) at(i);
    at(count - 1 - Ops::Width);
    const auto end = [&](std::size_t i, std::size_t neighbour) {
        uint8_t value = row[i];
        for (const uint8_t* r : {above, row, below}) {
            for (const uint8_t v : {r[i], r[neighbour]}) value = Erode ? (v < value ? v : value) : (v > value ? v : value);
        }
        out[i] = value;
    };
    end(0, 1);
    end(count - 1, count - 2);
}

}  // namespace kv::vector_kernels
