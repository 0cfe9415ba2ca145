#pragma once

#include "platform/Shell.h"

#include <map>
#include <string>
#include <vector>

namespace kv::platform {

// Special folders from a table, a scripted folder-picker answer, and a record of the calls.
class FakeShell : public Shell {
public:
    struct BrowseCall {
        int rootCsidl;
        std::string title;
        friend bool operator==(const BrowseCall&, const BrowseCall&) = default;
    };

    std::string SpecialFolderPath(int csidl) override;
    std::string BrowseForFolder(int rootCsidl, const std::string& title) override;
    void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }

    std::map<int, std::string> folders;  // csidl -> path; unknown ones give empty text
    std::string browseResult;            // what every BrowseForFolder returns ("" = cancelled)
    std::vector<BrowseCall> browseCalls;
    std::vector<std::string> openedUrls;
};

}  // namespace kv::platform
