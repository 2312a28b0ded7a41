// The input modules: move directions, enter and exit along the hierarchy, the drag threshold,
// touches through the touch module (tap, click counts, a drag dropped elsewhere), a press and
// release in one frame, and the standalone module's repeated moves of a held axis.
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/ScriptReflection.h"
#include "ScriptEngine/EventSystems/ExecuteEvents.h"
#include "Tests/ScriptEngine/UI/InteractionTestSupport.h"

namespace ScriptEngineTests
{
namespace
{
namespace SE = RevazErevav;
using SE::EventSystems::BaseInputModule;
using SE::EventSystems::MoveDirection;
using SE::EventSystems::PointerInputModule;
using Strings = std::vector<std::string>;
// The engine key code of the right arrow, which the "Horizontal" axis reads.
constexpr int kRightArrowKey = 275;
// The engine key code of Return, which the "Submit" button reads.
constexpr int kReturnKey = 13;

// A push counts by how far the stick is out, so (0.3, 0.3), about 0.42 long, is still dead while
// (-0.5, 0.4), about 0.64 long, gives a direction. The larger component then picks the axis and
// its sign the side.
TEST(InputModuleDirectionTest, TheDeadZoneAndTheLargerComponentChooseTheDirection)
{
    struct Case
    {
        float x, y;
        MoveDirection expected;
    };
    // The second case is a tie at 0.5 each, and it goes to the vertical axis.
    for (const Case& c : {Case{0.3f, 0.3f, MoveDirection::None}, Case{0.5f, 0.5f, MoveDirection::Up},
                          Case{-0.5f, 0.4f, MoveDirection::Left}, Case{0, -1, MoveDirection::Down},
                          Case{0.7f, 0, MoveDirection::Right}})
        EXPECT_EQ(BaseInputModule::DetermineMoveDirection(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

TEST(InputModuleDirectionTest, ADragStartsAtTheThresholdOrAtOnceWithoutIt)
{
    const SE::Vector2 press(10, 10);
    // The boundary counts as a drag: 5 px away from the press with a threshold of 5 starts one,
    // and 4.9 px does not.
    EXPECT_TRUE(PointerInputModule::ShouldStartDrag(press, SE::Vector2(15, 10), 5, true));
    EXPECT_FALSE(PointerInputModule::ShouldStartDrag(press, SE::Vector2(14.9f, 10), 5, true));
    // With the last argument false the threshold of 5 is not consulted, so a tenth of a pixel is
    // enough.
    EXPECT_TRUE(PointerInputModule::ShouldStartDrag(press, SE::Vector2(10.1f, 10), 5, false));
}

// Code that still asks the standalone module for its mode learns that the module needs none.
TEST(InputModuleDirectionTest, TheStandaloneModulesModeIsMarkedRetired)
{
    ScriptMethod* method = ScriptRuntime::ClassFindMethodByParameters(
        ScriptClassOf<SE::EventSystems::StandaloneInputModule>(), "get_inputMode", {}, true);
    // A hard stop, because the attribute lookup below works on this method.
    ASSERT_NE(method, nullptr);
    auto* marks = ScriptArrayOf<System::ObsoleteAttribute*>::View(
        ScriptRuntime::MethodGetCustomAttributes(method, ScriptClassOf<System::ObsoleteAttribute>()));
    // Asserted rather than expected, since the message is read from element 0.
    ASSERT_EQ(marks->GetLength(), 1);
    EXPECT_EQ(ScriptRuntime::StringToUTF8((*marks)[0]->get_Message()),
              "Mode is no longer needed on input module as it handles both mouse and keyboard simultaneously.");
}

using InputModuleTest = UIInteractionTest;

// The parent contains both images, so the pointer never leaves it on the way from one to the
// other. Events are expected only below that common ancestor.
TEST_F(InputModuleTest, FromAChildToItsSiblingOnlyTheChildExitsAndOnlyTheSiblingEnters)
{
    SE::UI::Image* parent = MakeImage("Parent", 0, 0, 400, 400);
    SE::UI::Image* child = MakeImage("Child", 0, 0, 100, 100, parent->get_transform());
    SE::UI::Image* sibling = MakeImage("Sibling", 200, 0, 100, 100, parent->get_transform());
    for (SE::UI::Image* image : {parent, child, sibling})
        Add<Tests::PressRecorder>(image);
    // The data is made by hand and carried through the three calls. It remembers what the pointer
    // last entered, which is how the second call knows whom to send the exit.
    auto* data = ScriptNew<SE::EventSystems::PointerEventData>(m_EventSystem);
    m_TouchModule->HandlePointerExitAndEnter(data, child->get_gameObject());
    // Enters start at the innermost object and climb, so the child comes before its parent.
    EXPECT_EQ(TakeLog(), (Strings{"Child enter", "Parent enter"}));
    m_TouchModule->HandlePointerExitAndEnter(data, sibling->get_gameObject());
    EXPECT_EQ(TakeLog(), (Strings{"Child exit", "Sibling enter"}));
    // A null target stands for a pointer over nothing: the whole chain is left, again from the
    // inside out.
    m_TouchModule->HandlePointerExitAndEnter(data, nullptr);
    EXPECT_EQ(TakeLog(), (Strings{"Sibling exit", "Parent exit"}));
}

TEST_F(InputModuleTest, ATapEntersPressesReleasesClicksAndExits)
{
    Add<Tests::PressRecorder>(MakeImage("Target", 100, 100, 100, 100));
    // Frame prepares the canvas after the player loop has run, so a press in the very first frame
    // would meet a canvas not yet brought up to date. One frame passes before the finger comes
    // down.
    Frame();
    PlatformTouch& finger = Press(150, 150);
    Frame();
    EXPECT_EQ(TakeLog(), (Strings{"Target enter", "Target down"}));
    Lift(finger);
    Frame();
    // The exit is part of the tap, because a lifted finger is no longer over anything. It follows
    // the click.
    EXPECT_EQ(TakeLog(), (Strings{"Target up", "Target click", "Target exit"}));
}

// A touch's data goes with its finger; the mouse pointer's stays, so its presses count clicks.
TEST_F(InputModuleTest, MousePressesAQuarterSecondApartCountTwoClicksAndThreeTenthsOne)
{
    SE::UI::Image* target = MakeImage("Target", 100, 100, 100, 100);
    auto* recorder = Add<Tests::PressRecorder>(target);
    SE::EventSystems::PointerEventData* mouse = nullptr;
    m_TouchModule->GetPointerData(PointerInputModule::kMouseLeftId, mouse, true);
    // No mouse is simulated. The raycast result and the entered object are filled in by hand, so
    // ProcessPress finds the target under the pointer without a raycast.
    mouse->pointerCurrentRaycast.m_GameObject = target->get_gameObject();
    mouse->pointerEnter = target->get_gameObject();
    // Lets the given time pass, then presses and releases in a single call. The count returned is
    // the one the recorder stored from the click it has just received.
    auto clickAfter = [&](float seconds) {
        Frame(seconds);
        m_TouchModule->ProcessPress(mouse, true, true, false);
        return recorder->lastClickCount;
    };
    EXPECT_EQ(clickAfter(0.05f), 1);
    EXPECT_EQ(clickAfter(0.25f), 2);
    // The gap runs from the latest press and not from the first. This press comes 0.25 + 0.125 =
    // 0.375 seconds after the first one, longer than the gap that resets the count below, and
    // still makes three.
    EXPECT_EQ(clickAfter(0.125f), 3);
    EXPECT_EQ(clickAfter(0.3f), 1);
}

TEST_F(InputModuleTest, APressAndReleaseInOneFrameSendsDownUpAndClick)
{
    SE::UI::Image* target = MakeImage("Target", 100, 100, 100, 100);
    Add<Tests::PressRecorder>(target);
    SE::EventSystems::PointerEventData* data = nullptr;
    // The data for pointer 0 is made directly, without a finger or a frame, so the log can hold
    // nothing but what the one ProcessPress call sends.
    m_TouchModule->GetPointerData(0, data, true);
    data->pointerCurrentRaycast.m_GameObject = target->get_gameObject();
    // The target is already marked as entered, which is why the expected log starts with the down
    // and has no enter.
    data->pointerEnter = target->get_gameObject();
    m_TouchModule->ProcessPress(data, true, true, false);
    EXPECT_EQ(TakeLog(), (Strings{"Target down", "Target up", "Target click"}));
}

TEST_F(InputModuleTest, ADragReleasedOverADropHandlerDropsThereWithoutAClick)
{
    SE::UI::Image* source = MakeImage("Source", 100, 100, 100, 100);
    Add<Tests::PressRecorder>(source);
    auto* drag = Add<Tests::DragRecorder>(source);
    // The target listens for drops alone, so the finger passing onto it adds no enter to the log.
    Add<Tests::DropRecorder>(MakeImage("Target", 300, 100, 100, 100));
    Frame();
    PlatformTouch& finger = Press(150, 150);
    Frame();
    Move(finger, 154, 150);
    Frame();
    EXPECT_EQ(TakeLog(), (Strings{"Source enter", "Source down"})) << "4 px is not a drag yet";
    // Now 200 px from the press and inside the target, which spans x 300 to 400.
    Move(finger, 350, 150);
    Frame();
    Lift(finger);
    Frame();
    // The log covers both the move and the lift. Leaving the source is noticed before the drag
    // begins, and at the release the drop comes ahead of the end of the drag.
    EXPECT_EQ(TakeLog(), (Strings{"Source exit", "Source begin drag", "Source up", "Target drop", "Source end drag"}));
    EXPECT_GT(drag->drags, 0);
}

// A press taken by a child whose drag handler is its parent: when the drag begins, the child gets
// its pointer up at once and the release clicks nothing.
TEST_F(InputModuleTest, ADragHandlerAboveThePressedObjectTakesThePressAwayWhenTheDragBegins)
{
    SE::UI::Image* list = MakeImage("List", 100, 100, 300, 300);
    Add<Tests::DragRecorder>(list);
    // The row takes presses but no drags, so a drag begun on it has to find its handler further
    // up, in the list.
    Add<Tests::PressRecorder>(MakeImage("Row", 200, 200, 100, 100, list->get_transform()));
    Frame();
    PlatformTouch& finger = Press(250, 250);
    Frame();
    EXPECT_EQ(TakeLog(), (Strings{"Row enter", "Row down"}));
    // Ten pixels up is past the threshold yet still inside the row, which spans y 200 to 300, so
    // no exit is mixed into the next log.
    Move(finger, 250, 260);
    Frame();
    EXPECT_EQ(TakeLog(), (Strings{"List begin drag", "Row up"}));
    Lift(finger);
    Frame();
    EXPECT_EQ(TakeLog(), (Strings{"List end drag", "Row exit"})) << "no second up and no click";
}

TEST_F(InputModuleTest, ClearingTheSelectionExitsEveryPointerEmptiesTheMapAndSelectsNothing)
{
    SE::UI::Image* first = MakeImage("First", 0, 0, 100, 100);
    SE::UI::Image* second = MakeImage("Second", 200, 0, 100, 100);
    Add<Tests::PressRecorder>(first);
    Add<Tests::PressRecorder>(second);
    SE::EventSystems::PointerEventData* zero = nullptr;
    SE::EventSystems::PointerEventData* one = nullptr;
    // The return value says whether the call had to create the data: true for a new id, false when
    // the map already holds it.
    EXPECT_TRUE(m_TouchModule->GetPointerData(0, zero, true)) << "made";
    EXPECT_FALSE(m_TouchModule->GetPointerData(0, zero, true)) << "found";
    m_TouchModule->GetPointerData(1, one, true);
    m_TouchModule->HandlePointerExitAndEnter(zero, first->get_gameObject());
    m_TouchModule->HandlePointerExitAndEnter(one, second->get_gameObject());
    m_EventSystem->SetSelectedGameObject(first->get_gameObject());
    // Throws away the two enters, so the next log shows what ClearSelection alone sends.
    TakeLog();
    EXPECT_TRUE(m_TouchModule->IsPointerOverGameObject(0));

    m_TouchModule->ClearSelection();
    EXPECT_EQ(TakeLog(), (Strings{"First exit", "Second exit"}));
    EXPECT_EQ(m_TouchModule->GetLastPointerEventData(0), nullptr);
    EXPECT_EQ(m_TouchModule->GetLastPointerEventData(1), nullptr);
    EXPECT_FALSE(m_TouchModule->IsPointerOverGameObject(0));
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), nullptr);
}

TEST_F(InputModuleTest, AHeldHorizontalAxisMovesAtOnceThenEveryTenthOfASecond)
{
    auto* module = m_EventSystem->get_gameObject()->AddComponent<SE::EventSystems::StandaloneInputModule>();
    module->set_allowActivationOnMobileDevice(true);
    // With the touch module off, the standalone module is the one left to handle input on this
    // event system.
    m_TouchModule->set_enabled(false);
    SE::GameObject* selected = MakeObject("Selected");
    selected->AddComponent<Tests::MoveRecorder>();
    m_EventSystem->SetSelectedGameObject(selected);
    // An idle frame lets the standalone module take over before the key goes down. Otherwise the
    // switch would blur which frame the first move falls in.
    Frame(0.04f);
    TakeLog();
    m_Input->SetKeyState(kRightArrowKey, true);
    std::vector<int> movedAt;
    for (int frame = 0; frame < 7; ++frame)
    {
        Frame(0.04f);
        // The selected object's recorder hears moves and nothing else, so an entry in the log
        // means a move arrived in this frame.
        if (!TakeLog().empty())
            movedAt.push_back(frame);
    }
    m_Input->SetKeyState(kRightArrowKey, false);
    // Frames are 0.04 seconds long. After the move in frame 0, frames 1 and 2 are 0.04 and 0.08
    // seconds later, too early for a repeat; frame 3 is 0.12 seconds later and moves again, and so
    // does frame 6.
    EXPECT_EQ(movedAt, (std::vector<int>{0, 3, 6}));
}

TEST_F(InputModuleTest, SubmitGoesToTheSelectionOnlyWhileNavigationEventsAreSent)
{
    auto* module = m_EventSystem->get_gameObject()->AddComponent<SE::EventSystems::StandaloneInputModule>();
    module->set_allowActivationOnMobileDevice(true);
    m_TouchModule->set_enabled(false);
    SE::GameObject* selected = MakeObject("Selected");
    selected->AddComponent<Tests::SelectionRecorder>();
    m_EventSystem->SetSelectedGameObject(selected);
    Frame();
    TakeLog();
    m_Input->SetKeyState(kReturnKey, true);
    Frame();
    m_Input->SetKeyState(kReturnKey, false);
    // The selection gets its update first and the submit after it, within the same frame.
    EXPECT_EQ(TakeLog(), (Strings{"Selected update", "Selected submit"}));
    m_EventSystem->set_sendNavigationEvents(false);
    m_Input->SetKeyState(kReturnKey, true);
    Frame();
    m_Input->SetKeyState(kReturnKey, false);
    EXPECT_EQ(TakeLog(), (Strings{"Selected update"})) << "the update is still sent";
}
}
}
