// The key, button and axis actions in stored machines through the player loop: the axis event's
// sectors, a key's press frame and the axis pair mapped onto a plane, over an input manager of
// the test's own whose two test axes read joystick slots the tests set; the pointer's position,
// the mouse looks, and picks without a main camera.
#include <limits>

#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Kits/StateActions/ActionFamilyTestSupport.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

namespace StateActionsTests
{
namespace
{
using StateWorks::StateKit::FsmBool;
using StateWorks::StateKit::FsmFloat;
using StateWorks::StateKit::FsmGameObject;
using StateWorks::StateKit::FsmStateAction;
using StateWorks::StateKit::FsmVector3;
using StateWorks::StateKit::StateKitFSM;

// Deflect writes these two joystick slots and the test axes read them, so both sides must use the
// same constants.
constexpr int kHorizontalSlot = 18;
constexpr int kVerticalSlot = 19;

// An input manager of the test's own in the manager slot, the slot's earlier one put back after.
class OwnInputManager
{
public:
    // The earlier manager is read in the initialiser list, before the constructor's body
    // overwrites the slot.
    OwnInputManager() : m_Previous(GetManagerFromContext(kInputManagerSlot))
    {
        m_Manager = CreateObjectOfType<InputManager>(kMemManager);
        SetManagerInContext(kInputManagerSlot, m_Manager);
    }
    ~OwnInputManager()
    {
        DestroySingleObject(m_Manager);
        // Written last, so the earlier manager is in the slot when the destructor ends, whatever
        // destroying the test's own one did to it.
        SetManagerInContext(kInputManagerSlot, m_Previous);
    }
    // A copy would destroy the same manager a second time and write the slot twice.
    OwnInputManager(const OwnInputManager&) = delete;
    OwnInputManager& operator=(const OwnInputManager&) = delete;

    InputManager* operator->() const { return m_Manager; }

private:
    // Not owned, only remembered for the destructor.
    Object* m_Previous;
    InputManager* m_Manager;
};

// Each test sets raw input on its own manager through Deflect, SetKeyState or the mouse position,
// runs frames so that the actions read it, and checks the machines' variables, states or
// transforms. The manager is a member, so it is in the slot before SetUp runs and leaves it only
// after TearDown. The screen is fixed at 1024 by 768 for the pointer test.
class InputActionTest : public StateActionsTest
{
protected:
    void SetUp() override
    {
        StateActionsTest::SetUp();
        // Added before any machine exists, so the actions can find both names from their first
        // read.
        AddTestAxis("TestH", kHorizontalSlot);
        AddTestAxis("TestV", kVerticalSlot);
        m_MadeScreenManager = GetScreenManagerPtr() == nullptr;
        if (m_MadeScreenManager)
            CreateScreenManager();
        m_SavedScreen = GetScreenState();
        GetScreenState().currentWidth = 1024;
        GetScreenState().currentHeight = 768;
    }

    void TearDown() override
    {
        StateActionsTest::TearDown();
        GetScreenState() = m_SavedScreen;
        if (m_MadeScreenManager)
            ReleaseScreenManager();
    }

    // Adds an axis that reads one joystick slot. Names need not be unique: the mouse look test
    // adds an axis called Mouse X in the same way.
    void AddTestAxis(const char* name, int slot)
    {
        InputAxis axis(name);
        axis.InitJoystickAxis(slot, false);
        // No dead zone, so a small deflection such as 0.1 comes through and is not cut to 0.
        axis.dead = 0.0f;
        m_Input->GetAxes().push_back(axis);
    }

    // Call this before RunFrame, since the gathering happens during a frame. The deflection stays
    // until the next call.
    void Deflect(float x, float y)
    {
        // Row 0 is every joystick together, gathered each frame from the rows of the single ones.
        m_Input->SetJoystickAxis(1, kHorizontalSlot, x);
        m_Input->SetJoystickAxis(1, kVerticalSlot, y);
    }

