// The picks under the pointer share the frame's one ray: picking actions later in the frame answer
// from the first one's hit even after the picked box has moved out of the ray, while a screen pick
// casts its own ray and sees the box gone, and the next frame casts again.
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/tags/TagManager.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"
#include "Tests/Kits/StateActions/Physics/PhysicsActionsTestSupport.h"

namespace StateActionsTests
{
namespace
{
namespace SE = RevazErevav;
using StateWorks::StateKit::FsmBool;
using StateWorks::StateKit::FsmGameObject;
using StateWorks::StateKit::StateKitFSM;

// Fixture with one camera, one box and a pointer at pixel (32, 32) of a 64x64 screen, so the ray
// through the pointer meets the box until an action moves it. The input manager, screen state and
// window rectangle are process-wide, so SetUp keeps the earlier ones and TearDown puts them back.
class PickActionTest : public PhysicsActionsTest
{
protected:
    void SetUp() override
    {
        PhysicsActionsTest::SetUp();
        // The built-in tags, "MainCamera" among them (the base's tear-down resets them again).
        TagManager::ResetDefaults();
        // Kept so that TearDown can put it back into the slot. The actions read the pointer
        // through the manager that the context holds, hence the swap.
        m_PreviousInput = GetManagerFromContext(kInputManagerSlot);
        m_Input = CreateObjectOfType<InputManager>(kMemManager);
        SetManagerInContext(kInputManagerSlot, m_Input);
        // Remembers whether this fixture made the screen manager, so that TearDown releases it in
        // that case alone and leaves one that was there before.
        m_MadeScreenManager = GetScreenManagerPtr() == nullptr;
        if (m_MadeScreenManager)
            CreateScreenManager();
        // A copy by value, so writing the size through the reference below does not change what is
        // restored later.
        m_SavedScreen = GetScreenState();
        GetScreenState().currentWidth = 64;
        GetScreenState().currentHeight = 64;
        m_SavedWindow = GetRenderManager().GetWindowRect();
        // The window has the same size as the screen state. Pixel 32 of 64 is therefore the same
        // point as the normalised 0.5 that the screen pick uses in the test.
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 64.0f, 64.0f});
        // The pointer in the middle of the screen, over the box in front of the main camera.
        m_Input->m_MousePosition[0] = 32.0f;
        m_Input->m_MousePosition[1] = 32.0f;
        SE::GameObject* camera = NewGameObject("Eye");
        camera->get_transform()->set_position(SE::Vector3(0.0f, 0.0f, -10.0f));
        camera->AddComponent<SE::Camera>();
        camera->set_tag(Text("MainCamera"));
        // Sits at the origin, ten units from the camera on the z axis. A move to x = 20 takes it
        // out of the ray through the middle of the screen.
        StaticBox("Box", SE::Vector3(0.0f, 0.0f, 0.0f), SE::Vector3(2.0f, 2.0f, 2.0f));
    }
    void TearDown() override
    {
        // The base goes first, while the input manager and the screen size the test ran with are
        // still in place.
        PhysicsActionsTest::TearDown();
        GetRenderManager().SetWindowRect(m_SavedWindow);
        GetScreenState() = m_SavedScreen;
        if (m_MadeScreenManager)
            ReleaseScreenManager();
        // The slot gets its earlier manager back before m_Input is destroyed, so the context does
        // not point at a deleted object.
        SetManagerInContext(kInputManagerSlot, m_PreviousInput);
        DestroySingleObject(m_Input);
    }

    ::Object* m_PreviousInput = nullptr;
    InputManager* m_Input = nullptr;
    bool m_MadeScreenManager = false;
    ScreenState m_SavedScreen;
    Rectf m_SavedWindow;
};

// Builds one pick action. The two names are machine variables that receive the hit flag and the
// hit object, and both must be declared in the machine that uses the action.
Json MousePick(const char* picked, const char* object, bool everyFrame = false)
{
    return {{"type", "MousePick"},
            {"storeDidPickObject", Bound(picked)},
            {"storeGameObject", Bound(object)},
            {"everyFrame", everyFrame}};
}

// The order of the actions in "Run" carries the test: pick, move the box away, pick again, pick by
// screen position, then the pick event. Moving the SetPosition step would change what the later
// picks prove.
TEST_F(PickActionTest, ThreePicksInAFrameShareOneRayAndTheNextFrameCastsAgain)
{
    // Each flag starts at the opposite of its expected result: "first" and "second" are false and
    // must turn true, "screen" and "later" are true and must turn false. A pick that wrote nothing
    // would fail its check.
    StateKitFSM* component = AddMachine(
        NewGameObject("Picker"),
        Machine(
            "pick",
            {State("Run",
                   Json::array({MousePick("first", "firstObject"),
                                {{"type", "SetPosition"}, {"gameObject", TargetNamed("Box")}, {"vector", {20, 0, 0}}},
                                MousePick("second", "secondObject"),
                                {{"type", "ScreenPick"},
                                 {"screenX", 0.5},
                                 {"screenY", 0.5},
                                 {"normalized", true},
                                 {"storeDidPickObject", Bound("screen")}},
                                {{"type", "MousePickEvent"},
                                 {"GameObject", TargetNamed("Box")},
                                 {"mouseOver", "over"},
                                 {"mouseOff", "off"}}}),
                   {Transition("over", "Over"), Transition("off", "Off")}),
             State("Over", MousePick("later", "laterObject", true)), State("Off", Json::array())},
            {Var("first", "bool", false), Var("firstObject", "gameObject"), Var("second", "bool", false),
             Var("secondObject", "gameObject"), Var("screen", "bool", true), Var("later", "bool", true),
             Var("laterObject", "gameObject")}));
    SE::GameObject* box = SE::GameObject::Find(Text("Box"));
    RunFrame();
    EXPECT_TRUE(ValueOf<FsmBool>(component, "first"));
    EXPECT_EQ(ValueOf<FsmGameObject>(component, "firstObject").Get(), box);
    EXPECT_TRUE(ValueOf<FsmBool>(component, "second")) << "the second pick answers from the first one's ray";
    // The box already stands at x = 20 here, so this object can come from the earlier hit but not
    // from a fresh ray.
    EXPECT_EQ(ValueOf<FsmGameObject>(component, "secondObject").Get(), box);
    EXPECT_FALSE(ValueOf<FsmBool>(component, "screen")) << "a ray of its own sees the box gone";
    EXPECT_EQ(ActiveState(component), "Over") << "the pick event saw the shared hit";
    // The machine is now in "Over", whose pick has everyFrame set, so it answers again in this
    // frame whatever it stored on entry. The box is still at x = 20 and the new ray misses it.
    RunFrame();
    EXPECT_FALSE(ValueOf<FsmBool>(component, "later")) << "a new frame casts a new ray";
    EXPECT_EQ(ValueOf<FsmGameObject>(component, "laterObject").Get(), nullptr);
}
} // namespace
} // namespace StateActionsTests
