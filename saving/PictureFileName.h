#pragma once

#include "platform/Clock.h"
#include "texts/Language.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Formats a local date and time: "yyyy" year, "yy" two-digit year, "mm" month, "dd" day,
// "hh" hour, "nn" minute, "ss" second; every other character stands for itself.
std::string FormatPictureDate(std::string_view format, const platform::LocalDateTime& time);

// The number of a picture file name: after the prefix's length, skip to the first decimal
// digit and read the digits from there. None when there is no digit or the number is beyond
// MaxPictureNumber.
std::optional<int64_t> PictureNumberOf(std::string_view fileName, std::size_t prefixLength);

// The highest number that still has a next one in a signed 64-bit integer.
inline constexpr int64_t MaxPictureNumber = INT64_MAX - 1;

// One above the highest number among the names (0 when none has a number).
int64_t NextPictureNumber(const std::vector<std::string>& fileNames, std::size_t prefixLength);

// prefix + number with at least four digits + "." + extension: img_0007.jpg, img_10000.jpg.
std::string PictureFileNameOf(std::string_view prefix, int64_t number, std::string_view extension);

// Where the next picture goes: its day folder (created) and number.
struct PictureSlot {
    std::string folder;
    int64_t number = 0;
};

// Creates root + separator + the clock's local date formatted by dateFormat, with every missing
// parent, and finds the next number after the pictures in it. Throws std::runtime_error
// ("Directories "..." could not be created", in the language given) when the folder cannot be
// created.
PictureSlot NextPictureSlot(const platform::Clock& clock, Language language, const std::string& rootPath,
                            std::string_view dateFormat, const std::string& prefix, const std::string& extension);

// The full path of the next picture in today's folder, which is created. See NextPictureSlot.
std::string MakePictureFileName(const platform::Clock& clock, Language language, const std::string& rootPath,
                                std::string_view dateFormat, const std::string& prefix, const std::string& extension);

}  // namespace kv
