#pragma once

// The camera's pictures as the remote application transfers them: numbered files in a folder
// per day, each written a while after its exposure. Plain C++, so it is tested natively too.
#include "picture/Picture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv::standin {

// The day's folder name, "yyyy_MM_dd".
std::string DayFolderName(int year, int month, int day);

// The number after the highest of the IMG_<NNNN>.* files in the folder (UTF-8 path), 1 when
// there is none or no such folder.
uint32_t NextPictureNumber(const std::string& folder);

// A baseline JPEG of a colour picture, in memory. Throws std::runtime_error when it fails.
std::vector<uint8_t> EncodeJpeg(const Picture& picture);

// A raw file's bytes: a TIFF header ("II*\0") and a few KB that tell the picture's number.
std::vector<uint8_t> RawFileBytes(uint32_t number);

// The pictures still to be written, each in steps at their times: at its time the raw file
// (when there is one) and the JPEG's first half, PartPauseMs (or more) later the JPEG's rest, so that a
// watcher sees the JPEG incomplete for a moment, as a transfer over a cable shows it.
class CameraPictureWriter {
public:
    static constexpr uint32_t PartPauseMs = 100;

    // root: the pictures' folder (UTF-8), delayMs: from an exposure to its picture's first part.
    CameraPictureWriter(std::string root, uint32_t delayMs);

    // The picture of an exposure at nowMs, numbered after the files in root\dayFolder (and
    // after the pictures already taken). raw: a raw file is written before the JPEG. Returns
    // the picture's number.
    uint32_t Take(uint32_t nowMs, const std::string& dayFolder, std::vector<uint8_t> jpeg, bool raw);

    struct Outcome {
        std::string path;   // the JPEG's (UTF-8)
        std::string error;  // empty when it was written
    };
    // Writes the parts due by nowMs, one part of each picture per call; returns the pictures
    // finished (or failed) meanwhile.
    std::vector<Outcome> Poll(uint32_t nowMs);

    bool Idle() const { return pending_.empty(); }

private:
    struct Pending {
        uint32_t dueMs = 0;
        bool firstPartWritten = false;
        bool done = false;
        std::string folder;  // root\dayFolder
        uint32_t number = 0;
        std::vector<uint8_t> jpeg;
        bool raw = false;
    };

    std::string PathOf(const Pending& picture, const char* extension) const;
    void WriteFirstPart(const Pending& picture) const;
    void WriteRest(const Pending& picture) const;

    const std::string root_;
    const uint32_t delayMs_;
    std::string numberedFolder_;  // the folder nextNumber_ counts in
    uint32_t nextNumber_ = 1;
    std::vector<Pending> pending_;  // in the order taken
};

}  // namespace kv::standin
