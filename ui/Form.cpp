/*
 * Implements a top-level form. It converts between outer and client size using the backend's frame
 * size and keeps a minimum client size in Constrained. Show and ShowModal first give the whole
 * tree its peers and lay it out. ShowModal then runs the backend's modal loop until a button,
 * Close or a handler sets a modal result. The form also tracks its active control and finds the
 * default and cancel buttons that Enter and Escape press.
 */
#include "ui/Form.h"
#include "ui/Event.h"

#include "ui/Backend.h"
#include "ui/Button.h"
#include "ui/Menu.h"

namespace kv::ui {

namespace {

// Gives every control of the tree its backend counterpart, parents first.
void CreatePeers(Backend& backend, Control& control) {
    // Controls that still have no peer, including those for which the backend returned nullptr,
    // are tried again on each show.
    if (!control.Peer()) control.AttachPeer(backend.CreatePeer(control));
    for (Control* child : control.Children()) CreatePeers(backend, *child);
}

}  // namespace

Form::Form(Backend& backend, std::string name)
    : Control(nullptr, std::move(name), ControlKind::Form), backend_(backend) {
    // A form stays hidden until Show or ShowModal is called.
    SetVisible(false);
    SetBounds({0, 0, 320, 240});
}

Form::~Form() = default;

// Example: bounds of 320x240 with a 16x39 frame give a 304x201 client. A frame larger than the
// form gives 0.
Size Form::ClientSize() const {
    const Size frame = backend_.FrameSize(*this);
    return {SaturatedInt32(std::max<int64_t>(0, int64_t{Width()} - frame.width)),
            SaturatedInt32(std::max<int64_t>(0, int64_t{Height()} - frame.height))};
}

void Form::SetClientSize(Size size) {
    const Size frame = backend_.FrameSize(*this);
    SetBounds({Left(), Top(), SaturatedInt32(int64_t{size.width} + frame.width),
               SaturatedInt32(int64_t{size.height} + frame.height)});
}

void Form::SetMinClientSize(Size size) {
    minClientSize_ = size;
    Notify(Change::State);
    // Re-applies the current bounds, so a form smaller than the new minimum grows to it.
    SetBounds(Bounds());
}

Rect Form::Constrained(const Rect& requested) const {
    if (minClientSize_ == Size{}) return requested;
    const Size frame = backend_.FrameSize(*this);
    Rect r = requested;
    r.width = std::max(r.width, SaturatedInt32(int64_t{minClientSize_.width} + frame.width));
    r.height = std::max(r.height, SaturatedInt32(int64_t{minClientSize_.height} + frame.height));
    return r;
}

void Form::Resizing() {
    // OnResize is called directly, not through Fire, so an exception from it reaches the caller of
    // SetBounds.
    if (OnResize) OnResize();
}

Rect Form::ClientRect() const {
    const Size client = ClientSize();
    return {0, 0, client.width, client.height};
}

void Form::SetBorderStyle(BorderStyle style) {
    // The client size is read while the old border is still in place, so the outer size changes
    // and the client area stays the same.
    const Size client = ClientSize();
    borderStyle_ = style;
    SetClientSize(client);
    Notify(Change::State);
}

void Form::SetSystemMenu(bool on) {
    systemMenu_ = on;
    Notify(Change::State);
}

void Form::SetWindowState(WindowState state) {
    if (state == windowState_) return;
    windowState_ = state;
    Notify(Change::State);
}

void Form::Show() {
    CreatePeers(backend_, *this);
    Realign();
    // OnShow fires only when the form was hidden, so calling Show on a visible form only lays it
    // out again.
    const bool wasVisible = Visible();
    SetVisible(true);
    if (!wasVisible) Fire(*this, OnShow);
}

void Form::Hide() { SetVisible(false); }

ModalResult Form::ShowModal() {
    CreatePeers(backend_, *this);
    Realign();
    modal_ = true;
    modalResult_ = ModalResult::None;
    SetVisible(true);
    // Runs on any exit from ShowModal, including an exception from RunModal, and leaves the form
    // hidden and no longer modal.
    struct EndModal {
        Form& form;
        ~EndModal() {
            form.modal_ = false;
            form.SetVisible(false);
        }
    } endModal{*this};
    Fire(*this, OnShow);
    // An OnShow handler may already have set a result, and then no loop runs.
    if (modalResult_ == ModalResult::None) backend_.RunModal(*this);
    // A loop that ends without a result counts as Cancel.
    if (modalResult_ == ModalResult::None) modalResult_ = ModalResult::Cancel;
    Fire(*this, OnModalEnd, modalResult_);
    return modalResult_;
}

void Form::Close() {
    bool canClose = true;
    // canClose is passed by reference through Fire, so a handler can set it to false to keep the
    // form open.
    Fire(*this, OnCloseQuery, canClose);
    if (!canClose) return;
    Fire(*this, OnClose);
    // A modal form is not hidden here. Setting the result ends RunModal, and ShowModal's cleanup
    // hides the form.
    if (modal_) {
        if (modalResult_ == ModalResult::None) modalResult_ = ModalResult::Cancel;
        return;
    }
    SetVisible(false);
}

void Form::SetActiveControl(Control* control) {
    // The new control is recorded before FocusLeft runs, so the previous control's handlers
    // already see it as active.
    if (control == activeControl_) return;
    Control* previous = activeControl_;
    activeControl_ = control;
    if (previous) previous->FocusLeft();
    if (control) control->FocusEntered();
}

void Form::ForgetControl(Control* control) {
    if (activeControl_ == control) activeControl_ = nullptr;
}

Control* Form::FindButton(bool wantDefault) const {
    // Searches depth first with a stack. Children are pushed in order, so the last child is
    // searched first, and the first matching button found wins.
    std::vector<const Control*> pending{this};
    while (!pending.empty()) {
        const Control* c = pending.back();
        pending.pop_back();
        if (c->Kind() == ControlKind::Button) {
            const auto* b = static_cast<const Button*>(c);
            if (wantDefault ? b->IsDefault() : b->IsCancel()) return const_cast<Control*>(c);
        }
        for (const Control* child : c->Children()) pending.push_back(child);
    }
    return nullptr;
}

Control* Form::DefaultButton() const { return FindButton(true); }
Control* Form::CancelButton() const { return FindButton(false); }

namespace {

void PressButton(Control* button) {
    // A missing, disabled or non-Button control is ignored.
    if (button && button->Enabled() && button->Kind() == ControlKind::Button) static_cast<Button*>(button)->Click();
}

}  // namespace

void Form::PressEnter() { PressButton(DefaultButton()); }
void Form::PressEscape() { PressButton(CancelButton()); }

}  // namespace kv::ui
