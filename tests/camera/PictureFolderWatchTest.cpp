#include "camera/PictureFolderWatch.h"
#include "tests/support/fakes/FakeFolderListing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace kv::camera {
namespace {

using platform::FakeFolderListing;
using Pictures = std::vector<std::string>;

const std::string Root = "D:/Camera";

bool EndsWithJpg(std::string_view path) {
    return path.ends_with(".JPG");
}

// Polls until the condition holds; false if it did not within a generous bound (a hang, not a
// slow machine).
bool Eventually(const std::function<bool()>& condition) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Waits until the watch has finished at least `scans` listings after the ones done so far.
void AfterScans(const FakeFolderListing& folder, int scans) {
    const int target = folder.Listings() + scans + 1;  // the listing running now may have missed the change
    ASSERT_TRUE(Eventually([&] { return folder.Listings() >= target; }));
}

TEST(PictureFolderWatch, FindsANewPictureOnItsThreadAndHandsItOverOnce) {
    FakeFolderListing folder;
    folder.AddFile(Root + "/old/IMG_0001.JPG", 3000);
    PictureFolderWatch watch(folder, Root, EndsWithJpg, 1);
    ASSERT_TRUE(Eventually([&] { return watch.Status().state == WatchState::Watching; }));
    folder.AddFile(Root + "/2024_05_01/IMG_0002.JPG", 3000);
    folder.AddFile(Root + "/2024_05_01/IMG_0002.txt", 3000);

    Pictures found;
    ASSERT_TRUE(Eventually([&] {
        for (std::string& picture : watch.TakeNewPictures()) found.push_back(std::move(picture));
        return !found.empty();
    }));
    EXPECT_EQ(found, Pictures{Root + "/2024_05_01/IMG_0002.JPG"});
    AfterScans(folder, 2);
    EXPECT_EQ(watch.TakeNewPictures(), Pictures{});
}

TEST(PictureFolderWatch, StatusFollowsTheFolderAndTheListingsErrors) {
    FakeFolderListing folder;
    PictureFolderWatch watch(folder, Root, EndsWithJpg, 1);
    ASSERT_TRUE(Eventually([&] { return watch.Status().state == WatchState::FolderMissing; }));

    folder.AddFolder(Root);
    ASSERT_TRUE(Eventually([&] { return watch.Status().state == WatchState::Watching; }));

    folder.FailWith("access denied");
    ASSERT_TRUE(Eventually([&] { return watch.Status().state == WatchState::Failed; }));
    EXPECT_EQ(watch.Status(), (WatchStatus{WatchState::Failed, "access denied"}));

    folder.FailWith(std::nullopt);
    folder.AddFile(Root + "/IMG_0003.JPG", 10);
    ASSERT_TRUE(Eventually([&] { return watch.Status().state == WatchState::Watching; }));
    Pictures found;
    ASSERT_TRUE(Eventually([&] {
        for (std::string& picture : watch.TakeNewPictures()) found.push_back(std::move(picture));
        return !found.empty();
    }));
    EXPECT_EQ(found, Pictures{Root + "/IMG_0003.JPG"});
}

TEST(PictureFolderWatch, ListsAtOnceAndStopsWithinItsWait) {
    FakeFolderListing folder;
    folder.AddFolder(Root);
    {
        // An hour between listings: the first comes at once, and the end does not wait for the next.
        PictureFolderWatch watch(folder, Root, EndsWithJpg, 3600 * 1000);
        ASSERT_TRUE(Eventually([&] { return watch.Status().state == WatchState::Watching; }));
    }
    EXPECT_EQ(folder.Listings(), 1);
}

}  // namespace
}  // namespace kv::camera
