#pragma once

#include <stdexcept>

#include <windows.h>

#include <timeapi.h>

namespace kv::ui::win32 {

// A timer of the process's default timer queue, calling back on the queue's own thread (so
// the callback must be short). Deleting it waits for a callback that is running.
class QueueTimer {
public:
    QueueTimer(WAITORTIMERCALLBACK callback, void* context, DWORD dueMs, DWORD periodMs) {
        if (!CreateTimerQueueTimer(&handle_, nullptr, callback, context, dueMs, periodMs, WT_EXECUTEINTIMERTHREAD))
            throw std::runtime_error("Could not start a timer");
    }
    ~QueueTimer() { DeleteTimerQueueTimer(nullptr, handle_, INVALID_HANDLE_VALUE); }
    QueueTimer(const QueueTimer&) = delete;
    QueueTimer& operator=(const QueueTimer&) = delete;

private:
    HANDLE handle_ = nullptr;
};

// Raises the system's timer resolution to 1 ms while it lives; Windows otherwise wakes
// waiting threads at its tick of about 15.6 ms.
class FineTimerResolution {
public:
    FineTimerResolution() : raised_(timeBeginPeriod(1) == TIMERR_NOERROR) {}
    ~FineTimerResolution() {
        if (raised_) timeEndPeriod(1);
    }
    FineTimerResolution(const FineTimerResolution&) = delete;
    FineTimerResolution& operator=(const FineTimerResolution&) = delete;

private:
    bool raised_;
};

}  // namespace kv::ui::win32
