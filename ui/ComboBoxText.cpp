#include "ui/ComboBoxText.h"

#include "ui/ComboBox.h"

namespace kv::ui {

namespace {

// The next code point of UTF-8 text, or the byte itself where the text is not UTF-8.
char32_t NextCodePoint(const std::string& text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead >= 0xC0 && lead < 0xE0 && at + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + 1]);
        if ((next & 0xC0) == 0x80) {
            at += 2;
            return static_cast<char32_t>(((lead & 0x1F) << 6) | (next & 0x3F));
        }
    }
    ++at;
    return lead;
}

// Upper and lower case are the same letter: ASCII and the Latin-1 letters (Ä and ä, ...).
char32_t FoldCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (FoldCase(NextCodePoint(a, i)) != FoldCase(NextCodePoint(b, j))) return false;
    return i == a.size() && j == b.size();
}

}  // namespace

void SelectItemText(ComboBox& comboBox, const std::string& text) {
    const auto& items = comboBox.Items();
    int found = -1;
    for (size_t i = 0; i < items.size() && found < 0; ++i)
        if (SameTextIgnoringCase(items[i], text)) found = static_cast<int>(i);
    comboBox.SetItemIndex(found);
}

}  // namespace kv::ui
