/*
 * Turns the texts of the monitor interval combo box into timer periods. WordAt takes the leading
 * word of an item. The five fractions map to fixed milliseconds, and any other word is parsed as
 * whole seconds.
 */
#include "app/MonitorInterval.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <stdexcept>

namespace kv {

std::string WordAt(int n, std::string_view text, std::string_view delimiters) {
    std::size_t position = 0;
    for (int word = 1; position < text.size(); ++word) {
        const std::size_t start = text.find_first_not_of(delimiters, position);
        if (start == std::string_view::npos) break;
        // find_first_of gives npos for the last word, and the min turns that into the text's end.
        // For example, WordAt(1, "1/4 sec", " ") finds start 0 and end 3, which gives "1/4".
        const std::size_t end = std::min(text.find_first_of(delimiters, start), text.size());
        if (word == n) return std::string(text.substr(start, end - start));
        position = end;
    }
    return "";
}

const std::vector<std::string>& MonitorIntervalItems() {
    static const std::vector<std::string> items{"1/20 sec", "1/10 sec", "1/4 sec", "1/3 sec", "1/2 sec",
                                                "1 sec",    "2 sec",    "3 sec",   "4 sec",   "5 sec",
                                                "10 sec",   "20 sec",   "30 sec",  "60 sec"};
    return items;
}

int MonitorIntervalIndexOf(std::string_view itemText) {
    const auto& items = MonitorIntervalItems();
    const auto found = std::find(items.begin(), items.end(), itemText);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

int32_t MonitorIntervalMsFor(std::string_view itemText) {
    const std::string word = WordAt(1, itemText, " ");
    if (word == "1/20") return 50;
    if (word == "1/10") return 100;
    if (word == "1/4") return 250;
    // A third of a second is rounded down to 333 ms.
    if (word == "1/3") return 333;
    if (word == "1/2") return 500;
    int32_t seconds = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), seconds);
    // A word with trailing characters such as "5s", or a sign, zero or a negative number, is
    // refused. Above INT32_MAX/1000 (2147483) seconds the product would overflow, so such a word
    // throws too.
    if (word.empty() || error != std::errc() || end != word.data() + word.size() || seconds <= 0 ||
        seconds > INT32_MAX / 1000)
        throw std::invalid_argument("'" + std::string(itemText) + "' is not a monitor interval");
    // For example, "60 sec" gives 60000.
    return seconds * 1000;
}

}  // namespace kv
