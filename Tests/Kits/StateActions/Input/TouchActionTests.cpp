// The touch actions in stored machines through the player loop, with fingers sent to the
// engine's touch table as the platform sends them, over a main view whose points are the
// 1024x768 screen's pixels: the swipe's threshold and direction, one event per touch, a
// finger's normalised position, touches on and off a GUI element, and the object touch without
// a main camera.
#include <algorithm>
#include <memory>
#include <vector>

#include "Platform/Touch/PlatformTouch.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/handheld/MouseEmulation.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/handheld/TouchInput.h"
#include "ScriptEngine/GUIElements.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Kits/StateActions/ActionFamilyTestSupport.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

namespace StateActionsTests
{
namespace
{
using StateWorks::StateKit::FsmFloat;
using StateWorks::StateKit::FsmInt;
using StateWorks::StateKit::FsmStateAction;
using StateWorks::StateKit::FsmVector3;
using StateWorks::StateKit::StateKitFSM;

// The expected values below are worked out from this size. 512/1024 and 384/768 are exact halves,
// which lets the position checks compare floats with EXPECT_EQ; another size needs new swipe
// distances, hit points and offsets.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Fixture that plays fingers on a screen. A test describes them with Down and Up, which merely
// fill in the touch records, and then calls Frame, which sends the records to the engine and runs
// the machines once. Screen, view and window rectangle share one size, so a location in the view
// is a pixel without scaling.
class TouchActionTest : public StateActionsTest
{
protected:
    void SetUp() override
    {
        StateActionsTest::SetUp();
        // TearDown releases the screen manager if it was made here and otherwise leaves it alone.
        m_MadeScreenManager = GetScreenManagerPtr() == nullptr;
        if (m_MadeScreenManager)
            CreateScreenManager();
        m_SavedScreen = GetScreenState();
        GetScreenState().currentWidth = kWidth;
        GetScreenState().currentHeight = kHeight;
        m_View.bounds = {kWidth, kHeight};
        InitInput();
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight)});
        // The tally is shared by the tests, so it is emptied here and again in TearDown; the
        // counts then start at zero for each test.
        TalliedEvents().clear();
    }

    void TearDown() override
    {
        TalliedEvents().clear();
        StateActionsTest::TearDown();
        // The touch table outlives a test, and a finger left down in it would show up in the next
        // one. The records it was fed from are members of the fixture, so they still exist at this
        // point.
        ResetTouches();
        ResetMouseEmulation();
        GetRenderManager().SetWindowRect(m_SavedWindow);
        GetScreenState() = m_SavedScreen;
        if (m_MadeScreenManager)
            ReleaseScreenManager();
    }

    // A finger going down at screen pixel (x, y), origin bottom-left.
    PlatformTouch* Down(double x, double y)
    {
        // Each record is allocated on its own, so the returned pointer stays valid when a later
        // Down makes the vector grow. The fixture keeps ownership.
        PlatformTouch* touch = m_Fingers.emplace_back(std::make_unique<PlatformTouch>()).get();
        touch->view = &m_View;
        // Window locations count y from the top, so the pixel row is flipped: y = 300 becomes 768
        // - 300 = 468. Giving both locations the same value makes a new finger start with no
        // movement.
        touch->windowLocation = touch->previousWindowLocation = {x, kHeight - y};
        touch->timestamp = m_Time;
        return touch;
    }
    // Records the lift at (x, y) without sending it; the finger must also be passed to Frame. The
    // old location becomes the previous one, so the whole move falls into this one step, for
    // example from x = 400 to x = 529.
    void Up(PlatformTouch* touch, double x, double y)
    {
        touch->phase = kPlatformTouchEnded;
        touch->previousWindowLocation = touch->windowLocation;
        touch->windowLocation = {x, kHeight - y};
        touch->timestamp = m_Time;
    }
    // Sends the changed fingers (every finger not yet lifted is the full set), then the frame.
    void Frame(std::vector<PlatformTouch*> changed)
    {
        PlatformTouchSet all;
        for (const auto& finger : m_Fingers)
        {
            // A lifted finger belongs to the full set in the one frame that reports its lift and
            // drops out afterwards, because its phase stays ended. The comparison relies on the
            // phases of a finger still on the screen being ordered before kPlatformTouchEnded.
            const bool sentNow = std::find(changed.begin(), changed.end(), finger.get()) != changed.end();
            if (finger->phase < kPlatformTouchEnded || sentNow)
                all.push_back(finger.get());
        }
        // The order matters: the touches go in first, then the input frame is updated, then the
        // machines run and can read them. The records carry the time from before the step below,
        // so fingers of successive frames are stamped 1.0, 1.0333 and so on.
        SendTouches(PlatformTouchSet(changed.begin(), changed.end()), all);
        m_Time += 0.0333;
        UpdateInputFrame();
        RunFrame();
    }

    // The touch records point at this view. It is declared before m_Fingers and is therefore
    // destroyed after them.
    HostView m_View;
    double m_Time = 1.0;
    // Holds every finger of the test, lifted ones included; Frame decides which of them are still
    // sent.
    std::vector<std::unique_ptr<PlatformTouch>> m_Fingers;
    bool m_MadeScreenManager = false;
    ScreenState m_SavedScreen;
    Rectf m_SavedWindow;
};

