// The trigger rules in kestrelview.exe against the stand-in's cloud scene: a cloud's shadow
// falls over the feeder and lifts again, then a sparrow lands. The plain threshold shoots the
// empty scene when the light changes; with the light-change rule on, only the sparrow is shot.
#include "StandinRun.h"

#include <gtest/gtest.h>

#include <string>

namespace kv::e2e {
namespace {

using namespace std::chrono_literals;

const std::string CloudScene = std::string(KV_STANDIN_SCENES_DIR) + "/cloud-and-sparrow.txt";

struct CloudCase {
    const char* name;
    bool lightVeto;
};

class CloudAndSparrow : public ::testing::TestWithParam<CloudCase> {};

TEST_P(CloudAndSparrow, TheLightChangeRuleKeepsTheCloudFromShootingAndTheSparrowIsShot) {
    const CloudCase& c = GetParam();
    const SettingsPreset settings(ShootPhotoText, WorkDir(std::string("cloud-") + c.name));
    StoreText(L"MotionThresholdValue", L"0.025");  // above the quiet scene, below the sparrow
    StoreText(L"ParamsFormTriggerRules.LightVetoCheckBox", c.lightVeto ? L"1" : L"0");
    StoreText(L"ParamsFormTriggerRules.LightVetoPercentEdit", L"25");
    StandinProcess standin(std::string("cloud-") + c.name, StandinArguments({"--scene-file", CloudScene}));
    RunningProgram program;
    ASSERT_NE(program.main, nullptr);
    ExpectConnected(program, &standin);
    ASSERT_TRUE(program.Click(ExpectedText(TextId::ActivateAutoShooting)));
    const auto monitoring = program.trace.Next("Monitoring", 5s);
    ASSERT_TRUE(monitoring) << program.trace.All();

    const auto cloud = WaitForEvent(standin, "scene", "object-enter", monitoring->tick, 15s);
    ASSERT_TRUE(cloud) << "the cloud comes while armed";
    ASSERT_EQ(cloud->detail, "object 1 size 720x480");
    const auto sparrow = WaitForEvent(standin, "scene", "object-enter", cloud->tick + 1, 20s);
    ASSERT_TRUE(sparrow) << "then the sparrow";
    const auto gone = WaitForEvent(standin, "scene", "object-leave", sparrow->tick, 10s);
    ASSERT_TRUE(gone);

    const auto cloudShots = Events(standin, "shutter", "down", cloud->tick, sparrow->tick);
    const auto sparrowShots = Events(standin, "shutter", "down", sparrow->tick, gone->tick);
    if (c.lightVeto) {
        EXPECT_TRUE(cloudShots.empty()) << cloudShots.size() << " shots of the cloud; states: " << program.trace.All();
        EXPECT_GE(sparrowShots.size(), 1u) << "the sparrow is shot; states: " << program.trace.All();
    } else {
        EXPECT_GE(cloudShots.size(), 1u) << "the plain threshold takes the cloud for motion: " << program.trace.All();
    }
    EXPECT_TRUE(program.Close());
}

INSTANTIATE_TEST_SUITE_P(Rules, CloudAndSparrow,
                         ::testing::Values(CloudCase{"plain_threshold", false}, CloudCase{"light_change_rule", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::e2e
