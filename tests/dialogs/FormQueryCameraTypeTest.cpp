/*
 * Tests the camera-type query dialog, the window-title list it offers and its built-in example
 * picture. Each fixture test builds the dialog over a headless backend, a fake locale and a fake
 * desktop of windows. The backend's onModal hook runs while ShowModal is in progress and plays the
 * user, and the test checks the modal result and CameraType afterwards. The last two tests check
 * the example picture's pixels and that decoding bad JPEG data throws.
 */
#include "dialogs/CameraTypeExample.h"
#include "dialogs/FormQueryCameraType.h"
#include "dialogs/OpenWindowTitles.h"

#include "tests/support/fakes/FakeDesktop.h"
#include "tests/support/fakes/FakeServices.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kv {
namespace {

// mainWindow is built from backend, so backend has to stay declared before it, because members are
// initialised in declaration order.
class FormQueryCameraTypeTest : public ::testing::Test {
protected:
    ui::HeadlessBackend backend;
    platform::FakeServices fakes;
    platform::FakeDesktop desktop;
    ui::Form mainWindow{backend, "FormMain"};
};

TEST_F(FormQueryCameraTypeTest, TextsFollowTheUsersLanguage) {
    // Only 0x0409 expects the English texts; every other id tried here expects German.
    for (uint16_t lang : {uint16_t{0x0409}, uint16_t{0x0C07}}) {
        fakes.locale.langId = lang;
        TQueryCameraTypeForm query{backend, fakes.locale, desktop, mainWindow};
        const bool german = lang != 0x0409;
        EXPECT_EQ(query.Caption(),
                  german ? "Kestrelview - Kameratyp für EOS Utility einstellen" : "Kestrelview - set camera type");
        EXPECT_EQ(query.CameraTypeLabel.Caption(),
                  german ? "Geben Sie hier IHREN Kameratyp ein:" : "Now enter YOUR camera type:");
        EXPECT_EQ(query.CancelCameraTypeButton.Caption(), german ? "Abbrechen" : "Cancel");
        // The upper memo has six lines in both languages.
        EXPECT_EQ(query.InstructionsUpperMemo.Lines().size(), 6u);
        EXPECT_EQ(query.InstructionsLowerMemo.Lines().at(1),
                  german ? "  Textfeld unten ein.  (Im Beispiel oben ist es \"EOS 500D\")"
                         : "  EXACT as shown.  (In the example above, it is \"EOS 500D\")");
        EXPECT_TRUE(query.CameraType.empty());
        EXPECT_FALSE(query.HasSystemMenu());
        // The label's right edge plus 6 is the box's left edge, a six-pixel gap.
        EXPECT_EQ(query.CameraTypeLabel.Bounds().Right() + 6, query.CameraTypeComboBox.Left()) << "right-aligned against the box";
    }
}

// The leading spaces and the trailing tab are typed in, and OK stores "EOS 500D" without them.
TEST_F(FormQueryCameraTypeTest, OkTakesTheTrimmedTypeCancelAndEscLeaveItAlone) {
    TQueryCameraTypeForm query{backend, fakes.locale, desktop, mainWindow};
    query.CameraType = "EOS 5D";
    std::string shown;
    backend.onModal = [&](ui::Form&) {
        shown = query.CameraTypeComboBox.Text();
        EXPECT_EQ(query.ActiveControl(), &query.CameraTypeComboBox) << "the focus is in the box";
        query.CameraTypeComboBox.Type("  EOS 500D \t");
        query.OkButton.Click();
    };
    EXPECT_EQ(query.ShowModal(), ui::ModalResult::Ok);
    EXPECT_EQ(shown, "EOS 5D") << "the box starts with the current type";
    EXPECT_EQ(query.CameraType, "EOS 500D");

    // Each ending types "EOS 7D" before closing, yet CameraType keeps the "EOS 500D" from the OK
    // run above.
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"Cancel", [&] { query.CancelCameraTypeButton.Click(); }},
        {"Esc", [&] { query.PressEscape(); }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.first);
        const std::function<void()>& end = ending.second;  // clang before 16 captures no structured binding
        backend.onModal = [&](ui::Form&) {
            query.CameraTypeComboBox.Type("EOS 7D");
            end();
        };
        EXPECT_EQ(query.ShowModal(), ui::ModalResult::Cancel);
        EXPECT_EQ(query.CameraType, "EOS 500D");
    }
    // The cast reaches the base form's cancel button, which has to be the dialog's own Cancel
    // button.
    EXPECT_EQ(static_cast<ui::Form&>(query).CancelButton(), &query.CancelCameraTypeButton);
}

TEST_F(FormQueryCameraTypeTest, OkRefusesAnEmptyTypeInTheUsersLanguage) {
    for (const auto& [lang, message] : {std::pair{uint16_t{0x0409}, "Please enter the camera type, for example EOS 500D."},
                                        std::pair{uint16_t{0x0407}, "Bitte geben Sie den Kameratyp ein, zum Beispiel EOS 500D."}}) {
        fakes.locale.langId = lang;
        // The messages are cleared for each language, so the count below covers only this
        // language's two refusals.
        backend.ClearMessages();
        TQueryCameraTypeForm query{backend, fakes.locale, desktop, mainWindow};
        query.CameraType = "EOS 5D";
        // Both the empty text and the whitespace-only text are refused, so each language shows two
        // messages.
        for (const char* typed : {"", " \t "}) {
            backend.onModal = [&](ui::Form&) {
                query.CameraTypeComboBox.Type(typed);
                query.OkButton.SetFocus();
                query.OkButton.Click();
                // After a refused OK the result is still None, and Escape then ends the dialog
                // with Cancel.
                EXPECT_EQ(query.GetModalResult(), ui::ModalResult::None) << "the dialog stays open";
                EXPECT_EQ(query.ActiveControl(), &query.CameraTypeComboBox) << "with the focus in the box";
                query.PressEscape();
            };
            EXPECT_EQ(query.ShowModal(), ui::ModalResult::Cancel);
        }
        EXPECT_EQ(backend.Messages().size(), 2u);
        EXPECT_EQ(backend.Messages().back().text, message);
        EXPECT_EQ(query.CameraType, "EOS 5D");
    }
}

