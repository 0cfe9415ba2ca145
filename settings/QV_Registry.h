#pragma once

#include "platform/Registry.h"

#include <cstdint>
#include <string>

namespace kv {

namespace ui {
class ComboBox;
class Control;
class Edit;
class Form;
}  // namespace ui

// The key under the current user's registry root that holds every setting of the program.
inline constexpr char KestrelviewRegPath[] = "\\Software\\Quorvick\\Kestrelview\\";

// The settings store: one registry value per setting, named after the control that shows it,
// written the moment the control changes and read when its window is built. Every operation
// opens the key afresh, so a value changed outside the program is seen by the next read, and
// a write is in the registry when it returns.
//
// While a read runs (Reading), every write does nothing: change handlers that fire because a
// read set a control's text then leave the store untouched, so loading never writes back.
//
// A stored value of the wrong type raises platform::RegistryError naming the value; so does a
// write the registry refuses. A missing key or value gives the default; a key that cannot be
// opened for writing skips the write.
class TQV_Registry {
public:
    explicit TQV_Registry(platform::Registry& registry, std::string regPath = KestrelviewRegPath);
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

    // A drop-down list's selected item text (empty if none).
    void WriteComboBox(const ui::ComboBox& comboBox);
    // Selects the first item equal, ignoring letter case, to the stored (or default) text;
    // nothing is selected if no item matches.
    void ReadComboBox(ui::ComboBox& comboBox, const std::string& defaultText);

    // The edit's text, untrimmed.
    void WriteEdit(const ui::Edit& edit);
    void ReadEdit(ui::Edit& edit, const std::string& defaultText);
    // The numeric edits of the dialogs: the same as WriteEdit and ReadEdit.
    void WriteMaskEdit(const ui::Edit& edit);
    void ReadMaskEdit(ui::Edit& edit, const std::string& defaultText);

    // ".WindowState" (0 normal, 1 minimized, 2 maximized) and ".Visible"; and, only while the
    // form is visible and not minimized, its outer bounds ".Left", ".Top", ".Width", ".Height".
    void WriteFormGeometry(const ui::Form& form);
    // Window state, visibility, left, top, and for a sizeable border width and height, each
    // from the store or else kept. A stored state that is none of the three keeps the current
    // one; a stored invisibility never hides a form (that would end the program's main window).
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
    static std::string ReadText(platform::RegistryKey* key, const std::string& name, const std::string& defaultText);
    static int32_t ReadInteger(platform::RegistryKey* key, const std::string& name, int32_t defaultValue);

    platform::Registry& registry_;
    std::string regPath_;
    bool reading_ = false;
};

// Loads an edit while a dialog is built: a stored value of the wrong type is reported as an
// error and the edit keeps its text, so that the dialog and the program still come up.
void LoadEdit(TQV_Registry& store, ui::Edit& edit, const std::string& defaultText);

// The program's one store; throws std::logic_error if none is installed.
TQV_Registry& SettingsStore();

// Installs a store as SettingsStore for its lifetime, then restores the one before.
class ScopedSettingsStore {
public:
    explicit ScopedSettingsStore(TQV_Registry& store);
    ~ScopedSettingsStore();
    ScopedSettingsStore(const ScopedSettingsStore&) = delete;
    ScopedSettingsStore& operator=(const ScopedSettingsStore&) = delete;

private:
    TQV_Registry* previous_;
};

}  // namespace kv
