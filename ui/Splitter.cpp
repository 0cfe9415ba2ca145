/*
 * Implements splitter dragging. Neighbour finds the closest visible sibling that shares the
 * splitter's alignment and lies on its aligned side. DragBy then grows or shrinks that sibling
 * along the alignment's axis, bounded below by minSize_ and above by what a client-aligned sibling
 * can give up, and fires OnMoved when the size changed.
 */
#include "ui/Splitter.h"
#include "ui/Event.h"

#include <algorithm>
#include <limits>

namespace kv::ui {

namespace {

// Left and Right alignments split along x, so widths change; Top and Bottom change heights.
bool Horizontal(Align a) { return a == Align::Left || a == Align::Right; }

int32_t Extent(const Control& c, Align a) { return Horizontal(a) ? c.Width() : c.Height(); }

}  // namespace

void Splitter::SetBeveled(bool on) {
    beveled_ = on;
    Notify(Change::Repaint);
}

// The nearest visible sibling with the same alignment on the aligned side of the splitter.
Control* Splitter::Neighbour() const {
    if (!Parent()) return nullptr;
    const Align a = GetAlign();
    Control* best = nullptr;
    int32_t bestDistance = std::numeric_limits<int32_t>::max();
    for (Control* c : Parent()->Children()) {
        if (c == this || c->GetAlign() != a || !c->Visible()) continue;
        // The distance runs from the sibling's far edge to the splitter's near edge. A negative
        // value means the sibling lies on the other side and is skipped.
        int32_t distance = -1;
        switch (a) {
            case Align::Left: distance = Left() - c->Bounds().Right(); break;
            case Align::Right: distance = c->Left() - Bounds().Right(); break;
            case Align::Top: distance = Top() - c->Bounds().Bottom(); break;
            case Align::Bottom: distance = c->Top() - Bounds().Bottom(); break;
            // Client or unaligned splitters have no neighbour.
            default: return nullptr;
        }
        if (distance >= 0 && distance < bestDistance) {
            bestDistance = distance;
            best = c;
        }
    }
    return best;
}

void Splitter::DragBy(int32_t delta) {
    Control* neighbour = Neighbour();
    if (!neighbour || delta == 0) return;
    const Align a = GetAlign();
    // Dragging right or down enlarges a Left or Top neighbour and shrinks a Right or Bottom one;
    // delta 10 on a Bottom splitter gives growth -10.
    const int32_t growth = (a == Align::Left || a == Align::Top) ? delta : -delta;
    // The client-aligned sibling gives up or takes the space, keeping at least MinSize.
    int32_t spare = std::numeric_limits<int32_t>::max() / 2;
    for (Control* c : Parent()->Children())
        if (c->GetAlign() == Align::Client && c->Visible()) spare = Extent(*c, a) - minSize_;
    const int32_t current = Extent(*neighbour, a);
    // Example: current 120, minSize_ 30, client 50 wide so spare is 20; growth +40 is clamped to
    // 140. The inner max keeps the upper bound at or above the lower one when spare is negative.
    const int32_t size = std::clamp(current + growth, minSize_, std::max(minSize_, current + spare));
    if (size == current) return;
    if (Horizontal(a))
        neighbour->SetWidth(size);
    else
        neighbour->SetHeight(size);
    Fire(*this, OnMoved);
}

}  // namespace kv::ui
