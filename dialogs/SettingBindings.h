#pragma once

#include "settings/SettingValues.h"
#include "texts/Language.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kv {

namespace ui {
class CheckBox;
class Control;
class Edit;
}  // namespace ui

// An edit of a settings dialog and the setting it shows; the label names a number's edit when
// OK refuses it.
struct EditSetting {
    ui::Edit& edit;
    SettingId setting;
    const ui::Control* label = nullptr;
};

// A check box of a settings dialog and the flag it shows.
struct CheckSetting {
    ui::CheckBox& box;
    SettingId setting;
};

// Which number edits ShowNumbers rewrites.
enum class NumbersShown { All, Acceptable, NotAcceptable };

// The controls of a settings dialog and the settings they show. The dialog edits a copy of the
// settings (SettingValues): Show fills the controls from it when the dialog opens, Read takes
// them back into it after each change; on OK, Refuse checks the numbers and the dialog hands
// the copy and the settings bound (Settings) to ProgramSettings::Commit. An edit is a number's when its setting is a number.
class SettingBindings {
public:
    // The edits in the order OK checks them (top to bottom).
    SettingBindings(std::vector<EditSetting> edits, std::vector<CheckSetting> boxes);
    SettingBindings(const SettingBindings&) = delete;
    SettingBindings& operator=(const SettingBindings&) = delete;

    // What happens after the user changed a control; not called while the controls are filled.
    void OnChanged(std::function<void()> changed);

    // Each edit shows its setting's text, each check box its flag.
    void Show(const SettingValues& values);
    // The number edits chosen (by whether their text is an acceptable number) show the number
    // in use, and the values take that text.
    void ShowNumbers(SettingValues& values, NumbersShown which, Language language);
    // Each edit's text and each check box's flag into the values.
    void Read(SettingValues& values) const;

    // The first number edit whose text is no acceptable number: the message naming its label
    // is shown, the focus goes to the edit, and true says OK must not end the dialog.
    bool Refuse(Language language) const;

    const std::vector<EditSetting>& Edits() const { return edits_; }
    // The settings the controls show: what OK commits.
    std::vector<SettingId> Settings() const;

private:
    template <typename Fill>
    void Filling(Fill fill);

    std::vector<EditSetting> edits_;
    std::vector<CheckSetting> boxes_;
    std::function<void()> changed_;
    bool filling_ = false;
};

}  // namespace kv
