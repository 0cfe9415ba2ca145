#pragma once

#include "frames/Frame.h"

#include <cstddef>
#include <vector>

namespace kv {

// The last few captured live pictures, oldest overwritten first. Once every slot holds a
// picture of the live picture's size, keeping one more copies into the oldest slot's storage
// and allocates nothing.
class FrameRing {
public:
    // Frames kept at most; a change drops what is kept. 0 keeps nothing.
    void SetCapacity(std::size_t frames);
    std::size_t Capacity() const { return slots_.size(); }
    std::size_t Size() const { return size_; }

    void Keep(const Picture& picture, uint32_t tick, const platform::LocalDateTime& time);

    // Hands the kept frames, oldest first, to take (which may swap their pictures away for
    // storage of its own), and empties the ring.
    template <typename Take>
    void TakeAll(Take&& take) {
        for (std::size_t i = 0; i < size_; ++i) take(slots_[(Oldest() + i) % slots_.size()]);
        size_ = 0;
    }

    void Clear() { size_ = 0; }

private:
    std::size_t Oldest() const { return (next_ + slots_.size() - size_) % slots_.size(); }

    std::vector<Frame> slots_;
    std::size_t next_ = 0;  // the slot the next frame goes to
    std::size_t size_ = 0;
};

// Copies a picture into another's storage: no allocation once it has room for it.
void CopyPictureInto(const Picture& from, Picture& to);

}  // namespace kv
