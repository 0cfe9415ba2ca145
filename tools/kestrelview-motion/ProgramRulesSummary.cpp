/*
 * Prints the trigger rules as the program's settings dialog would show them for the analyser's
 * rules. FirstStartParams builds the default values from the settings table, and ParamsWithRules
 * overlays the given rules. WriteProgramRules walks a fixed list of dialog rows, printing each
 * switched-on rule with its number formatted by the table's own row.
 */
#include "tools/kestrelview-motion/ProgramRulesSummary.h"

#include "core/TriggerRuleSettings.h"
#include "settings/NumberCheck.h"
#include "settings/SettingsTable.h"
#include "texts/Texts.h"

#include <optional>
#include <string_view>

namespace kv {
namespace {

// The trigger rules' settings as a first start has them.
TriggerRuleParams FirstStartParams() {
    SettingsRecords records;
    for (const SettingRow& row : SettingsTable()) {
        if (!std::string_view(row.name).starts_with("ParamsFormTriggerRules.")) continue;
        const SettingField field = row.field(records);
        const std::string text = row.defaultText ? row.defaultText : "";
        // A flag is on unless its default text is "0"; a number whose default text does not parse
        // becomes 0.
        if (field.flag) *field.flag = text != "0";
        if (field.number) *field.number = ParseSettingNumber(row, text).value_or(0);
    }
    return records.triggerRules;
}

// A rule of the dialog: its label, its switch (none: always used) and its number (none: a
// switch alone).
struct DialogRule {
    TextId label;
    // A member pointer into TriggerRuleParams; null means the rule has no switch and is always
    // printed.
    bool TriggerRuleParams::*on;
    std::optional<SettingId> number;
};

}  // namespace

void WriteProgramRules(std::ostream& out, const TriggerRules& rules) {
    const TriggerRuleParams params = ParamsWithRules(FirstStartParams(), rules);
    const DialogRule dialog[] = {
        {TextId::ConfirmTicksCheckBox, &TriggerRuleParams::ConfirmOn, SettingId::ConfirmTicks},
        {TextId::MinAreaCheckBox, &TriggerRuleParams::MinAreaOn, SettingId::MinAreaTenths},
        {TextId::NoiseFloorLabel, nullptr, SettingId::NoiseFloor},
        {TextId::LightVetoCheckBox, &TriggerRuleParams::LightVetoOn, SettingId::LightVetoTenths},
        {TextId::BurstShotsCheckBox, &TriggerRuleParams::BurstOn, SettingId::BurstShots},
        {TextId::PerPixelBackgroundCheckBox, &TriggerRuleParams::PerPixelBackgroundOn, std::nullopt},
        {TextId::VisitorSizeCheckBox, &TriggerRuleParams::VisitorSizeOn, SettingId::VisitorSizeHundredths},
        {TextId::VisitorMaxCheckBox, &TriggerRuleParams::VisitorMaxOn, SettingId::VisitorMaxPercent},
        {TextId::PersistTicksCheckBox, &TriggerRuleParams::PersistOn, SettingId::PersistTicks},
        {TextId::BusyAreasCheckBox, &TriggerRuleParams::BusyAreasOn, std::nullopt},
    };
    out << "program settings (Settings, Trigger rules; a rule not named is off):\n";
    SettingsRecords records;
    records.triggerRules = params;
    for (const DialogRule& rule : dialog) {
        // Rules whose switch is off are left out, as the heading line says.
        if (rule.on && !(params.*rule.on)) continue;
        out << (rule.on ? "  [x] " : "      ") << Text(rule.label, Language::English);
        if (rule.number) {
            const SettingRow& row = SettingRowOf(*rule.number);
            // row.field points into records, whose triggerRules was set to params above, so the
            // number printed is the overlaid one.
            out << ' ' << SettingNumberText(row, *row.field(records).number);
        }
        out << '\n';
    }
}

}  // namespace kv
