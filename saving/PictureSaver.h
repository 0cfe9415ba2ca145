#pragma once

#include "picture/Picture.h"
#include "platform/Services.h"
#include "texts/Texts.h"

#include <string>

namespace kv {

// Saves live pictures as numbered JPEG files in the day's folder. The date comes from the
// services' clock, the texts of its errors in the language their locale tells.
class PictureSaver : private UserTexts {
public:
    explicit PictureSaver(platform::Services& services) : UserTexts(services.locale), services_(services) {}

    // Saves the picture as JPEG in the day folder under rootPath (root + separator +
    // "yyyy_mm_dd"), named prefix + next number + ".jpg". Never replaces an existing file:
    // when the name is taken, the next number is tried. Returns the path written. Throws
    // std::runtime_error with a message in the user's language on failure; a partly written
    // file is removed.
    std::string Save(const Picture& picture, const std::string& rootPath, const std::string& prefix);

private:
    platform::Services& services_;
};

}  // namespace kv
