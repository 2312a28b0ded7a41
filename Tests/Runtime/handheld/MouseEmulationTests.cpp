/*
 * Checks how touches drive the emulated mouse: buttons and position in the input manager, and
 * mouse events in the GUI queue. A test sends fingers as the platform would, and UpdateInputFrame
 * turns them into both forms. Reading events with TakeMouseEvents empties the queue, and
 * EndMouseFrame closes the frame, so that the next one shows just its own presses and events.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "Tests/Runtime/handheld/TouchInputTestSupport.h"

namespace
{
// Holds the event fields that the tests compare, copied out so that they can be checked after the
// queue has been emptied.
struct QueuedMouseEvent
{
    int type;
    int button;
    float x;
    float y;
    int clickCount;
};

// Takes the frame's GUI events out of the queue.
std::vector<QueuedMouseEvent> TakeMouseEvents()
{
    std::vector<QueuedMouseEvent> events;
    InputEvent event;
    while (GetInputEventQueue().GetAndRemoveNextEvent(event))
        events.push_back({event.type, event.button, event.mousePosition.x, event.mousePosition.y, event.clickCount});
    return events;
}

// The end of a player loop: the input manager's frame state goes.
void EndMouseFrame(InputManager& input)
{
    // Without this the press would still read as new in the next frame; the queue is cleared as
    // well, so events a test did not take cannot turn up later.
    input.ClearFrameState();
    GetInputEventQueue().Clear();
}
} // namespace

TEST_F(TouchInputTest, HeldMovedAndLiftedFingerDrivesMouseZero)
{
    // Fingers are placed in points and the mouse works in pixels, two per point here: (100, 200)
    // becomes (200, 400).
    PlatformTouch& finger = Finger(100, 200, 1.0);
    finger.tapCount = 1;
    Send({&finger});
    UpdateInputFrame();
    EXPECT_TRUE(input->GetKeyDown(323));
    EXPECT_FALSE(input->GetKey(324));
    std::vector<QueuedMouseEvent> events = TakeMouseEvents();
    // The first frame moves the pointer from (0, 0) to the finger: a move, then the press.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, InputEvent::kMouseMove);
    EXPECT_EQ(events[1].type, InputEvent::kMouseDown);
    EXPECT_EQ(events[1].button, 0);
    EXPECT_EQ(events[1].clickCount, 1);
    EXPECT_FLOAT_EQ(events[1].x, 200.0f);
    EXPECT_FLOAT_EQ(events[1].y, 400.0f);
    // The manager counts y from the bottom of the screen, while the events count it from the top.
    EXPECT_FLOAT_EQ(input->m_MousePosition[1], kScreenHeight - 400.0f);
    EndMouseFrame(*input);

    // Held still: still down, not pressed again, no events.
    UpdateInputFrame();
    EXPECT_TRUE(input->GetKey(323));
    EXPECT_FALSE(input->GetKeyDown(323));
    EXPECT_TRUE(TakeMouseEvents().empty());
    EndMouseFrame(*input);

    // Moving by 10 points gives a delta of 20 pixels. With the button down, the move is reported
    // as a single drag.
    MoveTo(finger, 110, 200, 1.1);
    Send({&finger});
    UpdateInputFrame();
    events = TakeMouseEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEvent::kMouseDrag);
    EXPECT_EQ(events[0].button, 0);
    EXPECT_FLOAT_EQ(input->m_MouseDelta[0], 20.0f);
    EndMouseFrame(*input);

    // Lifting gives two mouse-up events. The first is at the finger, 110 * 2 = 220. The second
    // lies at the largest float, outside any screen, with click count 0; it must not change the
    // stored mouse position, which is checked below.
    Lift(finger, 1.2);
    Send({&finger});
    UpdateInputFrame();
    EXPECT_TRUE(input->GetKeyUp(323));
    events = TakeMouseEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, InputEvent::kMouseUp);
    EXPECT_FLOAT_EQ(events[0].x, 220.0f);
    EXPECT_FLOAT_EQ(events[0].y, 400.0f);
    EXPECT_EQ(events[1].type, InputEvent::kMouseUp);
    EXPECT_EQ(events[1].x, std::numeric_limits<float>::max());
    EXPECT_EQ(events[1].y, 3.4028235e38f);
    EXPECT_EQ(events[1].clickCount, 0);
    EndMouseFrame(*input);

    // No fingers: the position stays, nothing is queued.
    UpdateInputFrame();
    EXPECT_FLOAT_EQ(input->m_MousePosition[0], 220.0f);
    EXPECT_TRUE(TakeMouseEvents().empty());
}

TEST_F(TouchInputTest, SecondTapCarriesClickCountTwo)
{
    PlatformTouch& first = Finger(50, 50, 1.0);
    Send({&first});
    UpdateInputFrame();
    Lift(first, 1.05);
    Send({&first});
    UpdateInputFrame();
    // This extra frame without new input lets the lifted finger drop out before the second tap
    // starts.
    UpdateInputFrame();
    GetInputEventQueue().Clear();

    PlatformTouch& second = Finger(50, 50, 1.2);
    // The click count is taken from the tap count of the touch; the emulation does not have to
    // time the taps itself.
    second.tapCount = 2;
    Send({&second});
    UpdateInputFrame();
    const std::vector<QueuedMouseEvent> events = TakeMouseEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, InputEvent::kMouseDown);
    EXPECT_EQ(events.back().clickCount, 2);
}

TEST_F(TouchInputTest, TwoFingersAverageAndPressMouseOne)
{
    // The pointer sits at the average of the fingers: (100 + 200) / 2 = 150 points, or 300 pixels.
    // The second finger presses mouse button 1 in addition to button 0, and button 2 (code 325)
    // stays up.
    PlatformTouch& left = Finger(100, 100);
    PlatformTouch& right = Finger(200, 100);
    Send({&left, &right});
    UpdateInputFrame();
    EXPECT_TRUE(input->GetKeyDown(323));
    EXPECT_TRUE(input->GetKeyDown(324));
    EXPECT_FALSE(input->GetKey(325));
    EXPECT_FLOAT_EQ(input->m_MousePosition[0], 300.0f);
    EndMouseFrame(*input);

    // Just one finger moves, yet the average moves with it. The result is one drag for the highest
    // button held, 1, and not one for each button.
    MoveTo(right, 210, 100, 0.1);
    Send({&right});
    UpdateInputFrame();
    const std::vector<QueuedMouseEvent> events = TakeMouseEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEvent::kMouseDrag);
    EXPECT_EQ(events[0].button, 1);
}

TEST_F(TouchInputTest, SimulationSwitchOffLeavesTheButtonsAlone)
{
    // The switch governs the key states in the input manager, not the GUI events.
    input->SetSimulateMouseWithTouches(false);
    PlatformTouch& finger = Finger(10, 10);
    Send({&finger});
    UpdateInputFrame();
    EXPECT_FALSE(input->GetKey(323));
    // The events still come: the GUI works from them.
    EXPECT_EQ(TakeMouseEvents().back().type, InputEvent::kMouseDown);
}

TEST_F(TouchInputTest, ClickCountComesFromTheFirstActiveCountFingersOfTheFrame)
{
    PlatformTouch& lifted = Finger(100, 100);
    PlatformTouch& held = Finger(200, 100);
    // The two tap counts differ so that the result shows which finger was read: 3 would mean the
    // held one, 1 the lifted one, which comes first in the list.
    held.tapCount = 3;
    Send({&lifted, &held});
    UpdateInputFrame();
    EndMouseFrame(*input);

    // The frame reports the lifted finger (Ended) and the held one, but only one finger is down:
    // the release of Mouse1 reads the tap count of the first finger alone.
    Lift(lifted, 0.1);
    Send({&lifted});
    UpdateInputFrame();
    // These two counts are the point of the setup: two touches are reported but one is active, so
    // a loop over the active count stops after the first entry.
    ASSERT_EQ(GetTouchCount(), 2u);
    ASSERT_EQ(GetActiveTouchCount(), 1u);
    const std::vector<QueuedMouseEvent> events = TakeMouseEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].type, InputEvent::kMouseUp);
    EXPECT_EQ(events[0].button, 1);
    EXPECT_EQ(events[0].clickCount, 1);
}
