// Camera actions in stored machines: a cut that goes back to the old main camera at exit, the
// culling masks of an empty layer list, and a normalised screen point turned into the world
// point one unit before the screen's centre.
// Before the engine headers: its logging's Assert macro would rename FsmLog::Assert.
#include "Kits/StateKit/FsmLog.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

using namespace StateWorks::StateKit;
namespace SE = RevazErevav;
using SE::Vector3;

namespace StateActionsTests
{
namespace
{
// Runs each camera test against a known 64 x 64 screen and window with the default tags, and puts
// the earlier state back afterwards. The tests place cameras with CameraAt, give an action to a
// stored machine, run frames or send events, and then read the cameras or the machine's variables.
// Screen state, window rectangle and tags are shared by the whole process, so a change made in
// SetUp needs its counterpart in TearDown.
class CameraActionsTest : public StateActionsTest
{
protected:
    // A 64 x 64 screen and window, and the built-in tags by name.
    void SetUp() override
    {
        StateActionsTest::SetUp();
        TagManager::ResetDefaults();
        // Remembers whether the screen manager was missing, so that TearDown releases one made
        // here and leaves one that already existed alone.
        m_MadeScreenManager = GetScreenManagerPtr() == nullptr;
        if (m_MadeScreenManager)
            CreateScreenManager();
        // Copied before the two sizes are overwritten; taken later, the copy would hold 64 x 64
        // and TearDown would restore the wrong screen.
        m_SavedScreen = GetScreenState();
        GetScreenState().currentWidth = 64;
        GetScreenState().currentHeight = 64;
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 64.0f, 64.0f});
    }
    void TearDown() override
    {
        // The base fixture ends first, while the 64 x 64 setup still holds. The screen state then
        // has to go back before a manager made here is released.
        StateActionsTest::TearDown();
        GetRenderManager().SetWindowRect(m_SavedWindow);
        GetScreenState() = m_SavedScreen;
        if (m_MadeScreenManager)
            ReleaseScreenManager();
        TagManager::ResetDefaults();
    }

    // Leaves the rotation at its default, so the camera looks along positive z. The tag is set
    // when main is true; otherwise the object keeps the tag it was created with.
    SE::Camera* CameraAt(const char* name, Vector3 position, bool main, bool enabled)
    {
        SE::GameObject* object = NewGameObject(name);
        object->get_transform()->set_position(position);
        SE::Camera* camera = object->AddComponent<SE::Camera>();
        camera->set_enabled(enabled);
        if (main)
            object->set_tag(Text("MainCamera"));
        return camera;
    }

    Rectf m_SavedWindow;
    ScreenState m_SavedScreen;
    bool m_MadeScreenManager = false;
};
}

// The Wait keeps the state open past the first frame, so the cut can be checked while it is in
// force and again after the exit.
TEST_F(CameraActionsTest, ACutWithCutBackOnExitReenablesTheOldMainCamera)
{
    SE::Camera* old = CameraAt("Old", Vector3(0, 0, -10), true, true);
    SE::Camera* cut = CameraAt("Cut", Vector3(5, 0, -10), false, false);
    StateKitFSM* component = AddMachine(
        NewGameObject("Director"),
        Machine("cut", {State("Cut",
                              {{{"type", "CutToCamera"}, {"camera", cut->GetInstanceID()}, {"cutBackOnExit", true}},
                               {{"type", "Wait"}, {"time", 0.03}}},
                              {Transition("FINISHED", "Done")}),
                        State("Done", Json::array())}));
    RunFrame();
    EXPECT_FALSE(old->get_enabled());
    EXPECT_TRUE(cut->get_enabled());
    // CameraAt gave this camera no tag, so the tag comes from the action, whose makeMainCamera is
    // left at its default here.
    EXPECT_EQ(UTF8(cut->get_tag()), "MainCamera");
    // At the default step of 0.02 s the wait of 0.03 s is over within these frames.
    RunFrames(3);
    ASSERT_EQ(ActiveState(component), "Done");
    EXPECT_TRUE(old->get_enabled());
    EXPECT_FALSE(cut->get_enabled());
}

