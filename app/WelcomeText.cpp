#include "app/WelcomeText.h"

#include "texts/Texts.h"

namespace kv {

// Both languages point to the German documentation, as they always have.
std::vector<std::string> WelcomeText(Language language) {
    std::vector<std::string> lines = TextLines(TextId::Welcome, language);
    lines.push_back(std::string(7, ' ') + Text(TextId::OnlineHelpAddress, Language::German));
    return lines;
}

}  // namespace kv
