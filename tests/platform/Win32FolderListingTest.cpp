// The folder listing on a real temporary folder under Wine (or Windows), alone and under the
// picture folder's scan and watch.
#include "camera/PictureFolderScan.h"
#include "camera/PictureFolderWatch.h"
#include "platform/win32/Utf.h"
#include "platform/win32/Win32FolderListing.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace kv::platform::win32 {
namespace {

namespace fs = std::filesystem;
using Pictures = std::vector<std::string>;

// The picture filter for scan and watch: only these two spellings of the extension match, so
// ".Jpg" does not.
bool EndsWithJpg(std::string_view path) {
    return path.ends_with(".JPG") || path.ends_with(".jpg");
}

// Polls every 2 ms for up to 30 s and returns false on timeout, so callers ASSERT on the result
// instead of hanging.
bool Eventually(const std::function<bool()>& condition) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A fresh folder below the user's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    // The process id in the name keeps parallel test processes apart. remove_all first clears a
    // folder left by an earlier process with the same id.
    TempFolder() {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        path_ = fs::path(temp) / (L"kv-folder-listing-" + std::to_wstring(GetCurrentProcessId()));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    // The error code is ignored, so a file still held open cannot make the destructor throw.
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }
    // UTF-8 forms of the path, the encoding that the listing and the scan take and return.
    std::string Utf8() const { return WideToUtf8(path_.wstring()); }
    std::string Utf8(const fs::path& relative) const { return WideToUtf8((path_ / relative).wstring()); }

private:
    fs::path path_;
};

// Appends in binary mode and creates parent folders first; a second call on the same file makes it
// grow, which the two-part write below relies on.
void Append(const fs::path& file, std::size_t bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << std::string(bytes, 'x');
}

// No order is expected from the listing, so files are sorted by path before any comparison.
std::vector<ListedFile> Sorted(std::vector<ListedFile> files) {
    std::ranges::sort(files, {}, &ListedFile::path);
    return files;
}

TEST(Win32FolderListing, ListsNestedFilesWithTheirSizesAndNoFolders) {
    TempFolder folder;
    Append(folder.Path() / L"a.txt", 3);
    Append(folder.Path() / L"2024_05_01" / L"IMG_0001.JPG", 1000);
    // A non-ASCII folder name checks that listed paths come back as UTF-8.
    Append(folder.Path() / L"2024_05_01" / L"Gr\u00fc\u00dfe" / L"IMG_0002.CR2", 70000);
    // An empty folder must give no entry.
    fs::create_directories(folder.Path() / L"empty");

    Win32FolderListing listing;
    const FolderContents contents = listing.ListFiles(folder.Utf8());
    EXPECT_TRUE(contents.exists);
    const std::vector<ListedFile> files = Sorted(contents.files);
    // Three files: folders, empty or not, are never listed.
    ASSERT_EQ(files.size(), 3u);
    // Sorted by bytes: "\\2024..." comes before "\\a.txt" because digits precede letters, and
    // inside 2024_05_01 "G" (0x47) precedes "I" (0x49).
    EXPECT_EQ(files[0].path, folder.Utf8() +
                                 "\\2024_05_01\\Gr\xc3\xbc\xc3\x9f"
                                 "e\\IMG_0002.CR2");
    EXPECT_EQ(files[0].size, 70000u);
    EXPECT_EQ(files[1].path, folder.Utf8() + "\\2024_05_01\\IMG_0001.JPG");
    EXPECT_EQ(files[1].size, 1000u);
    EXPECT_EQ(files[2].path, folder.Utf8() + "\\a.txt");
    // Only a non-zero time is required; its unit and origin are not checked.
    for (const ListedFile& file : files) EXPECT_GT(file.writeTime, 0u) << file.path;

    // A trailing separator changes nothing.
    EXPECT_EQ(Sorted(listing.ListFiles(folder.Utf8() + "\\").files), files);
}

TEST(Win32FolderListing, AMissingFolderOrAFileIsNoFolder) {
    TempFolder folder;
    Append(folder.Path() / L"file.JPG", 10);
    Win32FolderListing listing;
    // A missing folder, a missing folder two levels down, and a path that names a file all give
    // exists false and no files.
    for (const std::string& path : {folder.Utf8("missing"), folder.Utf8("missing\\deeper"), folder.Utf8("file.JPG")}) {
        const FolderContents contents = listing.ListFiles(path);
        EXPECT_FALSE(contents.exists) << path;
        EXPECT_TRUE(contents.files.empty()) << path;
    }
}

