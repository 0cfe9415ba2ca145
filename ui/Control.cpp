/*
 * Implements the control tree. Each control registers with its parent on construction and unlinks
 * itself and its children on destruction. Setters store the value and call Notify, which forwards
 * a Change to the peer if one is attached. Setters that affect layout then realign the parent.
 * Lookups of form, font, visibility and focus walk the parent chain upward.
 */
#include "ui/Control.h"

#include "ui/Form.h"

#include <algorithm>
#include <stdexcept>

namespace kv::ui {

Control::Control(Control* parent, std::string name, ControlKind kind)
    : parent_(parent), name_(std::move(name)), kind_(kind) {
    // The parent keeps a non-owning pointer, and this control's destructor removes it again.
    if (parent_) parent_->children_.push_back(this);
}

Control::~Control() {
    // The peer is dropped first, so nothing later in the destructor reaches it.
    peer_.reset();
    // A form's own Form part is gone by now, so only other controls look for their form.
    if (!IsForm())
        if (Form* form = ParentForm()) form->ForgetControl(this);
    if (parent_) std::erase(parent_->children_, this);
    // Children that outlive this control become roots. Their own destructors then skip the parent
    // step.
    for (Control* child : children_) child->parent_ = nullptr;
}

// The walk starts at the control itself, so a form finds itself. It ends in nullptr when no form
// is at the root.
Form* Control::ParentForm() {
    Control* c = this;
    while (c && !c->IsForm()) c = c->parent_;
    return static_cast<Form*>(c);
}

Backend& Control::FormBackend() const {
    const Form* form = const_cast<Control*>(this)->ParentForm();
    if (!form) throw std::logic_error("Control '" + name_ + "' is on no form");
    return form->backend_;
}

// Searches depth first, so a child's whole subtree is checked before its later siblings. The
// control itself is not checked.
Control* Control::FindChild(const std::string& name) {
    for (Control* child : children_) {
        if (child->name_ == name) return child;
        if (Control* found = child->FindChild(name)) return found;
    }
    return nullptr;
}

// Only a change of size lays out the children again; a move alone does not. An aligned control
// then asks its parent to realign, which may move or resize it once more.
void Control::SetBounds(const Rect& requested) {
    const Rect bounds = Constrained(requested);
    if (bounds == bounds_) return;
    const bool resized = bounds.width != bounds_.width || bounds.height != bounds_.height;
    bounds_ = bounds;
    Notify(Change::Bounds);
    if (resized) {
        Resizing();
        Realign();
    }
    if (align_ != Align::None) RealignParent();
}

void Control::SetAlign(Align align) {
    if (align == align_) return;
    align_ = align;
    RealignParent();
}

void Control::SetMargin(int32_t margin) {
    margin_ = margin;
    RealignParent();
}

void Control::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Notify(Change::Visible);
    // A hidden aligned control gives its space back to its siblings, so they are laid out again.
    if (align_ != Align::None) RealignParent();
}

bool Control::Showing() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

void Control::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Notify(Change::Enabled);
}

void Control::SetCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Notify(Change::Caption);
    CaptionChanged();
}

const Font& Control::GetFont() const {
    // Used when no control in the chain has a font of its own.
    static const Font defaultFont;
    for (const Control* c = this; c; c = c->parent_)
        if (c->font_) return *c->font_;
    return defaultFont;
}

void Control::SetFont(const Font& font) {
    font_ = font;
    Notify(Change::Font);
}

void Control::SetColour(Colour colour) {
    if (colour == colour_) return;
    colour_ = colour;
    Notify(Change::Colour);
}

void Control::SetHint(const std::string& hint) {
    hint_ = hint;
    Notify(Change::Hint);
}

// The form fires FocusLeft and FocusEntered before the peer hears of the focus change.
void Control::SetFocus() {
    Form* form = ParentForm();
    if (!form || !AcceptsFocus()) return;
    form->SetActiveControl(this);
    Notify(Change::Focus);
}

bool Control::Focused() const {
    Form* form = const_cast<Control*>(this)->ParentForm();
    return form && form->ActiveControl() == this;
}

void Control::Notify(Change change) {
    if (peer_) peer_->Sync(change);
}

void Control::RealignParent() {
    if (parent_) parent_->Realign();
}

// Aligned children take their side of the remaining space in the order top, bottom, left,
// right, then client; children of the same alignment in the order of their position. A child
// keeps its own size across its side, never below 0; the sums are taken in 64 bits, so that
// sizes from a damaged store cannot wrap round.
void Control::Realign() {
    // A call that reaches this control's Realign while it is already laying out returns at once,
    // so layout cannot recurse without end.
    if (realigning_) return;
    realigning_ = true;
    const Rect client = ClientRect();
    // Holds the space still free; each side-aligned child cuts its strip off one edge.
    int64_t left = client.left, top = client.top, width = client.width, height = client.height;
    auto placeAll = [&](Align align) {
        std::vector<Control*> group;
        for (Control* c : children_)
            if (c->align_ == align && c->visible_) group.push_back(c);
        // The stable sort keeps children at equal positions in creation order. Bottom and right
        // groups sort by far edge, descending, so the child nearest that edge is placed first.
        std::stable_sort(group.begin(), group.end(), [align](const Control* a, const Control* b) {
            switch (align) {
                case Align::Top: return a->bounds_.top < b->bounds_.top;
                case Align::Bottom: return a->bounds_.Bottom() > b->bounds_.Bottom();
                case Align::Left: return a->bounds_.left < b->bounds_.left;
                case Align::Right: return a->bounds_.Right() > b->bounds_.Right();
                default: return false;
            }
        });
        for (Control* c : group) {
            const int64_t m = c->margin_;
            const int64_t ownWidth = std::max(c->bounds_.width, 0), ownHeight = std::max(c->bounds_.height, 0);
            // Example: in a 200x100 client, a top child of height 20 with margin 5 gets
            // 5,5,190x20. The free space then starts at top 30 with height 70.
            int64_t x = left + m, y = top + m, w = width - 2 * m, h = height - 2 * m;
            switch (align) {
                case Align::Top:
                    h = ownHeight;
                    top += h + 2 * m;
                    height -= h + 2 * m;
                    break;
                case Align::Bottom:
                    h = ownHeight;
                    // Placed against the far edge of the free space; only the free height shrinks,
                    // while top stays the same.
                    y = top + height - m - h;
                    height -= h + 2 * m;
                    break;
                case Align::Left:
                    w = ownWidth;
                    left += w + 2 * m;
                    width -= w + 2 * m;
                    break;
                case Align::Right:
                    w = ownWidth;
                    x = left + width - m - w;
                    width -= w + 2 * m;
                    break;
                // A client child takes all that is left, inset by its margin. Several client
                // children get the same rectangle.
                case Align::Client: break;
                case Align::None: break;
            }
            // Negative sizes become 0, and sums outside the 32-bit range saturate.
            const Rect r{SaturatedInt32(x), SaturatedInt32(y), SaturatedInt32(std::max<int64_t>(w, 0)),
                         SaturatedInt32(std::max<int64_t>(h, 0))};
            if (!(r == c->bounds_)) {
                const bool resized = r.width != c->bounds_.width || r.height != c->bounds_.height;
                c->bounds_ = r;
                c->Notify(Change::Bounds);
                // Bounds are set directly, not through SetBounds, so Constrained and Resizing are
                // skipped. A resized child lays out its own children.
                if (resized) c->Realign();
            }
        }
    };
    for (Align a : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) placeAll(a);
    realigning_ = false;
}

}  // namespace kv::ui