// The diagonal of 1024x768 is 1280 pixels: the default threshold is 128.
struct SwipeCase
{
    // The offset of the swipe in pixels from its start, with y pointing up. In the two strings
    // below, null means that no event or no console line is expected.
    double dx, dy;
    const char* expected;
    const char* logged;
};

class SwipeTest : public TouchActionTest, public testing::WithParamInterface<SwipeCase>
{
};

// Two fingers go down, and the second moves 800 pixels and lifts first. That is far beyond the
// threshold, yet it must send nothing, because the swipe belongs to the finger that came first.
TEST_P(SwipeTest, ASwipeLongerThanATenthOfTheDiagonalSendsItsQuarter)
{
    const SwipeCase& c = GetParam();
    AddMachine(NewGameObject("Swiper"),
               Machine("swipe", State("Watch", {EventTallyAction(),
                                                {{"type", "SwipeGestureEvent"}, {"swipeLeftEvent", "left"},
                                                 {"swipeRightEvent", "right"}, {"swipeUpEvent", "up"},
                                                 {"swipeDownEvent", "down"}}})));
    // Lets the machine enter "Watch" before any finger is down. The console is then emptied, so
    // the texts compared below come from the touches.
    RunFrame();
    ClearConsole();
    PlatformTouch* finger = Down(400, 300);
    PlatformTouch* second = Down(100, 100);
    Frame({finger, second});
    Up(second, 900, 100);
    Frame({second});
    EXPECT_EQ(ConsoleTexts('I'), std::vector<std::string>()) << "only the first finger is followed";
    Up(finger, 400 + c.dx, 300 + c.dy);
    Frame({finger});
    int sent = 0;
    // Adds up all four directions, so a swipe that sent two different events would fail as well as
    // one that sent none.
    for (const char* name : {"left", "right", "up", "down"})
        sent += TallyCount("swipe", name);
    EXPECT_EQ(sent, c.expected != nullptr ? 1 : 0);
    if (c.expected != nullptr)
    {
        EXPECT_EQ(TallyCount("swipe", c.expected), 1);
    }
    EXPECT_EQ(ConsoleTexts('I'), c.logged != nullptr ? std::vector<std::string>{c.logged} : std::vector<std::string>());
}

// Exactly 128 pixels sends nothing and 129 does, so the limit itself is excluded. The logged angle
// runs clockwise from the up-right diagonal: right is 45, down 135, left 225 and up 315. Each
// direction owns a quarter of the circle, and the diagonal itself, angle 0, counts as right.
INSTANTIATE_TEST_SUITE_P(Swipes, SwipeTest,
                         testing::Values(SwipeCase{128, 0, nullptr, nullptr}, SwipeCase{129, 0, "right", "45"},
                                         SwipeCase{0, 200, "up", "315"}, SwipeCase{150, 150, "right", "0"},
                                         SwipeCase{0, -200, "down", "135"}, SwipeCase{-200, 0, "left", "225"}));

// Both fingers land in the same frame, so the action has to handle two touches in one update: it
// sends its event for each and stores each id over the one before.
TEST_F(TouchActionTest, TwoFingersBeginningSendTheEventTwiceAndKeepTheSecondId)
{
    // Both variables start at -1, which tells a stored count of 0 from a count that was not
    // written.
    StateKitFSM* component = AddMachine(
        NewGameObject("Touched"),
        Machine("touch", State("Watch", {EventTallyAction(),
                                         {{"type", "TouchEvent"}, {"touchPhase", 0}, {"sendEvent", "began"},
                                          {"storeFingerId", Bound("finger")}},
                                         {{"type", "GetTouchCount"}, {"storeCount", Bound("count")},
                                          {"everyFrame", true}}}),
                {Var("finger", "int", -1), Var("count", "int", -1)}));
    RunFrame();
    EXPECT_EQ(ValueOf<FsmInt>(component, "count"), 0);
    Frame({Down(100, 100), Down(300, 300)});
    EXPECT_EQ(TallyCount("touch", "began"), 2);
    EXPECT_EQ(ValueOf<FsmInt>(component, "count"), 2);
    std::vector<Touch> touches(GetTouchCount());
    ASSERT_EQ(touches.size(), 2u);
    // Asserted rather than expected, because the next line reads the touch that this call fills
    // in.
    ASSERT_TRUE(GetTouch(1, touches[1]));
    EXPECT_EQ(ValueOf<FsmInt>(component, "finger"), touches[1].m_FingerId);
    // Nothing changed, but Frame still lists both fingers as down, so the touches go on without
    // beginning again.
    Frame({});
    EXPECT_EQ(TallyCount("touch", "began"), 2) << "held fingers have begun already";
}

