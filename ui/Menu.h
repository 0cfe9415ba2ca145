#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv::ui {

class Form;
class MainMenu;

class MenuPeer {
public:
    virtual ~MenuPeer() = default;
    virtual void Sync() = 0;  // an item's caption, enabled or checked state changed (and only then)
};

// An entry of the menu bar or of a drop-down menu; "&" marks its accelerator letter.
class MenuItem {
public:
    MenuItem(MainMenu& menu, std::string name);      // on the menu bar
    MenuItem(MenuItem& parent, std::string name);    // in a drop-down menu
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // A check mark in front of the caption.
    bool Checked() const { return checked_; }
    void SetChecked(bool on);
    const std::vector<MenuItem*>& Items() const { return items_; }

    void Click();
    std::function<void()> OnClick;

private:
    MainMenu& menu_;
    std::string name_;
    std::string caption_;
    bool enabled_ = true;
    bool checked_ = false;
    std::vector<MenuItem*> items_;
};

// The menu bar of a form; declare it before its items.
class MainMenu {
public:
    MainMenu(Form& form, std::string name);
    ~MainMenu();
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;

    const std::string& Name() const { return name_; }
    Form& OwnerForm() const { return form_; }
    const std::vector<MenuItem*>& Items() const { return items_; }
    // Every item, depth first.
    std::vector<MenuItem*> AllItems() const;
    MenuItem* FindItem(const std::string& name) const;

    MenuPeer* Peer() const { return peer_.get(); }
    void AttachPeer(std::unique_ptr<MenuPeer> peer) { peer_ = std::move(peer); }

private:
    friend class MenuItem;
    void Changed();

    Form& form_;
    std::string name_;
    std::vector<MenuItem*> items_;
    std::unique_ptr<MenuPeer> peer_;
};

}  // namespace kv::ui
