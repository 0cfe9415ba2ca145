/*
 * Checks how EventLog formats a CSV line and that the file is written through. The constructor
 * writes the header, and each Write can be seen at once by a separate reader. A path in a missing
 * folder throws runtime_error, and a default-constructed log takes writes without any file.
 */
#include "tools/eos-utility-standin/EventLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kv::standin {
namespace {

TEST(EventLog, LinesHaveEveryColumnAndQuoteDetailsThatNeedIt) {
    EXPECT_EQ(LogLine(4000000000u, "2026-12-12 09:05:01.007", 1500, "shutter", "down", Point{10, 10}, "wparam=1"),
              "4000000000,2026-12-12 09:05:01.007,1500,shutter,down,10,10,wparam=1");
    // An empty optional point leaves its two coordinate columns empty, and an empty detail still
    // ends the line with a comma.
    EXPECT_EQ(LogLine(7, "t", 0, "standin", "exit", std::nullopt, ""), "7,t,0,standin,exit,,,");
    // A detail that holds a comma or quote is wrapped in quotes, and each quote inside it is
    // doubled.
    EXPECT_EQ(LogLine(7, "t", 0, "scene", "noise", std::nullopt, "a, \"b\""), "7,t,0,scene,noise,,,\"a, \"\"b\"\"\"");
}

TEST(EventLog, EachLineIsInTheFileAsSoonAsItIsWritten) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "kv-standin-log-test.csv";
    // Opens the file again on every call, so it sees only what has already reached the file.
    auto contents = [&] {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    {
        EventLog log(path.string());
        EXPECT_EQ(contents(), std::string(kLogHeader) + "\r\n");
        log.Write(1, "t", 2, "movie", "record-start", std::nullopt, "1");
        EXPECT_EQ(contents(), std::string(kLogHeader) + "\r\n1,t,2,movie,record-start,,,1\r\n");
    }
    std::filesystem::remove(path);
    EXPECT_THROW(EventLog((path / "no-such-folder" / "log.csv").string()), std::runtime_error);
    EventLog none;  // logs nothing, fails at nothing
    none.Write(1, "t", 2, "movie", "up");
}

}  // namespace
}  // namespace kv::standin
