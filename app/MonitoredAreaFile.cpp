// The monitored area drawn on the live view: its events, ESC, and the ".selection" file that
// keeps it from one run to the next (the encoding is the area codec's, motion/MonitoredAreaCodec).
#include "app/FormMain.h"
#include "platform/FilePath.h"
#include "platform/Services.h"
#include "texts/Texts.h"
#include "ui/Backend.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace kv {

void TFormMain::LiveImageEnVectSelectionChange() { Run_->AreaChanged(); }

void TFormMain::LiveImageEnVectKeyPress(char32_t key) {
    if (key != 27) return;
    LiveImageEnVect.ClearSelection();
}

// Written to a temporary file first, so that a failed write never leaves a damaged file; a
// failure is reported, and closing goes on.
void TFormMain::SaveSelection() {
    const std::filesystem::path file = platform::PathFromUtf8(SelectionFileName_);
    std::error_code ignored;
    if (!LiveView_.Area().Present()) {
        std::filesystem::remove(file, ignored);
        return;
    }
    std::filesystem::path temporary = file;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        LiveView_.WriteArea(out);
        out.flush();
        if (out) {
            out.close();
            std::error_code error;
            std::filesystem::rename(temporary, file, error);
            if (!error) return;
        }
    }
    std::filesystem::remove(temporary, ignored);
    FormBackend().ShowMessage(ui::MessageKind::Error, WithValue(Text(TextId::SelectionFileNotSaved), SelectionFileName_));
}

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

// A file that cannot be read is reported once, in the status bar: no box waits for someone
// to click it while the program is on its own, and the whole picture is monitored meanwhile.
// The refresh looks again only when the file has changed, so a file mended meanwhile is still
// taken and a large damaged one is not read five times a second.
void TFormMain::LoadSelection() {
    const std::filesystem::path file = platform::PathFromUtf8(SelectionFileName_);
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return;
    const SelectionFileStamp stamp = StampOf(file);
    if (stamp.known && stamp == RefusedSelectionFile) return;
    std::ifstream in(file, std::ios::binary);
    const bool opened = static_cast<bool>(in);
    const bool read = opened && LiveView_.ReadArea(in);
    RefusedSelectionFile = read ? SelectionFileStamp{} : stamp;
    if (read) LiveImageEnVect.AreaReplaced();
    if (!read && !SelectionLoadReported) {
        SelectionLoadReported = true;
        const TextId told = opened ? TextId::SelectionFileDamaged : TextId::SelectionFileUnreadable;
        Run_->Tell(WithValue(Text(told), SelectionFileName_));
    }
    if (LiveView_.Area().Present()) SelectionLoaded = true;
}

}  // namespace kv
