#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The n-th word of a text (n from 1); words are maximal runs of characters not in delimiters.
// Empty when the text has fewer than n words.
std::string WordAt(int n, std::string_view text, std::string_view delimiters);

// The items of the monitor interval combo box, the same in both languages, shortest first.
const std::vector<std::string>& MonitorIntervalItems();
// The item selected when the window is built, and the one a stored text that is no item gives.
inline constexpr const char* DesignMonitorInterval = "1 sec";
inline constexpr const char* FallbackMonitorInterval = "1/4 sec";
// The index of the item with this text, -1 for none.
int MonitorIntervalIndexOf(std::string_view itemText);

// Milliseconds for an item's text: "1/20", "1/10", "1/4", "1/3" and "1/2" are fractions of a
// second, any other first word is whole seconds. Throws std::invalid_argument for a text that
// is neither.
int32_t MonitorIntervalMsFor(std::string_view itemText);

}  // namespace kv
