/*
 * Feeds simulated touches, mouse moves, keys and axes to a UICamera and compares the messages its
 * targets receive, in order. Input is queued first and handled when Frame runs; the probes on the
 * targets append lines that Heard returns and ClearHeard empties. Selections wait for the end of a
 * frame, and time advances by frameTime per frame, normally 0.1 s, so frame counts stand for the
 * delays under test. World coordinates start at the centre of a 320x240 screen, touch rows count
 * from the top and mouse heights from the bottom.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "Tests/Kits/InterfaceToolkit/EventCameraTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;
using Lines = std::vector<std::string>;

// Counts the screen-size reports it is given.
class ToolkitResizeListener : public ScriptObject
{
    SCRIPT_CLASS(ToolkitResizeListener, ScriptObject, kGameAssemblyName, "ToolkitTests", "ToolkitResizeListener")
public:
    static void Resized() { ++s_Resized; }
    // Static because the reported method has no instance; the test that uses it sets it to 0
    // before and after.
    static inline int32_t s_Resized = 0;
};

SCRIPT_MEMBERS(ToolkitResizeListener)
{
    // The only method registered, so the resize test can fetch it as index 0.
    SCRIPT_METHOD(Resized);
}

namespace
{
// Keeps the lines that contain the part, in their order. It matches anywhere in the line: "Click"
// also keeps OnDoubleClick, and "Drag" keeps OnDragStart, OnDragOver, OnDragOut and OnDragEnd.
Lines Only(const Lines& lines, const std::string& part)
{
    Lines kept;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
                 [&](const std::string& line) { return line.find(part) != std::string::npos; });
    return kept;
}

// "Button" spans pixels 110..210 by 60..100: window row 160 crosses it.
class UICameraTest : public EventCameraTest
{
protected:
    UICameraTest()
    {
        button = NewTarget("Button", 0.0f, -40.0f, 100.0f, 40.0f);
        // Start, and past the first 0.35 s: a first click is no double click.
        Frames(4);
    }
    // The host reports a finger's end a frame after its beginning.
    void Tap(int x, int y)
    {
        TouchDown(x, y);
        Frame();
        TouchUp(x, y);
        Frame();
    }
    SE::GameObject* button = nullptr;
};

TEST_F(UICameraTest, ATouchClicksWithinFortyPixelsAndDragsBeyond)
{
    TouchDown(160, 160);
    Frame();
    // 30 pixels of movement stay below the click limit of 40, so the release is still a click and
    // no drag message appears.
    TouchMove(190, 160);
    Frame();
    TouchUp(190, 160);
    Frame();
    EXPECT_EQ(Heard(), (Lines{"Button OnPress True", "Button OnSelect True", "Button OnPress False", "Button OnClick"}))
        << "selected at the end of the press frame";

    ClearHeard();
    TouchDown(120, 160);
    Frame();
    // Steps of 10 pixels, one per frame, all inside the button. At 160 the total is 40 and nothing
    // happens yet; at 170 it is 50 and the drag starts. The moves to 180, 190 and 200 add three
    // drags of 10.
    for (int x = 130; x <= 200; x += 10)
    {
        TouchMove(x, 160);
        Frame();
    }
    TouchUp(200, 160);
    Frame();
    // There is no OnSelect this time, because the button is still selected from the first touch.
    EXPECT_EQ(Heard(), (Lines{"Button OnPress True", "Button OnDragStart", "Button OnDragOver Button",
                              "Button OnDrag (50.0, 0.0)", "Button OnDrag (10.0, 0.0)", "Button OnDrag (10.0, 0.0)",
                              "Button OnDrag (10.0, 0.0)", "Button OnDragOut Button", "Button OnDragEnd",
                              "Button OnPress False"}))
        << "the drag starts past 40 pixels with the whole movement; no click, no drop";
    EXPECT_EQ(UICamera::get_touchCount(), 0);
}

TEST_F(UICameraTest, TheHigherRaycastDepthTakesATouchUnlessItsPanelClipsThePoint)
{
    // Both 100x40 at (0, 60): window row 60; the front one in a panel of its own.
    SE::GameObject* panel = NewObject("Panel");
    panel->AddComponent<UIPanel>();
    // The last argument is the depth: 3 for the back widget and 5 for the front one, both at the
    // same place.
    NewWidgetTarget("Back", panel, 0.0f, 60.0f, 100, 40, 3);
    SE::GameObject* clipObject = NewObject("Clip", panel);
    UIPanel* clip = clipObject->AddComponent<UIPanel>();
    ToolkitTestQuad* front = NewWidgetTarget("Front", clipObject, 0.0f, 60.0f, 100, 40, 5);
    Frame();
    Tap(160, 60);
    EXPECT_EQ(Heard(), (Lines{"Front OnPress True", "Front OnSelect True", "Front OnPress False", "Front OnClick"}));

    ClearHeard();
    clip->set_clipping(UIDrawCall::Clipping::SoftClip);
    // Centre (-40, 60) and size 20 by 40, so the clip covers x from -50 to -30, which is pixels
    // 110 to 130. The tap at 160 lies outside it and the tap at 125 inside.
    clip->set_baseClipRegion(SE::Vector4(-40.0f, 60.0f, 20.0f, 40.0f));
    Frame();
    Tap(160, 60);
    EXPECT_EQ(Only(Heard(), "OnClick"), (Lines{"Back OnClick"})) << "the point lies outside the front one's clip";
    Tap(125, 60);
    EXPECT_EQ(Only(Heard(), "OnClick"), (Lines{"Back OnClick", "Front OnClick"})) << "inside it";

    ClearHeard();
    clip->set_clipping(UIDrawCall::Clipping::None);
    // Both widgets now have depth 3 and the clip is off, so depth can no longer decide between
    // them.
    front->set_depth(3);
    Frame();
    // The same point as the taps, counted from the bottom: 240 - 60 = 180.
    const SE::Vector3 point(160.0f, 180.0f, 0.0f);
    // Asks physics for its own order of the two hits, since the test can't assume which one comes
    // first.
    ScriptArrayOf<SE::RaycastHit>* hits = SE::Physics::RaycastAll(camera->ScreenPointToRay(point), 100.0f, -1);
    ASSERT_EQ(hits->GetLength(), 2);
    SE::GameObject* listedFirst = (*hits)[0].get_collider()->get_gameObject();
    // The raycast leaves what it found in UICamera::hoveredObject, which the next check reads.
    ASSERT_TRUE(UICamera::Raycast(point));
    EXPECT_EQ(UICamera::hoveredObject.Get(), listedFirst) << "equal depths keep the physics order";
}

TEST_F(UICameraTest, ADragOntoAnotherObjectDropsThere)
{
    NewTarget("Well", 100.0f, -40.0f, 60.0f, 40.0f); // pixels 230..290
    TouchDown(200, 160);
    Frame();
    // One move of 50 pixels leaves the button at 210 and lands on the well. Both hover changes are
    // reported before the first OnDrag, and that OnDrag still goes to the button where the press
    // began.
    TouchMove(250, 160);
    Frame();
    TouchUp(250, 160);
    Frame();
    EXPECT_EQ(Only(Heard(), "Drag"), (Lines{"Button OnDragStart", "Button OnDragOver Button", "Button OnDragOut Button",
                                            "Well OnDragOver Button", "Button OnDrag (50.0, 0.0)",
                                            "Well OnDragOut Button", "Button OnDragEnd"}))
        << "leaving the pressed object starts the drag at once";
    // The drop goes to the object under the finger and names the dragged one.
    EXPECT_EQ(Only(Heard(), "Drop"), (Lines{"Well OnDrop Button"}));
    EXPECT_EQ(Only(Heard(), "Click"), Lines{});
}

TEST_F(UICameraTest, NotifyInsideAReceiverIsDropped)
{
    // Makes the probe call Notify while it is handling a click, so the second message starts
    // inside the first.
    button->GetComponent<EventProbe>()->notifyOnClick = true;
    Tap(160, 160);
    EXPECT_EQ(Heard(), (Lines{"Button OnPress True", "Button OnSelect True", "Button OnPress False", "Button OnClick"}))
        << "the click's receiver sends OnTooltip through Notify: nothing arrives";
}

TEST_F(UICameraTest, AClickInThePressFrameSelectsAtOnceAndStaysSelected)
{
    events->useTouch = false;
    events->useMouse = true;
    // Lets the messages caused by the switch to the mouse come in before the list is cleared.
    Frames(5);
    ClearHeard();
    // Press and release are both queued before one frame runs, so the press's own selection is
    // still waiting when the click arrives.
    Mouse(160.0f, 80.0f, true);
    Mouse(160.0f, 80.0f, false);
    Frame();
    EXPECT_EQ(Only(Heard(), "OnPress"), (Lines{"Button OnPress True", "Button OnPress False"}));
    EXPECT_EQ(Only(Heard(), "OnSelect"), (Lines{"Button OnSelect True"}))
        << "the press's change waiting for the end of the frame finds it selected";
    EXPECT_EQ(UICamera::get_selectedObject(), button);
}

TEST_F(UICameraTest, APressOnNothingGoesToTheFallThroughObject)
{
    // The camera object needs a probe of its own, or a press that falls through to it would leave
    // no line.
    events->get_gameObject()->AddComponent<EventProbe>();
    Tap(20, 20);
    EXPECT_EQ(UICamera::fallThrough.Get(), events->get_gameObject()) << "no root and no parent: the camera itself";
    EXPECT_EQ(Only(Heard(), "OnClick"), (Lines{"Camera OnClick"}));
}

TEST_F(UICameraTest, MouseClicksCloserThanAThirdOfASecondAreDouble)
{
    events->useTouch = false;
    events->useMouse = true;
    Frames(5);
    // Takes two frames and releases in the second, so the time between two releases is the frames
    // in between plus these two: 1 + 2 gives 0.3 s and 2 + 2 gives 0.4 s.
    auto click = [&] {
        Mouse(160.0f, 80.0f, true);
        Frame();
        Mouse(160.0f, 80.0f, false);
        Frame();
    };
    click();
    Frame();
    click(); // released 0.3 s after the first release
    Frames(2);
    click(); // 0.4 s
    // A double click comes in addition to the second OnClick and does not replace it.
    EXPECT_EQ(Only(Heard(), "Click"), (Lines{"Button OnClick", "Button OnClick", "Button OnDoubleClick", "Button OnClick"}));
    EXPECT_EQ(Only(Heard(), "Hover"), (Lines{"Button OnHover True", "Button OnHover True", "Button OnHover True"}))
        << "each release over the button";
}

TEST_F(UICameraTest, ASecondTapThePlatformCountsIsDoubleHoweverLongAfterTheFirst)
{
    // The host counts a tap at the same place right after the last as the second; the game clock
    // meanwhile runs 0.5 s, past the double-click time of the click that came before.
    Tap(160, 160);
    Frames(5);
    Tap(160, 160);
    EXPECT_EQ(Only(Heard(), "Click"), (Lines{"Button OnClick", "Button OnClick", "Button OnDoubleClick"}));

    // A tap elsewhere counts as a first tap: its click on the button later is single.
    ClearHeard();
    // This point is off the button. It breaks the run of taps at one place, so the later tap on
    // the button is counted from one again.
    Tap(20, 20);
    Frames(5);
    Tap(160, 160);
    EXPECT_EQ(Only(Heard(), "Click"), (Lines{"Button OnClick"}));
}

TEST_F(UICameraTest, AMouseAtRestIsRaycastEveryFiftiethOfASecondAndAMovingOneEveryFrame)
{
    events->useTouch = false;
    events->useMouse = true;
    // At 0.005 s per frame the 0.02 s wait spans four frames. Three frames after the move it is
    // not over, and three more carry it past the end.
    frameTime = 0.005;
    // At rest over empty space; a move there raycasts at once and starts the 0.02 s wait.
    Mouse(160.0f, 190.0f, false);
    Frames(3);
    // Moving by one pixel forces a raycast now, which gives the wait a known start.
    Mouse(161.0f, 190.0f, false);
    Frame();
    // Created right under the resting mouse: it spans pixels 140 to 180 by 170 to 210, and the
    // mouse is at (161, 190). Only a new raycast can find it.
    NewTarget("Late", 0.0f, 70.0f, 40.0f, 40.0f);
    Frames(3);
    EXPECT_EQ(Only(Heard(), "Late"), Lines{}) << "the resting mouse is not raycast again yet";
    Frames(3);
    EXPECT_EQ(Only(Heard(), "Late"), (Lines{"Late OnHover True"}));

    // A moving mouse finds what lies under it in the very frame it moves.
    NewTarget("Next", 60.0f, 70.0f, 40.0f, 40.0f);
    Mouse(220.0f, 190.0f, false);
    Frame();
    EXPECT_EQ(Only(Heard(), "Next"), (Lines{"Next OnHover True"}));
}

TEST_F(UICameraTest, TheLastSelectionOfAFrameWinsAtItsEnd)
{
    SE::GameObject* first = NewTarget("First", 100.0f, 80.0f, 10.0f, 10.0f);
    SE::GameObject* second = NewTarget("Second", -100.0f, 80.0f, 10.0f, 10.0f);
    UICamera::set_selectedObject(button);
    Frame();
    ClearHeard();
    UICamera::set_selectedObject(first);
    // Replaces the request for the first object, which then hears neither a select nor a deselect.
    UICamera::set_selectedObject(second);
    EXPECT_EQ(UICamera::get_selectedObject(), button) << "not before the end of the frame";
    Frame();
    EXPECT_EQ(Heard(), (Lines{"Button OnSelect False", "Second OnSelect True"}));
    EXPECT_EQ(UICamera::get_selectedObject(), second);

    ClearHeard();
    UICamera::set_selectedObject(second);
    Frame();
    EXPECT_EQ(Heard(), Lines{}) << "the selected object again changes nothing";
}

TEST_F(UICameraTest, ASelectionWaitingOnACameraThatGoesAwayIsCarriedOutByAnother)
{
    SE::GameObject* first = NewTarget("First", 100.0f, 80.0f, 10.0f, 10.0f);
    SE::GameObject* second = NewTarget("Second", -100.0f, 80.0f, 10.0f, 10.0f);
    SE::GameObject* other = NewObject("OtherEvents");
    other->AddComponent<SE::Camera>()->set_depth(-5.0f);
    // A second event camera at another depth, so that one remains when the other is switched off.
    other->AddComponent<UICamera>();

    UICamera::set_selectedObject(first);
    // The request was made while both cameras were active. Switching this one off takes away a
    // possible carrier before the end of the frame.
    events->get_gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(Heard(), (Lines{"First OnSelect True"})) << "the change moved to the camera still there";

    ClearHeard();
    events->get_gameObject()->SetActive(true);
    UICamera::set_selectedObject(second);
    // Now the other camera goes away instead, so between them the two halves cover whichever
    // camera a request was waiting on.
    other->SetActive(false);
    Frame();
    EXPECT_EQ(UICamera::get_selectedObject(), second) << "either way, and no later request is held back";
    EXPECT_EQ(Heard(), (Lines{"First OnSelect False", "Second OnSelect True"}));
}

TEST_F(UICameraTest, AHeldAxisStepsEveryQuarterSecondAboveThreeQuarters)
{
    events->useController = true;
    UICamera::set_selectedObject(button);
    Frame();
    ClearHeard();
    // Exactly at the threshold: a step needs a value above 0.75.
    s_Vertical = 0.75f;
    Frames(3);
    EXPECT_EQ(Heard(), Lines{}) << "0.75 itself is no step";
    s_Vertical = 0.8f;
    s_Horizontal = 0.9f;
    // Seven frames of 0.1 s with a 0.25 s wait: steps fall in the first, fourth and seventh frame,
    // which makes three.
    Frames(7);
    EXPECT_EQ(Heard(), (Lines{"Button OnKey 273", "Button OnKey 273", "Button OnKey 273"}))
        << "one timer for both axes: each vertical step holds the horizontal one back";
}

TEST_F(UICameraTest, SubmitAndCancelKeysActOnTheSelection)
{
    events->useKeyboard = true;
    UICamera::set_selectedObject(button);
    Frame();
    ClearHeard();
    // The submit key presses the selected object in one frame and releases it in the next, and the
    // release counts as its click.
    s_KeysDown = {13};
    Frame();
    s_KeysUp = {13};
    Frame();
    EXPECT_EQ(Heard(), (Lines{"Button OnPress True", "Button OnPress False", "Button OnClick"}));

    ClearHeard();
    // 119 is W, 273 the up arrow and 115 S. Both keys for up are down in one frame but give a
    // single step.
    s_KeysDown = {119, 273, 115};
    Frame();
    EXPECT_EQ(Heard(), (Lines{"Button OnKey 273"})) << "W and up are one step; up wins over S";

    ClearHeard();
    s_KeysDown = {27};
    Frame();
    EXPECT_EQ(Heard(), (Lines{"Button OnKey 27"})) << "without the mouse the selection stays";
    EXPECT_EQ(UICamera::get_selectedObject(), button);

    ClearHeard();
    // The mouse setting alone changes what the cancel key does: the object hears the key in both
    // cases, but now it also loses the selection.
    events->useMouse = true;
    s_KeysDown = {27};
    Frame();
    EXPECT_EQ(Only(Heard(), "OnKey"), (Lines{"Button OnKey 27"}));
    EXPECT_EQ(Only(Heard(), "OnSelect"), (Lines{"Button OnSelect False"})) << "with the mouse it is deselected";
    EXPECT_EQ(UICamera::get_selectedObject(), nullptr);
}

TEST_F(UICameraTest, PausingReleasesAHeldTouchWithoutAClick)
{
    TouchDown(160, 160);
    Frame();
    // The movement of 10 pixels is well inside the click limit, so lifting the finger here would
    // have been a click. The pause has to suppress it.
    TouchMove(170, 160);
    Frame();
    ASSERT_EQ(UICamera::get_touchCount(), 1);
    ClearHeard();
    events->OnApplicationPause();
    EXPECT_EQ(Heard(), (Lines{"Button OnPress False"}));
    EXPECT_EQ(UICamera::get_touchCount(), 0) << "the touch is forgotten";
}

TEST_F(UICameraTest, WorldHitsGoToTheBodyAboveUnlessCollidersAreAsked)
{
    events->eventType = UICamera::EventType::World_3D;
    SE::GameObject* body = NewObject("Body");
    // Kinematic, so physics does not let the body and the button below it fall between the frames.
    body->AddComponent<SE::Rigidbody>()->set_isKinematic(true);
    body->AddComponent<EventProbe>();
    // The button's collider now lies under the body, so a hit on it can be credited to either of
    // the two.
    button->get_transform()->set_parent(body->get_transform());
    Tap(160, 160);
    events->eventsGoToColliders = true;
    // The same tap again: only the collider setting has changed, and the receiver moves from the
    // body to the button.
    Tap(160, 160);
    EXPECT_EQ(Only(Heard(), "OnClick"), (Lines{"Body OnClick", "Button OnClick"}));
}

TEST_F(UICameraTest, APointOutsideTheViewportIsNotTestedAgainstThatCamera)
{
    // The camera now covers the left half of the screen, pixels 0 to 160.
    camera->set_rect(SE::Rect(0.0f, 0.0f, 0.5f, 1.0f));
    // Wide enough, from -120 to 280, that a ray for pixel 250 would still hit it at 250 - 80 =
    // 170. Only the viewport test keeps it from getting the tap.
    NewTarget("Right", 80.0f, 60.0f, 400.0f, 20.0f);
    events->get_gameObject()->AddComponent<EventProbe>();
    Tap(250, 60);
    EXPECT_EQ(Only(Heard(), "OnClick"), (Lines{"Camera OnClick"}));
}

TEST_F(UICameraTest, ASelectionNoCameraSeesRunsOnTheFirstCameraAndOneWithoutCamerasIsDropped)
{
    // The camera renders layer 0 alone, so the object on layer 8 below is seen by no camera.
    camera->set_cullingMask(1 << 0);
    SE::GameObject* hidden = NewTarget("Hidden", 100.0f, 80.0f, 10.0f, 10.0f);
    hidden->set_layer(8);
    UICamera::set_selectedObject(hidden);
    Frame();
    EXPECT_EQ(Heard(), (Lines{"Hidden OnSelect True"})) << "no camera renders layer 8";

    ClearHeard();
    // The camera is off just while the request is made and on again before the frame runs, so a
    // request that was merely kept waiting would still be carried out.
    events->set_enabled(false);
    UICamera::set_selectedObject(button);
    events->set_enabled(true);
    Frame();
    EXPECT_EQ(UICamera::get_selectedObject(), hidden) << "no camera: the request is dropped";
    UICamera::set_selectedObject(button);
    Frame();
    EXPECT_EQ(Heard(), (Lines{"Hidden OnSelect False", "Button OnSelect True"})) << "and holds back no later one";
}

TEST_F(UICameraTest, AResizedScreenIsReportedOnceInTheLateUpdate)
{
    ToolkitResizeListener::s_Resized = 0;
    // The target is null because the method is static; index 0 is the listener's only registered
    // method.
    UICamera::onScreenResize = ScriptDelegateCreate<UICamera::OnScreenResize>(
        nullptr, ScriptRuntime::ClassGetMethod(ScriptClassOf<ToolkitResizeListener>(), 0));
    Frame();
    // A frame without a size change reports nothing, so the count below comes from the resize
    // alone.
    EXPECT_EQ(ToolkitResizeListener::s_Resized, 0);
    // A copy of the whole screen state, taken before the change, so that later tests get their
    // 320x240 screen back.
    const ScreenState saved = GetScreenState();
    GetScreenState().currentWidth = 240;
    GetScreenState().currentHeight = 320;
    // The size changes once and two frames run: the second must not report it again.
    Frames(2);
    EXPECT_EQ(ToolkitResizeListener::s_Resized, 1);
    GetScreenState() = saved;
    ToolkitResizeListener::s_Resized = 0;
}

TEST_F(UICameraTest, AHoveringMouseShowsATooltipAfterItsDelayButNotWhileHeld)
{
    events->useTouch = false;
    events->useMouse = true;
    Mouse(160.0f, 80.0f, false);
    // Nine frames are 0.9 s, still short of the one-second delay; three more bring it to 1.2 s.
    Frames(9);
    EXPECT_EQ(Only(Heard(), "Tooltip"), Lines{}) << "not before a second";
    Frames(3);
    EXPECT_EQ(Only(Heard(), "Tooltip"), (Lines{"Button OnTooltip True"}));
    Mouse(160.0f, 80.0f, true);
    // 1.5 s with the button held is longer than the delay, so a tooltip would have had time to
    // return.
    Frames(15);
    EXPECT_EQ(Only(Heard(), "Tooltip"), (Lines{"Button OnTooltip True", "Button OnTooltip False"}))
        << "the press hides it and none shows while the button is held";
}

TEST_F(UICameraTest, TwoDimensionalWidgetsAreFoundOnThePlaneAndSortedAlike)
{
    // Set before the widgets are made; the assertion below confirms that they carry a 2D box
    // collider.
    events->eventType = UICamera::EventType::UI_2D;
    SE::GameObject* panel = NewObject("Panel");
    panel->AddComponent<UIPanel>();
    NewWidgetTarget("Back", panel, 0.0f, 60.0f, 100, 40, 3);
    NewWidgetTarget("Front", panel, 0.0f, 60.0f, 100, 40, 5);
    ASSERT_TRUE(SE::Object::op_Implicit(panel->get_transform()->GetChild(0)->GetComponent<SE::BoxCollider2D>()));
    Frame();
    Tap(160, 60);
    EXPECT_EQ(Only(Heard(), "OnClick"), (Lines{"Front OnClick"}));
    EXPECT_FLOAT_EQ(UICamera::lastWorldPosition.z, 0.0f) << "the point on the plane z = 0";
}

TEST_F(UICameraTest, TheGenericHandlerHearsACopyButNothingReachesAnInactiveTarget)
{
    SE::GameObject* handler = NewObject("Handler");
    handler->AddComponent<EventProbe>();
    UICamera::set_genericEventHandler(handler);
    Tap(160, 160);
    // The target hears the click first and the handler's copy follows.
    EXPECT_EQ(Only(Heard(), "OnClick"), (Lines{"Button OnClick", "Handler OnClick"}));

    ClearHeard();
    button->SetActive(false);
    // Calls Notify directly, since a tap would not find an inactive object. The empty list shows
    // that the generic handler gets no copy either.
    UICamera::Notify(button, UICameraMessages::OnClick(), nullptr);
    EXPECT_EQ(Heard(), Lines{});
    // The handler is static state and would go on receiving events after this test.
    UICamera::set_genericEventHandler(nullptr);
}
}