// The scan stepped by hand: a picture written in two parts is reported only after both.
TEST(Win32FolderListing, APictureWrittenInTwoPartsIsReportedWhenComplete) {
    TempFolder folder;
    Append(folder.Path() / L"IMG_0001.JPG", 500);
    Win32FolderListing listing;
    camera::PictureFolderScan scan(EndsWithJpg);
    // The first step only takes in what is already there, and IMG_0001 is never reported in the
    // steps that follow.
    EXPECT_EQ(scan.Step(listing.ListFiles(folder.Utf8())), Pictures{});

    const fs::path picture = folder.Path() / L"2024_05_01" / L"IMG_0002.JPG";
    Append(picture, 4000);
    // Seen for the first time at 4000 bytes: not reported yet.
    EXPECT_EQ(scan.Step(listing.ListFiles(folder.Utf8())), Pictures{});
    Append(picture, 6000);
    // The size moved to 10000, so the file still counts as growing.
    EXPECT_EQ(scan.Step(listing.ListFiles(folder.Utf8())), Pictures{});
    // Same size on two steps in a row counts as complete: the picture is reported on this step and
    // never again.
    EXPECT_EQ(scan.Step(listing.ListFiles(folder.Utf8())), Pictures{folder.Utf8("2024_05_01\\IMG_0002.JPG")});
    EXPECT_EQ(scan.Step(listing.ListFiles(folder.Utf8())), Pictures{});
}

// A writer that pauses mid-file with the file open: unchanged, yet not complete until closed.
TEST(Win32FolderListing, APictureHeldOpenByItsWriterWaitsUntilClosed) {
    TempFolder folder;
    Win32FolderListing listing;
    camera::PictureFolderScan scan(EndsWithJpg);
    // BeingWritten lets the scan hold back a file whose size has stopped changing while a writer
    // still has it open.
    const auto beingWritten = [&](const std::string& path) { return listing.BeingWritten(path); };
    EXPECT_EQ(scan.Step(listing.ListFiles(folder.Utf8()), beingWritten), Pictures{});

    const fs::path picture = folder.Path() / L"IMG_0001.JPG";
    // FILE_SHARE_READ only, so other openers may read the file but not write to it while this
    // handle is open.
    const HANDLE writer = CreateFileW(picture.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    const std::string part(3000, 'x');
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(writer, part.data(), DWORD(part.size()), &written, nullptr));
    // Flushed so the listed size is already 3000 before the steps.
    FlushFileBuffers(writer);
    EXPECT_TRUE(listing.BeingWritten(folder.Utf8("IMG_0001.JPG")));
    // Unchanged sizes would have reported the file by now; only the open writer holds it back.
    for (int step = 0; step < 3; ++step)
        EXPECT_EQ(scan.Step(listing.ListFiles(folder.Utf8()), beingWritten), Pictures{}) << "step " << step;

    CloseHandle(writer);
    EXPECT_FALSE(listing.BeingWritten(folder.Utf8("IMG_0001.JPG")));
    // A file that does not exist counts as not being written.
    EXPECT_FALSE(listing.BeingWritten(folder.Utf8("missing.JPG")));
    EXPECT_EQ(scan.Step(listing.ListFiles(folder.Utf8()), beingWritten), Pictures{folder.Utf8("IMG_0001.JPG")});
}

// The watch on its thread: the folder deleted while watched, and made again by the next picture.
TEST(Win32FolderListing, TheWatchSeesTheFolderGoAndComeBack) {
    TempFolder parent;
    const fs::path watched = parent.Path() / L"Camera";
    Append(watched / L"IMG_0001.JPG", 500);
    Win32FolderListing listing;
    // The watch runs on its own thread, so the test polls Status and TakeNewPictures instead of
    // stepping the watch.
    camera::PictureFolderWatch watch(listing, WideToUtf8(watched.wstring()), EndsWithJpg, 20);
    ASSERT_TRUE(Eventually([&] { return watch.Status().state == camera::WatchState::Watching; }));

    Append(watched / L"2024_05_01" / L"IMG_0002.JPG", 3000);
    Pictures found;
    // Collects pictures across calls and succeeds once anything has been taken.
    auto taken = [&] {
        for (std::string& picture : watch.TakeNewPictures()) found.push_back(std::move(picture));
        return !found.empty();
    };
    ASSERT_TRUE(Eventually(taken));
    EXPECT_EQ(found, Pictures{parent.Utf8("Camera\\2024_05_01\\IMG_0002.JPG")});

    // Wine refuses to delete a folder while it is being listed, as it does to a user: try again.
    ASSERT_TRUE(Eventually([&] {
        std::error_code busy;
        fs::remove_all(watched, busy);
        return !busy;
    }));
    ASSERT_TRUE(Eventually([&] { return watch.Status().state == camera::WatchState::FolderMissing; }));
    // A deleted folder shows as a state with an empty message, not as an error.
    EXPECT_EQ(watch.Status().message, "");

    // Appending makes the folder again; the watch must return to Watching and report the new
    // picture.
    Append(watched / L"2024_05_02" / L"IMG_0003.JPG", 3000);
    found.clear();
    ASSERT_TRUE(Eventually(taken));
    EXPECT_EQ(found, Pictures{parent.Utf8("Camera\\2024_05_02\\IMG_0003.JPG")});
    EXPECT_EQ(watch.Status().state, camera::WatchState::Watching);
}

}  // namespace
}  // namespace kv::platform::win32
