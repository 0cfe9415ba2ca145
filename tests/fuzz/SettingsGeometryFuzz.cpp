// The settings store and the window geometry it drives: any stored values, of any type, are
// read into a main-window-like form without a fault (a wrong type may be refused with
// RegistryError), and what the form then holds is written and read back the same.
//
// Input: records of [name index][type: 0 string, 1 DWORD, else other][4 bytes, or a length
// byte and that many bytes of text].
#include "platform/fakes/MemoryRegistry.h"
#include "settings/QV_Registry.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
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
const char* const Names[] = {"Main.WindowState", "Main.Visible", "Main.Left",   "Main.Top",
                             "Main.Width",       "Main.Height",  "Main.Side.Left", "Main.Side.Top",
                             "Main.Side.Width",  "Main.Side.Height", "Main.Edit",  "Main.Mode"};

struct MainForm : ui::Form {
    ui::Panel top{this, "Top"};
    ui::Panel side{this, "Side"};
    ui::Panel rest{this, "Rest"};
    ui::Edit edit{&top, "Edit"};
    ui::ComboBox mode{&top, "Mode"};
    MainForm() : Form("Main") {
        top.SetHeight(37);
        top.SetAlign(ui::Align::Top);
        side.SetWidth(300);
        side.SetAlign(ui::Align::Right);
        rest.SetAlign(ui::Align::Client);
        mode.SetItems({"Shoot with camera", "Record movie"});
        SetBounds({100, 50, 740, 540});
    }
};

void Store(platform::MemoryRegistry& registry, const uint8_t*& data, std::size_t& size) {
    const char* name = Names[data[0] % std::size(Names)];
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

// Reads every setting the form has; false if the store refused a value.
bool ReadAll(TQV_Registry& store, MainForm& form) {
    try {
        store.ReadFormGeometry(form);
        store.ReadPanelGeometry(form.side);
        store.ReadEdit(form.edit, "");
        store.ReadComboBox(form.mode, "Shoot with camera");
        return true;
    } catch (const platform::RegistryError&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ui::HeadlessBackend backend;
    ui::InstallBackend(&backend);
    {
        platform::MemoryRegistry registry;
        while (size >= 2) Store(registry, data, size);
        TQV_Registry store(registry);
        MainForm form;
        if (ReadAll(store, form)) {
            store.WriteFormGeometry(form);
            store.WritePanelGeometry(form.side);
            store.WriteEdit(form.edit);
            store.WriteComboBox(form.mode);
            MainForm again;
            if (!ReadAll(store, again) || !(again.Bounds() == form.Bounds()) ||
                !(again.side.Bounds() == form.side.Bounds()) || again.edit.Text() != form.edit.Text())
                std::abort();
        }
    }
    ui::InstallBackend(nullptr);
    return 0;
}
