/*
 * Ties a settings dialog's edits and check boxes to a SettingValues copy. Show and ShowNumbers
 * write into the controls under the filling_ guard, so the resulting change events do not reach
 * the dialog's callback. Read copies the texts and flags back into the copy. Refuse checks the
 * number edits in order and stops at the first problem. Check boxes store "1" or "0".
 */
#include "dialogs/SettingBindings.h"

#include "settings/NumberCheck.h"
#include "ui/Backend.h"
#include "ui/Button.h"
#include "ui/Edit.h"

#include <utility>

namespace kv {

namespace {

// Settings whose row kind holds no number are skipped by ShowNumbers and Refuse.
bool IsNumber(SettingId id) { return HoldsNumber(SettingRowOf(id).kind); }

std::optional<std::string> Problem(const EditSetting& binding, Language language) {
    // An edit without a label passes an empty caption to TypedNumberProblem.
    const std::string label = binding.label ? binding.label->Caption() : std::string();
    return TypedNumberProblem(SettingRowOf(binding.setting), binding.edit.Text(), label, language);
}

}  // namespace

SettingBindings::SettingBindings(std::vector<EditSetting> edits, std::vector<CheckSetting> boxes)
    : edits_(std::move(edits)), boxes_(std::move(boxes)) {}

void SettingBindings::OnChanged(std::function<void()> changed) {
    changed_ = std::move(changed);
    // A single handler is shared by every control. Calling OnChanged again replaces changed_ and
    // attaches the handler anew.
    const auto report = [this] {
        if (!filling_ && changed_) changed_();
    };
    for (const EditSetting& binding : edits_) binding.edit.OnChange = report;
    for (const CheckSetting& binding : boxes_) binding.box.OnClick = report;
}

template <typename Fill>
void SettingBindings::Filling(Fill fill) {
    // exchange keeps the earlier value, so a nested fill restores true rather than false. The
    // catch restores it too; otherwise a throw would leave change events muted for good.
    const bool was = std::exchange(filling_, true);
    try {
        fill();
    } catch (...) {
        filling_ = was;
        throw;
    }
    filling_ = was;
}

void SettingBindings::Show(const SettingValues& values) {
    Filling([&] {
        for (const EditSetting& binding : edits_) binding.edit.SetText(values.Text(binding.setting));
        // Any nonzero number shows as checked.
        for (const CheckSetting& binding : boxes_) binding.box.SetChecked(values.Number(binding.setting) != 0);
    });
}

void SettingBindings::ShowNumbers(SettingValues& values, NumbersShown which, Language language) {
    Filling([&] {
        for (const EditSetting& binding : edits_) {
            if (!IsNumber(binding.setting)) continue;
            // Judged on the edit's current text, before it is replaced. With NotAcceptable, only
            // refused texts go back to the number in use.
            const bool acceptable = !Problem(binding, language);
            if (which == NumbersShown::Acceptable && !acceptable) continue;
            if (which == NumbersShown::NotAcceptable && acceptable) continue;
            const std::string shown = SettingNumberText(SettingRowOf(binding.setting), values.Number(binding.setting));
            binding.edit.SetText(shown);
            // The copy takes the same text, so a later Read yields what the edit shows.
            values.SetText(binding.setting, shown);
        }
    });
}

void SettingBindings::Read(SettingValues& values) const {
    for (const EditSetting& binding : edits_) values.SetText(binding.setting, binding.edit.Text());
    for (const CheckSetting& binding : boxes_) values.SetText(binding.setting, binding.box.Checked() ? "1" : "0");
}

std::vector<SettingId> SettingBindings::Settings() const {
    std::vector<SettingId> settings;
    for (const EditSetting& binding : edits_) settings.push_back(binding.setting);
    for (const CheckSetting& binding : boxes_) settings.push_back(binding.setting);
    return settings;
}

bool SettingBindings::Refuse(Language language) const {
    for (const EditSetting& binding : edits_) {
        if (!IsNumber(binding.setting)) continue;
        if (const auto problem = Problem(binding, language)) {
            // Since the loop returns here, with two bad edits only the upper one in edits_ order
            // is reported.
            binding.edit.FormBackend().ShowMessage(ui::MessageKind::Error, *problem);
            binding.edit.SetFocus();
            return true;
        }
    }
    return false;
}

}  // namespace kv
