/*
 * A windowless backend driven by tests. Each Timer gets a TimerEntry peer, which registers itself
 * in timers_, removes itself on destruction and holds its due time on the backend's virtual clock.
 * AdvanceTime fires due entries in due order, moving now_ to each due time first. Screen scaling,
 * frame sizes and text sizes follow fixed formulas, and message boxes are stored and reported to
 * the test.
 */
#include "ui/headless/HeadlessBackend.h"

#include "ui/Menu.h"

#include <algorithm>

namespace kv::ui {

class HeadlessBackend::TimerEntry : public TimerPeer {
public:
    TimerEntry(HeadlessBackend& backend, Timer& timer) : backend_(backend), timer_(timer) {
        backend_.timers_.push_back(this);
    }
    ~TimerEntry() override { std::erase(backend_.timers_, this); }

    // A stopped or zero-interval timer has no due time, so AdvanceTime skips it; otherwise it
    // falls due one interval after the current virtual time.
    void Restart() override {
        if (timer_.Enabled() && timer_.Interval() > 0)
            due_ = backend_.now_ + timer_.Interval();
        else
            due_.reset();
    }

    HeadlessBackend& backend_;
    Timer& timer_;
    std::optional<uint64_t> due_;
};

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

std::unique_ptr<TimerPeer> HeadlessBackend::CreateTimerPeer(Timer& timer) {
    return std::make_unique<TimerEntry>(*this, timer);
}

void HeadlessBackend::RunModal(Form& form) {
    if (onModal) onModal(form);
}

void HeadlessBackend::Run(Form& mainForm) { mainForm.Show(); }

void HeadlessBackend::ShowMessage(MessageKind kind, const std::string& text) {
    messages_.push_back({kind, text});
    if (onMessage) onMessage(messages_.back());
}

namespace {

// v * to / from, rounded to the nearest pixel.
int32_t Scaled(int32_t v, int32_t to, int32_t from) {
    const int64_t product = int64_t{v} * to;
    // Adds half the divisor away from zero before the truncating division, rounding halves away
    // from zero. At 144 dpi, 10 gives (1440+48)/96 = 15 and 11 gives (1584+48)/96 = 17.
    return static_cast<int32_t>((product + (product >= 0 ? from / 2 : -from / 2)) / from);
}

Rect ScaledEdges(const Rect& r, int32_t to, int32_t from) {
    const int32_t left = Scaled(r.left, to, from), top = Scaled(r.top, to, from);
    // Scales edges rather than sizes, so rectangles that share an edge still meet after rounding.
    return {left, top, Scaled(r.Right(), to, from) - left, Scaled(r.Bottom(), to, from) - top};
}

}  // namespace

Rect HeadlessBackend::ToScreenPixels(const Rect& logical) { return ScaledEdges(logical, screenDpi, 96); }

Rect HeadlessBackend::FromScreenPixels(const Rect& screen) { return ScaledEdges(screen, 96, screenDpi); }

Size HeadlessBackend::FrameSize(const Form& form) {
    // A sizeable border adds 16 x 39 and other borders add 6 x 29, plus 20 in height for a menu
    // bar.
    Size frame = form.GetBorderStyle() == BorderStyle::Sizeable ? Size{16, 39} : Size{6, 29};
    if (form.Menu()) frame.height += 20;
    return frame;
}

// A rough Tahoma: the average character is half as wide as the font is high.
Size HeadlessBackend::MeasureText(const Font& font, const std::string& text) {
    // Counts UTF-8 characters by skipping continuation bytes.
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return {static_cast<int32_t>(characters) * std::max(1, font.height / 2), font.height + 2};
}

void HeadlessBackend::AdvanceTime(uint32_t ms) {
    const uint64_t target = now_ + ms;
    // Each pass rescans for the earliest due entry at or before target. Timers added, stopped or
    // restarted by a tick, or moved by a nested AdvanceTime, are therefore picked up at once.
    for (;;) {
        TimerEntry* next = nullptr;
        for (TimerEntry* t : timers_)
            if (t->due_ && *t->due_ <= target && (!next || *t->due_ < *next->due_)) next = t;
        if (!next) break;
        Move(*next->due_);
        // Rescheduled before Tick, so a handler that changes or stops the timer overwrites this
        // due time.
        next->due_ = now_ + next->timer_.Interval();
        next->timer_.Tick();
    }
    // A nested AdvanceTime may already have passed target; the clock never moves back.
    Move(std::max(now_, target));
}

void HeadlessBackend::Move(uint64_t to) {
    if (to <= now_) return;
    // onTimePassed hears each step separately, one per timer fired plus the remainder, so the
    // steps add up to the total advance.
    const auto passed = static_cast<uint32_t>(to - now_);
    now_ = to;
    if (onTimePassed) onTimePassed(passed);
}

std::optional<uint64_t> HeadlessBackend::DueTime(const Timer& timer) const {
    // Returns the entry's due time, or nothing when the timer is stopped or has no entry on this
    // backend.
    for (const TimerEntry* t : timers_)
        if (&t->timer_ == &timer) return t->due_;
    return std::nullopt;
}

}  // namespace kv::ui
