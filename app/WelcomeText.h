#pragma once

#include "texts/Language.h"

#include <string>
#include <vector>

namespace kv {

// The text the main window shows while it is not connected to EOS Utility.
std::vector<std::string> WelcomeText(Language language);

}  // namespace kv
