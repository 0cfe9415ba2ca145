#pragma once

#include <string>
#include <string_view>

namespace kv {

// Names of the files the camera's remote application transfers. Paths are Windows paths
// (backslashes; forward slashes are taken too), in UTF-8.

// Whether the file is a picture the camera takes: .jpg, .jpeg, .cr2 or .cr3, in any case.
bool IsCameraPicture(std::string_view path);

// The folder and name without the extension, ASCII lower-cased and with backslashes only: the
// RAW and the JPEG of one shot have the same stem.
std::string PictureStem(std::string_view path);

// The folder to watch for the camera's pictures, given where one picture appeared: its folder,
// or the folder above when that is a day folder (a date with a four-digit year, 19xx or 20xx,
// and nothing but digits and the separators _ - .), since the remote application starts a new
// day folder every day. A drive's root keeps its separator ("C:\"). Empty when the path has no
// folder.
std::string CameraFolderFromPicture(std::string_view picturePath);

}  // namespace kv
