/*
 * Tests ParseScene, which reads one statement per line: a keyword followed by key=value fields.
 * Comments, blank lines, tabs and CRLF endings are allowed. The tests check each statement's
 * fields and defaults, and footage scenes with their playback fields and bird-like visitors. They
 * check that malformed or conflicting text throws a SceneError naming the file and line. They also
 * check that the repository's scene files parse within size and duration limits.
 */
#include "tools/scene-maker/SceneDescription.h"

#include "tests/tools/TestFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace kv::scenes {
namespace {

using ::testing::HasSubstr;

TEST(SceneParser, ReadsEveryStatementWithItsFields) {
    // The text mixes a whole-line comment, a trailing comment, a leading tab and a CRLF ending, to
    // show each is accepted.
    const SceneDescription scene = ParseScene(
        "# a comment line\n"
        "picture size=320x212 seed=9 frames=40 interval=500 noise=3.5  # trailing comment\n"
        "foliage area=0,0,320,150 sway=0.8 period=2000\n"
        "gust at=1000 until=2500 sway=3\n"
        "patch area=0,0,320,40 reflectance=0.9\n"
        "sun at=2000 to=0.2 over=3000\n"
        "shadow at=100 until=900 from=-300,10 to=400,20 size=300x200 depth=0.6 softness=40\n"
        "exposure at=4000 ev=-0.33 over=250\n"
        "\tvisitor at=500 from=-60,100 to=120,110 size=60,44 over=1500 until=6000 away=400,-50 color=3060a0\r\n"
        "visitor at=7000 from=10,20 to=10,20\n",
        "test");
    EXPECT_EQ(scene.width, 320);
    EXPECT_EQ(scene.height, 212);
    EXPECT_EQ(scene.seed, 9u);
    EXPECT_EQ(scene.frames, 40);
    EXPECT_EQ(scene.interval, 500u);
    EXPECT_DOUBLE_EQ(scene.noise, 3.5);
    // Areas are read as left, top, right, bottom, matching the empty-area error below.
    EXPECT_EQ(scene.foliage, (std::vector<Foliage>{{{0, 0, 320, 150}, 0.8, 2000}}));
    EXPECT_EQ(scene.gusts, (std::vector<Gust>{{1000, 2500, 3}}));
    EXPECT_EQ(scene.patches, (std::vector<BrightPatch>{{{0, 0, 320, 40}, 0.9}}));
    EXPECT_EQ(scene.sun, (std::vector<SunChange>{{2000, 0.2, 3000}}));
    // Sizes are accepted both as WxH, as here, and as W,H, as in the visitor lines.
    EXPECT_EQ(scene.shadows, (std::vector<CloudShadow>{{100, 900, {-300, 10}, {400, 20}, {300, 200}, 0.6, 40}}));
    EXPECT_EQ(scene.exposure, (std::vector<ExposureChange>{{4000, -0.33, 250}}));
    ASSERT_EQ(scene.visitors.size(), 2u);
    // The braced values follow the statement's fields in order, with the hex colour read as the
    // number 0x3060a0.
    EXPECT_EQ(scene.visitors[0], (Visitor{500, {-60, 100}, {120, 110}, {60, 44}, 1500, 6000u, Point{400, -50}, 0x3060a0}));
    // Left out: the defaults, staying to the end.
    Visitor staying;
    staying.at = 7000;
    staying.from = staying.to = {10, 20};
    EXPECT_EQ(scene.visitors[1], staying);
}

TEST(SceneParser, ReadsFootageWithItsPlaybackAndBirdLikeVisitors) {
    const SceneDescription scene = ParseScene(
        "picture frames=400 noise=1\n"
        "footage folder=tree offset=5 step=2 last=52 crop=0,10,300,240 mirror=yes scale=2 gain=0.5\n"
        "exposure at=1000 ev=-1 over=250\n"
        "visitor at=500 from=-60,100 to=120,110 size=60,44 until=6000 away=400,-50 perch=2.5 head=yes\n",
        "test");
    EXPECT_EQ(scene.frames, 400);
    // mirror=yes reads as true; the crop keeps its four numbers as written.
    EXPECT_EQ(scene.footage, (Footage{"tree", 5, 2, 52, Box{0, 10, 300, 240}, true, 2, 0.5}));
    EXPECT_TRUE(scene.foliage.empty());
    EXPECT_EQ(scene.exposure, (std::vector<ExposureChange>{{1000, -1, 250}}));
    ASSERT_EQ(scene.visitors.size(), 1u);
    EXPECT_DOUBLE_EQ(scene.visitors[0].perch, 2.5);
    EXPECT_TRUE(scene.visitors[0].head);
    // Left out: one frame a tick from the first, the whole frame as recorded.
    Footage asRecorded;
    asRecorded.folder = "street/frames";
    // With only a folder given, every other playback field must equal a default-constructed
    // Footage.
    EXPECT_EQ(ParseScene("footage folder=street/frames", "test").footage, asRecorded);
    // Without a footage statement, footage stays empty and the scenery is rendered.
    EXPECT_EQ(ParseScene("picture seed=3", "test").footage, std::nullopt);
}

TEST(SceneParser, RefusesWhatCannotBeRenderedNamingTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"cloud at=1", "scene.txt:1: cloud: unknown statement 'cloud'"},
        {"\n\npicture size=0x100", "scene.txt:3: picture: size: '0' is not within 1 to 100000"},
        {"picture size=5000x100", "picture: size: must be whole and at most 4096 a side"},
        {"picture size=320", "picture: size: '320' is not WIDTHxHEIGHT"},
        {"picture frames=2.5", "picture: frames: '2.5' is not a whole number"},
        {"picture noise=x", "picture: noise: 'x' is not a number"},
        {"picture seed", "picture: 'seed' is not key=value"},
        {"picture colour=1", "picture: unknown field 'colour'"},
        {"picture seed=1 seed=2", "picture: field 'seed' given twice"},
        {"foliage sway=1", "foliage: field 'area' is missing"},
        {"foliage area=10,0,10,50", "foliage: area: '10,0,10,50' is empty (right <= left or bottom <= top)"},
        {"gust at=500 until=500", "gust: until must lie after at"},
        {"sun at=5000 to=0.5\nsun at=1000 to=1", "scene.txt:2: sun: sun changes must come in time order"},
        {"sun at=1 to=1.5", "sun: to: '1.5' is not within 0 to 1"},
        {"exposure at=9 ev=1\nexposure at=8 ev=0", "exposure changes must come in time order"},
        {"shadow at=0 until=10 from=0,0", "shadow: field 'to' is missing"},
        {"visitor at=0 from=0 to=1,1", "visitor: from: '0' is not x,y"},
        {"visitor at=0 from=0,0 to=1,1 color=12345", "visitor: color: '12345' is not a colour RRGGBB"},
        {"visitor at=1000 from=0,0 to=1,1 over=500 until=1200", "visitor: until must not lie before at + over"},
        {"visitor at=0 from=0,0 to=1,1 away=5,5", "visitor: away needs until"},
        {"visitor at=0 from=0,0 to=1,1 head=maybe", "visitor: head: 'maybe' is not yes or no"},
        {"visitor at=0 from=0,0 to=1,1 perch=-1", "visitor: perch: '-1' is not within 0 to 100"},
        // Footage stands in for the rendered scenery and sets the picture's size.
        {"foliage area=0,0,10,10\nfootage folder=a", "scene.txt:2: footage: footage replaces the rendered scenery"},
        {"footage folder=a\n\ngust at=1 until=2", "scene.txt:3: gust: footage replaces the rendered scenery"},
        {"footage folder=a\nsun at=1 to=0.5", "scene.txt:2: sun: footage replaces the rendered scenery"},
        {"picture size=320x240\nfootage folder=a", "scene.txt:2: footage: the picture's size follows the footage"},
        {"footage folder=a\npicture size=320x240", "scene.txt:2: picture: size: the picture's size follows the footage"},
        {"footage folder=a\nfootage folder=b", "scene.txt:2: footage: a scene has one footage"},
        {"footage step=2", "footage: field 'folder' is missing"},
        {"footage folder=", "footage: folder: is empty"},
        {"footage folder=a step=0", "footage: step: '0' is not within 1 to 100"},
        {"footage folder=a scale=1.5", "footage: scale: '1.5' is not a whole number"},
        {"footage folder=a mirror=1", "footage: mirror: '1' is not yes or no"},
        {"footage folder=a gain=0", "footage: gain: '0' is not within 0.01"},
        {"footage folder=a crop=-1,0,10,10", "footage: crop must lie within the footage"},
        {"footage folder=a offset=6 last=5", "footage: offset must not lie after last"},
    };
    for (const Case& c : cases) {
        try {
            // Only SceneError is caught, so any other exception type escapes and fails the test.
            ParseScene(c.text, "scene.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const SceneError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.text;
        }
    }
}

