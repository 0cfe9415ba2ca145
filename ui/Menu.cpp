#include "ui/Menu.h"
#include "ui/Event.h"

#include "ui/Form.h"

namespace kv::ui {

MenuItem::MenuItem(MainMenu& menu, std::string name) : menu_(menu), name_(std::move(name)) {
    menu.items_.push_back(this);
}

MenuItem::MenuItem(MenuItem& parent, std::string name) : menu_(parent.menu_), name_(std::move(name)) {
    parent.items_.push_back(this);
}

void MenuItem::SetCaption(const std::string& caption) {
    if (caption_ == caption) return;  // a menu is rebuilt at every change: the window's frame repaints
    caption_ = caption;
    menu_.Changed();
}

void MenuItem::SetEnabled(bool on) {
    if (enabled_ == on) return;  // a menu is rebuilt at every change: the window's frame repaints
    enabled_ = on;
    menu_.Changed();
}

void MenuItem::SetChecked(bool on) {
    if (checked_ == on) return;  // a menu is rebuilt at every change: the window's frame repaints
    checked_ = on;
    menu_.Changed();
}

void MenuItem::Click() {
    if (enabled_) Fire(menu_.OwnerForm(), OnClick);
}

MainMenu::MainMenu(Form& form, std::string name) : form_(form), name_(std::move(name)) { form.menu_ = this; }

MainMenu::~MainMenu() {
    peer_.reset();
    if (form_.menu_ == this) form_.menu_ = nullptr;
}

std::vector<MenuItem*> MainMenu::AllItems() const {
    std::vector<MenuItem*> all;
    auto visit = [&all](auto& self, const std::vector<MenuItem*>& items) -> void {
        for (MenuItem* item : items) {
            all.push_back(item);
            self(self, item->Items());
        }
    };
    visit(visit, items_);
    return all;
}

MenuItem* MainMenu::FindItem(const std::string& name) const {
    for (MenuItem* item : AllItems())
        if (item->Name() == name) return item;
    return nullptr;
}

void MainMenu::Changed() {
    if (peer_) peer_->Sync();
}

}  // namespace kv::ui
