/*
 * Keeps the last frames in a circular buffer whose slots reuse their picture storage, and copies
 * one picture into another's storage.
 */
#include "frames/FrameRing.h"

#include <cstring>

namespace kv {

void CopyPictureInto(const Picture& from, Picture& to) {
    to.Reshape(from.Width(), from.Height(), from.Format());
    // Skips the copy for an empty picture, so an empty picture's Data is never passed to memcpy.
    if (from.SizeBytes() != 0) std::memcpy(to.Data(), from.Data(), from.SizeBytes());
}

void FrameRing::SetCapacity(std::size_t frames) {
    // The same capacity keeps the kept frames; any other capacity drops them.
    if (frames == slots_.size()) return;
    slots_.clear();
    slots_.resize(frames);
    next_ = 0;
    size_ = 0;
}

void FrameRing::Keep(const Picture& picture, uint32_t tick, const platform::LocalDateTime& time) {
    if (slots_.empty()) return;
    Frame& slot = slots_[next_];
    CopyPictureInto(picture, slot.picture);
    slot.tick = tick;
    slot.time = time;
    // next_ wraps around, and once size_ reaches capacity each Keep overwrites the oldest slot.
    next_ = (next_ + 1) % slots_.size();
    if (size_ < slots_.size()) ++size_;
}

}  // namespace kv
