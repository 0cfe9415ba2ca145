#include "core/MonitoredAreaFile.h"

#include "platform/FilePath.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace kv {

namespace {

// What tells one version of a file from the next without reading it.
SelectionFileStamp StampOf(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return {};
    const auto written = std::filesystem::last_write_time(file, error);
    if (error) return {};
    return {true, size, written.time_since_epoch().count()};
}

}  // namespace

bool MonitoredAreaFile::Save(const LiveView& live) const {
    const std::filesystem::path file = platform::PathFromUtf8(fileName_);
    std::error_code ignored;
    if (!live.Area().Present()) {
        std::filesystem::remove(file, ignored);
        return true;
    }
    std::filesystem::path temporary = file;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        live.WriteArea(out);
        out.flush();
        if (out) {
            out.close();
            std::error_code error;
            std::filesystem::rename(temporary, file, error);
            if (!error) return true;
        }
    }
    std::filesystem::remove(temporary, ignored);
    return false;
}

// A file that cannot be read is told once: no box waits for someone to click it while the
// program is on its own, and the whole picture is monitored meanwhile. It is looked at again
// only when it has changed, so a file mended meanwhile is still taken and a large damaged one
// is not read five times a second.
MonitoredAreaFile::LoadResult MonitoredAreaFile::Load(LiveView& live) {
    LoadResult result;
    const std::filesystem::path file = platform::PathFromUtf8(fileName_);
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return result;
    const SelectionFileStamp stamp = StampOf(file);
    if (stamp.known && stamp == refused_) return result;
    std::ifstream in(file, std::ios::binary);
    const bool opened = static_cast<bool>(in);
    result.replaced = opened && live.ReadArea(in);
    refused_ = result.replaced ? SelectionFileStamp{} : stamp;
    if (!result.replaced && !problemTold_) {
        problemTold_ = true;
        result.problem = opened ? TextId::SelectionFileDamaged : TextId::SelectionFileUnreadable;
    }
    if (live.Area().Present()) loaded_ = true;
    return result;
}

}  // namespace kv
