#include "settings/QV_Registry.h"

#include "settings/ComboBoxText.h"

#include "tests/support/fakes/FakeServices.h"
#include "tests/support/fakes/MemoryRegistry.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Panel.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using platform::RegistryValue;
using platform::RegistryValueType;

constexpr char Key[] = "\\Software\\Quorvick\\Kestrelview\\";

// A small window with one control of each kind the store handles, every change written back
// as the program's windows do.
class TestForm : public ui::Form {
public:
    TestForm(ui::Backend& backend, TQV_Registry& store) : Form(backend, "TestForm") {
        Mode.SetItems({"Shoot with camera", "Aufnahme mit Kamera", "Größe", "shoot with CAMERA"});
        Edit1.OnChange = [this, &store] { store.WriteEdit(Edit1); };
        Mode.OnChange = [this, &store] { store.WriteComboBox(Mode); };
        SetBounds({100, 50, 400, 300});
        Right.SetBounds({200, 0, 150, 200});
    }
    ui::Panel Outer{this, "Outer"};
    ui::Edit Edit1{&Outer, "Edit1"};
    ui::ComboBox Mode{&Outer, "Mode"};
    ui::Panel Right{&Outer, "Right"};
};

class SettingsStoreTest : public ::testing::Test {
protected:
    std::optional<RegistryValue> Stored(const std::string& name) const { return registry.Get(Key, name); }

    ui::HeadlessBackend backend;
    platform::FakeServices fakes;
    platform::MemoryRegistry registry;
    TQV_Registry store{registry, fakes.locale};
};

TEST_F(SettingsStoreTest, ValueNamesArePrefixedByTheFormsAmongTheParentsOnly) {
    TestForm form(backend, store);
    EXPECT_EQ(TQV_Registry::ControlValueName(form.Edit1), "TestForm.Edit1") << "the panel adds nothing";
    EXPECT_EQ(TQV_Registry::ControlValueName(form.Outer), "TestForm.Outer");
    EXPECT_EQ(TQV_Registry::ControlValueName(form), "TestForm");
    ui::Panel loose(nullptr, "Loose");
    ui::Edit inLoose(&loose, "InLoose");
    EXPECT_EQ(TQV_Registry::ControlValueName(inLoose), "InLoose");
}

TEST_F(SettingsStoreTest, TextsAreStoredAsStringsAndReadBackOrDefaulted) {
    EXPECT_EQ(store.ReadStr("MotionThresholdValue", "0.05"), "0.05") << "first start: the default";
    EXPECT_FALSE(registry.KeyExists(Key)) << "reading creates no key";

    store.WriteStr("MotionThresholdValue", "0.07");
    EXPECT_EQ(Stored("MotionThresholdValue"), RegistryValue::String("0.07")) << "the key comes with the first write";
    EXPECT_EQ(store.ReadStr("motionthresholdvalue", "0.05"), "0.07") << "names compare without case";

    registry.Set(Key, "Expanded", {RegistryValueType::ExpandString, "%USERPROFILE%\\x", 0});
    EXPECT_EQ(store.ReadStr("Expanded", ""), "%USERPROFILE%\\x") << "an expandable text is taken as it is";
    EXPECT_EQ(registry.openKeys, 0) << "every key is closed again";
}

TEST_F(SettingsStoreTest, AnEmptyPathSwitchesTheStoreOff) {
    registry.Set(Key, "A", RegistryValue::String("stored"));
    store.SetRegPath("");
    store.WriteStr("B", "x");
    TestForm form(backend, store);
    store.WriteFormGeometry(form);
    EXPECT_EQ(store.ReadStr("A", "default"), "default");
    EXPECT_EQ(registry.writes, 0);
    EXPECT_EQ(registry.opens, 0);
}

TEST_F(SettingsStoreTest, AValueIsReadByItselfAndAChangedEditIsStoredAtOnce) {
    TestForm form(backend, store);
    EXPECT_EQ(store.ReadTextValue("TestForm.Edit1"), std::nullopt) << "missing: nothing, and no key made";
    EXPECT_FALSE(registry.KeyExists(Key));
    registry.Set(Key, "TestForm.Edit1", RegistryValue::String("from the store"));
    registry.Set(Key, "TestForm.Left", RegistryValue::DWord(0xFFFFFFECu));
    EXPECT_EQ(store.ReadTextValue("testform.edit1"), "from the store");
    EXPECT_EQ(store.ReadDWordValue("TestForm.Left"), -20);
    EXPECT_EQ(registry.writes, 0);
    EXPECT_FALSE(store.Reading());

    form.Edit1.SetText(" typed ");
    EXPECT_EQ(Stored("TestForm.Edit1"), RegistryValue::String(" typed ")) << "a change is stored at once, untrimmed";
}

