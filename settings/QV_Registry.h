#pragma once

#include "platform/Registry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kv {

namespace platform {
class LocaleInfo;
}
namespace ui {
class ComboBox;
class Control;
class Edit;
class Form;
}  // namespace ui

// The key under the current user's registry root that holds every setting of the program.
inline constexpr char KestrelviewRegPath[] = "\\Software\\Quorvick\\Kestrelview\\";

// The settings store: one registry value per setting, named after the control that showed it
// when it was first stored (settings/SettingsTable.h lists them), written the moment the
// control changes; the program's settings are read through the table before any window is
// built (settings/ProgramSettings.h). Every operation opens the key afresh, so a value changed
// outside the program is seen by the next read, and a write is in the registry when it returns.
//
// While a read runs (Reading), every write does nothing: change handlers that fire because a
// geometry read moved a window then leave the store untouched.
//
// A stored value of the wrong type raises platform::RegistryError naming the value, in the
// user's language as the locale tells it; so does a write the registry refuses. A missing key or value gives the default; a key that cannot be
// opened for writing skips the write.
class TQV_Registry {
public:
    TQV_Registry(platform::Registry& registry, const platform::LocaleInfo& locale,
                 std::string regPath = KestrelviewRegPath);
    TQV_Registry(const TQV_Registry&) = delete;
    TQV_Registry& operator=(const TQV_Registry&) = delete;

    // The key path; empty switches the store off (reads give defaults, writes do nothing).
    const std::string& RegPath() const { return regPath_; }
    void SetRegPath(std::string path) { regPath_ = std::move(path); }
    bool Reading() const { return reading_; }

    // The control's name preceded by the name and a dot of every form among its parents,
    // outermost first: "FormMain.ModeComboBox", or "FormMain" for a form itself.
    static std::string ControlValueName(const ui::Control& control);

    void WriteStr(const std::string& name, const std::string& text);
    std::string ReadStr(const std::string& name, const std::string& defaultText);

    // A stored value by itself: nothing if missing; platform::RegistryError naming the value if
    // it has the wrong type (a text where a number belongs, or the other way round).
    std::optional<std::string> ReadTextValue(const std::string& name);
    std::optional<int32_t> ReadDWordValue(const std::string& name);

    // A drop-down list's selected item text (empty if none).
    void WriteComboBox(const ui::ComboBox& comboBox);
    // The edit's text, untrimmed.
    void WriteEdit(const ui::Edit& edit);

    // ".WindowState" (0 normal, 1 minimized, 2 maximized) and ".Visible"; and, only while the
    // form is visible and not minimized, its outer bounds ".Left", ".Top", ".Width", ".Height".
    void WriteFormGeometry(const ui::Form& form);
    // Window state, visibility, left, top, and for a sizeable border width and height, each
    // from the store (bounds clamped as in settings/WindowGeometry.h) or else kept; see
    // ApplyFormGeometry. A value of the wrong type stops the read after the values before it.
    void ReadFormGeometry(ui::Form& form);

    // ".Left", ".Top", ".Width", ".Height" of a control in its parent.
    void WritePanelGeometry(const ui::Control& panel);
    void ReadPanelGeometry(ui::Control& panel);

private:
    class ReadScope;
    // The key for writing, or nothing if the store is off, reading, or the key cannot be made.
    std::unique_ptr<platform::RegistryKey> KeyForWriting();
    std::unique_ptr<platform::RegistryKey> KeyForReading();
    void WriteText(const std::string& name, const std::string& text);
    std::string ReadText(platform::RegistryKey* key, const std::string& name, const std::string& defaultText) const;
    int32_t ReadInteger(platform::RegistryKey* key, const std::string& name, int32_t defaultValue) const;
    [[noreturn]] void WrongType(const std::string& name) const;

    platform::Registry& registry_;
    const platform::LocaleInfo& locale_;
    std::string regPath_;
    bool reading_ = false;
};

}  // namespace kv
