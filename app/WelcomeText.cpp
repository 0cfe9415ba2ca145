#include "app/WelcomeText.h"

#include "texts/Texts.h"

namespace kv {

// Each language points to the help page in that language.
std::vector<std::string> WelcomeText(Language language) {
    std::vector<std::string> lines = TextLines(TextId::Welcome, language);
    lines.push_back(std::string(7, ' ') + Text(TextId::OnlineHelpAddress, language));
    return lines;
}

}  // namespace kv
