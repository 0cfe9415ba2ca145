/*
 * Checks how saved pictures get their names: reading the number that follows a prefix, choosing
 * the next number, padding a name to four digits, formatting a date pattern, and
 * MakePictureFileName, which joins these to create the day folder under a root and return the path
 * for the next number in it. The fixture fixes a fake clock and a temporary folder. Touch plants
 * existing pictures so the numbering can be checked against them, and advancing the clock past
 * midnight moves the result into a new day folder.
 */
#include "saving/PictureFileName.h"

#include "tests/support/fakes/FakeServices.h"
#include "saving/PictureFolder.h"
#include "tests/saving/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace kv {
namespace {

namespace fs = std::filesystem;
// Expected paths are joined with the same separator the code under test uses, so they compare
// equal as strings.
const std::string Sep = PicturePathSeparator;

// The cases show the parsing rules. Characters before the first digit are skipped ("img_x5y7"
// gives 5), and digits end at the first non-digit ("12abc" gives 12). Upper-case names are read as
// well. A number that overflows 64 bits, or equals INT64_MAX, gives no number because no next
// number could follow it.
TEST(PictureNumberTest, DigitsAfterThePrefixSkippingToTheFirstDigit) {
    const struct {
        const char* name;
        std::optional<int64_t> number;
    } cases[] = {
        {"img_0007.jpg", 7},
        {"img_12abc.jpg", 12},
        {"IMG_0003.JPG", 3},
        {"img_x5y7.jpg", 5},
        {"img_10000.jpg", 10000},
        {"img_2147483647.jpg", 2147483647},
        {"img_.jpg", std::nullopt},             // no digit: skipped instead of failing every save
        {"img_abc.jpg", std::nullopt},
        {"img_2147483648.jpg", 2147483648LL},    // beyond 32 bits
        {"img_9223372036854775806.jpg", 9223372036854775806LL},
        {"img_9223372036854775807.jpg", std::nullopt},  // no next number: skipped as well
        {"img_99999999999999999999.jpg", std::nullopt},
        {"img_", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(PictureNumberOf(c.name, 4), c.number) << c.name;
}

// The next number is one above the highest parsed number, so with 0 and 7 taken it is 8 and the
// gap at 1 stays empty. Unreadable names are ignored (2 + 1 = 3), an empty listing starts at 0,
// and 9223372036854775806 is the highest number whose successor still fits.
TEST(PictureNumberTest, NextIsOneAboveTheHighestWithoutFillingGaps) {
    EXPECT_EQ(NextPictureNumber({}, 4), 0);
    EXPECT_EQ(NextPictureNumber({"img_0000.jpg", "img_0007.jpg"}, 4), 8);
    EXPECT_EQ(NextPictureNumber({"img_9999.jpg"}, 4), 10000);
    EXPECT_EQ(NextPictureNumber({"img_abc.jpg", "img_0002.jpg", "img_99999999999999999999.jpg"}, 4), 3);
    EXPECT_EQ(NextPictureNumber({"img_2147483647.jpg"}, 4), 2147483648LL);
    EXPECT_EQ(NextPictureNumber({"img_2147483648.jpg", "img_0005.jpg"}, 4), 2147483649LL);
    EXPECT_EQ(NextPictureNumber({"img_9223372036854775806.jpg"}, 4), INT64_MAX);
}

// Numbers are padded to four digits, wider ones are written in full, and an empty prefix leaves
// only the number.
TEST(PictureNumberTest, NamesHaveAtLeastFourDigits) {
    EXPECT_EQ(PictureFileNameOf("img_", 0, "jpg"), "img_0000.jpg");
    EXPECT_EQ(PictureFileNameOf("img_", 42, "jpg"), "img_0042.jpg");
    EXPECT_EQ(PictureFileNameOf("img_", 10000, "jpg"), "img_10000.jpg");
    EXPECT_EQ(PictureFileNameOf("", 2147483648LL, "jpg"), "2147483648.jpg");
}

// The letters yyyy, yy, mm, dd, hh, nn and ss are replaced with the zero-padded fields of the
// time; any other character, such as the trailing x, is copied as it is.
TEST(PictureNumberTest, DateFormat) {
    const platform::LocalDateTime time{2010, 5, 4, 7, 8, 9};
    EXPECT_EQ(FormatPictureDate("yyyy_mm_dd", time), "2010_05_04");
    EXPECT_EQ(FormatPictureDate("yy-mm-dd hh.nn.ss x", time), "10-05-04 07.08.09 x");
}

class MakePictureFileNameTest : public testing::Test {
protected:
    // Set to one second before midnight, so advancing the clock by 1000 later crosses into 15 May.
    MakePictureFileNameTest() { fakes.clock.SetNow({2010, 5, 14, 23, 59, 59}); }

    void Touch(const std::string& dayFolder, const std::string& name) {
        fs::create_directories(tmp.Path() / dayFolder);
        std::ofstream(tmp.Path() / dayFolder / name) << "x";
    }
    std::string Day(const std::string& day) const { return tmp.Utf8() + Sep + day; }

    platform::FakeServices fakes;
    testing_support::TempFolder tmp;
};

TEST_F(MakePictureFileNameTest, CreatesTheDayFolderAndNumbersAfterTheHighestPicture) {
    const std::string root = tmp.Utf8() + Sep + "Kestrelview";
    EXPECT_EQ(MakePictureFileName(fakes.clock, UserLanguage(fakes.locale), root, "yyyy_mm_dd", "img_", "jpg"),
              root + Sep + "2010_05_14" + Sep + "img_0000.jpg");
    EXPECT_TRUE(fs::is_directory(tmp.Path() / "Kestrelview" / "2010_05_14"));

    // Only img_0007.jpg counts as highest. IMG_0003.JPG is lower, the .txt has another extension,
    // other_ has another prefix and notanumber has no digits, so the next name is img_0008.jpg.
    Touch("2010_05_14", "img_0000.jpg");
    Touch("2010_05_14", "img_0007.jpg");
    Touch("2010_05_14", "IMG_0003.JPG");
    Touch("2010_05_14", "img_12abc.txt");
    Touch("2010_05_14", "other_0050.jpg");
    Touch("2010_05_14", "img_notanumber.jpg");
    fs::create_directories(tmp.Path() / "2010_05_14" / "img_0090.jpg");  // a folder does not count
    EXPECT_EQ(MakePictureFileName(fakes.clock, UserLanguage(fakes.locale), tmp.Utf8(), "yyyy_mm_dd", "img_", "jpg"), Day("2010_05_14") + Sep + "img_0008.jpg");

    Touch("2010_05_14", "img_9999.jpg");
    EXPECT_EQ(MakePictureFileName(fakes.clock, UserLanguage(fakes.locale), tmp.Utf8(), "yyyy_mm_dd", "img_", "jpg"), Day("2010_05_14") + Sep + "img_10000.jpg");

    fakes.clock.Advance(1000);  // midnight: a new day folder, starting again at 0000
    EXPECT_EQ(MakePictureFileName(fakes.clock, UserLanguage(fakes.locale), tmp.Utf8(), "yyyy_mm_dd", "img_", "jpg"), Day("2010_05_15") + Sep + "img_0000.jpg");
}

// The root is not normalised: a trailing separator stays, and the joined path holds it twice.
TEST_F(MakePictureFileNameTest, RootIsUsedAsTyped) {
    EXPECT_EQ(MakePictureFileName(fakes.clock, UserLanguage(fakes.locale), tmp.Utf8() + Sep, "yyyy_mm_dd", "img_", "jpg"),
              tmp.Utf8() + Sep + Sep + "2010_05_14" + Sep + "img_0000.jpg");
}

TEST_F(MakePictureFileNameTest, AFolderThatCannotBeCreatedIsReportedInTheUsersLanguage) {
    std::ofstream(tmp.Path() / "file") << "x";  // a file where a folder would have to be
    const std::string folder = tmp.Utf8() + Sep + "file" + Sep + "2010_05_14";
    // Each pass changes the fake locale before the call, so the message follows the language in
    // force at that call and names the full day-folder path.
    for (const bool german : {false, true}) {
        fakes.locale = german ? platform::FakeLocaleInfo::German() : platform::FakeLocaleInfo::EnglishUs();
        try {
            MakePictureFileName(fakes.clock, UserLanguage(fakes.locale), tmp.Utf8() + Sep + "file", "yyyy_mm_dd", "img_", "jpg");
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), german ? "Verzeichnis \"" + folder + "\" kann nicht angelegt werden"
                                           : "Directories \"" + folder + "\" could not be created");
        }
    }
}

}  // namespace
}  // namespace kv
