/*
 * Declares the Win32 shell calls: special-folder paths, the folder picker and opening a URL.
 */
#pragma once

#include "platform/Shell.h"

namespace kv::platform::win32 {

class Win32Shell : public Shell {
public:
    std::string SpecialFolderPath(int csidl) override;
    std::string BrowseForFolder(int rootCsidl, const std::string& title) override;
    void OpenUrl(const std::string& url) override;
};

}  // namespace kv::platform::win32
