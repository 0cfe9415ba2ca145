#include "camera/ShotConfirmation.h"

#include <algorithm>

#include "camera/CameraPictureNames.h"

namespace kv {
namespace {

// Milliseconds from one tick to a later one, across the counter's wrap-around; negative when
// `to` is a little before `from` (a tick taken on another thread just before a press).
int32_t TicksBetween(uint32_t from, uint32_t to) {
    return static_cast<int32_t>(to - from);
}

uint32_t ClampedWait(uint32_t waitMs) {
    return std::clamp(waitMs, ShotConfirmation::MinWaitMs, ShotConfirmation::MaxWaitMs);
}

}  // namespace

ShotConfirmation::ShotConfirmation(uint32_t waitMs) : waitMs_(ClampedWait(waitMs)) {}

void ShotConfirmation::SetWait(uint32_t waitMs) {
    waitMs_ = ClampedWait(waitMs);
}

uint64_t ShotConfirmation::PressSent(uint32_t tick, PressKind kind) {
    ++counts_.presses;
    waiting_.push_back({++lastPress_, kind, tick, waitMs_});
    return lastPress_;
}

std::vector<Confirmation> ShotConfirmation::PictureArrived(uint32_t tick, const std::string& file) {
    std::vector<Confirmation> out;
    // The presses whose wait ended first, so that the outcome is the same whether or not the
    // caller called Advance at the deadline before this picture.
    EndPressesDueBy(tick, out);
    if (!IsCameraPicture(file)) return out;
    ForgetPicturesBefore(tick);
    std::string stem = PictureStem(file);
    if (IsSecondOfPair(stem, tick)) return out;
    recentPictures_.push_back({std::move(stem), tick});

    out.push_back(PhotoFor(tick, file));
    ++counts_.pictures;
    missedInRow_ = 0;
    if (silent_) {
        silent_ = false;
        out.push_back({ConfirmationKind::CameraBack});
    }
    return out;
}

std::vector<Confirmation> ShotConfirmation::Advance(uint32_t tick) {
    std::vector<Confirmation> out;
    EndPressesDueBy(tick, out);
    ForgetPicturesBefore(tick);
    return out;
}

std::optional<uint32_t> ShotConfirmation::NextDeadline() const {
    if (waiting_.empty()) return std::nullopt;
    uint32_t earliest = waiting_.front().sentTick + waiting_.front().waitMs;
    for (const WaitingPress& press : waiting_) {
        const uint32_t deadline = press.sentTick + press.waitMs;
        if (TicksBetween(earliest, deadline) < 0) earliest = deadline;
    }
    return earliest;
}

void ShotConfirmation::EndPressesDueBy(uint32_t tick, std::vector<Confirmation>& out) {
    const auto isDue = [tick](const WaitingPress& press) {
        return TicksBetween(press.sentTick, tick) >= static_cast<int32_t>(press.waitMs);
    };
    for (const WaitingPress& press : waiting_) {
        if (!isDue(press)) continue;
        out.push_back({ConfirmationKind::NoPhoto, press.number, press.kind});
        ++counts_.missing;
        if (++missedInRow_ == SilentAfter) {
            silent_ = true;
            out.push_back({ConfirmationKind::CameraSilent});
        }
    }
    std::erase_if(waiting_, isDue);
}

void ShotConfirmation::ForgetPicturesBefore(uint32_t tick) {
    std::erase_if(recentPictures_, [this, tick](const RecentPicture& picture) {
        return TicksBetween(picture.tick, tick) >= static_cast<int32_t>(waitMs_);
    });
}

bool ShotConfirmation::IsSecondOfPair(const std::string& stem, uint32_t tick) const {
    return std::any_of(recentPictures_.begin(), recentPictures_.end(), [&](const RecentPicture& picture) {
        return picture.stem == stem && TicksBetween(picture.tick, tick) < static_cast<int32_t>(waitMs_);
    });
}

// A picture goes to the oldest press still waiting. A press whose wait has ended is not paired
// again with a picture that comes late: its NoPhoto has been told and counted, and a late
// picture cannot be told from one the photographer took with the camera's own button, so it
// stands alone as a picture no press waited for.
Confirmation ShotConfirmation::PhotoFor(uint32_t tick, const std::string& file) {
    if (waiting_.empty()) return {ConfirmationKind::Photo, 0, PressKind::Manual, file};
    const WaitingPress press = waiting_.front();
    waiting_.pop_front();
    const int32_t delay = std::max(TicksBetween(press.sentTick, tick), int32_t{0});
    return {ConfirmationKind::Photo, press.number, press.kind, file, static_cast<uint32_t>(delay)};
}

}  // namespace kv
