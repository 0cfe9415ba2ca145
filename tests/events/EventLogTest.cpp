// The event log's pure parts: an event as a CSV line and as a line of the list, the day's
// file name, the bounded list, and the file appended to line by line.
#include "events/EventCsv.h"
#include "events/EventList.h"
#include "events/EventLogFile.h"
#include "platform/FilePath.h"
#include "tests/support/CsvFields.h"
#include "texts/Texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace kv {
namespace {

namespace fs = std::filesystem;

// A fixed local time; its millisecond field 42 appears as ".042" in the CSV time column.
const platform::LocalDateTime Morning{2026, 12, 13, 5, 7, 9, 42, 0};

// Splits one CSV line (ending in CR LF) into its fields as a spreadsheet reads them.
std::vector<std::string> ParseCsvLine(const std::string& line) {
    // Every CSV line must end in CR LF, which is stripped before the fields are split.
    EXPECT_TRUE(line.ends_with("\r\n")) << line;
    return test::CsvFields(line.substr(0, line.size() - 2));
}

RunEvent Shot(std::string file) {
    RunEvent event;
    event.time = Morning;
    event.kind = EventKind::Shot;
    event.file = std::move(file);
    // Chosen with three decimals to show the one-decimal rounding: 12.345 prints as "12.3", and 40
    // prints as "40.0".
    event.shutterMs = 12.345;
    event.savedMs = 40;
    return event;
}

RunEvent Motion(double level, double threshold, std::string rule) {
    RunEvent event;
    event.time = Morning;
    event.kind = EventKind::Motion;
    event.level = level;
    event.threshold = threshold;
    event.rule = std::move(rule);
    return event;
}

TEST(EventCsv, EveryLineHasTheHeadersColumnsAndReadsBackAsWritten) {
    // The level 0.0523 appears as "0.0523" in its column but as "5.2 %" in the text; the threshold
    // 0.03 appears as "0.0300" and "3.0 %".
    const RunEvent motion = Motion(0.0523, 0.03, "threshold");
    RunEvent note;
    note.time = Morning;
    note.kind = EventKind::Note;
    // Quotes, a comma and a newline in one field must still read back as a single field with
    // exactly this text.
    note.text = "Live view covered by \"Notepad, Editor\"\nsecond line";

    struct Case {
        RunEvent event;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {motion, {"2026-12-13 05:07:09.042", "motion", "0.0523", "0.0300", "threshold", "", "", "", "Motion: 5.2 % > 3.0 %, threshold"}},
        {Shot("C:\\Bilder\\Vögel, \"Meisen\"\\IMG_0001.jpg"),
         {"2026-12-13 05:07:09.042", "shot", "", "", "", "C:\\Bilder\\Vögel, \"Meisen\"\\IMG_0001.jpg", "12.3", "40.0",
          "Shot: IMG_0001.jpg, shutter after 12.3 ms, saved after 40.0 ms"}},
        {note, {"2026-12-13 05:07:09.042", "note", "", "", "", "", "", "", note.text}},
    };
    // The header fixes the column count that every event line must match, whatever its kind.
    const std::size_t columns = ParseCsvLine(EventCsvHeader()).size();
    EXPECT_EQ(ParseCsvLine(EventCsvHeader()),
              (std::vector<std::string>{"time", "event", "level", "threshold", "rule", "file", "shutter_ms", "saved_ms",
                                        "text"}));
    for (const Case& c : cases) {
        const std::string line = EventCsvLine(c.event, Language::English);
        SCOPED_TRACE(line);
        EXPECT_EQ(ParseCsvLine(line).size(), columns);
        EXPECT_EQ(ParseCsvLine(line), c.fields);
    }
}

TEST(EventCsv, FieldsAreQuotedOnlyWhenTheyMustBe) {
    // A field is quoted only if it holds a comma, a quote or a line break; inner quotes are
    // doubled; empty and non-ASCII text stay bare.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"Grüße", "Grüße"},
    };
    for (const auto& [value, field] : cases) EXPECT_EQ(CsvField(value), field) << value;
}

TEST(EventCsv, TheEventColumnKeepsItsEnglishKeyWhileTheTextFollowsTheLanguage) {
    const RunEvent shot = Shot("IMG_0001.jpg");
    const auto english = ParseCsvLine(EventCsvLine(shot, Language::English));
    const auto german = ParseCsvLine(EventCsvLine(shot, Language::German));
    // Column 1 holds the event key, which stays English so that the file can be read the same way
    // in either language.
    EXPECT_EQ(german[1], "shot");
    EXPECT_EQ(english[8], "Shot: IMG_0001.jpg, shutter after 12.3 ms, saved after 40.0 ms");
    EXPECT_EQ(german[8], "Aufnahme: IMG_0001.jpg, ausgelöst nach 12.3 ms, gespeichert nach 40.0 ms");
    EXPECT_EQ(EventDisplayLine(shot, Language::German),
              "05:07:09  Aufnahme: IMG_0001.jpg, ausgelöst nach 12.3 ms, gespeichert nach 40.0 ms");

    // The rule column stays English; the text names the rules in the user's language.
    const RunEvent motion =
        Motion(0.018, 0.002,
               "visitor size 0.2%; hours 06:00-21:00; per-pixel background; visitor max 25%; persist 2; busy areas");
    const auto germanMotion = ParseCsvLine(EventCsvLine(motion, Language::German));
    // Column 4, the rule, keeps the English rule string unchanged, while column 8 translates each
    // rule's name.
    EXPECT_EQ(germanMotion[4], motion.rule);
    EXPECT_EQ(germanMotion[8], "Bewegung: 1.8 % > 0.2 %, Besuchergröße 0.2%; Stunden 06:00-21:00; Hintergrund je Pixel; "
                               "Besucher höchstens 25%; beständig 2; unruhige Stellen");
    EXPECT_EQ(ParseCsvLine(EventCsvLine(motion, Language::English))[8], "Motion: 1.8 % > 0.2 %, " + motion.rule);
}