// The scenes the evaluation renders: each must parse and stay small enough to run in seconds.
TEST(SceneParser, TheRepositorysScenesParse) {
    int files = 0;
    // u8path reads the configured directory string as UTF-8, matching how test::Utf8 converts
    // entry paths back.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(KV_SCENE_FILES_DIR))) {
        if (entry.path().extension() != ".txt") continue;
        ++files;
        const std::string path = test::Utf8(entry.path());
        SCOPED_TRACE(path);
        const SceneDescription scene = ParseScene(test::ReadBytes(path), path);
        EXPECT_LE(scene.width * scene.height, 640 * 424);
        // The cast makes frames times interval a 64-bit product, so a long scene cannot overflow
        // before the comparison.
        EXPECT_LE(static_cast<int64_t>(scene.frames) * scene.interval, 60000);
        EXPECT_FALSE(scene.visitors.empty()) << "every scene has a visit the rules must not miss";
    }
    // Without this check, a wrong or empty directory would let the loop pass without testing any
    // file.
    EXPECT_GT(files, 0) << "no scene files in " << KV_SCENE_FILES_DIR;
}

// The scenes over recorded footage: each plays a clip that the evaluation decodes at run time
// (named relative to its footage folder) and has visits to catch.
TEST(SceneParser, TheRepositorysRealScenesParse) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(KV_SCENE_FILES_DIR "/real"))) {
        if (entry.path().extension() != ".txt") continue;
        ++files;
        const std::string path = test::Utf8(entry.path());
        SCOPED_TRACE(path);
        const SceneDescription scene = ParseScene(test::ReadBytes(path), path);
        ASSERT_TRUE(scene.footage.has_value());
        // The footage folder must stay relative so it resolves against the footage folder at run
        // time.
        EXPECT_TRUE(std::filesystem::u8path(scene.footage->folder).is_relative());
        // Footage scenes may run up to 120000 ms, twice the limit for rendered scenes.
        EXPECT_LE(static_cast<int64_t>(scene.frames) * scene.interval, 120000);
        EXPECT_FALSE(scene.visitors.empty());
    }
    EXPECT_GT(files, 0) << "no scene files in " << KV_SCENE_FILES_DIR "/real";
}

}  // namespace
}  // namespace kv::scenes
