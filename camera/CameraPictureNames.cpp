#include "camera/CameraPictureNames.h"

#include <array>
#include <optional>
#include <vector>

namespace kv {
namespace {

constexpr std::string_view Separators = "\\/";
constexpr std::string_view DateSeparators = "_-.";

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view NameOf(std::string_view path) {
    const std::size_t separator = path.find_last_of(Separators);
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

// The extension after the name's last dot, lower-cased; empty when the name has no dot.
std::string ExtensionOf(std::string_view path) {
    const std::string_view name = NameOf(path);
    const std::size_t dot = name.rfind('.');
    std::string extension;
    if (dot == std::string_view::npos) return extension;
    for (char c : name.substr(dot + 1)) extension.push_back(LowerAscii(c));
    return extension;
}

// The folder that holds the path's last part; a drive's or the disk's root keeps its
// separator. None when the path has no folder.
std::optional<std::string_view> FolderOf(std::string_view path) {
    const std::size_t separator = path.find_last_of(Separators);
    if (separator == std::string_view::npos) return std::nullopt;
    const std::string_view folder = path.substr(0, separator);
    const bool isRoot = folder.empty() || (folder.size() == 2 && folder[1] == ':');
    return isRoot ? path.substr(0, separator + 1) : folder;
}

// The runs of digits of a name made of digits and single separators between them; none when
// the name has anything else.
std::optional<std::vector<std::string_view>> DigitGroups(std::string_view name) {
    std::vector<std::string_view> groups;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && IsDigit(name[end])) ++end;
        if (end == start) return std::nullopt;
        groups.push_back(name.substr(start, end - start));
        if (end == name.size()) return groups;
        if (DateSeparators.find(name[end]) == std::string_view::npos) return std::nullopt;
        start = end + 1;
    }
    return std::nullopt;
}

enum class DatePart { Year, Month, Day };
using DateOrder = std::array<DatePart, 3>;
constexpr DateOrder DateOrders[] = {{DatePart::Year, DatePart::Month, DatePart::Day},
                                    {DatePart::Day, DatePart::Month, DatePart::Year},
                                    {DatePart::Month, DatePart::Day, DatePart::Year}};

struct Date {
    int year = 0, month = 0, day = 0;
};

int NumberOf(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

void SetPart(Date& date, DatePart part, std::string_view digits) {
    const int value = NumberOf(digits);
    if (part == DatePart::Year) date.year = value;
    if (part == DatePart::Month) date.month = value;
    if (part == DatePart::Day) date.day = value;
}

std::size_t FullWidth(DatePart part) {
    return part == DatePart::Year ? 4 : 2;
}

bool FitsAlone(DatePart part, std::size_t digits) {
    return part == DatePart::Year ? digits == 4 : digits >= 1 && digits <= 2;
}

// Reads the parts in the order given: a group of digits holds one part (a year of four digits,
// a month or day of one or two) or several written in full one after the other (2026_1213).
std::optional<Date> ReadDate(const std::vector<std::string_view>& groups, const DateOrder& order) {
    Date date;
    std::size_t part = 0;
    for (std::string_view group : groups) {
        if (part == order.size()) return std::nullopt;
        if (FitsAlone(order[part], group.size())) {
            SetPart(date, order[part++], group);
            continue;
        }
        while (!group.empty() && part < order.size() && FullWidth(order[part]) <= group.size()) {
            SetPart(date, order[part], group.substr(0, FullWidth(order[part])));
            group.remove_prefix(FullWidth(order[part++]));
        }
        if (!group.empty()) return std::nullopt;
    }
    if (part != order.size()) return std::nullopt;
    return date;
}

bool IsPlausible(const Date& date) {
    return date.year >= 1900 && date.year <= 2099 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= 31;
}

bool IsDayFolderName(std::string_view name) {
    const auto groups = DigitGroups(name);
    if (!groups) return false;
    for (const DateOrder& order : DateOrders) {
        const auto date = ReadDate(*groups, order);
        if (date && IsPlausible(*date)) return true;
    }
    return false;
}

}  // namespace

bool IsCameraPicture(std::string_view path) {
    const std::string extension = ExtensionOf(path);
    return extension == "jpg" || extension == "jpeg" || extension == "cr2" || extension == "cr3";
}

std::string PictureStem(std::string_view path) {
    const std::string_view name = NameOf(path);
    const std::size_t dot = name.rfind('.');
    const std::size_t stemLength = dot == std::string_view::npos ? path.size() : path.size() - name.size() + dot;
    std::string stem;
    for (char c : path.substr(0, stemLength)) stem.push_back(c == '/' ? '\\' : LowerAscii(c));
    return stem;
}

std::string CameraFolderFromPicture(std::string_view picturePath) {
    const auto folder = FolderOf(picturePath);
    if (!folder) return {};
    if (IsDayFolderName(NameOf(*folder))) {
        if (const auto above = FolderOf(*folder)) return std::string(*above);
    }
    return std::string(*folder);
}

}  // namespace kv
