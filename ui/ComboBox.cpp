/*
 * Keeps a combo box's items and selected index, and for an editable box its edit text in the
 * caption. SetItemIndex and SetText change these silently. Select and Type report the user's input
 * and also fire OnChange.
 */
#include "ui/ComboBox.h"
#include "ui/Event.h"

#include <algorithm>

namespace kv::ui {

void ComboBox::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    // New items clear the selection, because an old index may no longer refer to the same text.
    itemIndex_ = -1;
    Notify(Change::Items);
}

void ComboBox::SetItemIndex(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    Notify(Change::State);
}

std::string ComboBox::Text() const {
    if (editable_) return Caption();
    return itemIndex_ >= 0 ? items_[static_cast<std::size_t>(itemIndex_)] : std::string();
}

void ComboBox::SetText(const std::string& text) {
    if (!editable_) return;
    const auto match = std::find(items_.begin(), items_.end(), text);
    SetItemIndex(match == items_.end() ? -1 : static_cast<int>(match - items_.begin()));
    SetCaption(text);
}

void ComboBox::Select(int index) {
    if (!Enabled()) return;
    SetItemIndex(index);
    if (editable_ && itemIndex_ >= 0) SetCaption(items_[static_cast<std::size_t>(itemIndex_)]);
    Fire(*this, OnChange);
}

void ComboBox::Type(const std::string& text) {
    if (!Enabled() || !editable_) return;
    const auto match = std::find(items_.begin(), items_.end(), text);
    // The index is assigned directly rather than through SetItemIndex, so no State change is
    // notified for it. The caption change still notifies.
    itemIndex_ = match == items_.end() ? -1 : static_cast<int>(match - items_.begin());
    SetCaption(text);
    Fire(*this, OnChange);
}

}  // namespace kv::ui
