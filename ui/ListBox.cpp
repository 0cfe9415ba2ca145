#include "ui/ListBox.h"

namespace kv::ui {

void ListBox::SetItems(std::vector<std::string> items) {
    if (items == items_) return;
    items_ = std::move(items);
    Notify(Change::Items);
}

}  // namespace kv::ui
