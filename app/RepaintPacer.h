#pragma once

#include <cstdint>

namespace kv {

// Keeps repaints at least a period apart: a repaint asked for sooner is owed and made by the
// first call to Paint that keeps to the period. Ticks compare by unsigned difference.
class RepaintPacer {
public:
    explicit RepaintPacer(uint32_t periodMs) : periodMs_(periodMs) {}

    void Ask() { owed_ = true; }
    bool Owed() const { return owed_; }
    // True when the owed repaint is to be made now; it is then no longer owed.
    bool Paint(uint32_t now) {
        if (!owed_ || (painted_ && now - lastPaint_ < periodMs_)) return false;
        owed_ = false;
        painted_ = true;
        lastPaint_ = now;
        return true;
    }

private:
    uint32_t periodMs_;
    bool owed_ = false;
    bool painted_ = false;
    uint32_t lastPaint_ = 0;
};

}  // namespace kv
