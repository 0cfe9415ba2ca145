#include "ui/ComboBoxText.h"

#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

namespace kv::ui {
namespace {

TEST(ComboBoxTextTest, SelectsTheFirstItemEqualIgnoringCaseOrNothing) {
    struct Case {
        std::string text;
        int expected;
    };
    const Case cases[] = {
        {"Aufnahme mit Kamera", 1},
        {"SHOOT WITH CAMERA", 0},   // case ignored, first of two matches
        {"GRÖßE", 2},               // also for umlauts
        {"Shoot with camera ", -1}, // the whole text must match
        {"Shoot", -1},
        {"", -1},                   // an empty text is a text
    };
    HeadlessBackend backend;
    Form form(backend, "TestForm");
    ComboBox mode(&form, "Mode");
    mode.SetItems({"Shoot with camera", "Aufnahme mit Kamera", "Größe", "shoot with CAMERA"});
    for (const Case& c : cases) {
        mode.SetItemIndex(3);
        SelectItemText(mode, c.text);
        EXPECT_EQ(mode.ItemIndex(), c.expected) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace kv::ui
