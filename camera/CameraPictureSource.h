#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv {

// Where the camera's new pictures come from: a watch of its folder, or a test's list.
class CameraPictureSource {
public:
    virtual ~CameraPictureSource() = default;

    // The pictures complete since the last call, oldest first.
    virtual std::vector<std::string> TakeNewPictures() = 0;
    // Empty while the folder can be read; otherwise why not.
    virtual std::string Problem() const = 0;
    // True once the pictures already there are known to be old: a picture made from now on
    // is sure to be reported.
    virtual bool Started() const { return true; }
};

// Makes the source that watches a folder (with its subfolders) from now on.
using CameraPictureSourceFactory = std::function<std::unique_ptr<CameraPictureSource>(const std::string& folder)>;

}  // namespace kv
