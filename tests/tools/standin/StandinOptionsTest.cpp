/*
 * Tests the command-line parser and the scene language. ParseOptions turns arguments into
 * StandinOptions and throws OptionError, whose message names the option. It can take a reader
 * callback for --scene-file, so tests can supply text without files. ParseSceneScript splits
 * statements on newlines and semicolons, drops # comments to the end of the line, and reads
 * key=value pairs. Its errors name the source, the line and the statement. UsageText and
 * ActionName give the help text and each action's command-line name.
 */
#include "tools/eos-utility-standin/StandinOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kv::standin {
namespace {

using ::testing::HasSubstr;

TEST(StandinOptions, DefaultsMatchWhatTheProgramLooksFor) {
    // An empty argument list must give every default the program relies on.
    const StandinOptions o = ParseOptions({});
    EXPECT_FALSE(o.help);
    EXPECT_EQ(o.picture, (Size{1024, 680}));
    EXPECT_EQ(o.camera, "EOS 500D");
    EXPECT_FALSE(o.german);
    EXPECT_FALSE(o.noRemote);
    EXPECT_EQ(o.fps, 15);
    EXPECT_EQ(o.shotInterval, 250u);
    EXPECT_TRUE(o.logPath.empty());
    EXPECT_TRUE(o.actions.empty());
    EXPECT_TRUE(o.scene.objects.empty());
    EXPECT_TRUE(o.cameraPictures.empty());
    EXPECT_EQ(o.cameraPictureDelay, 300u);
    EXPECT_FALSE(o.cameraRaw);
}

TEST(StandinOptions, EveryOptionIsTaken) {
    // Every option with a value, plus the flags. Values are kept verbatim: the title keeps its
    // double space and trailing space, positions may be negative, and a shot interval of 0 is
    // accepted.
    const StandinOptions o = ParseOptions({"--picture",
                                           "160x120",
                                           "--fps",
                                           "25",
                                           "--seed",
                                           "7",
                                           "--noise",
                                           "0",
                                           "--camera",
                                           "EOS 7D Mark II",
                                           "--german",
                                           "--no-remote",
                                           "--picture-frame",
                                           "--live-view-title",
                                           "EOS Utility - Remote  Live View window ",
                                           "--live-view-pos",
                                           "-5,30",
                                           "--remote-pos",
                                           "900,10",
                                           "--shot-interval",
                                           "0",
                                           "--shot-blackout",
                                           "300",
                                           "--log",
                                           "C:\\t\\log.csv",
                                           "--camera-pictures",
                                           "C:\\Users\\me\\Pictures\\EOS",
                                           "--camera-picture-delay",
                                           "1200",
                                           "--camera-raw",
                                           "--scene",
                                           "brightness at=100 by=-20"});
    EXPECT_EQ(o.picture, (Size{160, 120}));
    EXPECT_EQ(o.fps, 25);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.noise, 0);
    EXPECT_EQ(o.camera, "EOS 7D Mark II");
    EXPECT_TRUE(o.german);
    EXPECT_TRUE(o.noRemote);
    EXPECT_TRUE(o.pictureFrame);
    EXPECT_EQ(o.liveViewTitle, "EOS Utility - Remote  Live View window ");
    EXPECT_EQ(o.liveViewPosition, (Point{-5, 30}));
    EXPECT_EQ(o.remotePosition, (Point{900, 10}));
    EXPECT_EQ(o.shotInterval, 0u);
    EXPECT_EQ(o.shotBlackout, 300u);
    EXPECT_EQ(o.logPath, "C:\\t\\log.csv");
    EXPECT_EQ(o.cameraPictures, "C:\\Users\\me\\Pictures\\EOS");
    EXPECT_EQ(o.cameraPictureDelay, 1200u);
    EXPECT_TRUE(o.cameraRaw);
    ASSERT_EQ(o.scene.brightness.size(), 1u);
    EXPECT_EQ(o.scene.brightness[0], (BrightnessChange{100, -20}));
    // --help on its own sets the help flag.
    EXPECT_TRUE(ParseOptions({"--help"}).help);
}

