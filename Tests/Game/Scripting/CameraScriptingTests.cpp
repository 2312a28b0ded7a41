// The level scripts' camera actions in machines from their readable data: a relative tween that
// ends that frame for no time and with its tween otherwise, and the follow switch that waits for
// the camera to exist.
#include <string>

#include "Game/Scripting/CameraActions.h"
#include "Game/World/TobbinCamera.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/FrontEnd/FrontEndMachines.h"
#include "Tests/Game/Time/LevelFrames.h"

namespace camera_scripting_tests
{
using namespace Corvane::Speck;
using FrontEndTests::ActiveState;
using FrontEndTests::AddMachine;
using RevazErevav::Vector3;

class CameraScriptingTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        m_SavedCamera = TobbinCamera::get_instance();
        TobbinCamera::set_instance(nullptr);
    }
    void TearDown() override
    {
        LevelFramesTest::TearDown();
        TobbinCamera::set_instance(m_SavedCamera);
    }

    // The game camera's rig, its own steps switched off so only the actions move it.
    TobbinCamera* Rig()
    {
        auto* camera = Object("Rig")->AddComponent<TobbinCamera>();
        camera->set_enabled(false);
        TobbinCamera::set_instance(camera);
        return camera;
    }

    StateWorks::StateKit::StateKitFSM* Script(const std::string& action)
    {
        const std::string source = R"({"name": "Camera", "states": [{"name": "Run", "actions": [)" + action +
                                   R"(], "transitions": [{"event": "FINISHED", "to": "Done"}]},
            {"name": "Done", "actions": []}]})";
        return AddMachine(Object("Script"), source.c_str());
    }

    TobbinCamera* m_SavedCamera = nullptr;
};

TEST_F(CameraScriptingTest, ARelativeTweenEndsThatFrameForNoTimeAndWithItsTweenOtherwise)
{
    TobbinCamera* rig = Rig();
    auto* instant = Script(R"({"type": "Corvane.Speck.CameraRelativeTween", "m_relativeOffset": [3, 1], "m_time": 0})");
    RunFrame();
    EXPECT_EQ(ActiveState(instant), "Done");
    EXPECT_EQ(rig->get_transform()->get_localPosition(), Vector3(3.0f, 1.0f, 0.0f));

    auto* timed = Script(R"({"type": "Corvane.Speck.CameraRelativeTween", "m_relativeOffset": [-3, 0], "m_time": 2})");
    RunFrames(58);
    EXPECT_EQ(ActiveState(timed), "Run");
    RunFrames(4);
    EXPECT_EQ(ActiveState(timed), "Done");
    const Vector3 end = rig->get_transform()->get_localPosition();
    EXPECT_NEAR(end.x, 0.0f, 1e-4f);
    EXPECT_NEAR(end.y, 1.0f, 1e-4f);
}

TEST_F(CameraScriptingTest, FollowingIsSwitchedInTheFirstFrameTheCameraExists)
{
    auto* machine = Script(R"({"type": "Corvane.Speck.CameraFollow", "m_followPlayer": false})");
    RunFrames(2);
    EXPECT_EQ(ActiveState(machine), "Run");
    TobbinCamera* rig = Rig();
    rig->set_followTobbin(true);
    RunFrame();
    EXPECT_EQ(ActiveState(machine), "Done");
    EXPECT_FALSE(rig->get_followTobbin());
}
}
