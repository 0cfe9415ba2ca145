#include "tools/kestrelview-motion/RecordedFolder.h"

#include "tools/kestrelview-motion/NativeFiles.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace kv {

namespace {

constexpr std::string_view Header = "frame,tick_ms,local_time";
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

std::string ReadWholeFile(const std::string& utf8Path) {
    const FileHandle file = OpenFile(utf8Path, "rb");
    if (!file) throw std::runtime_error(utf8Path + ": cannot open (a recorded folder holds a ticks.csv)");
    std::string bytes;
    char buffer[65536];
    std::size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, read);
    if (std::ferror(file.get())) throw std::runtime_error(utf8Path + ": cannot read");
    return bytes;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool Digits(std::string_view text, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

int32_t Number(std::string_view text, std::size_t from, std::size_t count) {
    int32_t value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

// The minute of the day of "YYYY-MM-DD hh:mm:ss.mmm"; -1 when the text has another form.
int32_t MinuteOfDay(std::string_view time) {
    const bool shaped = time.size() == 23 && Digits(time, 0, 4) && time[4] == '-' && Digits(time, 5, 2) &&
                        time[7] == '-' && Digits(time, 8, 2) && time[10] == ' ' && Digits(time, 11, 2) &&
                        time[13] == ':' && Digits(time, 14, 2) && time[16] == ':' && Digits(time, 17, 2) &&
                        time[19] == '.' && Digits(time, 20, 3);
    if (!shaped) return -1;
    const int32_t hour = Number(time, 11, 2), minute = Number(time, 14, 2);
    return hour < 24 && minute < 60 ? hour * 60 + minute : -1;
}

// A plain file name: no folder parts, so that a listing cannot reach outside its folder.
bool PlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos;
}

RecordedFrame ParseLine(std::string_view line, const std::string& folder) {
    const std::size_t first = line.find(','), second = line.find(',', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos || line.find(',', second + 1) != line.npos)
        throw std::runtime_error("not three fields");
    const std::string_view name = line.substr(0, first), ms = line.substr(first + 1, second - first - 1),
                           time = line.substr(second + 1);
    if (!PlainFileName(name)) throw std::runtime_error("'" + std::string(name) + "' is not a file name");
    RecordedFrame frame;
    const auto [end, error] = std::from_chars(ms.data(), ms.data() + ms.size(), frame.tickMs);
    if (ms.empty() || error != std::errc() || end != ms.data() + ms.size())
        throw std::runtime_error("'" + std::string(ms) + "' is not a whole number of milliseconds");
    frame.minuteOfDay = MinuteOfDay(time);
    if (frame.minuteOfDay < 0)
        throw std::runtime_error("'" + std::string(time) + "' is not a local time YYYY-MM-DD hh:mm:ss.mmm");
    const bool separated = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    frame.file = folder + (separated ? "" : "/") + std::string(name);
    frame.localTime = std::string(time);
    return frame;
}

}  // namespace

bool IsDirectory(const std::string& utf8Path) {
    std::error_code error;
    return std::filesystem::is_directory(PathFromUtf8(utf8Path), error);
}

std::vector<RecordedFrame> ReadRecordedFolder(const std::string& utf8Folder) {
    const bool separated = !utf8Folder.empty() && (utf8Folder.back() == '/' || utf8Folder.back() == '\\');
    const std::string listing = utf8Folder + (separated ? "" : "/") + "ticks.csv";
    const std::string text = ReadWholeFile(listing);
    std::string_view rest = text;
    if (rest.substr(0, Utf8Bom.size()) == Utf8Bom) rest.remove_prefix(Utf8Bom.size());
    const std::vector<std::string_view> lines = SplitLines(rest);
    if (lines.empty() || lines[0] != Header)
        throw std::runtime_error(listing + ": line 1: the header is not \"" + std::string(Header) + "\"");
    std::vector<RecordedFrame> frames;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty() && i + 1 == lines.size()) break;  // the last line's end
        try {
            frames.push_back(ParseLine(lines[i], utf8Folder));
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(listing + ": line " + std::to_string(i + 1) + ": " + error.what());
        }
    }
    if (frames.empty()) throw std::runtime_error(listing + ": lists no frame");
    return frames;
}

}  // namespace kv