TEST(StandinOptions, TimedActionsAreSortedByTime) {
    const StandinOptions o =
        ParseOptions({"--at", "5000:close-remote",           "--exit-after", "9000",
                      "--at", "1000:move-live-view:-10,20",  "--at",         "3000:hide-live-view",
                      "--at", "4000:resize-picture:640x424", "--at",         "6000:black-picture",
                      "--at", "7000:live-picture",           "--at",         "8000:camera-answers",
                      "--at", "2000:skip-pictures:3",        "--at",         "2500:camera-silent"});
    const std::vector<WindowAction> expected{
        {1000, WindowActionKind::MoveLiveView, {-10, 20}, {}},   {2000, WindowActionKind::SkipPictures, {}, {}, 3},
        {2500, WindowActionKind::CameraSilent, {}, {}},          {3000, WindowActionKind::HideLiveView, {}, {}},
        {4000, WindowActionKind::ResizePicture, {}, {640, 424}}, {5000, WindowActionKind::CloseRemote, {}, {}},
        {6000, WindowActionKind::BlackPicture, {}, {}},          {7000, WindowActionKind::LivePicture, {}, {}},
        {8000, WindowActionKind::CameraAnswers, {}, {}},         {9000, WindowActionKind::Exit, {}, {}}};
    EXPECT_EQ(o.actions, expected);
    EXPECT_EQ(ActionName(WindowActionKind::ShowRemote), "show-remote");
    EXPECT_EQ(ActionName(WindowActionKind::SkipPictures), "skip-pictures");
}

TEST(StandinOptions, SceneFileIsReadThroughTheGivenReader) {
    // The reader throws OptionError for any path but one. The test shows that this error comes out
    // of ParseOptions with its message unchanged.
    auto reader = [](const std::string& path) -> std::string {
        if (path != "scene.txt") throw OptionError("--scene-file: cannot read " + path);
        // The text opens with a # comment line, which the scene parser must skip.
        return "# a bird\nobject at=10 pos=1,2 size=3,4\n";
    };
    EXPECT_EQ(ParseOptions({"--scene-file", "scene.txt"}, reader).scene.objects.size(), 1u);
    try {
        ParseOptions({"--scene-file", "other.txt"}, reader);
        FAIL() << "no error";
    } catch (const OptionError& e) {
        EXPECT_STREQ(e.what(), "--scene-file: cannot read other.txt");
    }
}