    // The character code of a space, used both as the action's key and in SetKeyState, which must
    // agree.
    static constexpr int kSpace = 32;
    OwnInputManager m_Input;
    bool m_MadeScreenManager = false;
    ScreenState m_SavedScreen;
};

TEST_F(InputActionTest, TheAxisEventSendsTheSectorsDirectionOrTheFallback)
{
    struct Case
    {
        float x, y;
        // Leaves the right, up and down events out of the action, so that those sectors have no
        // event of their own.
        bool leftOnly;
        const char* expected;
    };
    // The four diagonals sit exactly on the borders between sectors. Counted anticlockwise from
    // the right, each sector owns the border where it starts: 45 degrees is Up, 135 Left, 225 Down
    // and 315 Right. The stick at rest sends noDirection. At (-1, 0.1) the angle is about 174
    // degrees, well inside Left, and straight up without an up event falls back to anyDirection.
    for (const Case& c : {Case{0.5f, 0.5f, false, "Up"}, Case{0.5f, -0.5f, false, "Right"},
                          Case{-0.5f, 0.5f, false, "Left"}, Case{-0.5f, -0.5f, false, "Down"},
                          Case{0.0f, 0.0f, false, "Rest"}, Case{-1.0f, 0.1f, true, "Left"},
                          Case{0.0f, 1.0f, true, "Any"}})
    {
        Json axisEvent = {{"type", "AxisEvent"}, {"horizontalAxis", "TestH"}, {"verticalAxis", "TestV"},
                          {"leftEvent", "left"}, {"anyDirection", "any"}, {"noDirection", "rest"}};
        if (!c.leftOnly)
        {
            axisEvent["rightEvent"] = "right";
            axisEvent["upEvent"] = "up";
            axisEvent["downEvent"] = "down";
        }
        // Each case gets a machine of its own, with one empty state for each event, so the name of
        // the active state tells which event was sent.
        StateKitFSM* component = AddMachine(
            NewGameObject("Stick"),
            Machine("stick", {State("Watch", {axisEvent},
                                    {Transition("left", "Left"), Transition("right", "Right"), Transition("up", "Up"),
                                     Transition("down", "Down"), Transition("any", "Any"), Transition("rest", "Rest")}),
                              State("Left", Json::array()), State("Right", Json::array()), State("Up", Json::array()), State("Down", Json::array()),
                              State("Any", Json::array()), State("Rest", Json::array())}));
        Deflect(c.x, c.y);
        RunFrame();
        EXPECT_EQ(ActiveState(component), c.expected) << c.x << ", " << c.y;
    }
}

TEST_F(InputActionTest, AKeyDownIsTrueOnThePressFrameOnly)
{
    StateKitFSM* component = AddMachine(
        NewGameObject("Keys"),
        Machine("keys", {State("Watch", {{{"type", "GetKeyDown"}, {"key", kSpace}, {"storeResult", Bound("down")}},
                                         {{"type", "GetKey"}, {"key", kSpace}, {"storeResult", Bound("held")}}})},
                {Var("down", "bool", true), Var("held", "bool", true)}));
    // Both variables start as true, so false after this frame proves that the actions wrote them.
    RunFrame();
    EXPECT_FALSE(ValueOf<FsmBool>(component, "down"));
    EXPECT_FALSE(ValueOf<FsmBool>(component, "held")) << "read on entry";
    // The key stays down from here to the end of the test. Only the first frame after this call
    // counts as the press.
    m_Input->SetKeyState(kSpace, true);
    RunFrame();
    EXPECT_TRUE(ValueOf<FsmBool>(component, "down"));
    // GetKey is not asked to repeat, so it read the key once on entry, before the press, and keeps
    // that answer.
    EXPECT_FALSE(ValueOf<FsmBool>(component, "held")) << "GetKey finished after its entry";
    RunFrame();
    EXPECT_FALSE(ValueOf<FsmBool>(component, "down")) << "still held, no new press";
}

TEST_F(InputActionTest, TheAxisPairMovesOnThePlaneScaledByTheMultiplier)
{
    // Set before the machine runs, because the actions read the axes in their first frames.
    Deflect(0.5f, 0.75f);
    StateKitFSM* component = RunInState(
        {{{"type", "GetAxisVector"}, {"horizontalAxis", "TestH"}, {"verticalAxis", ""}, {"multiplier", 2},
          {"storeVector", Bound("flat")}, {"storeMagnitude", Bound("length")}},
         {{"type", "GetAxisVector"}, {"horizontalAxis", "TestH"}, {"verticalAxis", "TestV"}, {"mapToPlane", 2},
          {"storeVector", Bound("side")}},
         {{"type", "TransformInputToWorldSpace"}, {"storeVector", Bound("none")}, {"storeMagnitude", Bound("noneLength")}}},
        {Var("flat", "vector3", {9, 9, 9}), Var("length", "float", -1.0), Var("side", "vector3", {9, 9, 9}),
         Var("none", "vector3", {9, 9, 9}), Var("noneLength", "float", -1.0)},
        2);
    // Horizontal 0.5 times the multiplier 2 gives x = 1, and the unnamed vertical axis adds
    // nothing. The starting values of 9 and -1 cannot come out of these inputs, so a match means
    // the action stored its result.
    EXPECT_EQ(ValueOf<FsmVector3>(component, "flat"), RevazErevav::Vector3(1.0f, 0.0f, 0.0f)) << "an empty axis reads 0";
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(component, "length"), 1.0f);
    // On plane 2 the vertical 0.75 goes to y and the horizontal 0.5 to z, with no multiplier given
    // and so no scaling.
    EXPECT_EQ(ValueOf<FsmVector3>(component, "side"), RevazErevav::Vector3(0.0f, 0.75f, 0.5f)) << "YZ: up and world forward";
    // With no axis named at all the action still stores, a zero vector and a length of 0, and does
    // not leave the old values.
    EXPECT_EQ(ValueOf<FsmVector3>(component, "none"), RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(ValueOf<FsmFloat>(component, "noneLength"), 0.0f);
}
TEST_F(InputActionTest, ThePointerIsReadInPixelsOrAcrossTheScreen)
{
    // Written straight into the manager's field, in pixels.
    m_Input->m_MousePosition[0] = 512.0f;
    m_Input->m_MousePosition[1] = 12.0f;
    StateKitFSM* component = RunInState(
        {{{"type", "GetMouseX"}, {"storeResult", Bound("x")}},
         {{"type", "GetMouseX"}, {"storeResult", Bound("pixels")}, {"normalize", false}},
         {{"type", "GetMouseY"}, {"storeResult", Bound("y")}, {"normalize", false}}},
        {Var("x", "float", -1.0), Var("pixels", "float", -1.0), Var("y", "float", -1.0)});
    // Normalising is the default: 512 of 1024 pixels is 0.5. With it switched off the raw 512
    // comes back.
    EXPECT_EQ(ValueOf<FsmFloat>(component, "x"), 0.5f);
    EXPECT_EQ(ValueOf<FsmFloat>(component, "pixels"), 512.0f);
    // The 12 is stored as it stands, neither divided by the height nor turned over to 768 - 12.
    EXPECT_EQ(ValueOf<FsmFloat>(component, "y"), 12.0f);
}

TEST_F(InputActionTest, WithoutAMainCameraAPickMissesAndAScreenPickLogsAndFinishes)
{
    // Gives the object variable something to start from, so that a null afterwards shows the pick
    // cleared it.
    NewGameObject("Stale");
    StateKitFSM* component = AddMachine(
        NewGameObject("Picker"),
        Machine("pick",
                {State("Run", {{{"type", "MousePick"}, {"storeDidPickObject", Bound("picked")},
                                {"storeGameObject", Bound("object")}, {"storePoint", Bound("point")},
                                {"storeNormal", Bound("normal")}, {"storeDistance", Bound("distance")}},
                               {{"type", "ScreenPick"}, {"screenX", 0.5}, {"screenY", 0.5}, {"normalized", true},
                                {"storeDidPickObject", Bound("screenPicked")}}})},
                {Var("picked", "bool", true), Var("object", "gameObject", "@Stale"), Var("point", "vector3", {1, 1, 1}),
                 Var("normal", "vector3", {1, 1, 1}), Var("distance", "float", 1.0), Var("screenPicked", "bool", true)}));
    // Comes before the frame that enters the state, which is when the screen pick logs its error.
    EnableMachineLogs();
    RunFrame();
    EXPECT_FALSE(ValueOf<FsmBool>(component, "picked"));
    EXPECT_EQ(ValueOf<FsmGameObject>(component, "object").Get(), nullptr) << "the stale object cleared";
    EXPECT_EQ(ValueOf<FsmVector3>(component, "point"), RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(ValueOf<FsmVector3>(component, "normal"), RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    // A miss is stored as an endless distance and not as 0, which would read as a hit right at the
    // origin of the ray.
    EXPECT_EQ(ValueOf<FsmFloat>(component, "distance"), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(ValueOf<FsmBool>(component, "screenPicked")) << "no ray, nothing stored";
    // The action ends itself although it stored nothing, so it cannot keep the state from
    // finishing.
    EXPECT_TRUE(ActionOf<FsmStateAction>(component, "Run", 1)->finished);
    const std::vector<std::string> errors = ConsoleTexts('E');
    // One error for the two actions: the mouse pick takes a missing camera as an ordinary miss,
    // and only the screen pick complains.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("No MainCamera defined!"), std::string::npos) << errors[0];
}
TEST_F(InputActionTest, MouseLookTurnsTheYawAndClampsThePitchRollingNever)
{
    // A mouse axis of the test's own, fully deflected: the largest of the axes of one name counts.
    AddTestAxis("Mouse X", kHorizontalSlot);
    Deflect(1.0f, 0.0f);
    RevazErevav::GameObject* turner = NewGameObject("Turner");
    // The roll of 5 is there to be removed, and the pitch of 30 to be kept, as this machine turns
    // about the yaw only.
    turner->get_transform()->set_localEulerAngles(RevazErevav::Vector3(30.0f, 10.0f, 5.0f));
    RevazErevav::GameObject* nodder = NewGameObject("Nodder");
    // The pitch starts beyond the limit, so that the clamp has something to do without any mouse
    // movement up or down.
    nodder->get_transform()->set_localEulerAngles(RevazErevav::Vector3(80.0f, 0.0f, 0.0f));
    AddMachine(turner, Machine("look", {State("Look", {{{"type", "MouseLook"}, {"gameObject", OwnerTarget()},
                                                         {"axes", 1}, {"everyFrame", false}}})}));
    AddMachine(nodder, Machine("look", {State("Look", {{{"type", "MouseLook"}, {"gameObject", OwnerTarget()},
                                                         {"sensitivityX", 0}, {"everyFrame", false}}})}));
    // One frame is one turn, since everyFrame is off in both machines.
    RunFrame();
    const RevazErevav::Vector3 turned = turner->get_transform()->get_localEulerAngles();
    EXPECT_NEAR(turned.x, 30.0f, 1e-3f);
    // The starting yaw of 10 plus a deflection of 1 times the default sensitivity of 15 gives 25.
    EXPECT_NEAR(turned.y, 25.0f, 1e-3f) << "15 degrees for a full deflection";
    EXPECT_NEAR(turned.z, 0.0f, 1e-3f);
    // The look takes its pitch from the object's own rotation, here 80, and the default limit
    // brings it down to 60. The sensitivity of 0 keeps the deflected axis from turning this one.
    EXPECT_NEAR(nodder->get_transform()->get_localEulerAngles().x, 60.0f, 1e-3f) << "the seeded pitch clamped";
}
} // namespace
} // namespace StateActionsTests
