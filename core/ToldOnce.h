#pragma once

namespace kv {

// A condition the user is told of once when it begins and, where it matters, once when it
// ends: a notice that does not repeat at every tick.
class ToldOnce {
public:
    // The condition as found now; true when it differs from what was told last, which it
    // then becomes.
    bool Changed(bool holds) {
        if (holds == told_) return false;
        told_ = holds;
        return true;
    }
    // The condition as told last.
    bool Told() const { return told_; }
    // Start afresh: the next time the condition holds is told again.
    void Forget() { told_ = false; }

private:
    bool told_ = false;
};

}  // namespace kv