TEST_F(FormQueryCameraTypeTest, TheBoxOffersTheTitlesOfTheWindowsOpenWhenShown) {
    TQueryCameraTypeForm query{backend, fakes.locale, desktop, mainWindow};
    // The child "Shutter" window, the hidden window (visible false) and the untitled window are
    // left out of the offer.
    desktop.AddWindow(0, "Notepad", "Notepad", {0, 0, 100, 100});
    const auto remote = desktop.AddWindow(0, "EOS 500D", "EosRemote", {0, 0, 100, 100});
    desktop.AddWindow(remote, "Shutter", "Button", {0, 0, 10, 10});
    desktop.AddWindow(0, "Hidden", "X", {0, 0, 10, 10}, false);
    desktop.AddWindow(0, "", "Untitled", {0, 0, 10, 10});
    std::vector<std::string> offered;
    backend.onModal = [&](ui::Form&) {
        offered = query.CameraTypeComboBox.Items();
        // Select(0) picks the topmost window, "EOS 500D", because it was added after Notepad.
        query.CameraTypeComboBox.Select(0);
        query.OkButton.Click();
    };
    EXPECT_EQ(query.ShowModal(), ui::ModalResult::Ok);
    EXPECT_EQ(offered, (std::vector<std::string>{"EOS 500D", "Notepad"})) << "top of the Z order first";
    EXPECT_EQ(query.CameraType, "EOS 500D") << "picked instead of typed";

    // This window is added after the first showing and is offered first on the second showing.
    desktop.AddWindow(0, "EOS 7D", "EosRemote", {0, 0, 100, 100});
    backend.onModal = [&](ui::Form&) {
        offered = query.CameraTypeComboBox.Items();
        EXPECT_EQ(query.CameraTypeComboBox.Text(), "EOS 500D") << "the current type, also when it is offered";
        query.CancelCameraTypeButton.Click();
    };
    query.ShowModal();
    EXPECT_EQ(offered.front(), "EOS 7D") << "the list is made anew on every showing";
}

TEST_F(FormQueryCameraTypeTest, OpenWindowTitlesLeaveOutEmptyRepeatedHiddenAndOwnWindows) {
    // The program's own window is left out only because its handle is passed to OpenWindowTitles.
    const auto own = desktop.AddWindow(0, "Kestrelview V 1.1.0.647", "KvForm", {0, 0, 100, 100});
    // This title and the next both come out as "EOS 500D" and are offered once, after "Remote Live
    // View window".
    desktop.AddWindow(0, " EOS 500D ", "EosRemote", {0, 0, 100, 100});
    desktop.AddWindow(0, "EOS 500D", "EosRemote", {0, 0, 100, 100});
    desktop.AddWindow(0, "  ", "Blank", {0, 0, 100, 100});
    desktop.AddWindow(0, "Remote Live View window", "EosLive", {0, 0, 100, 100});
    const auto hidden = desktop.AddWindow(0, "Tray", "X", {0, 0, 10, 10});
    desktop.Get(hidden).visible = false;
    EXPECT_EQ(OpenWindowTitles(desktop, {own}), (std::vector<std::string>{"Remote Live View window", "EOS 500D"}));
    // With nothing excluded, the own window comes last because it was added first.
    EXPECT_EQ(OpenWindowTitles(desktop, {}).back(), "Kestrelview V 1.1.0.647");
}

TEST(CameraTypeExample, TheBuiltInPictureShowsARedRingedTitleBar) {
    const Picture picture = CameraTypeExamplePicture();
    ASSERT_EQ(picture.Width(), 270);
    ASSERT_EQ(picture.Height(), 110);
    ASSERT_EQ(picture.Format(), PixelFormat::Rgb24);
    const auto pixel = [&](int x, int y) { return picture.Row(y) + 3 * x; };  // blue, green, red
    EXPECT_GT(pixel(120, 10)[0], pixel(120, 10)[2]) << "a blue title bar";
    // At (19, 11), strong red with weak green marks the ring.
    EXPECT_GT(pixel(19, 11)[2], 180) << "the red ring";
    EXPECT_LT(pixel(19, 11)[1], 90);
    EXPECT_GT(pixel(120, 105)[1], 180) << "a light grey window below";
}

// A run of identical bytes, empty data and the first half of the built-in JPEG must each throw
// runtime_error rather than crash.
TEST(CameraTypeExample, DataThatIsNoJpegIsAnErrorNotACrash) {
    const std::vector<uint8_t> garbage(100, 0x42);
    EXPECT_THROW(DecodeJpegInMemory(garbage), std::runtime_error);
    EXPECT_THROW(DecodeJpegInMemory({}), std::runtime_error);
    const auto jpeg = CameraTypeExampleJpeg();
    EXPECT_THROW(DecodeJpegInMemory(jpeg.first(jpeg.size() / 2)), std::runtime_error) << "a cut-off file";
}

}  // namespace
}  // namespace kv
