#pragma once

#include "ui/Control.h"
#include "ui/Form.h"

#include <memory>
#include <string>
#include <vector>

namespace kv::ui {

class Timer;

class TimerPeer {
public:
    virtual ~TimerPeer() = default;
    // The timer's interval or enabled state changed in a way that starts or stops it.
    virtual void Restart() = 0;
};

enum class MessageKind { Information, Error };

// What the control tree needs of a windowing system: real windows on Windows, or the
// in-memory one in tests. The program makes one at start and hands it to its forms; their
// controls reach it through them.
class Backend {
public:
    virtual ~Backend() = default;

    // Creates the counterpart of a control whose parent already has one; may return nullptr.
    virtual std::unique_ptr<ControlPeer> CreatePeer(Control& control) = 0;
    virtual std::unique_ptr<TimerPeer> CreateTimerPeer(Timer& timer) = 0;

    // Runs a modal loop until the form's modal result is set; timers keep firing meanwhile.
    virtual void RunModal(Form& form) = 0;
    // Shows the main form and runs the program's message loop until it has closed.
    virtual void Run(Form& mainForm) = 0;

    // An information or error box with one OK button, titled with the application's title.
    virtual void ShowMessage(MessageKind kind, const std::string& text) = 0;
    // Handles the window messages that are pending now (painting, input, timers), then returns.
    virtual void ProcessMessages() = 0;

    // Outer size minus client size of a form with its current border and menu.
    virtual Size FrameSize(const Form& form) = 0;
    virtual Size MeasureText(const Font& font, const std::string& text) = 0;
    // The work area of every monitor (the screen without the task bar), in logical pixels.
    virtual std::vector<Rect> MonitorWorkAreas() = 0;
    // A rectangle in screen pixels (what other programs' windows are measured in) from logical
    // pixels, and back; the same unless the screen's DPI is not 96.
    virtual Rect ToScreenPixels(const Rect& logical) = 0;
    virtual Rect FromScreenPixels(const Rect& screen) = 0;
};

const std::string& ApplicationTitle();
void SetApplicationTitle(std::string title);

}  // namespace kv::ui
