/*
 * Records live pictures into a new folder for a set time. Start opens the files and a writer with
 * a 32-job queue. Captured fills and submits jobs until Due. Stop waits for the queue to empty
 * before ending the writer. A non-null writer_ means a recording is under way.
 */
#include "core/LiveRecording.h"

#include "saving/FramesNaming.h"
#include "saving/PictureFolder.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace kv {

namespace {

// Frames waiting for the disk at most; more are dropped rather than held.
constexpr std::size_t QueueCapacity = 32;

std::string TimeOfDay(const platform::LocalDateTime& time) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return text;
}

// Wraps past midnight, dropping sub-second ms. Example: 23:58:30 plus 150000 ms is 86310+150=86460
// seconds, and modulo 86400 that gives 00:01:00.
platform::LocalDateTime Later(platform::LocalDateTime time, uint32_t ms) {
    int seconds = time.hour * 3600 + time.minute * 60 + time.second + static_cast<int>(ms / 1000);
    seconds %= 24 * 3600;
    time.hour = seconds / 3600;
    time.minute = seconds / 60 % 60;
    time.second = seconds % 60;
    return time;
}

}  // namespace

LiveRecording::LiveRecording(platform::Services& services) : UserTexts(services.locale), services_(services) {}

LiveRecording::~LiveRecording() { Stop(); }

std::string LiveRecording::Start(const std::string& parent, uint32_t durationMs) {
    // The ended recording's text is dropped here.
    Stop();
    auto files = std::make_unique<RecordingFiles>(TextLanguage());
    const platform::LocalDateTime now = services_.clock.Now();
    // If Open throws, files_ and writer_ stay empty, so no recording is active.
    const std::string folder = files->Open(parent + PicturePathSeparator + RecordingFolderName(now));
    files_ = std::move(files);
    writer_ = std::make_unique<FrameWriter>(*files_, QueueCapacity);
    // Cleared so the first captured frame makes a new target, and frame times count from it.
    target_.reset();
    frames_ = 0;
    toldDropped_ = false;
    startTick_ = services_.clock.TickCount();
    durationMs_ = durationMs;
    return WithValues(Text(TextId::RecordingStarted), {folder, TimeOfDay(Later(now, durationMs))});
}

void LiveRecording::Captured(const Picture& picture) {
    if (!writer_ || Due()) return;
    const uint32_t tick = services_.clock.TickCount();
    if (!target_) target_ = std::make_shared<FramesTarget>(FramesTarget{files_->Folder(), tick});
    std::unique_ptr<FrameJob> job = writer_->Queue().Acquire();
    // A full queue gives no job, and that frame is dropped. frames_ counts only queued frames, so
    // numbers have no gaps.
    if (!job) return;
    ++frames_;
    job->frame.picture = picture;
    job->frame.tick = tick;
    job->frame.time = services_.clock.Now();
    job->target = target_;
    job->number = frames_;
    writer_->Queue().Submit(std::move(job));
}

// Unsigned subtraction still gives the elapsed time when the tick count wraps.
bool LiveRecording::Due() const { return writer_ && services_.clock.TickCount() - startTick_ >= durationMs_; }

std::string LiveRecording::Stop() {
    if (!writer_) return {};
    // The frames still queued are few (the queue is short) and belong to the recording.
    while (writer_->Queue().Queued() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    writer_->Stop();
    writer_.reset();
    // Built before files_ is reset, since it reads the written count and the folder from it.
    const std::string text =
        WithValues(Text(TextId::RecordingEnded), {std::to_string(files_->Written()), files_->Folder()});
    files_.reset();
    target_.reset();
    return text;
}

std::vector<std::string> LiveRecording::TakeNews() {
    std::vector<std::string> texts;
    if (!writer_) return texts;
    const FrameWriterNews news = writer_->TakeNews();
    // toldDropped_ is reset only by Start, so drops are told once per recording, while each write
    // error is told.
    if (news.dropped > 0 && !toldDropped_) {
        texts.push_back(WithValue(Text(TextId::RecordingFramesDropped), std::to_string(news.dropped)));
        toldDropped_ = true;
    }
    if (!news.error.empty()) texts.push_back(WithValue(Text(TextId::RecordingNotWritten), news.error));
    return texts;
}

}  // namespace kv
