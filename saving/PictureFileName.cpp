/*
 * Chooses where the next saved picture goes: a subfolder of the root named by a date format, and a
 * number one past the highest found among that folder's picture files. NextPictureSlot creates the
 * folder and scans it. MakePictureFileName then adds the prefixed, zero-padded file name.
 */
#include "saving/PictureFileName.h"

#include "saving/PictureFolder.h"
#include "platform/CommonServices.h"
#include "texts/Texts.h"

#include <cstdio>
#include <stdexcept>

namespace kv {
namespace {

void AppendNumber(std::string& out, int value, int digits) {
    char text[16];
    // The width comes from digits, so a value of 5 with 2 digits gives "05".
    std::snprintf(text, sizeof text, "%0*d", digits, value);
    out += text;
}

}  // namespace

std::string FormatPictureDate(std::string_view format, const platform::LocalDateTime& time) {
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        const std::string_view rest = format.substr(i);
        // The longer token is tested first, so "yyyy" is never read as two "yy". Tokens are
        // case-sensitive, and any other character, such as a lone "m", is copied as it stands.
        if (rest.starts_with("yyyy")) {
            AppendNumber(out, time.year, 4);
            i += 4;
        } else if (rest.starts_with("yy")) {
            // Only the last two digits of the year are kept.
            AppendNumber(out, time.year % 100, 2);
            i += 2;
        } else if (rest.starts_with("mm")) {
            AppendNumber(out, time.month, 2);
            i += 2;
        } else if (rest.starts_with("dd")) {
            AppendNumber(out, time.day, 2);
            i += 2;
        } else if (rest.starts_with("hh")) {
            AppendNumber(out, time.hour, 2);
            i += 2;
        } else if (rest.starts_with("nn")) {
            AppendNumber(out, time.minute, 2);
            i += 2;
        } else if (rest.starts_with("ss")) {
            AppendNumber(out, time.second, 2);
            i += 2;
        } else {
            out.push_back(format[i]);
            ++i;
        }
    }
    return out;
}

std::optional<int64_t> PictureNumberOf(std::string_view fileName, std::size_t prefixLength) {
    // A name with nothing after its prefix holds no number.
    if (prefixLength >= fileName.size()) return std::nullopt;
    const std::string_view rest = fileName.substr(prefixLength);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    while (i < rest.size() && !isDigit(rest[i])) ++i;
    if (i == rest.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < rest.size() && isDigit(rest[i]); ++i) {
        const int digit = rest[i] - '0';
        // This checks value * 10 + digit <= MaxPictureNumber without overflowing. A longer number
        // makes the file count as unnumbered.
        if (value > (MaxPictureNumber - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

int64_t NextPictureNumber(const std::vector<std::string>& fileNames, std::size_t prefixLength) {
    // Starting below zero means a folder with no numbered files gives 0.
    int64_t best = -1;
    for (const std::string& name : fileNames) {
        const auto number = PictureNumberOf(name, prefixLength);
        if (number && *number > best) best = *number;
    }
    return best + 1;
}

std::string PictureFileNameOf(std::string_view prefix, int64_t number, std::string_view extension) {
    char digits[32];
    // Numbers get at least four digits: 12 gives "0012", and 12345 stays "12345".
    std::snprintf(digits, sizeof digits, "%04lld", static_cast<long long>(number));
    std::string name(prefix);
    name += digits;
    name += '.';
    name += extension;
    return name;
}

PictureSlot NextPictureSlot(const platform::Clock& clock, Language language, const std::string& rootPath,
                            std::string_view dateFormat, const std::string& prefix, const std::string& extension) {
    PictureSlot slot;
    slot.folder = rootPath + PicturePathSeparator + FormatPictureDate(dateFormat, clock.Now());
    if (!ForceDirectories(slot.folder)) {
        const std::string pattern = Text(TextId::FoldersNotCreated, language);
        // The folder path replaces the pattern's "%s" in place.
        const std::size_t at = pattern.find("%s");
        throw std::runtime_error(pattern.substr(0, at) + slot.folder + pattern.substr(at + 2));
    }
    // The prefix length tells PictureNumberOf where the number starts in each listed name.
    slot.number = NextPictureNumber(ListPictureFiles(slot.folder, prefix, extension), prefix.size());
    return slot;
}

std::string MakePictureFileName(const platform::Clock& clock, Language language, const std::string& rootPath,
                                std::string_view dateFormat, const std::string& prefix, const std::string& extension) {
    const PictureSlot slot = NextPictureSlot(clock, language, rootPath, dateFormat, prefix, extension);
    return slot.folder + PicturePathSeparator + PictureFileNameOf(prefix, slot.number, extension);
}

}  // namespace kv
