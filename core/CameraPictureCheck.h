#pragma once

#include "camera/CameraPictureSource.h"
#include "camera/ShotConfirmation.h"
#include "events/RunEvent.h"
#include "platform/Clock.h"
#include "texts/Texts.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv {

struct ShootingParams;

// A camera picture as the window's strip shows it.
struct CameraPictureEntry {
    std::string file;
    platform::LocalDateTime time;
    uint64_t press = 0;  // the shot it proves; 0: none waited for it
};

// What a client shows of the camera's pictures.
struct CameraPictureStatus {
    bool on = false;      // a folder is set
    bool silent = false;  // presses in a row went without a picture: the alarm
    uint32_t missedInRow = 0;
    ConfirmationCounts today;
    std::deque<CameraPictureEntry> recent;  // today's last pictures, newest first
};

// The proof of each shot: every real shutter press waits for the camera's picture to arrive in
// the folder EOS Utility transfers it into, and what became of it is logged: the picture with
// its shot, a shot without one, the camera that does not answer and answers again. Reading the
// folder happens elsewhere (the source's own thread); this only takes what it found.
class CameraPictureCheck {
public:
    static constexpr std::size_t RecentPictures = 12;
    using SourceFactory = CameraPictureSourceFactory;

    CameraPictureCheck(platform::Clock& clock, const UserTexts& texts, SourceFactory makeSource);
    ~CameraPictureCheck();

    // Follows the settings: a new folder is watched from now on (its pictures so far are old),
    // none stops the watch; the wait applies to later presses.
    void Configure(const ShootingParams& shooting);
    bool On() const { return source_ != nullptr; }

    // A shutter press was sent to EOS Utility.
    void PressSent(PressKind kind);
    // The pictures that arrived and the waits that ended since the last call, as events.
    std::vector<RunEvent> Poll();
    const CameraPictureStatus& Status() const { return status_; }

private:
    RunEvent EventOf(const Confirmation& confirmation, const platform::LocalDateTime& now);
    void Remember(const Confirmation& photo, const platform::LocalDateTime& now);
    void FollowTheDay(const platform::LocalDateTime& now);
    void WatchProblem(std::vector<RunEvent>& events, const platform::LocalDateTime& now);

    platform::Clock& clock_;
    const UserTexts& texts_;
    SourceFactory makeSource_;
    std::unique_ptr<CameraPictureSource> source_;
    std::string folder_;
    ShotConfirmation confirmation_{10'000};
    CameraPictureStatus status_;
    std::string problemTold_;
    int day_ = 0;
};

}  // namespace kv
