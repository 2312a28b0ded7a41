// The level scripts' camera actions in machines from their readable data: a relative tween that
// ends that frame for no time and with its tween otherwise, the follow switch that waits for the
// camera to exist, the viewport tween that puts the hero where it is asked to on screen, and the
// tween to the hero that follows him while it runs, the clamp switch and the put beside the hero
// that keeps the camera's depth.
#include <string>

#include "Game/Characters/Tobbin.h"
#include "Game/Scripting/CameraActions.h"
#include "Game/World/TobbinCamera.h"
#include "Kits/InterfaceToolkit/Tweens/TweenPosition.h"
#include "Runtime/core/tags/TagManager.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tests/Game/FrontEnd/FrontEndMachines.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Game/Framework/FrameworkText.h"

namespace camera_scripting_tests
{
using namespace Corvane::Speck;
using FrontEndTests::ActiveState;
using FrontEndTests::AddMachine;
using RevazErevav::Vector3;

// Fixture for actions that look up the camera and the hero through their static instances. Both
// are emptied before each test and restored after it, so a test starts with neither and adds what
// it needs.
class CameraScriptingTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        TagManager::ResetDefaults();
        m_SavedCamera = TobbinCamera::get_instance();
        // Cleared after it was saved, not just overwritten by Rig: the test of the follow switch
        // needs frames in which no camera exists.
        TobbinCamera::set_instance(nullptr);
        m_SavedHero = Tobbin::m_instance;
        Tobbin::m_instance = nullptr;
    }
    void TearDown() override
    {
        LevelFramesTest::TearDown();
        TagManager::ResetDefaults();
        TobbinCamera::set_instance(m_SavedCamera);
        Tobbin::m_instance = m_SavedHero;
    }

    // The game camera's rig, its own steps switched off so only the actions move it.
    TobbinCamera* Rig()
    {
        auto* camera = Object("Rig")->AddComponent<TobbinCamera>();
        camera->set_enabled(false);
        TobbinCamera::set_instance(camera);
        return camera;
    }

    // Each call makes its own "Script" object, so several machines can run side by side in one
    // frame. The active state is "Run" while the action works and "Done" once it has sent
    // FINISHED.
    StateWorks::StateKit::StateKitFSM* Script(const std::string& action)
    {
        const std::string source = R"({"name": "Camera", "states": [{"name": "Run", "actions": [)" + action +
                                   R"(], "transitions": [{"event": "FINISHED", "to": "Done"}]},
            {"name": "Done", "actions": []}]})";
        return AddMachine(Object("Script"), source.c_str());
    }

    // The rig on the main camera (orthographic, 4.5 units high each way), looking from z -10.
    RevazErevav::Camera* MainRig()
    {
        TobbinCamera* rig = Rig();
        rig->get_gameObject()->set_tag(Framework::Text("MainCamera"));
        auto* camera = rig->get_gameObject()->AddComponent<RevazErevav::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(4.5f);
        rig->get_transform()->set_position(Vector3(0.0f, 0.0f, -10.0f));
        return camera;
    }
    // The hero is on an inactive object, so nothing of his own moves him and his place changes
    // only when a test sets it.
    static Tobbin* HeroAt(Vector3 at)
    {
        RevazErevav::GameObject* object = Object("Tobbin");
        object->SetActive(false);
        object->get_transform()->set_position(at);
        Tobbin::m_instance = object->AddComponent<Tobbin>();
        return Tobbin::m_instance;
    }

    // The main camera renders in each frame.
    ScopedRecordingGfxDevice m_Device;
    TobbinCamera* m_SavedCamera = nullptr;
    // Static data, which the collector scans (the fixture lives in memory it does not).
    static inline Tobbin* m_SavedHero = nullptr;
};

// With m_time 0 the offset is applied and the action ends in a single frame. With 2 s at 30 frames
// a second the tween needs 60 frames: it still runs after 58 and has ended after 62.
TEST_F(CameraScriptingTest, ARelativeTweenEndsThatFrameForNoTimeAndWithItsTweenOtherwise)
{
    TobbinCamera* rig = Rig();
    auto* instant = Script(R"({"type": "Corvane.Speck.CameraRelativeTween", "m_relativeOffset": [3, 1], "m_time": 0})");
    RunFrame();
    EXPECT_EQ(ActiveState(instant), "Done");
    EXPECT_EQ(rig->get_transform()->get_localPosition(), Vector3(3.0f, 1.0f, 0.0f));

    // The offset is added to where the first action left the rig: (3, 1) plus (-3, 0) gives (0,
    // 1). An offset taken from the rig's starting place would end at x -3.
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
    // Two frames without a camera: the action must neither fail nor finish, but look again each
    // frame.
    RunFrames(2);
    EXPECT_EQ(ActiveState(machine), "Run");
    TobbinCamera* rig = Rig();
    // Switched on first, so that the false found afterwards must have been set by the action.
    rig->set_followTobbin(true);
    RunFrame();
    EXPECT_EQ(ActiveState(machine), "Done");
    EXPECT_FALSE(rig->get_followTobbin());
}

