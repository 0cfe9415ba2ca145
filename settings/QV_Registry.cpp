#include "settings/QV_Registry.h"

#include "settings/WindowGeometry.h"
#include "texts/Texts.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Event.h"
#include "ui/Form.h"

#include <algorithm>
#include <stdexcept>

namespace kv {

namespace {

[[noreturn]] void WriteRefused(const std::string& name, Language language) {
    throw platform::RegistryError(WithValue(Text(TextId::DataNotWritten, language), name));
}

int32_t Position(int32_t stored) { return std::clamp(stored, StoredPositionMin, StoredPositionMax); }
int32_t Size(int32_t stored) { return std::clamp(stored, StoredSizeMin, StoredSizeMax); }

}  // namespace

// Sets Reading for the time of one read, also when it fails; a nested read leaves it set.
class TQV_Registry::ReadScope {
public:
    explicit ReadScope(TQV_Registry& store) : store_(store), was_(store.reading_) { store_.reading_ = true; }
    ~ReadScope() { store_.reading_ = was_; }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    TQV_Registry& store_;
    bool was_;
};

TQV_Registry::TQV_Registry(platform::Registry& registry, const platform::LocaleInfo& locale, std::string regPath)
    : registry_(registry), locale_(locale), regPath_(std::move(regPath)) {}

void TQV_Registry::WrongType(const std::string& name) const {
    throw platform::RegistryError(WithValue(Text(TextId::InvalidDataType, UserLanguage(locale_)), name));
}

std::string TQV_Registry::ControlValueName(const ui::Control& control) {
    std::string name = control.Name();
    for (const ui::Control* c = control.Parent(); c && c != c->Parent(); c = c->Parent())
        if (c->IsForm()) name = c->Name() + "." + name;
    return name;
}

std::unique_ptr<platform::RegistryKey> TQV_Registry::KeyForWriting() {
    if (reading_ || regPath_.empty()) return nullptr;
    return registry_.Open(regPath_, true);
}

std::unique_ptr<platform::RegistryKey> TQV_Registry::KeyForReading() {
    if (regPath_.empty()) return nullptr;
    return registry_.Open(regPath_, false);
}

std::string TQV_Registry::ReadText(platform::RegistryKey* key, const std::string& name, const std::string& defaultText) const {
    if (!key) return defaultText;
    const auto value = key->Read(name);
    if (!value) return defaultText;
    if (value->type != platform::RegistryValueType::String && value->type != platform::RegistryValueType::ExpandString)
        WrongType(name);
    return value->text;
}

int32_t TQV_Registry::ReadInteger(platform::RegistryKey* key, const std::string& name, int32_t defaultValue) const {
    if (!key) return defaultValue;
    const auto value = key->Read(name);
    if (!value) return defaultValue;
    if (value->type != platform::RegistryValueType::DWord) WrongType(name);
    return static_cast<int32_t>(value->number);
}

void TQV_Registry::WriteText(const std::string& name, const std::string& text) {
    const auto key = KeyForWriting();
    if (key && !key->WriteString(name, text)) WriteRefused(name, UserLanguage(locale_));
}

void TQV_Registry::WriteStr(const std::string& name, const std::string& text) { WriteText(name, text); }

std::optional<std::string> TQV_Registry::ReadTextValue(const std::string& name) {
    ReadScope reading(*this);
    const auto key = KeyForReading();
    const auto value = key ? key->Read(name) : std::nullopt;
    if (!value) return std::nullopt;
    if (value->type != platform::RegistryValueType::String && value->type != platform::RegistryValueType::ExpandString)
        WrongType(name);
    return value->text;
}

std::optional<int32_t> TQV_Registry::ReadDWordValue(const std::string& name) {
    ReadScope reading(*this);
    const auto key = KeyForReading();
    const auto value = key ? key->Read(name) : std::nullopt;
    if (!value) return std::nullopt;
    if (value->type != platform::RegistryValueType::DWord) WrongType(name);
    return static_cast<int32_t>(value->number);
}

std::string TQV_Registry::ReadStr(const std::string& name, const std::string& defaultText) {
    ReadScope reading(*this);
    const auto key = KeyForReading();
    return ReadText(key.get(), name, defaultText);
}

void TQV_Registry::WriteComboBox(const ui::ComboBox& comboBox) { WriteText(ControlValueName(comboBox), comboBox.Text()); }

void TQV_Registry::WriteEdit(const ui::Edit& edit) { WriteText(ControlValueName(edit), edit.Text()); }

void TQV_Registry::WriteFormGeometry(const ui::Form& form) {
    const auto key = KeyForWriting();
    if (!key) return;
    const std::string prefix = ControlValueName(form);
    const auto write = [&](const char* suffix, int32_t value) {
        if (!key->WriteDWord(prefix + suffix, static_cast<uint32_t>(value))) WriteRefused(prefix + suffix, UserLanguage(locale_));
    };
    const bool minimized = form.GetWindowState() == ui::WindowState::Minimized;
    write(".WindowState", static_cast<int32_t>(form.GetWindowState()));
    write(".Visible", form.Visible() ? 1 : 0);
    if (minimized || !form.Visible()) return;  // the last good position stays
    write(".Left", form.Left());
    write(".Top", form.Top());
    write(".Width", form.Width());
    write(".Height", form.Height());
}

void TQV_Registry::ReadFormGeometry(ui::Form& form) {
    ReadScope reading(*this);
    const auto key = KeyForReading();
    const std::string prefix = ControlValueName(form);
    const int32_t state = ReadInteger(key.get(), prefix + ".WindowState", static_cast<int32_t>(form.GetWindowState()));
    if (state >= 0 && state <= 2) form.SetWindowState(static_cast<ui::WindowState>(state));
    if (ReadInteger(key.get(), prefix + ".Visible", form.Visible() ? 1 : 0) != 0 && !form.Visible()) form.Show();
    form.SetLeft(Position(ReadInteger(key.get(), prefix + ".Left", form.Left())));
    form.SetTop(Position(ReadInteger(key.get(), prefix + ".Top", form.Top())));
    if (form.GetBorderStyle() != ui::BorderStyle::Sizeable) return;
    form.SetWidth(Size(ReadInteger(key.get(), prefix + ".Width", form.Width())));
    form.SetHeight(Size(ReadInteger(key.get(), prefix + ".Height", form.Height())));
}

void TQV_Registry::WritePanelGeometry(const ui::Control& panel) {
    const auto key = KeyForWriting();
    if (!key) return;
    const std::string prefix = ControlValueName(panel);
    const auto write = [&](const char* suffix, int32_t value) {
        if (!key->WriteDWord(prefix + suffix, static_cast<uint32_t>(value))) WriteRefused(prefix + suffix, UserLanguage(locale_));
    };
    write(".Left", panel.Left());
    write(".Top", panel.Top());
    write(".Width", panel.Width());
    write(".Height", panel.Height());
}

void TQV_Registry::ReadPanelGeometry(ui::Control& panel) {
    ReadScope reading(*this);
    const auto key = KeyForReading();
    const std::string prefix = ControlValueName(panel);
    panel.SetLeft(Position(ReadInteger(key.get(), prefix + ".Left", panel.Left())));
    panel.SetTop(Position(ReadInteger(key.get(), prefix + ".Top", panel.Top())));
    panel.SetWidth(Size(ReadInteger(key.get(), prefix + ".Width", panel.Width())));
    panel.SetHeight(Size(ReadInteger(key.get(), prefix + ".Height", panel.Height())));
}

}  // namespace kv
