/*
 * Drives the about box through a headless UI backend and fake services whose version-info table
 * supplies the product name and file version. The fixture's ShowAndRead runs the modal loop
 * through the backend's onModal hook, reads the memo while the box is open and closes it with its
 * button. The tests check the caption in two languages, that each showing rebuilds the memo
 * instead of appending to it, that Enter and Esc close the box with Ok, the text when the product
 * name is missing, and the layout.
 */
#include "dialogs/FormAbout.h"

#include "tests/support/fakes/FakeServices.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

class FormAboutTest : public ::testing::Test {
protected:
    FormAboutTest() {
        // The form reads these entries; a test erases one to see how the box copes without it.
        fakes.versionInfo.values = {{"ProductName", "Kestrelview"}, {"FileVersion", "1.1.0.647"}};
    }

    // Shows the box modally, returns its lines as they were while it was open.
    std::vector<std::string> ShowAndRead(TFormAbout& about) {
        std::vector<std::string> lines;
        // The hook runs inside ShowModal, so this is the only point where the memo can be read
        // while the box is open; the click ends the loop with Ok.
        backend.onModal = [&](ui::Form&) {
            lines = about.Memo1.Lines();
            about.Button1.Click();
        };
        EXPECT_EQ(about.ShowModal(), ui::ModalResult::Ok);
        return lines;
    }

    ui::HeadlessBackend backend;
    platform::FakeServices fakes;
};

TEST_F(FormAboutTest, ShowsNameAndVersionInBothLanguagesAndRebuildsOnEveryShow) {
    for (uint16_t lang : {uint16_t{0x0409}, uint16_t{0x0C07}}) {
        fakes.locale.langId = lang;
        TFormAbout about{backend, fakes.Get()};
        EXPECT_EQ(about.VersionText(), "1.1.0.647");
        EXPECT_EQ(about.Caption(), lang == 0x0409 ? "About" : "Info über Kestrelview");
        const std::vector<std::string> expected{"* * *  Kestrelview Version 1.1.0.647  * * *", ""};
        EXPECT_EQ(ShowAndRead(about), expected);
        // A second showing gives the same two lines, so the memo is cleared before it is filled
        // again.
        EXPECT_EQ(ShowAndRead(about), expected) << "two lines after the second showing, not four";
    }
}

TEST_F(FormAboutTest, EnterAndEscCloseTheBoxAsItsButtonDoes) {
    TFormAbout about{backend, fakes.Get()};
    for (const bool escape : {false, true}) {
        backend.onModal = [&](ui::Form& form) { escape ? form.PressEscape() : form.PressEnter(); };
        EXPECT_EQ(about.ShowModal(), ui::ModalResult::Ok) << (escape ? "Esc" : "Enter");
        EXPECT_FALSE(about.Visible());
    }
}

TEST_F(FormAboutTest, MissingProductNameLeavesThreeBlanks) {
    fakes.versionInfo.values.erase("ProductName");
    TFormAbout about{backend, fakes.Get()};
    // The normal line puts two blanks, the name and one blank before "Version"; with no name the
    // two and the one make three.
    EXPECT_EQ(ShowAndRead(about)[0], "* * *   Version 1.1.0.647  * * *");
}

TEST_F(FormAboutTest, LayoutKeepsTheButtonAtTheBottomWithItsMargins) {
    TFormAbout about{backend, fakes.Get()};
    EXPECT_EQ(about.ClientSize(), (ui::Size{437, 299}));
    EXPECT_FALSE(about.HasSystemMenu());
    // Read as left, top, width and height, this leaves 120 on each side of the 437-wide client and
    // 9 below it (265 + 25 = 290 of 299).
    EXPECT_EQ(about.Button1.Bounds(), (ui::Rect{120, 265, 197, 25}));
    EXPECT_EQ(about.DefaultButton(), &about.Button1);
    EXPECT_EQ(about.Memo1.Bounds().Bottom() + 9, about.Button1.Top());
}

}  // namespace
}  // namespace kv