TEST_F(SettingsStoreTest, AComboBoxSelectsTheFirstItemEqualIgnoringCaseOrNothing) {
    struct Case {
        std::optional<std::string> stored;
        std::string defaultText;
        int expected;
    };
    const Case cases[] = {
        {std::nullopt, "Aufnahme mit Kamera", 1},  // missing: the default decides
        {"SHOOT WITH CAMERA", "", 0},               // case ignored, first of two matches
        {"GRÖßE", "", 2},                           // also for umlauts
        {"Shoot with camera ", "", -1},             // the whole text must match
        {"Shoot", "", -1},
        {"", "Shoot with camera", -1},              // a stored empty text is a text
    };
    for (const Case& c : cases) {
        TestForm form(backend, store);
        form.Mode.SetItemIndex(3);
        if (c.stored) registry.Set(Key, "TestForm.Mode", RegistryValue::String(*c.stored));
        else registry.Remove(Key, "TestForm.Mode");
        SelectItemText(form.Mode, store.ReadStr("TestForm.Mode", c.defaultText));
        EXPECT_EQ(form.Mode.ItemIndex(), c.expected) << (c.stored ? *c.stored : "(missing)");
    }
    EXPECT_EQ(registry.writes, 0);

    TestForm form(backend, store);
    form.Mode.Select(1);
    EXPECT_EQ(Stored("TestForm.Mode"), RegistryValue::String("Aufnahme mit Kamera"));
}

TEST_F(SettingsStoreTest, AMinimizedOrHiddenFormKeepsItsLastGoodPosition) {
    TestForm form(backend, store);
    form.Show();
    store.WriteFormGeometry(form);
    EXPECT_EQ(Stored("TestForm.WindowState"), RegistryValue::DWord(0));
    EXPECT_EQ(Stored("TestForm.Visible"), RegistryValue::DWord(1));
    EXPECT_EQ(Stored("TestForm.Left"), RegistryValue::DWord(100));
    EXPECT_EQ(Stored("TestForm.Height"), RegistryValue::DWord(300));

    form.SetBounds({-20, 60, 500, 350});
    form.SetWindowState(ui::WindowState::Minimized);
    store.WriteFormGeometry(form);
    EXPECT_EQ(Stored("TestForm.WindowState"), RegistryValue::DWord(1));
    EXPECT_EQ(Stored("TestForm.Left"), RegistryValue::DWord(100));

    form.SetWindowState(ui::WindowState::Maximized);
    form.Hide();
    store.WriteFormGeometry(form);
    EXPECT_EQ(Stored("TestForm.WindowState"), RegistryValue::DWord(2));
    EXPECT_EQ(Stored("TestForm.Visible"), RegistryValue::DWord(0));
    EXPECT_EQ(Stored("TestForm.Width"), RegistryValue::DWord(400));

    form.SetWindowState(ui::WindowState::Normal);
    form.Show();
    store.WriteFormGeometry(form);
    EXPECT_EQ(Stored("TestForm.Left"), RegistryValue::DWord(0xFFFFFFECu)) << "left of the screen: negative";

    TestForm next(backend, store);
    store.ReadFormGeometry(next);
    EXPECT_EQ(next.Bounds(), (ui::Rect{-20, 60, 500, 350}));
}

TEST_F(SettingsStoreTest, ReadingGeometryRestoresStateAndBoundsButSizeOnlyOfASizeableForm) {
    registry.Set(Key, "TestForm.WindowState", RegistryValue::DWord(1));
    registry.Set(Key, "TestForm.Left", RegistryValue::DWord(10));
    registry.Set(Key, "TestForm.Top", RegistryValue::DWord(20));
    registry.Set(Key, "TestForm.Width", RegistryValue::DWord(640));
    registry.Set(Key, "TestForm.Height", RegistryValue::DWord(480));

    TestForm sizeable(backend, store);
    store.ReadFormGeometry(sizeable);
    EXPECT_EQ(sizeable.GetWindowState(), ui::WindowState::Minimized);
    EXPECT_EQ(sizeable.Bounds(), (ui::Rect{10, 20, 640, 480}));

    TestForm fixed(backend, store);
    fixed.SetBorderStyle(ui::BorderStyle::Dialog);
    const ui::Rect before = fixed.Bounds();
    store.ReadFormGeometry(fixed);
    EXPECT_EQ(fixed.Bounds(), (ui::Rect{10, 20, before.width, before.height}));
    EXPECT_EQ(registry.writes, 0);
}

