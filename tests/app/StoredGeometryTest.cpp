// The main window's geometry between its controls and the settings: stored through the settings
// table under the values the program has always used, and applied from the loaded records.
#include "app/StoredGeometry.h"

#include "tests/support/HeadlessProgramTest.h"
#include "ui/Form.h"
#include "ui/Panel.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using platform::RegistryValue;

// This form carries the main window's name and a right-hand panel, so stored values use the names
// that start with FormMain.
class TestForm : public ui::Form {
public:
    explicit TestForm(ui::Backend& backend) : Form(backend, "FormMain") {
        // These starting bounds are the values the later checks expect wherever nothing stored
        // overrides them, for example the top of 50 and the height of 300.
        SetBounds({100, 50, 400, 300});
        Right.SetBounds({200, 0, 150, 200});
    }
    ui::Panel Right{this, "PanelCenterRight"};
};

class StoredGeometryTest : public test::HeadlessProgramTest {
protected:
    // Reads the raw value the fake registry holds under the program's key, or nullopt when there
    // is none.
    std::optional<RegistryValue> Stored(const std::string& name) const { return registry.Get(KestrelviewRegPath, name); }
    void StoreNumber(const std::string& name, uint32_t number) {
        registry.Set(KestrelviewRegPath, name, RegistryValue::DWord(number));
    }
};

TEST_F(StoredGeometryTest, AMinimizedOrHiddenFormKeepsItsLastGoodPosition) {
    ProgramSettings settings = LoadSettings();
    TestForm form(backend);
    form.Show();
    StoreMainWindowGeometry(settings, form);
    EXPECT_EQ(Stored("FormMain.WindowState"), RegistryValue::DWord(0));
    EXPECT_EQ(Stored("FormMain.Visible"), RegistryValue::DWord(1));
    EXPECT_EQ(Stored("FormMain.Left"), RegistryValue::DWord(100));
    EXPECT_EQ(Stored("FormMain.Height"), RegistryValue::DWord(300));

    // The form is moved and then minimized. The state is stored as 1, but Left stays at 100, so a
    // minimized form does not overwrite its last normal position.
    form.SetBounds({-20, 60, 500, 350});
    form.SetWindowState(ui::WindowState::Minimized);
    StoreMainWindowGeometry(settings, form);
    EXPECT_EQ(Stored("FormMain.WindowState"), RegistryValue::DWord(1));
    EXPECT_EQ(Stored("FormMain.Left"), RegistryValue::DWord(100));

    form.SetWindowState(ui::WindowState::Maximized);
    form.Hide();
    StoreMainWindowGeometry(settings, form);
    // Maximized and hidden, the state is stored as 2 and Visible as 0, while Width keeps 400 from
    // the last normal store.
    EXPECT_EQ(Stored("FormMain.WindowState"), RegistryValue::DWord(2));
    EXPECT_EQ(Stored("FormMain.Visible"), RegistryValue::DWord(0));
    EXPECT_EQ(Stored("FormMain.Width"), RegistryValue::DWord(400));

    form.SetWindowState(ui::WindowState::Normal);
    form.Show();
    StoreMainWindowGeometry(settings, form);
    // Once the form is normal again, -20 is stored as a DWORD in two's complement, and the
    // in-memory record holds -20 as well.
    EXPECT_EQ(Stored("FormMain.Left"), RegistryValue::DWord(0xFFFFFFECu)) << "left of the screen: negative";
    EXPECT_EQ(settings.MainWindow().Window.Left, -20) << "the record follows";

    // A fresh load reads back what was stored last, and applying it to a new form restores those
    // bounds.
    ProgramSettings next = LoadSettings();
    TestForm again(backend);
    ApplyFormGeometry(again, next.MainWindow().Window);
    EXPECT_EQ(again.Bounds(), (ui::Rect{-20, 60, 500, 350}));
}

