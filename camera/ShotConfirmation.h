#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kv {

// How a shutter press came about: a trigger, one of a trigger's burst, or the user's button.
enum class PressKind : uint8_t { Automatic, Burst, Manual };

// What became of the presses, and of the camera: a picture arrived (paired with the press that
// made it, if one waited), a press's wait ended without one, the camera took nothing for
// SilentAfter presses in a row, or it took a picture again after that.
enum class ConfirmationKind : uint8_t { Photo, NoPhoto, CameraSilent, CameraBack };

struct Confirmation {
    ConfirmationKind kind;
    uint64_t press = 0;  // the press's number (1, 2, ...); 0 for a picture no press waited for, and for
                         // CameraSilent/CameraBack
    PressKind pressKind = PressKind::Manual;
    std::string file = {};                 // Photo: the picture's path
    std::optional<uint32_t> delayMs = {};  // Photo with a press: from the press to the picture seen

    friend bool operator==(const Confirmation&, const Confirmation&) = default;
};

struct ConfirmationCounts {
    uint32_t presses = 0, pictures = 0, missing = 0;

    friend bool operator==(const ConfirmationCounts&, const ConfirmationCounts&) = default;
};

// Pairs each shutter press with the picture the camera took for it. The caller reports the
// presses sent and the pictures seen in the camera's folder, with its millisecond ticks (which
// wrap around; only their differences count), and calls Advance at NextDeadline to hear of the
// presses whose wait ended. Pictures go to the waiting presses oldest first; the RAW and JPEG
// of one shot are one picture.
class ShotConfirmation {
public:
    static constexpr uint32_t SilentAfter = 3;  // presses in a row without a picture
    static constexpr uint32_t MinWaitMs = 1'000;
    static constexpr uint32_t MaxWaitMs = 120'000;

    // waitMs: how long a press waits for its picture, clamped to MinWaitMs..MaxWaitMs; it also
    // bounds how far apart the RAW and JPEG of one shot may arrive.
    explicit ShotConfirmation(uint32_t waitMs);
    // For the presses sent from now on; those waiting keep the wait they were sent with.
    void SetWait(uint32_t waitMs);
    // The wait of presses sent now, as clamped.
    uint32_t Wait() const { return waitMs_; }

    // The press's number, counted on from 1 for the object's life (ResetCounts keeps it).
    uint64_t PressSent(uint32_t tick, PressKind kind);
    // The presses whose wait ended by the tick, then the picture's Photo (and CameraBack after
    // a silence); the second file of a RAW+JPEG pair and files that are no camera picture give
    // no Photo.
    std::vector<Confirmation> PictureArrived(uint32_t tick, const std::string& file);
    // The presses whose wait ended by the tick: NoPhoto each, and CameraSilent once when the
    // SilentAfter-th in a row ends.
    std::vector<Confirmation> Advance(uint32_t tick);
    // The tick at which the next waiting press's wait ends; none when no press waits.
    std::optional<uint32_t> NextDeadline() const;

    // Since SilentAfter presses in a row ended without a picture, until the next picture.
    bool Silent() const { return silent_; }
    // Presses in a row whose wait ended without a picture.
    uint32_t MissedInRow() const { return missedInRow_; }
    ConfirmationCounts Counts() const { return counts_; }
    // A new day: the counts start from zero; waiting presses and the silence stay.
    void ResetCounts() { counts_ = {}; }

private:
    struct WaitingPress {
        uint64_t number = 0;
        PressKind kind = PressKind::Manual;
        uint32_t sentTick = 0;
        uint32_t waitMs = 0;
    };
    struct RecentPicture {
        std::string stem;
        uint32_t tick = 0;
    };

    void EndPressesDueBy(uint32_t tick, std::vector<Confirmation>& out);
    void ForgetPicturesBefore(uint32_t tick);
    bool IsSecondOfPair(const std::string& stem, uint32_t tick) const;
    Confirmation PhotoFor(uint32_t tick, const std::string& file);

    uint32_t waitMs_;
    uint64_t lastPress_ = 0;
    std::deque<WaitingPress> waiting_;
    std::vector<RecentPicture> recentPictures_;
    uint32_t missedInRow_ = 0;
    bool silent_ = false;
    ConfirmationCounts counts_;
};

}  // namespace kv
