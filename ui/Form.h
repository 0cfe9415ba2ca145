#pragma once

#include "ui/Control.h"

#include <functional>

namespace kv::ui {

class Backend;
class MainMenu;

enum class ModalResult { None = 0, Ok = 1, Cancel = 2 };
enum class BorderStyle { Sizeable, Single, Dialog };
enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };
enum class FormPosition { Designed, ScreenCenter };

// A top-level window of the backend given; its controls reach the backend through it. Bounds
// are the outer bounds on the screen; the client size follows from them and the frame the
// backend draws around the client area.
class Form : public Control {
public:
    Form(Backend& backend, std::string name);
    ~Form() override;

    Size ClientSize() const;
    void SetClientSize(Size size);
    // The smallest client area the form may be given, by the program or by the user.
    Size MinClientSize() const { return minClientSize_; }
    void SetMinClientSize(Size size);
    Rect ClientRect() const override;

    BorderStyle GetBorderStyle() const { return borderStyle_; }
    void SetBorderStyle(BorderStyle style);
    bool HasSystemMenu() const { return systemMenu_; }
    void SetSystemMenu(bool on);
    WindowState GetWindowState() const { return windowState_; }
    void SetWindowState(WindowState state);
    FormPosition Position() const { return position_; }
    void SetPosition(FormPosition position) { position_ = position; }
    MainMenu* Menu() const { return menu_; }
    // Whether the controls' hints show as tool tips; set before the form is first shown.
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool on) { showHint_ = on; }

    void Show();
    void Hide();
    // Shows the form as a modal dialog and returns how it was closed.
    ModalResult ShowModal();
    bool IsModal() const { return modal_; }
    ModalResult GetModalResult() const { return modalResult_; }
    // Inside a modal show, a result other than None ends it.
    void SetModalResult(ModalResult result) { modalResult_ = result; }
    // Asks OnCloseQuery; if allowed, fires OnClose and hides the form (a modal one returns Cancel).
    void Close();

    Control* ActiveControl() const { return activeControl_; }
    void SetActiveControl(Control* control);
    // The buttons that Enter and Esc press.
    Control* DefaultButton() const;
    Control* CancelButton() const;
    // The user pressed Enter or Esc: the default or cancel button is clicked, if there is
    // one and it is enabled.
    void PressEnter();
    void PressEscape();

    std::function<void()> OnShow;
    // The size changed; fired before the aligned controls are laid out anew.
    std::function<void()> OnResize;
    std::function<void(bool& canClose)> OnCloseQuery;
    std::function<void()> OnClose;
    // A modal show has ended, by a button, Esc, the close box or otherwise, with this result.
    std::function<void(ModalResult)> OnModalEnd;

protected:
    Rect Constrained(const Rect& requested) const override;
    void Resizing() override;

private:
    friend class MainMenu;
    friend class Control;
    void ForgetControl(Control* control);
    Control* FindButton(bool wantDefault) const;

    Backend& backend_;
    BorderStyle borderStyle_ = BorderStyle::Sizeable;
    bool systemMenu_ = true;
    bool showHint_ = true;
    WindowState windowState_ = WindowState::Normal;
    FormPosition position_ = FormPosition::Designed;
    MainMenu* menu_ = nullptr;
    bool modal_ = false;
    ModalResult modalResult_ = ModalResult::None;
    Control* activeControl_ = nullptr;
    Size minClientSize_;
};

}  // namespace kv::ui
