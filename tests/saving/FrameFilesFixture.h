#pragma once

#include "frames/Frame.h"
#include "platform/Clock.h"
#include "saving/PictureFolder.h"
#include "tests/saving/JpegInspection.h"
#include "tests/saving/TempFolder.h"
#include "texts/Language.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kv::testing_support {

// A job for frame `number` of `target`: a 40x24 sample picture drawn from `seed`, taken at
// `tick` and `time`.
inline FrameJob SampleFrameJob(const std::shared_ptr<const FramesTarget>& target, int32_t number, uint32_t tick,
                               platform::LocalDateTime time, uint32_t seed) {
    FrameJob job;
    job.frame.picture = SamplePicture(40, 24, seed);
    job.frame.tick = tick;
    job.frame.time = time;
    job.target = target;
    job.number = number;
    return job;
}

// A writer of frame files (English texts) and a fresh folder for it to write into.
template <typename Files>
class FrameFilesTest : public testing::Test {
protected:
    std::string In(const std::string& name) const { return tmp.Utf8() + PicturePathSeparator + name; }

    TempFolder tmp;
    Files files{Language::English};
};

}  // namespace kv::testing_support