TEST(EventCsv, EveryKindHasItsOwnKeyAndATextInBothLanguages) {
    std::set<std::string> keys;
    // Walks every kind from 0 up to Interval; each key must be unique and contain no comma, space
    // or quote, so it is never quoted.
    for (int k = 0; k <= static_cast<int>(EventKind::Interval); ++k) {
        const auto kind = static_cast<EventKind>(k);
        const std::string key = EventKey(kind);
        EXPECT_TRUE(keys.insert(key).second) << key << " twice";
        EXPECT_EQ(key.find_first_of(", \""), std::string::npos) << key << " needs no quoting";
        EXPECT_NE(Text(EventTextId(kind), Language::English), Text(EventTextId(kind), Language::German)) << key;
    }
}

TEST(EventCsv, TheDayFileIsNamedForTheLocalDate) {
    // The name takes only the date, so a time just before midnight still names that day, and month
    // and day are zero-padded.
    EXPECT_EQ(EventLogFileName({2026, 12, 13, 23, 59, 59, 999, 0}), "kestrelview-events-2026-12-13.csv");
    EXPECT_EQ(EventLogFileName({2027, 1, 2, 0, 0, 0, 0, 6}), "kestrelview-events-2027-01-02.csv");
}

TEST(EventList, KeepsTheLastHundredNewestFirst) {
    EventList list;
    // 250 events go into a list of the default capacity; only the newest 100 remain, from "249"
    // down to "150".
    for (int i = 0; i < 250; ++i) {
        RunEvent event;
        event.text = std::to_string(i);
        list.Add(event);
    }
    ASSERT_EQ(list.NewestFirst().size(), EventList::DefaultCapacity);
    EXPECT_EQ(list.Newest()->text, "249");
    EXPECT_EQ(list.NewestFirst().back().text, "150");
    // A list with capacity 0 keeps nothing, so it has no newest event.
    EXPECT_EQ(EventList(0).Newest(), nullptr);
}

class EventLogFileTest : public testing::Test {
protected:
    // Each test starts from an empty folder of its own and removes it afterwards.
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Read in binary so the CR LF line ends are compared as written.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // One folder per test: the native run starts each test as its own process, in parallel.
    const fs::path root = fs::temp_directory_path() /
                          ("kv-event-log-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A fresh log per test, so no open file or earlier failure carries over.
    EventLogFile log;
};

TEST_F(EventLogFileTest, AppendsLineByLineUnderOneHeaderAndStartsANewFileEachDay) {
    // The folder does not exist yet and has a space and a non-ASCII letter; Append must create it.
    const std::string folder = platform::Utf8FromPath(root / "Bilder Vögel");
    RunEvent first = Shot("a.jpg"), second = Shot("b.jpg"), nextDay = Shot("c.jpg");
    nextDay.time.day = 14;
    // An empty optional means the line was written; the third event's later day must open a second
    // file with its own header.
    for (const RunEvent& event : {first, second, nextDay}) EXPECT_EQ(log.Append(folder, event, Language::English), std::nullopt);

    const fs::path today = platform::PathFromUtf8(folder) / "kestrelview-events-2026-12-13.csv";
    EXPECT_EQ(Read(today), EventCsvHeader() + EventCsvLine(first, Language::English) +
                               EventCsvLine(second, Language::English));
    EXPECT_EQ(Read(platform::PathFromUtf8(folder) / "kestrelview-events-2026-12-14.csv"),
              EventCsvHeader() + EventCsvLine(nextDay, Language::English));

    EventLogFile restarted;  // the program started again the same day: appended, no second header
    EXPECT_EQ(restarted.Append(folder, first, Language::English), std::nullopt);
    EXPECT_EQ(Read(today), EventCsvHeader() + EventCsvLine(first, Language::English) +
                               EventCsvLine(second, Language::English) + EventCsvLine(first, Language::English));
}

TEST_F(EventLogFileTest, AFileThatCannotBeWrittenIsToldOnceAndTriedAgainNextDayOrInAnotherFolder) {
    // A file where the folder should be: neither the folder nor the log can be made.
    const fs::path blocker = root / "blocked";
    // A plain file with the folder's name, so neither the folder nor the log file inside it can be
    // created.
    std::ofstream(blocker) << "not a folder";
    const std::string blocked = platform::Utf8FromPath(blocker);
    RunEvent event = Shot("a.jpg");

    const auto reason = log.Append(blocked, event, Language::English);
    ASSERT_TRUE(reason.has_value());
    EXPECT_NE(reason->find("kestrelview-events-2026-12-13.csv"), std::string::npos) << *reason;
    // The same failure on the same day is not reported again, even though nothing is written.
    EXPECT_EQ(log.Append(blocked, event, Language::English), std::nullopt) << "told once";

    event.time.day = 14;
    // A new day gives a new file name, so the failure is reported once more.
    EXPECT_TRUE(log.Append(blocked, event, Language::English).has_value()) << "the next day's file is tried";
    const std::string other = platform::Utf8FromPath(root / "other");
    // A working folder succeeds right away, even after the failures.
    EXPECT_EQ(log.Append(other, event, Language::English), std::nullopt) << "another folder works";
    EXPECT_TRUE(fs::exists(root / "other" / "kestrelview-events-2026-12-14.csv"));
}

}  // namespace
}  // namespace kv
