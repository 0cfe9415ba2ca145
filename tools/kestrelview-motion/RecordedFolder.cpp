/*
 * Reads a recorded folder's listing into RecordedFrame values. ReadListing takes ticks.csv or,
 * when that cannot be opened, the older frames.csv. ReadRecordedFolder strips a UTF-8 byte order
 * mark, splits the lines and picks the Listing layout, by file name or by the exact header line.
 * Each later line goes through ParseLine, which splits at commas with no quoting, checks the field
 * count against the header's, and parses the name, tick, local time and optional from-shot field.
 * Every error is rethrown with the listing's path and 1-based line number, and only the frames.csv
 * layout rebases ticks so the first frame reads 0.
 */
#include "tools/kestrelview-motion/RecordedFolder.h"

#include "tools/kestrelview-motion/NativeFiles.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace kv {

namespace {

// The listings a folder of frames may hold, as their header lines name their columns.
struct Listing {
    std::string_view name;
    std::string_view header;
    // Zero-based positions of the file name, the tick and the local time among a line's
    // comma-separated fields.
    std::size_t fileColumn, tickColumn, timeColumn;
    int fromShotColumn;      // -1: none
    bool ticksFromUptime;    // the monitor's own ticks, counted from the first frame when read
};
// Here the frame column itself names the file, and an empty from_shot_ms field leaves fromShotMs
// unset.
constexpr Listing TicksCsv{"ticks.csv", "frame,tick_ms,local_time,from_shot_ms", 0, 1, 2, 3, false};
// A recording made before the column from_shot_ms came.
constexpr Listing OlderTicksCsv{"ticks.csv", "frame,tick_ms,local_time", 0, 1, 2, -1, false};
// The frames around a shot as they were kept before they shared the recordings' format.
constexpr Listing OlderFramesCsv{"frames.csv", "frame,file,tick_ms,from_shot_ms,local_time", 1, 2, 4, 3, true};

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

std::string Joined(const std::string& folder, std::string_view name) {
    // A '/' is added unless the folder already ends in '/' or '\', so "rec/" and "rec" both give
    // "rec/ticks.csv".
    const bool separated = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    return folder + (separated ? "" : "/") + std::string(name);
}

// The file's bytes; none when it cannot be opened.
std::optional<std::string> ReadIfThere(const std::string& utf8Path) {
    // Only a failed open counts as absent; a read error after opening throws instead.
    const FileHandle file = OpenFile(utf8Path, "rb");
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    std::size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, read);
    if (std::ferror(file.get())) throw std::runtime_error(utf8Path + ": cannot read");
    return bytes;
}

// Splits at every comma with no quoting: "a,,b" gives three fields with an empty middle one, and
// an empty line gives one empty field.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find(',', start);
        fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return fields;
        start = end + 1;
    }
}

std::string CountInWords(std::size_t count) {
    constexpr const char* Words[] = {"zero", "one", "two", "three", "four", "five"};
    return count < std::size(Words) ? Words[count] : std::to_string(count);
}

// A line ends at '\n', with one trailing '\r' dropped. A final newline adds no empty line, but
// "a\r\n\r\n" gives "a" and then an empty last line.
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
    // The whole 23-character shape is checked, but only hour and minute are range-checked below;
    // hh 13 and mm 05 give 13 * 60 + 5 = 785.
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
    // The colon also rules out names with a drive prefix such as "C:x".
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos;
}