// With makeMainCamera false the cut leaves the tags alone, and with no FINISHED transition the
// state lasts until "away" arrives.
TEST_F(CameraActionsTest, AVisitThatCutNothingEnablesNoCameraOfAnEarlierVisitOnExit)
{
    SE::Camera* old = CameraAt("Old", Vector3(0, 0, -10), true, true);
    SE::Camera* cut = CameraAt("Cut", Vector3(5, 0, -10), false, false);
    StateKitFSM* component = AddMachine(
        NewGameObject("Director"),
        Machine("cut", {State("Cut", {{{"type", "CutToCamera"}, {"camera", cut->GetInstanceID()},
                                       {"makeMainCamera", false}, {"cutBackOnExit", true}}},
                              {Transition("away", "Away")}),
                        State("Away", Json::array(), {Transition("back", "Cut")})}));
    RunFrame();
    // The exit runs inside this call: the old camera is checked right after it, with no frame in
    // between.
    component->get_Fsm()->Event(Text("away"));
    ASSERT_TRUE(old->get_enabled());
    // The second visit finds its camera gone and cuts nothing; its exit must not undo the first.
    SE::Object::DestroyImmediate(cut);
    // Disabled by hand, so that an exit still holding the first visit's camera would show by
    // enabling it again.
    old->set_enabled(false);
    component->get_Fsm()->Event(Text("back"));
    component->get_Fsm()->Event(Text("away"));
    ASSERT_EQ(ActiveState(component), "Away");
    EXPECT_FALSE(old->get_enabled());
}

// A mask has one bit per layer. -5 is every bit except bit 2 (value 4), the layer with index 2
// counting from 0; -1 is all 32 bits.
TEST_F(CameraActionsTest, AnEmptyCullingListIsEveryLayerButTheSecondAndInvertedEveryLayer)
{
    const struct
    {
        bool invert;
        int32_t mask;
    } cases[] = {{false, -5}, {true, -1}};
    for (const auto& test : cases)
    {
        SE::Camera* camera = CameraAt("Culling", Vector3(0, 0, 0), false, true);
        // 12 differs from both expected masks, so a case cannot pass unless the action writes the
        // mask.
        camera->set_cullingMask(12);
        AddMachine(camera->get_gameObject(),
                   Machine("mask", {State("Set", {{{"type", "SetCameraCullingMask"},
                                                   {"gameObject", {{"ownerOption", 0}}},
                                                   {"cullingMask", Json::array()},
                                                   {"invertMask", test.invert}}})}));
        RunFrame();
        EXPECT_EQ(camera->get_cullingMask(), test.mask) << test.invert;
    }
}

// On a 64-pixel screen 0.5 is pixel 32, the centre. The ray through it runs straight ahead, so x
// and y stay the camera's 2 and 3 whatever the field of view, and z is -10 + 1 = -9.
TEST_F(CameraActionsTest, ANormalisedScreenCentreIsOneUnitBeforeTheCamera)
{
    CameraAt("Main", Vector3(2, 3, -10), true, true);
    StateKitFSM* component =
        RunInState({{{"type", "ScreenToWorldPoint"}, {"screenVector", NoneValue()}, {"screenX", 0.5}, {"screenY", 0.5},
                     {"normalized", true}, {"storeWorldVector", Bound("world")}}},
                   {Var("world", "vector3", {0, 0, 0})});
    const Vector3 world = ValueOf<FsmVector3>(component, "world");
    EXPECT_NEAR(world.x, 2.0f, 1e-3f);
    EXPECT_NEAR(world.y, 3.0f, 1e-3f);
    EXPECT_NEAR(world.z, -9.0f, 1e-3f);
}
}

namespace StateActionsTests
{
// The point lies on the camera's axis, so x and y are the centre, 0.5 once normalised. Its depth
// is -15 - (-10) = -5, which normalising leaves in world units.
TEST_F(CameraActionsTest, APointBehindTheCameraHasANegativeDepthAndNoMainCameraFinishesWithItsError)
{
    CameraAt("Main", Vector3(0, 0, -10), true, true);
    StateKitFSM* component = RunInState({{{"type", "WorldToScreenPoint"}, {"worldPosition", {0, 0, -15}},
                                          {"storeScreenPoint", Bound("screen")}, {"normalize", true}}},
                                        {Var("screen", "vector3", {0, 0, 0})});
    const Vector3 screen = ValueOf<FsmVector3>(component, "screen");
    EXPECT_NEAR(screen.x, 0.5f, 1e-4f);
    EXPECT_NEAR(screen.y, 0.5f, 1e-4f);
    EXPECT_NEAR(screen.z, -5.0f, 1e-3f);

    // Removes this test's main camera at once, so that the next machine finds none in its first
    // frame.
    SE::Object::DestroyImmediate(SE::GameObject::Find(Text("Main")));
    // With everyFrame set the action would go on running if it had a camera, so reaching "Done"
    // after one frame comes from the missing one.
    StateKitFSM* lost = AddMachine(
        NewGameObject("Lost"),
        Machine("lost", {State("Convert", {{{"type", "ScreenToWorldPoint"}, {"screenVector", NoneValue()},
                                            {"storeWorldVector", Bound("world")}, {"everyFrame", true}}},
                               {Transition("FINISHED", "Done")}),
                         State("Done", Json::array())},
                {Var("world", "vector3", {0, 0, 0})}));
    EnableMachineLogs();
    RunFrame();
    EXPECT_EQ(ActiveState(lost), "Done");
}
}
