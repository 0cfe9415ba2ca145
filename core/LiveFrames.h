#pragma once

#include "frames/ShotFrames.h"
#include "platform/Services.h"
#include "saving/FramesFiles.h"
#include "settings/ShootingParams.h"
#include "texts/Texts.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// The main window's frames from before and after each shot: each captured live picture is
// kept as the shooting settings and the monitor interval ask, a shot sends them to its folder
// (beside the picture saved for it, else a folder of its own in the day's folder), and what the
// writer could not do is handed back as texts to tell.
class LiveFrames : private UserTexts {
public:
    LiveFrames(platform::Services& services, const ShootingParams& shooting);
    ~LiveFrames();

    // A live picture was captured; writing stops while the pictures' drive is low on space.
    void Captured(const Picture& picture, uint32_t intervalMs, bool diskLow);
    // The shot's picture was saved there (the next shot's folder goes beside it).
    void PictureSaved(const std::string& path);
    void Shot();
    // Frames dropped and failures since the last call, as texts for the user.
    std::vector<std::string> TakeNews();

    const ShotFrames& Frames() const { return frames_; }

private:
    std::string FolderOfShot() const;

    platform::Services& services_;
    const ShootingParams& shooting_;
    FramesFiles files_;
    ShotFrames frames_{files_};
    std::string savedPicture_;
};

}  // namespace kv
