#pragma once

#include "ui/Geometry.h"
#include "ui/Style.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv::ui {

class Backend;
class Form;

enum class ControlKind {
    Form, Panel, Label, Edit, Button, SpeedButton, CheckBox, ComboBox, ProgressBar, StatusBar, Splitter, Shape, Memo,
    ImageView, LiveImageView, ListBox, PaintBox
};

enum class Align { None, Top, Bottom, Left, Right, Client };

// What changed on a control, so that a backend can bring its window up to date.
enum class Change { Bounds, Visible, Enabled, Caption, Font, Colour, Hint, State, Items, Repaint, Focus };

// A backend's counterpart of a control (a real window, or nothing at all when headless).
class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual void Sync(Change change) = 0;
    // The OS's number for the window showing the control, or 0 when there is none.
    virtual std::uintptr_t NativeHandle() const { return 0; }
};

// A node of the retained control tree. The tree holds every property; backends mirror it on
// screen and report user input back through the controls' input methods, which fire events.
// Controls are members of their form and are created before the form is first shown.
class Control {
public:
    Control(Control* parent, std::string name, ControlKind kind);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    Control* Parent() const { return parent_; }
    bool IsForm() const { return kind_ == ControlKind::Form; }
    Form* ParentForm();
    // The backend of the form the control is on (a form's own); std::logic_error if on none.
    Backend& FormBackend() const;
    const std::vector<Control*>& Children() const { return children_; }
    Control* FindChild(const std::string& name);

    const Rect& Bounds() const { return bounds_; }
    void SetBounds(const Rect& bounds);
    int32_t Left() const { return bounds_.left; }
    int32_t Top() const { return bounds_.top; }
    int32_t Width() const { return bounds_.width; }
    int32_t Height() const { return bounds_.height; }
    void SetLeft(int32_t v) { SetBounds({v, bounds_.top, bounds_.width, bounds_.height}); }
    void SetTop(int32_t v) { SetBounds({bounds_.left, v, bounds_.width, bounds_.height}); }
    void SetWidth(int32_t v) { SetBounds({bounds_.left, bounds_.top, v, bounds_.height}); }
    void SetHeight(int32_t v) { SetBounds({bounds_.left, bounds_.top, bounds_.width, v}); }

    Align GetAlign() const { return align_; }
    void SetAlign(Align align);
    // Space kept free around an aligned control, on every side.
    int32_t Margin() const { return margin_; }
    void SetMargin(int32_t margin);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // Visible itself and every parent up to its form.
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

    // The own font, or the parent's when none was set.
    const Font& GetFont() const;
    void SetFont(const Font& font);
    Colour GetColour() const { return colour_; }
    void SetColour(Colour colour);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);

    void Repaint() { Notify(Change::Repaint); }
    // Makes it the active control of its form; a backend moves the keyboard focus there.
    // Nothing for a control that takes no focus.
    void SetFocus();
    virtual bool AcceptsFocus() const { return true; }
    bool Focused() const;

    // The area that aligned children share, in this control's coordinates.
    virtual Rect ClientRect() const { return {0, 0, bounds_.width, bounds_.height}; }
    // Lays out the aligned children in the order top, bottom, left, right, client.
    void Realign();

    ControlPeer* Peer() const { return peer_.get(); }
    // The OS's number for the window showing the control (0 before it is first shown, and
    // always 0 headless): lets the program tell other programs' windows from its own.
    std::uintptr_t NativeHandle() const { return peer_ ? peer_->NativeHandle() : 0; }
    void AttachPeer(std::unique_ptr<ControlPeer> peer) { peer_ = std::move(peer); }
    void DetachPeer() { peer_.reset(); }

    // Focus moved to or away from this control.
    virtual void FocusEntered() {}
    virtual void FocusLeft() {}

protected:
    void Notify(Change change);
    virtual void CaptionChanged() {}
    // The bounds a request ends in (a form keeps its minimum size).
    virtual Rect Constrained(const Rect& requested) const { return requested; }
    // The size has just changed; the aligned children are laid out next.
    virtual void Resizing() {}

private:
    friend class Form;
    void RealignParent();

    Control* parent_;
    std::string name_;
    ControlKind kind_;
    std::vector<Control*> children_;
    Rect bounds_;
    Align align_ = Align::None;
    int32_t margin_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    std::string caption_;
    std::optional<Font> font_;
    Colour colour_ = Colour::ButtonFace();
    std::string hint_;
    std::unique_ptr<ControlPeer> peer_;
    bool realigning_ = false;
};

}  // namespace kv::ui
