#pragma once

#include "camera/CameraPictureSource.h"
#include "camera/PictureFolderWatch.h"
#include "platform/FolderListing.h"
#include "platform/LocaleInfo.h"
#include "texts/Texts.h"

#include <string>
#include <vector>

namespace kv {

// The camera's pictures as the watch of their folder finds them, its trouble told in the
// user's language.
class WatchedCameraFolder : public CameraPictureSource, private UserTexts {
public:
    // listing and locale outlive the watch.
    WatchedCameraFolder(platform::FolderListing& listing, const platform::LocaleInfo& locale, const std::string& folder);

    std::vector<std::string> TakeNewPictures() override { return watch_.TakeNewPictures(); }
    std::string Problem() const override;
    bool Started() const override;

private:
    camera::PictureFolderWatch watch_;
};

// Watches each folder asked for through the listing.
CameraPictureSourceFactory WatchCameraFolders(platform::FolderListing& listing, const platform::LocaleInfo& locale);

}  // namespace kv
