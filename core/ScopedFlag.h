#pragma once

namespace kv {

// Sets a flag for its lifetime, however the scope ends: the re-entrancy guards of the
// main window's refresh and of the run's ticks and transitions.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = false; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace kv
