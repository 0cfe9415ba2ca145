/*
 * Declares the Win32 recursive file listing and the check for a file that is open for writing.
 */
#pragma once

#include "platform/FolderListing.h"

namespace kv::platform::win32 {

class Win32FolderListing : public FolderListing {
public:
    FolderContents ListFiles(const std::string& folder) override;
    bool BeingWritten(const std::string& path) override;
};

}  // namespace kv::platform::win32
