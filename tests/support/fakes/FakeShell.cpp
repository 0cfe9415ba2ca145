/*
 * Answers shell requests from the table and scripted answer in FakeShell's public fields,
 * recording each folder-picker call.
 */
#include "tests/support/fakes/FakeShell.h"

namespace kv::platform {

std::string FakeShell::SpecialFolderPath(int csidl) {
    const auto folder = folders.find(csidl);
    // A csidl missing from the table gives empty text.
    return folder == folders.end() ? std::string() : folder->second;
}

std::string FakeShell::BrowseForFolder(int rootCsidl, const std::string& title) {
    browseCalls.push_back({rootCsidl, title});
    return browseResult;
}

}  // namespace kv::platform