TEST_F(TouchActionTest, AFingerAtTheCentreReadsAsHalfwayAcrossTheScreen)
{
    // The action is given no everyFrame, yet it must read a finger that arrives a frame after the
    // state was entered.
    StateKitFSM* component = AddMachine(
        NewGameObject("Reader"),
        Machine("info", State("Read", {{{"type", "GetTouchInfo"}, {"storePosition", Bound("position")},
                                        {"storeX", Bound("x")}, {"storeY", Bound("y")},
                                        {"storeDeltaPosition", Bound("delta")}, {"storeDeltaX", Bound("dx")},
                                        {"storeDeltaY", Bound("dy")}, {"storeDeltaTime", Bound("time")},
                                        {"storeTapCount", Bound("taps")}}}),
                {Var("position", "vector3", {-1, -1, -1}), Var("delta", "vector3", {-1, -1, -1}),
                 Var("x", "float", -1.0), Var("y", "float", -1.0), Var("dx", "float", -1.0),
                 Var("dy", "float", -1.0), Var("time", "float", -1.0), Var("taps", "int", -1)}));
    RunFrame();
    // Without a finger the action leaves its variables alone, so the starting value survives the
    // first frame.
    EXPECT_EQ(ValueOf<FsmVector3>(component, "position"), RevazErevav::Vector3(-1.0f, -1.0f, -1.0f)) << "no touch";
    Frame({Down(512, 384)});
    EXPECT_EQ(ValueOf<FsmVector3>(component, "position"), RevazErevav::Vector3(0.5f, 0.5f, 0.0f));
    EXPECT_EQ(ValueOf<FsmFloat>(component, "x"), 0.5f);
    EXPECT_EQ(ValueOf<FsmFloat>(component, "y"), 0.5f);
    // Down gives the finger equal current and previous locations, so the movement is exactly zero;
    // the starting -1 shows that it was written.
    EXPECT_EQ(ValueOf<FsmVector3>(component, "delta"), RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(ValueOf<FsmInt>(component, "taps"), 1);
}

TEST_F(TouchActionTest, TouchesOnAndOffAGUIElementSendBothEventsAndTheOffsetFromItsCentre)
{
    // A quarter of the screen each way about its centre: x 384..640, y 288..480.
    RevazErevav::GameObject* hud = NewGameObject("Hud");
    hud->get_transform()->set_position(RevazErevav::Vector3(0.5f, 0.5f, 0.0f));
    hud->get_transform()->set_localScale(RevazErevav::Vector3(0.25f, 0.25f, 1.0f));
    hud->AddComponent<RevazErevav::GUITexture>();
    StateKitFSM* component = AddMachine(
        hud, Machine("gui", State("Watch", {EventTallyAction(),
                                            {{"type", "TouchGUIEvent"}, {"gameObject", OwnerTarget()},
                                             {"touchBegan", "began"}, {"notTouching", "off"},
                                             {"storeHitPoint", Bound("hit")}, {"storeOffset", Bound("offset")}}}),
                     {Var("hit", "vector3", {-1, -1, -1}), Var("offset", "vector3", {-1, -1, -1})}));
    RunFrame();
    EXPECT_EQ(TallyCount("gui", "off"), 0) << "no touches, not even notTouching";
    // The first finger lies inside the element and the second outside it, so one frame has to
    // produce both events, one for each touch.
    Frame({Down(608, 384), Down(100, 100)});
    EXPECT_EQ(TallyCount("gui", "began"), 1);
    EXPECT_EQ(TallyCount("gui", "off"), 1);
    // The hit point is in pixels and comes from the finger on the element; the one at (100, 100)
    // must not replace it.
    EXPECT_EQ(ValueOf<FsmVector3>(component, "hit"), RevazErevav::Vector3(608.0f, 384.0f, 0.0f));
    // The offset is measured in sizes of the element: the finger is 608 - 512 = 96 pixels right of
    // the centre, and 96 / 256 = 0.375. Vertically it is on the centre, so y is 0.
    EXPECT_EQ(ValueOf<FsmVector3>(component, "offset"), RevazErevav::Vector3(0.375f, 0.0f, 0.0f));
}

// The fixture makes no camera, so the action has nothing to cast a ray from. It must report that
// once and finish instead of waiting for touches.
TEST_F(TouchActionTest, WithoutAMainCameraAnObjectTouchLogsAndFinishes)
{
    StateKitFSM* component = AddMachine(
        NewGameObject("Target"),
        Machine("object", State("Watch", {{{"type", "TouchObjectEvent"}, {"gameObject", OwnerTarget()},
                                           {"touchBegan", "began"}}})));
    // Switched on before the machine's first frame, so that the error logged in that frame reaches
    // the console.
    EnableMachineLogs();
    Frame({Down(100, 100)});
    EXPECT_TRUE(ActionOf<FsmStateAction>(component, "Watch", 0)->finished);
    const std::vector<std::string> errors = ConsoleTexts('E');
    // Asserted first because the next line indexes the list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("No MainCamera defined!"), std::string::npos) << errors[0];
}
} // namespace
} // namespace StateActionsTests