template <typename Number>
bool ParseWhole(std::string_view text, Number& value) {
    // from_chars accepts no leading blank or '+' (and no '-' for unsigned types) and fails on
    // overflow. The end check rejects trailing text such as "40ms".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// A frame as its line lists it; its tick as written, before it is counted from the first frame.
RecordedFrame ParseLine(std::string_view line, const Listing& listing, const std::string& folder) {
    const std::vector<std::string_view> fields = SplitFields(line);
    // The expected count comes from the layout's header: three fields for the older ticks.csv,
    // four for ticks.csv and five for frames.csv.
    const std::size_t columns = SplitFields(listing.header).size();
    if (fields.size() != columns) throw std::runtime_error("not " + CountInWords(columns) + " fields");
    const std::string_view name = fields[listing.fileColumn], ms = fields[listing.tickColumn],
                           time = fields[listing.timeColumn];
    if (!PlainFileName(name)) throw std::runtime_error("'" + std::string(name) + "' is not a file name");
    RecordedFrame frame;
    if (!ParseWhole(ms, frame.tickMs))
        throw std::runtime_error("'" + std::string(ms) + "' is not a whole number of milliseconds");
    frame.minuteOfDay = MinuteOfDay(time);
    if (frame.minuteOfDay < 0)
        throw std::runtime_error("'" + std::string(time) + "' is not a local time YYYY-MM-DD hh:mm:ss.mmm");
    // A from-shot field must parse only when it is present and non-empty.
    if (listing.fromShotColumn >= 0 && !fields[static_cast<std::size_t>(listing.fromShotColumn)].empty()) {
        const std::string_view fromShot = fields[static_cast<std::size_t>(listing.fromShotColumn)];
        int32_t value = 0;
        if (!ParseWhole(fromShot, value))
            throw std::runtime_error("'" + std::string(fromShot) + "' is not a whole number of milliseconds from the shot");
        frame.fromShotMs = value;
    }
    frame.file = Joined(folder, name);
    frame.localTime = std::string(time);
    return frame;
}

// A folder's listing file: its path, its text, and its layout where the file's name alone tells.
struct ListingFile {
    std::string path;
    std::string text;
    const Listing* listing = nullptr;  // null: ticks.csv, as its header says
};

// ticks.csv, else the older frames.csv. Throws about ticks.csv when there is neither.
ListingFile ReadListing(const std::string& folder) {
    const std::string ticks = Joined(folder, TicksCsv.name);
    // The layout stays null here, so ReadRecordedFolder can tell the two ticks.csv layouts apart
    // by their header; a folder holding both files is read by its ticks.csv.
    if (std::optional<std::string> text = ReadIfThere(ticks)) return {ticks, std::move(*text)};
    const std::string older = Joined(folder, OlderFramesCsv.name);
    if (std::optional<std::string> text = ReadIfThere(older)) return {older, std::move(*text), &OlderFramesCsv};
    throw std::runtime_error(ticks + ": cannot open (a recorded folder holds a ticks.csv)");
}

}  // namespace

// The error_code overload makes a missing or unreadable path return false instead of throwing.
bool IsDirectory(const std::string& utf8Path) {
    std::error_code error;
    return std::filesystem::is_directory(PathFromUtf8(utf8Path), error);
}

std::vector<RecordedFrame> ReadRecordedFolder(const std::string& utf8Folder) {
    const ListingFile file = ReadListing(utf8Folder);
    const std::string& path = file.path;
    const Listing* listing = file.listing;
    std::string_view rest = file.text;
    if (rest.substr(0, Utf8Bom.size()) == Utf8Bom) rest.remove_prefix(Utf8Bom.size());
    const std::vector<std::string_view> lines = SplitLines(rest);
    const std::string_view header = lines.empty() ? std::string_view() : lines[0];
    // The older layout is chosen only on an exact header match; any other header must equal the
    // current one.
    if (!listing) listing = header == OlderTicksCsv.header ? &OlderTicksCsv : &TicksCsv;
    if (header != listing->header)
        throw std::runtime_error(path + ": line 1: the header is not \"" + std::string(listing->header) + "\"");
    std::vector<RecordedFrame> frames;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // A blank line is skipped only when it is the last one; a blank line elsewhere fails as
        // having one field.
        if (lines[i].empty() && i + 1 == lines.size()) break;  // the last line's end
        try {
            frames.push_back(ParseLine(lines[i], *listing, utf8Folder));
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(path + ": line " + std::to_string(i + 1) + ": " + error.what());
        }
    }
    if (frames.empty()) throw std::runtime_error(path + ": lists no frame");
    // For frames.csv, ticks become offsets from the first listed frame, so 5000 and 5040 become 0
    // and 40.
    if (listing->ticksFromUptime) {
        const uint32_t first = frames.front().tickMs;
        for (RecordedFrame& frame : frames) frame.tickMs -= first;
    }
    return frames;
}

}  // namespace kv
