/*
 * Makes a folder watch into a camera picture source: the watch keeps only paths that are camera
 * pictures, its state becomes a problem text in the user's language, and the factory builds one
 * source per folder on the listing and locale it holds by reference.
 */
#include "core/WatchedCameraFolder.h"

#include "camera/CameraPictureNames.h"

#include <memory>

namespace kv {

WatchedCameraFolder::WatchedCameraFolder(platform::FolderListing& listing, const platform::LocaleInfo& locale,
                                         const std::string& folder)
    : UserTexts(locale), watch_(listing, folder, [](std::string_view path) { return IsCameraPicture(path); }) {}

std::string WatchedCameraFolder::Problem() const {
    const camera::WatchStatus status = watch_.Status();
    switch (status.state) {
        case camera::WatchState::FolderMissing: return Text(TextId::CameraFolderDoesNotExist);
        case camera::WatchState::Failed: return status.message;
        // Other states have no problem, an empty string.
        default: return {};
    }
}

// Started once the watch leaves Starting, whether it then runs or fails.
bool WatchedCameraFolder::Started() const { return watch_.Status().state != camera::WatchState::Starting; }

CameraPictureSourceFactory WatchCameraFolders(platform::FolderListing& listing, const platform::LocaleInfo& locale) {
    return [&listing, &locale](const std::string& folder) {
        return std::make_unique<WatchedCameraFolder>(listing, locale, folder);
    };
}

}  // namespace kv
