#include "ui/ListBox.h"

#include <algorithm>

namespace kv::ui {

ListLinesChange ChangeOfLines(const std::vector<std::string>& shown, const std::vector<std::string>& now) {
    // The fewest new lines at the top after which now continues with shown's first lines.
    for (std::size_t added = 0; added < now.size(); ++added) {
        const std::size_t kept = now.size() - added;
        if (kept <= shown.size() && std::equal(now.begin() + static_cast<std::ptrdiff_t>(added), now.end(), shown.begin()))
            return {added, shown.size() - kept, false};
    }
    return {now.size(), shown.size(), true};
}

void ListBox::SetItems(std::vector<std::string> items) {
    if (items == items_) return;
    items_ = std::move(items);
    Notify(Change::Items);
}

}  // namespace kv::ui
