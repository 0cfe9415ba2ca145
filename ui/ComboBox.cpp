#include "ui/ComboBox.h"
#include "ui/Event.h"

namespace kv::ui {

void ComboBox::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    itemIndex_ = -1;
    Notify(Change::Items);
}

void ComboBox::SetItemIndex(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    Notify(Change::State);
}

std::string ComboBox::Text() const { return itemIndex_ >= 0 ? items_[static_cast<std::size_t>(itemIndex_)] : std::string(); }

void ComboBox::Select(int index) {
    if (!Enabled()) return;
    SetItemIndex(index);
    Fire(OnChange);
}

}  // namespace kv::ui
