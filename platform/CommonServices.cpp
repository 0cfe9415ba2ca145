#include "platform/CommonServices.h"

#include "platform/FilePath.h"

#include <filesystem>
#include <system_error>

namespace kv {
namespace {

bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The longest start of text within limit bytes that does not end inside a UTF-8 sequence.
std::string_view CutAtCharacter(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t cut = limit;
    // A sequence is at most 4 bytes; malformed text with more continuation bytes is cut anyway.
    for (int step = 0; step < 3 && cut > 0 && IsUtf8Continuation(text[cut]); ++step) --cut;
    return text.substr(0, cut);
}

}  // namespace

void DebugTrace(platform::DebugOutput& output, std::string_view text) {
    output.Write(CutAtCharacter(text, DebugTraceLimit));
}

std::string GetSpecialFolderPath(platform::Shell& shell, int csidl) { return shell.SpecialFolderPath(csidl); }

std::string BrowseForFolder(platform::Shell& shell, int rootCsidl, const std::string& title) {
    return shell.BrowseForFolder(rootCsidl, title);
}

bool ForceDirectories(const std::string& path) {
    if (path.empty()) return false;
    const std::filesystem::path folder = platform::PathFromUtf8(path);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}

}  // namespace kv