TEST(StandinOptions, ShippedScenesParse) {
    // Reads real files, unlike the previous test, so the shipped scene files are parsed exactly as
    // stored.
    auto reader = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw OptionError("cannot read " + path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const struct {
        const char* file;
        std::size_t objects, brightness, leaves;
    } cases[] = {
        {"bird-feeder.txt", 2, 2, 0},
        {"cloud-and-sparrow.txt", 2, 0, 0},
        {"foliage-feeder.txt", 2, 0, 2},
    };
    for (const auto& c : cases) {
        const StandinOptions o =
            ParseOptions({"--scene-file", std::string(KV_STANDIN_SCENES_DIR) + "/" + c.file}, reader);
        EXPECT_EQ(o.scene.objects.size(), c.objects) << c.file;
        EXPECT_EQ(o.scene.brightness.size(), c.brightness) << c.file;
        EXPECT_EQ(o.scene.leaves.size(), c.leaves) << c.file;
    }
}

TEST(StandinOptions, BadOptionsSayWhatIsWrong) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--picture", "100"}, "--picture: '100' is not WxH (each from 16 to 4096)"},
        {{"--picture", "8x100"}, "--picture: '8x100' is not WxH (each from 16 to 4096)"},
        {{"--fps", "0"}, "--fps: '0' is not a whole number from 1 to 60"},
        {{"--fps", "10.5"}, "--fps: '10.5' is not a whole number from 1 to 60"},
        {{"--noise", "65"}, "--noise: '65' is not a whole number from 0 to 64"},
        {{"--camera", "  "}, "--camera: the title must not be empty"},
        {{"--log"}, "--log: missing value"},
        {{"--live-view-pos", "10;20"}, "--live-view-pos: '10;20' is not X,Y (each from -32000 to 32000)"},
        {{"--at", "500"}, "--at: '500' is not MS:ACTION (for example 5000:close-remote)"},
        {{"--at", "500:explode"},
         "--at: unknown action 'explode' (expected one of close-live-view, close-remote, hide-live-view, "
         "hide-remote, show-live-view, show-remote, move-live-view, move-remote, resize-picture, black-picture, "
         "live-picture, exit, "
         "skip-pictures, camera-silent, camera-answers)"},
        {{"--at", "500:move-remote"}, "--at: '500:move-remote' needs a position, e.g. move-remote:100,50"},
        {{"--at", "500:exit:1"}, "--at: exit takes no argument in '500:exit:1'"},
        {{"--at", "500:resize-picture"}, "--at: '500:resize-picture' needs a size, e.g. resize-picture:640x424"},
        {{"--at", "500:resize-picture:10x10"}, "--at: '10x10' is not WxH (each from 16 to 4096)"},
        {{"--at", "500:skip-pictures"}, "--at: '500:skip-pictures' needs a count, e.g. skip-pictures:2"},
        {{"--at", "500:skip-pictures:0"}, "--at: '0' is not a whole number from 1 to 10000"},
        {{"--at", "500:camera-silent:2"}, "--at: camera-silent takes no argument in '500:camera-silent:2'"},
        {{"--camera-pictures", ""}, "--camera-pictures: the folder must not be empty"},
        {{"--camera-pictures", "D:\\p", "--camera-picture-delay", "60001"},
         "--camera-picture-delay: '60001' is not a whole number from 0 to 60000"},
        {{"--camera-raw"}, "--camera-raw: needs --camera-pictures"},
        {{"--camera-picture-delay", "100"}, "--camera-picture-delay: needs --camera-pictures"},
        {{"--live-view-title", ""}, "--live-view-title: the title must not be empty"},
        {{"--at", "-1:exit"}, "--at: '-1' is not a whole number from 0 to 86400000"},
        {{"--scene", "noise at=0 amount=1", "--scene", "noise at=0 amount=2"},
         "--scene: only one of --scene and --scene-file, once"},
        {{"--colour", "red"}, "unknown option '--colour' (see --help)"},
        {{"picture.png"}, "unexpected argument 'picture.png' (see --help)"},
    };
    for (const auto& c : cases) {
        try {
            ParseOptions(c.args);
            // ADD_FAILURE instead of FAIL so the remaining cases still run after one fails to
            // throw.
            ADD_FAILURE() << "no error for " << c.args[0];
        } catch (const OptionError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(SceneScript, StatementsOnLinesAndAfterSemicolonsWithComments) {
    // Covers statements split by semicolons, a blank line, leading spaces, and a # comment that
    // runs to the end of its line even past a semicolon.
    const SceneScript s = ParseSceneScript(
        "object at=2000 pos=10,40 size=60,40 to=300,40 over=1500 until=6000 color=ff8000  # the bird\n"
        "\n"
        "  brightness at=8000 by=40; noise at=9000 amount=0 # still; brightness at=1 by=1\n"
        "brightness at=7000 by=-10\n"
        "object at=0 pos=-20,5 size=8,8\n"
        "object at=100 pos=1,1 size=2,2 until=300 every=20000\n"
        "leaves area=-10,20,300,120 sway=6 period=1500; leaves area=0,0,1,1 sway=64 period=100\n",
        "--scene");
    ASSERT_EQ(s.objects.size(), 3u);
    // Objects keep script order, so the every=20000 object is the third.
    EXPECT_EQ(s.objects[2].every, 20000u);
    // This object gives every key but every, which stays empty.
    EXPECT_EQ(s.objects[0], (SceneObject{2000, {10, 40}, {60, 40}, {300, 40}, 1500, 6000, 0xff8000, std::nullopt}));
    // An object without 'to' stays where it appeared.
    EXPECT_EQ(s.objects[1], (SceneObject{0, {-20, 5}, {8, 8}, {-20, 5}, 1000, std::nullopt, 0x503020, std::nullopt}));
    // Brightness and noise changes come sorted by time; the comment hid the last statement.
    EXPECT_EQ(s.brightness, (std::vector<BrightnessChange>{{7000, -10}, {8000, 40}}));
    // The noise statement after the semicolon on the third line counts, while the one hidden by #
    // does not.
    EXPECT_EQ(s.noise, (std::vector<NoiseChange>{{9000, 0}}));
    // Leaves hold corner, size, sway and period in script order. A 1×1 area and a sway of 64 are
    // at the edges of what is accepted.
    EXPECT_EQ(s.leaves, (std::vector<SceneLeaves>{{{-10, 20}, {300, 120}, 6, 1500}, {{0, 0}, {1, 1}, 64, 100}}));
}

TEST(SceneScript, ErrorsNameTheLineAndTheStatement) {
    // Each message starts with the source name, the line number and the quoted statement, then
    // says what is wrong.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"noise at=0 amount=1\nbird at=5",
         "s.txt line 2, \"bird at=5\": unknown statement 'bird' (expected object, "
         "brightness, noise or leaves)"},
        {"object at=5 pos=1,2", "s.txt line 1, \"object at=5 pos=1,2\": object needs size="},
        {"object at=5 pos=1,2 size=3,4 colour=ff0000",
         "s.txt line 1, \"object at=5 pos=1,2 size=3,4 colour=ff0000\": unknown key 'colour' in object (expected "
         "at, pos, size, to, over, until, every, color, shade)"},
        {"object at=5 pos=1,2 size=3,4 every=100",
         "s.txt line 1, \"object at=5 pos=1,2 size=3,4 every=100\": every: needs until (a visit must end before the "
         "next)"},
        {"object at=5 pos=1,2 size=3,4 until=105 every=100",
         "s.txt line 1, \"object at=5 pos=1,2 size=3,4 until=105 every=100\": every: must be longer than one visit "
         "(until - at = 100 ms)"},
        {"object at=5 pos=1,2 size=0,4",
         "s.txt line 1, \"object at=5 pos=1,2 size=0,4\": size: '0,4' is not W,H "
         "(each from 1 to 4096)"},
        {"object at=5 pos=1,2 size=3,4 color=red",
         "s.txt line 1, \"object at=5 pos=1,2 size=3,4 color=red\": color: 'red' is not a colour RRGGBB (six hex "
         "digits)"},
        {"object at=5 pos=1,2 size=3,4 until=5",
         "s.txt line 1, \"object at=5 pos=1,2 size=3,4 until=5\": until: must be later than at"},
        {"object at=5 pos=1,2 size=3,4 over=0",
         "s.txt line 1, \"object at=5 pos=1,2 size=3,4 over=0\": over: must be at least 1 ms"},
        {"brightness at=1 by=300",
         "s.txt line 1, \"brightness at=1 by=300\": by: '300' is not a whole number from "
         "-255 to 255"},
        {"brightness at=soon by=3",
         "s.txt line 1, \"brightness at=soon by=3\": at: 'soon' is not a whole number "
         "from 0 to 86400000"},
        {"noise at=1 amount=2 amount=3", "s.txt line 1, \"noise at=1 amount=2 amount=3\": key 'amount' given twice"},
        {"\n\nnoise at=1 amount=0; noise 5", "s.txt line 3, \"noise 5\": '5' is not key=value"},
        {"leaves area=0,0,10,10 sway=2", "s.txt line 1, \"leaves area=0,0,10,10 sway=2\": leaves needs period="},
        {"leaves area=0,0,10 sway=2 period=500",
         "s.txt line 1, \"leaves area=0,0,10 sway=2 period=500\": area: '0,0,10' is not X,Y,W,H (X and Y from "
         "-32000 to 32000, W and H from 1 to 4096)"},
        {"leaves area=0,0,10,0 sway=2 period=500",
         "s.txt line 1, \"leaves area=0,0,10,0 sway=2 period=500\": area: '0,0,10,0' is not X,Y,W,H (X and Y from "
         "-32000 to 32000, W and H from 1 to 4096)"},
        {"leaves area=0,0,10,10,5 sway=2 period=500",
         "s.txt line 1, \"leaves area=0,0,10,10,5 sway=2 period=500\": area: '0,0,10,10,5' is not X,Y,W,H (X and "
         "Y from -32000 to 32000, W and H from 1 to 4096)"},
        {"leaves area=0,0,10,10 sway=0 period=500",
         "s.txt line 1, \"leaves area=0,0,10,10 sway=0 period=500\": sway: '0' is not a whole number from 1 to 64"},
        {"leaves area=0,0,10,10 sway=2 period=99",
         "s.txt line 1, \"leaves area=0,0,10,10 sway=2 period=99\": period: '99' is not a whole number from 100 to "
         "60000"},
        {"leaves at=0 area=0,0,10,10 sway=2 period=500",
         "s.txt line 1, \"leaves at=0 area=0,0,10,10 sway=2 period=500\": unknown key 'at' in leaves (expected "
         "area, sway, period)"},
    };
    for (const auto& c : cases) {
        try {
            ParseSceneScript(c.text, "s.txt");
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const OptionError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(StandinOptions, UsageNamesEveryOption) {
    const std::string usage(UsageText());
    // Each option must appear in the usage text with two spaces before it and a space after, so it
    // sits in the option column.
    for (const char* option : {"--picture",
                               "--fps",
                               "--seed",
                               "--noise",
                               "--scene",
                               "--scene-file",
                               "--camera",
                               "--german",
                               "--live-view-title",
                               "--picture-frame",
                               "--no-remote",
                               "--live-view-pos",
                               "--remote-pos",
                               "--shot-interval",
                               "--shot-blackout",
                               "--log",
                               "--camera-pictures",
                               "--camera-picture-delay",
                               "--camera-raw",
                               "--at",
                               "--exit-after",
                               "--help"})
        EXPECT_THAT(usage, HasSubstr(std::string("  ") + option + " ")) << option;
    // Actions that take an argument or are new must also be named in the usage, anywhere in the
    // text.
    for (const char* action : {"skip-pictures:N", "camera-silent", "camera-answers"})
        EXPECT_THAT(usage, HasSubstr(action)) << action;
}

}  // namespace
}  // namespace kv::standin
