#pragma once

#include "ui/Form.h"
#include "ui/win32/WindowPeer.h"

#include <string>

namespace kv::ui::win32 {

// A top-level window. The model's bounds are its outer bounds; moving, resizing, minimising
// and maximising by the user flow back into the model, and closing asks the form.
class FormPeer : public WindowPeer {
public:
    FormPeer(Win32Backend& backend, Form& form);
    ~FormPeer() override;

    Form& TheForm() const { return static_cast<Form&>(Model()); }
    // Shows text as the tooltip of a window of the form, or removes it for empty text;
    // returns whether a tooltip is set.
    bool SetTip(HWND tool, const std::string& text);
    void Rescale() override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    RECT WindowRect() const override;
    void SyncBounds() override;
    void SyncVisible() override;
    void SyncState() override;
    void SyncFocus() override {}

private:
    void TakeStateFromSystem(WPARAM sizeKind);
    void TakeBoundsFromSystem();
    void LimitTracking(MINMAXINFO& limits);
    void CentreOnScreen();
    void SetNormalBounds();
    void FocusActiveControl();
    void Command(WORD id);
    LRESULT DefaultButtonId() const;
    void ApplyStyles();
    void ApplyWindowState();
    void OnDpiChanged(const RECT& suggested);

    HWND tooltip_ = nullptr;
    bool fromSystem_ = false;   // the model is being updated from the window
    int ignoreSizing_ = 0;      // WM_SIZE and WM_MOVE come from our own changes
};

}  // namespace kv::ui::win32
