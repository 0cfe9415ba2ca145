#pragma once

#include <string>

namespace kv::ui {

class ComboBox;

// Selects the first item equal to the text, ignoring letter case (ASCII and the Latin-1
// letters); selects nothing if no item matches. A stored selection is restored this way.
void SelectItemText(ComboBox& comboBox, const std::string& text);

}  // namespace kv::ui