TEST_F(StoredGeometryTest, ApplyingRestoresStateAndBoundsButSizeOnlyOfASizeableForm) {
    StoreNumber("FormMain.WindowState", 1);
    StoreNumber("FormMain.Left", 10);
    StoreNumber("FormMain.Top", 20);
    StoreNumber("FormMain.Width", 640);
    StoreNumber("FormMain.Height", 480);
    ProgramSettings settings = LoadSettings();

    TestForm sizeable(backend);
    ApplyFormGeometry(sizeable, settings.MainWindow().Window);
    EXPECT_EQ(sizeable.GetWindowState(), ui::WindowState::Minimized);
    EXPECT_EQ(sizeable.Bounds(), (ui::Rect{10, 20, 640, 480}));

    TestForm fixed(backend);
    // A dialog border makes the form fixed-size, so only Left and Top are applied and it keeps its
    // own width and height.
    fixed.SetBorderStyle(ui::BorderStyle::Dialog);
    const ui::Rect before = fixed.Bounds();
    ApplyFormGeometry(fixed, settings.MainWindow().Window);
    EXPECT_EQ(fixed.Bounds(), (ui::Rect{10, 20, before.width, before.height}));
    // Applying geometry only reads the settings; it never writes to the registry.
    EXPECT_EQ(registry.writes, 0);
}

// A stored state of 7 matches no window state, so the form stays maximized, and a stored Visible
// of 0 does not hide it.
TEST_F(StoredGeometryTest, ApplyingIgnoresAnUnknownStateAndNeverHidesAForm) {
    StoreNumber("FormMain.WindowState", 7);
    StoreNumber("FormMain.Visible", 0);
    ProgramSettings settings = LoadSettings();
    TestForm form(backend);
    form.Show();
    form.SetWindowState(ui::WindowState::Maximized);
    ApplyFormGeometry(form, settings.MainWindow().Window);
    EXPECT_EQ(form.GetWindowState(), ui::WindowState::Maximized);
    EXPECT_TRUE(form.Visible());
}

// The load reports a value of the wrong type and keeps the form's own for it; the values
// around it still apply.
TEST_F(StoredGeometryTest, AValueOfTheWrongTypeIsReportedAndKeepsTheFormsOwn) {
    // Top is stored as a string. The load reports it and leaves Top at the form's own 50, while
    // the state, Left and Width still apply and Height keeps 300 because none was stored.
    StoreNumber("FormMain.WindowState", 2);
    StoreNumber("FormMain.Left", 33);
    registry.Set(KestrelviewRegPath, "FormMain.Top", RegistryValue::String("44"));
    StoreNumber("FormMain.Width", 640);
    ProgramSettings settings = LoadSettings();
    EXPECT_EQ(settings.TakeLoadErrors(), std::vector<std::string>{"Invalid data type for 'FormMain.Top'"});
    TestForm form(backend);
    ApplyFormGeometry(form, settings.MainWindow().Window);
    EXPECT_EQ(form.GetWindowState(), ui::WindowState::Maximized);
    EXPECT_EQ(form.Bounds(), (ui::Rect{33, 50, 640, 300}));
    EXPECT_EQ(Stored("FormMain.Top"), RegistryValue::String("44")) << "left for the user to see";
}

TEST_F(StoredGeometryTest, PanelGeometryRoundTripsAndMissingValuesKeepTheCurrentOnes) {
    ProgramSettings settings = LoadSettings();
    TestForm form(backend);
    // The panel's values are stored under the panel's own prefix, so the width of 150 comes from
    // its starting bounds.
    StorePanelGeometry(settings, form.Right, RightColumnSettings);
    EXPECT_EQ(Stored("FormMain.PanelCenterRight.Width"), RegistryValue::DWord(150));
    EXPECT_EQ(Stored("FormMain.PanelCenterRightTop.Width"), std::nullopt) << "the other panel has its own values";

    StoreNumber("FormMain.PanelCenterRight.Width", 220);
    // With Left removed, applying keeps the panel's current 7 and takes only the stored width of
    // 220.
    registry.Remove(KestrelviewRegPath, "FormMain.PanelCenterRight.Left");
    ProgramSettings next = LoadSettings();
    TestForm again(backend);
    again.Right.SetBounds({7, 0, 150, 200});
    ApplyPanelGeometry(again.Right, next.MainWindow().RightColumn);
    EXPECT_EQ(again.Right.Bounds(), (ui::Rect{7, 0, 220, 200}));
}

TEST_F(StoredGeometryTest, AStoreSwitchedOffWritesNothing) {
    ProgramSettings settings = LoadSettings();
    // An empty registry path switches the store off, so neither the window store nor the panel
    // store writes anything, as registry.writes shows.
    store.SetRegPath("");
    TestForm form(backend);
    form.Show();
    StoreMainWindowGeometry(settings, form);
    StorePanelGeometry(settings, form.Right, RightColumnTopSettings);
    EXPECT_EQ(registry.writes, 0);
}

}  // namespace
}  // namespace kv
