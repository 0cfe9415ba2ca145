#include "core/LiveFrames.h"

#include "saving/FramesNaming.h"
#include "saving/PictureFileName.h"
#include "saving/PictureFolder.h"

namespace kv {

LiveFrames::LiveFrames(platform::Services& services, const ShootingParams& shooting)
    : UserTexts(services.locale), services_(services), shooting_(shooting), files_(TextLanguage()) {}

// The writer's thread is joined before the files it writes through go.
LiveFrames::~LiveFrames() {
    const std::size_t dropped = frames_.Stop();
    if (dropped > 0)
        services_.debugOutput.Write(std::to_string(dropped) + " frames around the shot dropped at the end");
}

// A new live picture begins a new tick: a picture saved before it belonged to an earlier shot.
void LiveFrames::Captured(const Picture& picture, uint32_t intervalMs, bool diskLow) {
    savedPicture_.clear();
    frames_.Plan(shooting_.FramesBeforeShot, shooting_.FramesAfterShot, intervalMs, picture.SizeBytes());
    if (!frames_.Enabled()) return;
    if (diskLow) frames_.EndFollowing();
    frames_.Keep(picture, services_.clock.TickCount(), services_.clock.Now());
}

void LiveFrames::PictureSaved(const std::string& path) { savedPicture_ = path; }

// The picture saved for this shot was saved since the last capture.
void LiveFrames::Shot() {
    frames_.Shot(FolderOfShot(), services_.clock.TickCount());
    savedPicture_.clear();
}

std::string LiveFrames::FolderOfShot() const {
    if (!savedPicture_.empty()) return FramesFolderBeside(savedPicture_);
    const platform::LocalDateTime now = services_.clock.Now();
    return shooting_.LivePictureRootPath + PicturePathSeparator + FormatPictureDate("yyyy_mm_dd", now) +
           PicturePathSeparator + ShotFramesFolderName(now);
}

std::vector<std::string> LiveFrames::TakeNews() {
    const FrameWriterNews news = frames_.TakeNews();
    std::vector<std::string> texts;
    if (news.dropped > 0) texts.push_back(WithValue(Text(TextId::FramesDropped), std::to_string(news.dropped)));
    if (!news.error.empty()) texts.push_back(WithValue(Text(TextId::FramesNotWritten), news.error));
    return texts;
}

}  // namespace kv