// The hero at (2, 1) plus the offset (1, -2) gives (3, -1), and the rig keeps its own z of -10
// rather than taking the hero's 0. The two machines are independent and both finish in the same
// frame.
TEST_F(CameraScriptingTest, TheClampIsSwitchedAndThePutBesideTheHeroKeepsTheCamerasDepth)
{
    ConsoleCapture console;
    TobbinCamera* rig = Rig();
    rig->set_clampCamera(true);
    HeroAt(Vector3(2.0f, 1.0f, 0.0f));
    rig->get_transform()->set_position(Vector3(-3.0f, 2.0f, -10.0f));
    auto* clamp = Script(R"({"type": "Corvane.Speck.CameraClamp", "m_clampCamera": false})");
    auto* put = Script(R"({"type": "Corvane.Speck.CameraRelativeToPlayer", "m_relativeOffset": [1, -2]})");
    RunFrame();
    EXPECT_EQ(ActiveState(clamp), "Done");
    EXPECT_FALSE(rig->get_clampCamera());
    EXPECT_EQ(ActiveState(put), "Done");
    EXPECT_EQ(rig->get_transform()->get_position(), Vector3(3.0f, -1.0f, -10.0f));
    // The advice to use another action is logged although the camera is moved as asked.
    EXPECT_NE(console.Text().find("] Please use CameraPlayerViewportTween instead of CameraRelativeToPlayer!"),
              std::string::npos)
        << console.Text();
}

// Checks the placing by projecting the hero back to the screen. The view is 9 units high, so to
// see him at y 0.2, which is 0.3 below the middle, the camera must stand 0.3 * 9 = 2.7 above him,
// at y 3.7. The width depends on the aspect, which is why the test asks WorldToViewportPoint
// instead of listing camera positions.
TEST_F(CameraScriptingTest, TheViewportTweenPutsTheHeroWhereAskedOnScreenAtZZero)
{
    RevazErevav::Camera* camera = MainRig();
    HeroAt(Vector3(2.0f, 1.0f, 0.0f));
    for (const auto& [x, y] : {std::pair{0.5f, 0.5f}, std::pair{0.25f, 0.5f}, std::pair{0.75f, 0.2f}})
    {
        // Every pass starts from the same place, away from the hero, so no pass can succeed on the
        // result of the one before.
        camera->get_transform()->set_position(Vector3(-3.0f, 2.0f, -10.0f));
        auto* machine = Script(R"({"type": "Corvane.Speck.CameraPlayerViewportTween", "m_tobbinViewportPosition": [)" +
                               std::to_string(x) + ", " + std::to_string(y) + R"(], "m_time": 0})");
        RunFrame();
        EXPECT_EQ(ActiveState(machine), "Done");
        const Vector3 at = camera->get_transform()->get_position();
        EXPECT_FLOAT_EQ(at.z, 0.0f) << "the target carries z 0";
        // The action leaves the camera at z 0, in the hero's own plane. It is moved back to -10 so
        // that he is in front of it when his place on the screen is worked out.
        camera->get_transform()->set_position(Vector3(at.x, at.y, -10.0f));
        const Vector3 seen = camera->WorldToViewportPoint(Vector3(2.0f, 1.0f, 0.0f));
        EXPECT_NEAR(seen.x, x, 1e-4f) << x << ", " << y;
        EXPECT_NEAR(seen.y, y, 1e-4f) << x << ", " << y;
        RevazErevav::Object::DestroyImmediate(machine->get_gameObject());
    }
}

// The tween lasts 0.5 s, which is 15 frames. The hero's move after 2 frames falls inside it and
// must change the target; his move after 23 frames comes when it has ended and must not. The state
// stays "Run" to the end because this action sends no FINISHED.
TEST_F(CameraScriptingTest, TheTweenToTheHeroFollowsHimWhileItRunsAndNeverFinishes)
{
    ConsoleCapture console;
    TobbinCamera* rig = Rig();
    Tobbin* hero = HeroAt(Vector3(4.0f, 0.0f, 0.0f));
    auto* machine = Script(R"({"type": "Corvane.Speck.CameraTweenToPlayer", "m_time": 0.5})");
    RunFrames(2);
    EXPECT_NE(console.Text().find("CameraTweenToPlayer probably doesn't work."), std::string::npos);
    // The tween is a component put on the rig by the action. The test holds on to it to read its
    // target while it runs and after it has stopped.
    auto* tween = rig->get_gameObject()->GetComponent<TweenPosition>();
    ASSERT_NE(tween, nullptr);
    hero->get_transform()->set_position(Vector3(6.0f, 1.0f, 0.0f));
    RunFrame();
    EXPECT_EQ(tween->to, Vector3(6.0f, 1.0f, 0.0f)) << "retargeted while it runs";
    RunFrames(20);
    // A disabled tween is one that has ended. This is asserted first, since the checks after it
    // mean nothing while the tween still runs.
    ASSERT_FALSE(tween->get_enabled());
    EXPECT_EQ(rig->get_transform()->get_localPosition(), Vector3(6.0f, 1.0f, 0.0f));
    hero->get_transform()->set_position(Vector3(9.0f, 1.0f, 0.0f));
    RunFrame();
    EXPECT_EQ(tween->to, Vector3(6.0f, 1.0f, 0.0f)) << "no longer once the tween has ended";
    EXPECT_EQ(ActiveState(machine), "Run");
}
}
