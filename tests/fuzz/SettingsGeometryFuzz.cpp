// The settings store and the window geometry it drives: any stored values, of any type, load
// into the program's settings without a fault (a wrong type is reported and keeps the form's
// own), are applied to a main-window-like form without a fault, and what the form then holds
// is stored, loaded and applied back the same. A number that parses lies within its row's
// bounds in the record, and loading again gives the same trigger rules.
//
// Input: records of [setting index][type: 0 string, 1 DWORD, else other][4 bytes, or a length
// byte and that many bytes of text].
#include "app/StoredGeometry.h"
#include "tests/support/fakes/FakeServices.h"
#include "tests/support/fakes/MemoryRegistry.h"
#include "settings/NumberCheck.h"
#include "settings/ProgramSettings.h"
#include "settings/QV_Registry.h"
#include "settings/SettingsTable.h"
#include "ui/Form.h"
#include "ui/Panel.h"
#include "ui/headless/HeadlessBackend.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace kv;

constexpr char Key[] = "Software\\Quorvick\\Kestrelview";
// The geometry values the table does not hold.
const char* const ExtraNames[] = {"FormMain.WindowState", "FormMain.Visible"};

struct MainForm : ui::Form {
    ui::Panel top{this, "PanelTop"};
    ui::Panel side{this, "PanelCenterRight"};
    ui::Panel rest{this, "PanelCenter"};
    explicit MainForm(ui::Backend& backend) : Form(backend, "FormMain") {
        top.SetHeight(37);
        top.SetAlign(ui::Align::Top);
        side.SetWidth(300);
        side.SetAlign(ui::Align::Right);
        rest.SetAlign(ui::Align::Client);
        SetBounds({100, 50, 740, 540});
    }
};

const char* NameAt(uint8_t index) {
    const auto table = kv::SettingsTable();
    const std::size_t count = table.size() + std::size(ExtraNames);
    const std::size_t i = index % count;
    return i < table.size() ? table[i].name : ExtraNames[i - table.size()];
}

void Store(platform::MemoryRegistry& registry, const uint8_t*& data, std::size_t& size) {
    const char* name = NameAt(data[0]);
    const uint8_t type = data[1];
    data += 2;
    size -= 2;
    if (type == 0) {
        const std::size_t length = size > 0 ? std::min<std::size_t>(data[0], size - 1) : 0;
        const std::string text(reinterpret_cast<const char*>(data) + (size > 0), length);
        registry.Set(Key, name, platform::RegistryValue::String(text));
        const std::size_t used = (size > 0) + length;
        data += used;
        size -= used;
        return;
    }
    uint32_t number = 0;
    const std::size_t n = std::min<std::size_t>(size, 4);
    std::memcpy(&number, data, n);
    data += n;
    size -= n;
    registry.Set(Key, name, type == 1 ? platform::RegistryValue::DWord(number) : platform::RegistryValue{});
}

// Every number setting whose stored text parses holds a value within its bounds.
void CheckNumbersWithinBounds(const ProgramSettings& settings) {
    for (const SettingRow& row : SettingsTable()) {
        if (!HoldsNumber(row.kind) || !ParseSettingNumber(row, settings.Text(row.id))) continue;
        const int32_t value = settings.Number(row.id);
        if (value < row.low || value > row.high) std::abort();
    }
}

// The loaded geometry on a new form.
void Apply(const ProgramSettings& settings, MainForm& form) {
    ApplyFormGeometry(form, settings.MainWindow().Window);
    ApplyPanelGeometry(form.side, settings.MainWindow().RightColumn);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ui::HeadlessBackend backend;
    {
        platform::MemoryRegistry registry;
        while (size >= 2) Store(registry, data, size);
        // The reports of wrong-typed values are worded in the user's language.
        platform::FakeServices fakes;
        TQV_Registry store(registry, fakes.locale);
        const SettingDefaults defaults = DefaultsFor("C:\\Pictures", 0x0409);
        ProgramSettings settings(store, defaults, fakes.locale);
        settings.TakeLoadErrors();
        CheckNumbersWithinBounds(settings);
        MainForm form{backend};
        Apply(settings, form);
        StoreMainWindowGeometry(settings, form);
        StorePanelGeometry(settings, form.side, RightColumnSettings);
        ProgramSettings again(store, defaults, fakes.locale);
        MainForm next{backend};
        Apply(again, next);
        if (!(next.Bounds() == form.Bounds()) || !(next.side.Bounds() == form.side.Bounds())) std::abort();
        if (!(again.TriggerRules() == settings.TriggerRules())) std::abort();
    }
    return 0;
}
