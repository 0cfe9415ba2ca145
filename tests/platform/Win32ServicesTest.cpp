// The real Win32 services, run under Wine (or Windows). The language the user's locale
// should have comes from KV_EXPECT_LANG ("en" or "de"), set by the CTest registration
// together with the locale it starts Wine in.
#include "platform/Services.h"
#include "platform/win32/Utf.h"
#include "platform/win32/Win32Services.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace kv::platform::win32 {
namespace {

constexpr uint16_t PrimaryLanguage(uint16_t langId) { return langId & 0x03FF; }

std::string ExpectedLanguage() {
    const char* expected = std::getenv("KV_EXPECT_LANG");
    return expected == nullptr ? "" : expected;
}

class Win32LocaleInfoTest : public testing::Test {
protected:
    void SetUp() override {
        language_ = ExpectedLanguage();
        if (language_.empty()) GTEST_SKIP() << "KV_EXPECT_LANG not set: the locale is unknown";
    }
    bool German() const { return language_ == "de"; }

    Win32LocaleInfo locale_;
    std::string language_;
};

TEST_F(Win32LocaleInfoTest, LanguageIdFollowsTheLocale) {
    EXPECT_EQ(PrimaryLanguage(locale_.UserDefaultLangId()), German() ? 0x07 : 0x09) << language_;
}

TEST_F(Win32LocaleInfoTest, SeparatorsFollowTheLocale) {
    EXPECT_EQ(locale_.DecimalSeparator(), German() ? "," : ".");
    EXPECT_EQ(locale_.ThousandSeparator(), German() ? "." : ",");
}

TEST_F(Win32LocaleInfoTest, DayNamesStartOnSunday) {
    const std::string sunday = locale_.AbbreviatedDayName(0);
    const std::string monday = locale_.AbbreviatedDayName(1);
    const std::string saturday = locale_.AbbreviatedDayName(6);
    RecordProperty("sunday", sunday);
    RecordProperty("monday", monday);
    EXPECT_EQ(sunday.substr(0, 2), German() ? "So" : "Su");
    EXPECT_EQ(monday.substr(0, 2), "Mo");
    EXPECT_EQ(saturday.substr(0, 2), "Sa");
    EXPECT_THROW(locale_.AbbreviatedDayName(7), std::out_of_range);
}

TEST(Win32ClockTest, NowIsACalendarDateWithItsDayOfWeek) {
    using namespace std::chrono;
    const LocalDateTime now = Win32Clock().Now();
    const year_month_day date{year{now.year}, month{static_cast<unsigned>(now.month)},
                              day{static_cast<unsigned>(now.day)}};
    ASSERT_TRUE(date.ok());
    EXPECT_GE(now.year, 2020);
    EXPECT_EQ(now.dayOfWeek, static_cast<int>(weekday{sys_days{date}}.c_encoding()));
    EXPECT_LT(now.hour, 24);
    EXPECT_LT(now.minute, 60);
    EXPECT_LT(now.millisecond, 1000);
}

// The tick counter counts as GetTickCount does (other programs' ticks compare with it), but
// by single milliseconds, not in steps of the system timer.
TEST(Win32ClockTest, TickCountIsGetTickCountsCountMillisecondByMillisecond) {
    const Win32Clock clock;
    const auto apart = static_cast<int32_t>(clock.TickCount() - GetTickCount());
    EXPECT_LE(std::abs(apart), 32) << "within two steps of the system timer";

    // A busy machine may lengthen a step seen here, never shorten one.
    uint32_t smallestStep = UINT32_MAX, last = clock.TickCount();
    for (int changes = 0; changes < 20;) {
        const uint32_t now = clock.TickCount();
        if (now == last) continue;
        smallestStep = std::min(smallestStep, now - last);
        last = now;
        ++changes;
    }
    EXPECT_EQ(smallestStep, 1u) << "steps of the system timer, not of the performance counter";
}

class Win32ShellTest : public testing::TestWithParam<int> {};

TEST_P(Win32ShellTest, SpecialFolderIsAnExistingAbsolutePathWithoutTrailingBackslash) {
    const std::string path = Win32Shell().SpecialFolderPath(GetParam());
    RecordProperty("path", path);
    ASSERT_GE(path.size(), 3u);
    EXPECT_NE(path.back(), '\\');
    const std::filesystem::path folder(Utf8ToWide(path));
    EXPECT_TRUE(folder.is_absolute()) << path;
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << path;
}

INSTANTIATE_TEST_SUITE_P(Folders, Win32ShellTest, testing::Values(CsidlAppData, CsidlMyPictures, CsidlDesktop));

TEST(Win32ShellTest, UnknownSpecialFolderGivesEmptyText) {
    EXPECT_EQ(Win32Shell().SpecialFolderPath(0x7FFF), "");
}

TEST(Win32VersionInfoTest, ProgramWithoutVersionResourceGivesEmptyText) {
    EXPECT_EQ(Win32VersionInfo().Value("FileVersion"), "");
    EXPECT_EQ(Win32VersionInfo().Value(""), "");
}

TEST(Win32DebugOutputTest, WritesALine) {
    // Under Wine the line shows on stderr with WINEDEBUG=warn+seh; a CTest registration checks that.
    Win32DebugOutput().Write("kv-debug-output-check: Gr\xC3\xBC\xC3\x9F" "e");
    Win32DebugOutput().Write("");
}

TEST(Win32ServicesTest, TheServicesAreTheRealOnes) {
    Win32Services os;
    Services& services = os.Get();
    EXPECT_EQ(services.shell.SpecialFolderPath(CsidlAppData), Win32Shell().SpecialFolderPath(CsidlAppData));
    EXPECT_EQ(services.locale.UserDefaultLangId(), Win32LocaleInfo().UserDefaultLangId());
}

}  // namespace
}  // namespace kv::platform::win32