TEST_F(SettingsStoreTest, ReadingGeometryIgnoresAnUnknownStateAndNeverHidesAForm) {
    registry.Set(Key, "TestForm.WindowState", RegistryValue::DWord(7));
    registry.Set(Key, "TestForm.Visible", RegistryValue::DWord(0));
    TestForm form(backend, store);
    form.Show();
    form.SetWindowState(ui::WindowState::Maximized);
    store.ReadFormGeometry(form);
    EXPECT_EQ(form.GetWindowState(), ui::WindowState::Maximized);
    EXPECT_TRUE(form.Visible());
}

TEST_F(SettingsStoreTest, AValueOfTheWrongTypeStopsTheReadAfterTheValuesBeforeIt) {
    registry.Set(Key, "TestForm.WindowState", RegistryValue::DWord(2));
    registry.Set(Key, "TestForm.Left", RegistryValue::DWord(33));
    registry.Set(Key, "TestForm.Top", RegistryValue::String("44"));
    registry.Set(Key, "TestForm.Width", RegistryValue::DWord(640));
    TestForm form(backend, store);
    try {
        store.ReadFormGeometry(form);
        FAIL() << "no error";
    } catch (const platform::RegistryError& e) {
        EXPECT_STREQ(e.what(), "Invalid data type for 'TestForm.Top'");
    }
    EXPECT_FALSE(store.Reading()) << "writes work again";
    EXPECT_EQ(form.GetWindowState(), ui::WindowState::Maximized);
    EXPECT_EQ(form.Left(), 33);
    EXPECT_EQ(form.Width(), 400) << "nothing after the bad value";

    registry.Set(Key, "TestForm.Edit1", RegistryValue::DWord(5));
    fakes.locale.langId = 0x0407;
    try {
        store.ReadTextValue("TestForm.Edit1");
        FAIL() << "no error";
    } catch (const platform::RegistryError& e) {
        EXPECT_STREQ(e.what(), "Ungültiger Datentyp für 'TestForm.Edit1'") << "in the user's language";
    }
    EXPECT_THROW(store.ReadTextValue("TestForm.Edit1"), platform::RegistryError);
    EXPECT_THROW(store.ReadStr("TestForm.Edit1", "x"), platform::RegistryError);
    registry.Set(Key, "TestForm.Edit1", {RegistryValueType::Other, "", 0});
    EXPECT_THROW(store.ReadTextValue("TestForm.Edit1"), platform::RegistryError);
    EXPECT_THROW(store.ReadDWordValue("TestForm.Edit1"), platform::RegistryError);
    EXPECT_FALSE(store.Reading());
    EXPECT_EQ(registry.openKeys, 0);
}

TEST_F(SettingsStoreTest, ARefusedWriteIsAnErrorAKeyThatCannotBeOpenedIsNot) {
    TestForm form(backend, store);
    registry.failOpen = true;
    EXPECT_NO_THROW(store.WriteStr("A", "x"));
    EXPECT_NO_THROW(store.WriteFormGeometry(form));
    EXPECT_EQ(store.ReadStr("A", "d"), "d");

    registry.failOpen = false;
    registry.rejectWrites = true;
    const std::pair<uint16_t, const char*> languages[] = {
        {0x0409, "Error writing the data for 'TestForm.Edit1'"},
        {0x0407, "Fehler beim Setzen der Daten für 'TestForm.Edit1'"}};
    for (const auto& [langId, expected] : languages) {
        fakes.locale.langId = langId;
        try {
            store.WriteEdit(form.Edit1);
            FAIL() << "no error";
        } catch (const platform::RegistryError& e) {
            EXPECT_STREQ(e.what(), expected) << "in the user's language";
        }
    }
    EXPECT_THROW(store.WritePanelGeometry(form.Right), platform::RegistryError);
    EXPECT_EQ(registry.openKeys, 0);
}

TEST_F(SettingsStoreTest, PanelGeometryRoundTripsAndMissingValuesKeepTheCurrentOnes) {
    TestForm form(backend, store);
    store.WritePanelGeometry(form.Right);
    EXPECT_EQ(Stored("TestForm.Right.Width"), RegistryValue::DWord(150));

    registry.Set(Key, "TestForm.Right.Width", RegistryValue::DWord(220));
    registry.Remove(Key, "TestForm.Right.Left");
    TestForm next(backend, store);
    next.Right.SetBounds({7, 0, 150, 200});
    store.ReadPanelGeometry(next.Right);
    EXPECT_EQ(next.Right.Bounds(), (ui::Rect{7, 0, 220, 200}));
}

}  // namespace
}  // namespace kv
