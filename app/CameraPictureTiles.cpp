/*
 * Turns the camera status's list of recent pictures into tiles for a thumbnail strip and keeps the
 * decoded thumbnails of the files on show. Show compares the status list with the list shown last.
 * When the list changed, it copies the list, keeps the thumbnails of files still listed and asks
 * the loader for the rest. It then takes in the loader's finished thumbnails and, if anything
 * changed, rebuilds every tile and hands them to the strip. FileOf maps a tile index back to its
 * file through the same list order.
 */
#include "app/CameraPictureTiles.h"

#include "picture/ThumbnailSource.h"

#include <cstdio>

namespace kv {

namespace {

// Only the files and their order count: a new time or press number on the same files is not a
// change.
bool SameFiles(const std::deque<CameraPictureEntry>& now, const std::vector<CameraPictureEntry>& shown) {
    if (now.size() != shown.size()) return false;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i].file != shown[i].file) return false;
    return true;
}

// Without a separator, npos + 1 wraps to 0 and the whole path is returned; "C:\pics\a.jpg" gives
// "a.jpg".
std::string FileName(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

}  // namespace

CameraPictureTiles::CameraPictureTiles(ui::ThumbnailStrip& strip) : strip_(strip) {}

void CameraPictureTiles::Show(const CameraPictureStatus& camera) {
    bool changed = !SameFiles(camera.recent, shown_);
    if (changed) {
        shown_.assign(camera.recent.begin(), camera.recent.end());
        // Replacing thumbnails_ with this map drops the thumbnails of files no longer listed.
        std::map<std::string, Picture> kept;
        for (const CameraPictureEntry& entry : shown_) {
            auto found = thumbnails_.find(entry.file);
            if (found != thumbnails_.end())
                kept.emplace(entry.file, std::move(found->second));
            else if (kept.count(entry.file) == 0)
                loader_.Request(entry.file, ThumbnailBox);
        }
        thumbnails_ = std::move(kept);
    }
    for (Thumbnail& finished : loader_.TakeFinished()) {
        if (finished.outcome != ThumbnailOutcome::Decoded) continue;  // stays a plain tile
        // A thumbnail whose file has left the list meanwhile is dropped, so thumbnails_ only holds
        // shown files.
        for (const CameraPictureEntry& entry : shown_)
            if (entry.file == finished.path) {
                thumbnails_[finished.path] = std::move(finished.picture);
                changed = true;
                break;
            }
    }
    // Without a change the strip keeps its tiles and is not reset on every refresh.
    if (!changed) return;
    std::vector<ui::StripTile> tiles;
    tiles.reserve(shown_.size());
    for (const CameraPictureEntry& entry : shown_) tiles.push_back(TileOf(entry));
    strip_.SetTiles(std::move(tiles));
}

ui::StripTile CameraPictureTiles::TileOf(const CameraPictureEntry& entry) const {
    ui::StripTile tile;
    const auto thumbnail = thumbnails_.find(entry.file);
    if (thumbnail != thumbnails_.end()) tile.picture = thumbnail->second;
    tile.label = ExtensionLabel(entry.file);
    tile.fileName = FileName(entry.file);
    char caption[48];
    std::snprintf(caption, sizeof caption, "%02d:%02d:%02d", entry.time.hour, entry.time.minute, entry.time.second);
    // A time of 9:05:03 with press 12 gives "09:05:03  #12"; press 0 adds nothing.
    tile.caption = caption + (entry.press != 0 ? "  #" + std::to_string(entry.press) : std::string());
    return tile;
}

const std::string* CameraPictureTiles::FileOf(std::size_t index) const {
    // Tiles were built in shown_'s order, so the strip's index is an index into shown_; past its
    // end the result is null.
    return index < shown_.size() ? &shown_[index].file : nullptr;
}

}  // namespace kv
