#pragma once

#include <string>

namespace kv::platform {

// Shell folder identifiers (the Windows CSIDL values).
inline constexpr int CsidlDesktop = 0;
inline constexpr int CsidlAppData = 26;
inline constexpr int CsidlMyPictures = 39;

// The desktop shell: well-known folders, the folder picker, opening documents. Paths are UTF-8.
class Shell {
public:
    virtual ~Shell() = default;

    // The folder's path without a trailing backslash; empty if the shell does not know it.
    virtual std::string SpecialFolderPath(int csidl) = 0;
    // Lets the user pick a file-system folder below the special folder rootCsidl (modal).
    // Empty if the user cancels or the root folder does not exist.
    virtual std::string BrowseForFolder(int rootCsidl, const std::string& title) = 0;
    // Opens a web address in the user's browser; throws std::runtime_error if the shell cannot.
    virtual void OpenUrl(const std::string& url) = 0;
};

}  // namespace kv::platform
