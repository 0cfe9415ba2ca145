#include "dialogs/CameraTypeExample.h"
#include "dialogs/FormQueryCameraType.h"

#include "platform/fakes/FakeServices.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

class FormQueryCameraTypeTest : public ::testing::Test {
protected:
    FormQueryCameraTypeTest() { ui::InstallBackend(&backend); }
    ~FormQueryCameraTypeTest() override { ui::InstallBackend(nullptr); }

    ui::HeadlessBackend backend;
    platform::FakeServices fakes;
    platform::ScopedPlatform installed{fakes.Get()};
};

TEST_F(FormQueryCameraTypeTest, TextsFollowTheUsersLanguage) {
    for (uint16_t lang : {uint16_t{0x0409}, uint16_t{0x0C07}}) {
        fakes.locale.langId = lang;
        TQueryCameraTypeForm query;
        const bool german = lang != 0x0409;
        EXPECT_EQ(query.Caption(),
                  german ? "Kestrelview - Kameratyp für EOS Utility einstellen" : "Kestrelview - set camera type");
        EXPECT_EQ(query.CameraTypeLabel.Caption(),
                  german ? "Geben Sie hier IHREN Kameratyp ein:" : "Now enter YOUR camera type:");
        EXPECT_EQ(query.CancelCameraTypeButton.Caption(), german ? "Abbrechen" : "Cancel");
        EXPECT_EQ(query.InstructionsUpperMemo.Lines().size(), 6u);
        EXPECT_EQ(query.InstructionsLowerMemo.Lines().at(1),
                  german ? "  Textfeld unten ein.  (Im Beispiel oben ist es \"EOS 500D\")"
                         : "  EXACT as shown.  (In the example above, it is \"EOS 500D\")");
        EXPECT_TRUE(query.CameraType.empty());
        EXPECT_FALSE(query.HasSystemMenu());
        EXPECT_EQ(query.CameraTypeLabel.Bounds().Right() + 6, query.CameraTypeEdit.Left()) << "right-aligned against the edit";
    }
}

TEST_F(FormQueryCameraTypeTest, OkAndCancelBothTakeTheTrimmedEditTheResultTellsWhich) {
    TQueryCameraTypeForm query;
    query.CameraType = "EOS 5D";
    std::string shown;
    backend.onModal = [&](ui::Form&) {
        shown = query.CameraTypeEdit.Text();
        query.CameraTypeEdit.SetText("  EOS 500D \t");
        query.OkButton.Click();
    };
    EXPECT_EQ(query.ShowModal(), ui::ModalResult::Ok);
    EXPECT_EQ(shown, "EOS 5D") << "the edit starts with the current type";
    EXPECT_EQ(query.CameraType, "EOS 500D");

    backend.onModal = [&](ui::Form&) {
        query.CameraTypeEdit.SetText("EOS 7D");
        query.CancelCameraTypeButton.Click();
    };
    EXPECT_EQ(query.ShowModal(), ui::ModalResult::Cancel);
    EXPECT_EQ(query.CameraType, "EOS 7D") << "taken, and the result tells the caller to leave it";
    EXPECT_EQ(static_cast<ui::Form&>(query).CancelButton(), &query.CancelCameraTypeButton) << "Esc cancels";
}

TEST(CameraTypeExample, TheBuiltInPictureShowsARedRingedTitleBar) {
    const Picture picture = CameraTypeExamplePicture();
    ASSERT_EQ(picture.Width(), 270);
    ASSERT_EQ(picture.Height(), 110);
    ASSERT_EQ(picture.Format(), PixelFormat::Rgb24);
    const auto pixel = [&](int x, int y) { return picture.Row(y) + 3 * x; };  // blue, green, red
    EXPECT_GT(pixel(120, 10)[0], pixel(120, 10)[2]) << "a blue title bar";
    EXPECT_GT(pixel(19, 11)[2], 180) << "the red ring";
    EXPECT_LT(pixel(19, 11)[1], 90);
    EXPECT_GT(pixel(120, 105)[1], 180) << "a light grey window below";
}

TEST(CameraTypeExample, DataThatIsNoJpegIsAnErrorNotACrash) {
    const std::vector<uint8_t> garbage(100, 0x42);
    EXPECT_THROW(DecodeJpegInMemory(garbage), std::runtime_error);
    EXPECT_THROW(DecodeJpegInMemory({}), std::runtime_error);
    const auto jpeg = CameraTypeExampleJpeg();
    EXPECT_THROW(DecodeJpegInMemory(jpeg.first(jpeg.size() / 2)), std::runtime_error) << "a cut-off file";
}

}  // namespace
}  // namespace kv
