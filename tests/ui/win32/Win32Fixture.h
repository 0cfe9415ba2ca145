#pragma once

#include "ui/win32/Win32Backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace kv::ui::test {

using namespace std::chrono_literals;

// A fresh Win32 backend for each test, for its forms and timers, and pumps the thread's
// messages the way the backend's own loops do.
class Win32Test : public ::testing::Test {
protected:

    // Handles messages until the condition holds or the time is up; returns whether it holds.
    bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT) return condition();
                backend.ProcessMessage(message);
                if (condition()) return true;
            }
            if (condition()) return true;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left <= 0ms) return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
        }
    }

    // Handles what is queued now, paints included.
    void PumpPending() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) break;
            backend.ProcessMessage(message);
        }
    }

    static HWND WindowOf(const Control& control) { return win32::Win32Backend::WindowOf(control); }

    static std::wstring TextOf(HWND window) {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
        return text;
    }

    static LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

    win32::Win32Backend backend;
};

}  // namespace kv::ui::test
