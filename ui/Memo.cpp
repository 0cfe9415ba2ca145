/*
 * Holds the memo's lines and notifies the control of each change. Text joins them with CR LF, so
 * no lines and one empty line both give an empty string.
 */
#include "ui/Memo.h"

namespace kv::ui {

void Memo::Clear() { SetLines({}); }

void Memo::AddLine(const std::string& line) {
    lines_.push_back(line);
    Notify(Change::Items);
}

void Memo::SetLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    Notify(Change::Items);
}

std::string Memo::Text() const {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i) text += "\r\n";
        text += lines_[i];
    }
    return text;
}

void Memo::SetVerticalScrollBar(bool on) {
    verticalScrollBar_ = on;
    Notify(Change::State);
}

}  // namespace kv::ui
