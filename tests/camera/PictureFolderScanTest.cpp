/*
 * Tests PictureFolderScan, which takes one folder listing per Step and returns, sorted, the
 * complete pictures that are new since the scan began. A callback can say whether a file is still
 * being written. Each table case fills a fake folder, then at every step applies a change, scans
 * once, and checks the reported paths and the watch state. The last test feeds a hand-built
 * listing of 20,000 files to show that a large baseline stays quiet while one new file is still
 * found.
 */
#include "camera/PictureFolderScan.h"
#include "tests/support/fakes/FakeFolderListing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace kv::camera {
namespace {

using platform::FakeFolderListing;
using Pictures = std::vector<std::string>;

const std::string Root = "D:\\Camera";

// This is the picture filter handed to the scan. Lowercasing a copy makes ".JPG" and ".jpg" both
// match.
bool EndsWithJpgOrCr2(std::string_view path) {
    std::string lower(path);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.ends_with(".jpg") || lower.ends_with(".cr2");
}

// Paths use backslashes under the root, as the listing returns them.
std::string At(const std::string& name) {
    return Root + "\\" + name;
}

// One scan: what changes in the folder before it, what it reports and the state it leaves.
struct ScanStep {
    // Applied to the fake folder just before this step's scan.
    std::function<void(FakeFolderListing&)> change;
    Pictures reported;
    // The state expected after the scan. It defaults to Watching, so only other states need to be
    // written.
    WatchState state = WatchState::Watching;
};

void Nothing(FakeFolderListing&) {}

struct ScanCase {
    const char* name;
    std::function<void(FakeFolderListing&)> before;  // the folder at the first scan
    std::vector<ScanStep> steps;                     // from the first scan on
};

// The cases show a new file reported one scan after it was last seen with the same size and time.
// It must also not be held open, and an empty file is never reported. A change after the report,
// or renaming an old or reported picture, reports nothing. A file removed before it was reported,
// then added again, is new. When the folder is missing at the start, every file that appears later
// is new. When the folder comes back, the first scan's files stay old, while a file seen but never
// reported is reported.
TEST(PictureFolderScan, ReportsEachNewCompletePictureOnce) {
    const ScanCase cases[] = {
        {"pictures of the first scan are old, even when rewritten",
         [](auto& f) {
             f.AddFile(At("IMG_0001.JPG"), 4000);
             f.AddFile(At("2024_05_01\\IMG_0002.CR2"), 9000);
         },
         {{Nothing, {}}, {Nothing, {}}, {[](auto& f) { f.Grow(At("IMG_0001.JPG"), 10); }, {}}, {Nothing, {}}}},
        {"a picture still being written is reported once, when it stops changing and is closed",
         [](auto& f) { f.AddFolder(Root); },
         {{Nothing, {}},
          {[](auto& f) { f.AddFile(At("2024_05_01\\IMG_0003.JPG"), 0); }, {}},
          {Nothing, {}},  // empty, however long it stays so
          {[](auto& f) { f.Grow(At("2024_05_01\\IMG_0003.JPG"), 1000); }, {}},
          {[](auto& f) { f.Grow(At("2024_05_01\\IMG_0003.JPG"), 500); }, {}},
          {[](auto& f) { f.Touch(At("2024_05_01\\IMG_0003.JPG")); }, {}},
          {[](auto& f) { f.HoldOpen(At("2024_05_01\\IMG_0003.JPG"), true); }, {}},
          {Nothing, {}},  // unchanged, but its writer still holds it open
          {[](auto& f) { f.HoldOpen(At("2024_05_01\\IMG_0003.JPG"), false); }, {At("2024_05_01\\IMG_0003.JPG")}},
          {Nothing, {}},
          {[](auto& f) { f.Grow(At("2024_05_01\\IMG_0003.JPG"), 1); }, {}},
          {Nothing, {}}}},
        {"other files are no pictures; one renamed into place is new",
         [](auto& f) { f.AddFile(At("notes.txt"), 10); },
         {{Nothing, {}},
          {[](auto& f) {
               f.AddFile(At("IMG_0004.tmp"), 3000);
               f.AddFile(At("IMG_0004.JPG.part"), 3000);
               f.AddFile(At("Thumbs.db"), 3000);
           },
           {}},
          {Nothing, {}},
          {[](auto& f) { f.Rename(At("IMG_0004.tmp"), At("IMG_0004.JPG")); }, {}},
          {Nothing, {At("IMG_0004.JPG")}}}},
        {"an old or reported picture renamed or moved stays what it was",
         [](auto& f) { f.AddFile(At("IMG_0001.JPG"), 4000); },
         {{Nothing, {}},
          {[](auto& f) { f.AddFile(At("IMG_0002.JPG"), 3000); }, {}},
          {Nothing, {At("IMG_0002.JPG")}},
          {[](auto& f) {
               f.Rename(At("IMG_0001.JPG"), At("kept\\Blaumeise.JPG"));
               f.Rename(At("IMG_0002.JPG"), At("kept\\IMG_0002.JPG"));
           },
           {}},
          {Nothing, {}},
          {[](auto& f) { f.Rename(At("kept\\IMG_0002.JPG"), At("IMG_0002.JPG")); }, {}},
          {Nothing, {}}}},
        {"pictures complete at the same scan come sorted; a removed one drops out",
         [](auto& f) { f.AddFolder(Root); },
         {{Nothing, {}},
          {[](auto& f) {
               f.AddFile(At("b\\IMG_0006.CR2"), 8000);
               f.AddFile(At("a\\IMG_0005.jpg"), 2000);
               f.AddFile(At("IMG_0007.JPG"), 2000);
           },
           {}},
          {[](auto& f) { f.RemoveFile(At("IMG_0007.JPG")); }, {At("a\\IMG_0005.jpg"), At("b\\IMG_0006.CR2")}},
          {[](auto& f) { f.AddFile(At("IMG_0007.JPG"), 2000); }, {}},
          {Nothing, {At("IMG_0007.JPG")}}}},
        {"a folder missing at the start: what appears in it later is new",
         [](auto&) {},
         {{Nothing, {}, WatchState::FolderMissing},
          {Nothing, {}, WatchState::FolderMissing},
          {[](auto& f) { f.AddFile(At("IMG_0008.JPG"), 500); }, {}},
          {Nothing, {At("IMG_0008.JPG")}}}},
        {"a folder that vanishes and comes back: the old stay old, the others are new",
         [](auto& f) { f.AddFile(At("IMG_0001.JPG"), 4000); },
         {{Nothing, {}},
          {[](auto& f) { f.AddFile(At("IMG_0009.JPG"), 100); }, {}},
          {[](auto& f) { f.RemoveFolder(Root); }, {}, WatchState::FolderMissing},
          {Nothing, {}, WatchState::FolderMissing},
          {[](auto& f) {
               f.AddFile(At("IMG_0001.JPG"), 4000);
               f.AddFile(At("IMG_0009.JPG"), 100);
               f.AddFile(At("IMG_0010.JPG"), 100);
           },
           {}},
          {Nothing, {At("IMG_0009.JPG"), At("IMG_0010.JPG")}},
          {Nothing, {}}}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFolderListing folder;
        c.before(folder);
        // Each case gets a fresh scan, which is in Starting until its first Step.
        PictureFolderScan scan(EndsWithJpgOrCr2);
        EXPECT_EQ(scan.State(), WatchState::Starting);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            c.steps[i].change(folder);
            // The callback reads the fake folder's being-written mark for each path.
            EXPECT_EQ(scan.Step(folder.ListFiles(Root), [&](const std::string& path) { return folder.BeingWritten(path); }),
                      c.steps[i].reported)
                << "scan " << i;
            EXPECT_EQ(scan.State(), c.steps[i].state) << "scan " << i;
        }
    }
}

TEST(PictureFolderScan, ThousandsOfOldPicturesStayQuietBesideANewOne) {
    platform::FolderContents contents{true, {}};
    // 20,000 files spread over 40 day folders of 500 each, every one with its own size and time.
    for (int i = 0; i < 20000; ++i)
        contents.files.push_back({At("day" + std::to_string(i / 500) + "\\IMG_" + std::to_string(i) + ".JPG"),
                                  uint64_t(1000 + i), uint64_t(i)});
    PictureFolderScan scan(EndsWithJpgOrCr2);
    // Step is called here without the being-written callback. The first scan takes all 20,000
    // files as old.
    EXPECT_EQ(scan.Step(contents), Pictures{});
    contents.files.push_back({At("new\\IMG_NEW.JPG"), 1, 1});
    // The new file is seen, but it has not yet stayed unchanged for a scan, so it is not reported.
    EXPECT_EQ(scan.Step(contents), Pictures{});
    // Unchanged since the last scan, it is reported now, and only this once.
    EXPECT_EQ(scan.Step(contents), Pictures{At("new\\IMG_NEW.JPG")});
    EXPECT_EQ(scan.Step(contents), Pictures{});
}

}  // namespace
}  // namespace kv::camera
