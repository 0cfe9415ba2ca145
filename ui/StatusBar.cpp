/*
 * Stores status bar panels and notifies on edits. A new width list is Change::Items, since panels
 * may be added or dropped. Text and colour edits are Change::State and are skipped when the value
 * is unchanged.
 */
#include "ui/StatusBar.h"

namespace kv::ui {

StatusBar::StatusBar(Control* parent, std::string name) : Control(parent, std::move(name), ControlKind::StatusBar) {
    SetAlign(Align::Bottom);
}

// Resizing keeps existing panels' text and colour; new panels start with empty text and no colour
// of their own.
void StatusBar::SetPanelWidths(const std::vector<int32_t>& widths) {
    panels_.resize(widths.size());
    for (std::size_t i = 0; i < widths.size(); ++i) panels_[i].width = widths[i];
    Notify(Change::Items);
}

void StatusBar::SetPanelText(std::size_t index, const std::string& text) {
    // at() throws std::out_of_range for a bad index before anything is modified.
    if (panels_.at(index).text == text) return;
    panels_[index].text = text;
    Notify(Change::State);
}

void StatusBar::SetPanelTextColour(std::size_t index, std::optional<Colour> colour) {
    if (panels_.at(index).textColour == colour) return;
    panels_[index].textColour = colour;
    Notify(Change::State);
}

}  // namespace kv::ui
