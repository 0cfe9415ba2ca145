#pragma once

#include "ui/Backend.h"
#include "ui/Timer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv::ui {

// The control tree without windows, for tests: nothing is drawn, time only passes when the
// test advances it, modal shows call a function the test supplies, and message boxes are
// recorded.
class HeadlessBackend : public Backend {
public:
    struct Message {
        MessageKind kind;
        std::string text;
    };

    HeadlessBackend();
    ~HeadlessBackend() override;

    std::unique_ptr<ControlPeer> CreatePeer(Control&) override { return nullptr; }
    std::unique_ptr<TimerPeer> CreateTimerPeer(Timer& timer) override;
    void RunModal(Form& form) override;
    void Run(Form& mainForm) override;
    void ShowMessage(MessageKind kind, const std::string& text) override;
    // Time stands still between AdvanceTime calls, so nothing is pending.
    void ProcessMessages() override {}
    Size FrameSize(const Form& form) override;
    Size MeasureText(const Font& font, const std::string& text) override;
    std::vector<Rect> MonitorWorkAreas() override { return monitorWorkAreas; }
    Rect ToScreenPixels(const Rect& logical) override;
    Rect FromScreenPixels(const Rect& screen) override;

    // One 1920 x 1080 monitor with a 40-pixel task bar, unless a test sets others.
    std::vector<Rect> monitorWorkAreas{{0, 0, 1920, 1040}};
    // The screen's DPI, by which screen pixels differ from logical ones (96 per inch).
    int32_t screenDpi = 96;

    // Called for every modal show with the form; it may fill controls, press buttons or
    // advance time. A show that ends without a result returns Cancel.
    std::function<void(Form&)> onModal;
    // Called for every message box after it has been recorded.
    std::function<void(const Message&)> onMessage;
    // Called with the milliseconds passed whenever time advances, before due timers fire,
    // so that a fake clock can follow.
    std::function<void(uint32_t ms)> onTimePassed;

    const std::vector<Message>& Messages() const { return messages_; }
    void ClearMessages() { messages_.clear(); }

    // Lets time pass, firing every timer that falls due in the order of their due times
    // (precise timers and message timers alike).
    // May be called from inside a timer's handler (nested ticks, as in a modal loop).
    void AdvanceTime(uint32_t ms);
    uint64_t Now() const { return now_; }
    // When the timer fires next, or nothing while it is stopped.
    std::optional<uint64_t> DueTime(const Timer& timer) const;

private:
    class TimerEntry;
    friend class TimerEntry;

    void Move(uint64_t to);

    std::vector<TimerEntry*> timers_;
    std::vector<Message> messages_;
    uint64_t now_ = 0;
};

}  // namespace kv::ui
