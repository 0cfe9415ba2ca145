#pragma once

#include "platform/Services.h"
#include "settings/SettingsTable.h"
#include "texts/Texts.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Panel.h"

#include <array>
#include <string>
#include <vector>

namespace kv {

class ProgramSettings;

// The "Trigger rules" dialog: the rules beyond the threshold, each with a check box that turns
// it on and the numbers it uses. As in the shooting settings dialog, every change goes into the
// record (clamped) and the settings store at once; OK refuses a number that is none or lies
// outside its bounds, telling why and keeping the focus on its edit; Cancel, Esc and the close
// box put every check box and edit back as they were when the dialog was shown.
class TParamsFormTriggerRules : public ui::Form, private UserTexts {
public:
    TParamsFormTriggerRules(ui::Backend& backend, platform::Services& services, ProgramSettings& settings);

    ui::GroupBox RulesGroupBox{this, "RulesGroupBox"};
    ui::CheckBox ConfirmCheckBox{&RulesGroupBox, "ConfirmCheckBox"};
    ui::Edit ConfirmTicksEdit{&RulesGroupBox, "ConfirmTicksEdit"};
    ui::CheckBox MinAreaCheckBox{&RulesGroupBox, "MinAreaCheckBox"};
    ui::Edit MinAreaPercentEdit{&RulesGroupBox, "MinAreaPercentEdit"};
    ui::Label NoiseFloorLabel{&RulesGroupBox, "NoiseFloorLabel"};
    ui::Edit NoiseFloorEdit{&RulesGroupBox, "NoiseFloorEdit"};
    ui::CheckBox LightVetoCheckBox{&RulesGroupBox, "LightVetoCheckBox"};
    ui::Edit LightVetoPercentEdit{&RulesGroupBox, "LightVetoPercentEdit"};
    ui::CheckBox BurstCheckBox{&RulesGroupBox, "BurstCheckBox"};
    ui::Edit BurstShotsEdit{&RulesGroupBox, "BurstShotsEdit"};
    ui::CheckBox ActiveHoursCheckBox{&RulesGroupBox, "ActiveHoursCheckBox"};
    ui::Edit ActiveFromHourEdit{&RulesGroupBox, "ActiveFromHourEdit"};
    ui::Label ActiveUntilHourLabel{&RulesGroupBox, "ActiveUntilHourLabel"};
    ui::Edit ActiveToHourEdit{&RulesGroupBox, "ActiveToHourEdit"};
    ui::Label RulesOffHintLabel{this, "RulesOffHintLabel"};

    ui::Button OkButton{this, "OkButton"};
    ui::Button CancelButton{this, "CancelButton"};

private:
    struct NumberBinding {
        ui::Edit& edit;
        SettingId setting;
        ui::Control& label;  // names the edit in a refusal
    };
    struct FlagBinding {
        ui::CheckBox& box;
        SettingId setting;
    };
    // The numeric edits in the order they are checked (top to bottom), and the rules' switches.
    std::array<NumberBinding, 7> NumberBindings();
    std::array<FlagBinding, 5> FlagBindings();

    void Layout();
    void SetTexts();
    void Bind();
    void NormaliseAcceptableNumbers();
    void KeepShown();
    void PutBackShown();
    void OkButtonClick();

    ProgramSettings& settings_;
    // What the edits and check boxes showed when the dialog was shown, in binding order.
    std::vector<std::string> shownTexts_;
    std::vector<bool> shownFlags_;
};

}  // namespace kv
