#pragma once

#include "dialogs/SettingBindings.h"
#include "platform/Services.h"
#include "settings/SettingValues.h"
#include "texts/Texts.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Panel.h"


namespace kv {

class ProgramSettings;

// The "Trigger rules" dialog: the rules beyond the threshold, each with a check box that turns
// it on and the numbers it uses, and below them the rules on regions of changed pixels with the
// "Foliage in wind" preset, which sets the dialog's copy to the preset's rules. The active hours
// may follow the sun at a place instead of the clock; the dialog then shows today's sun hours
// in local time. As in the shooting settings dialog, the dialog edits a copy of
// the settings and only OK hands it to the program's settings, which store what changed; OK
// refuses a number that is none or lies outside its bounds, telling why and keeping the focus
// on its edit; Cancel, Esc and the close box discard the copy, and the check boxes and edits
// show the settings in use again.
class TParamsFormTriggerRules : public ui::Form, private UserTexts {
public:
    TParamsFormTriggerRules(ui::Backend& backend, platform::Services& services, ProgramSettings& settings);

    // The settings as the dialog's controls have them; the program's take them on OK.
    const SettingValues& Edited() const { return edited_; }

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
    ui::CheckBox HoursBySunCheckBox{&RulesGroupBox, "HoursBySunCheckBox"};
    ui::Edit LatitudeEdit{&RulesGroupBox, "LatitudeEdit"};
    ui::Label LongitudeLabel{&RulesGroupBox, "LongitudeLabel"};
    ui::Edit LongitudeEdit{&RulesGroupBox, "LongitudeEdit"};
    ui::Label SunriseOffsetLabel{&RulesGroupBox, "SunriseOffsetLabel"};
    ui::Edit SunriseOffsetEdit{&RulesGroupBox, "SunriseOffsetEdit"};
    ui::Label SunsetOffsetLabel{&RulesGroupBox, "SunsetOffsetLabel"};
    ui::Edit SunsetOffsetEdit{&RulesGroupBox, "SunsetOffsetEdit"};
    ui::Label SunHoursTodayLabel{&RulesGroupBox, "SunHoursTodayLabel"};

    ui::GroupBox RegionsGroupBox{this, "RegionsGroupBox"};
    ui::CheckBox PerPixelBackgroundCheckBox{&RegionsGroupBox, "PerPixelBackgroundCheckBox"};
    ui::CheckBox VisitorSizeCheckBox{&RegionsGroupBox, "VisitorSizeCheckBox"};
    ui::Edit VisitorSizePercentEdit{&RegionsGroupBox, "VisitorSizePercentEdit"};
    ui::CheckBox VisitorMaxCheckBox{&RegionsGroupBox, "VisitorMaxCheckBox"};
    ui::Edit VisitorMaxPercentEdit{&RegionsGroupBox, "VisitorMaxPercentEdit"};
    ui::CheckBox PersistCheckBox{&RegionsGroupBox, "PersistCheckBox"};
    ui::Edit PersistTicksEdit{&RegionsGroupBox, "PersistTicksEdit"};
    ui::CheckBox BusyAreasCheckBox{&RegionsGroupBox, "BusyAreasCheckBox"};
    ui::Button FoliagePresetButton{&RegionsGroupBox, "FoliagePresetButton"};
    ui::Label FoliagePresetLabel{&RegionsGroupBox, "FoliagePresetLabel"};

    ui::Label RulesOffHintLabel{this, "RulesOffHintLabel"};

    ui::Button OkButton{this, "OkButton"};
    ui::Button CancelButton{this, "CancelButton"};

private:
    void Layout();
    void SetTexts();
    void FitPresetRow();
    void Bind();
    void ShowSettingsInUse();
    void FoliagePresetButtonClick();
    void OkButtonClick();
    void ShowSunHoursToday();

    const platform::Clock& clock_;
    ProgramSettings& settings_;
    SettingValues edited_;
    // The numbers top to bottom, then the rules' switches.
    SettingBindings bindings_{{{ConfirmTicksEdit, SettingId::ConfirmTicks, &ConfirmCheckBox},
                               {MinAreaPercentEdit, SettingId::MinAreaTenths, &MinAreaCheckBox},
                               {NoiseFloorEdit, SettingId::NoiseFloor, &NoiseFloorLabel},
                               {LightVetoPercentEdit, SettingId::LightVetoTenths, &LightVetoCheckBox},
                               {BurstShotsEdit, SettingId::BurstShots, &BurstCheckBox},
                               {ActiveFromHourEdit, SettingId::ActiveFromHour, &ActiveHoursCheckBox},
                               {ActiveToHourEdit, SettingId::ActiveToHour, &ActiveUntilHourLabel},
                               {LatitudeEdit, SettingId::LatitudeTenThousandths, &HoursBySunCheckBox},
                               {LongitudeEdit, SettingId::LongitudeTenThousandths, &LongitudeLabel},
                               {SunriseOffsetEdit, SettingId::SunriseOffsetMinutes, &SunriseOffsetLabel},
                               {SunsetOffsetEdit, SettingId::SunsetOffsetMinutes, &SunsetOffsetLabel},
                               {VisitorSizePercentEdit, SettingId::VisitorSizeHundredths, &VisitorSizeCheckBox},
                               {VisitorMaxPercentEdit, SettingId::VisitorMaxPercent, &VisitorMaxCheckBox},
                               {PersistTicksEdit, SettingId::PersistTicks, &PersistCheckBox}},
                              {{ConfirmCheckBox, SettingId::ConfirmOn},
                               {MinAreaCheckBox, SettingId::MinAreaOn},
                               {LightVetoCheckBox, SettingId::LightVetoOn},
                               {BurstCheckBox, SettingId::BurstOn},
                               {ActiveHoursCheckBox, SettingId::ActiveHoursOn},
                               {HoursBySunCheckBox, SettingId::HoursBySunOn},
                               {PerPixelBackgroundCheckBox, SettingId::PerPixelBackgroundOn},
                               {VisitorSizeCheckBox, SettingId::VisitorSizeOn},
                               {VisitorMaxCheckBox, SettingId::VisitorMaxOn},
                               {PersistCheckBox, SettingId::PersistOn},
                               {BusyAreasCheckBox, SettingId::BusyAreasOn}}};
};

}  // namespace kv
