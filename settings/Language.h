#pragma once

#include <string>

namespace kv {

// True if the user's default language is German (any country). Asked anew on every call.
bool UserIsGerman();

// The German text for German users, the English text for everyone else.
std::string ChooseText(const std::string& english, const std::string& german);

}  // namespace kv
