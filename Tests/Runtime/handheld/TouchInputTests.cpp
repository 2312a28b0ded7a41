#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "Platform/Touch/TouchDispatcher.h"
#include "Tests/Runtime/handheld/TouchInputTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
size_t CountTouchLogLines(const std::string& text, const std::string& line)
{
    size_t count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++count;
    return count;
}
} // namespace

TEST_F(TouchInputTest, TapWithinOneFrameReportsBeganThenEndedThenNothing)
{
    PlatformTouch& finger = Finger(100, 200, 1.0);
    Send({&finger});
    Lift(finger, 1.01);
    Send({&finger});

    UpdateInputFrame();
    std::vector<Touch> frame = FrameTouches();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].m_Phase, kTouchBegan);
    EXPECT_EQ(frame[0].m_FingerId, 0);
    EXPECT_EQ(frame[0].m_PositionDelta.x, 0.0f);
    EXPECT_EQ(frame[0].m_PositionDelta.y, 0.0f);
    EXPECT_FLOAT_EQ(frame[0].m_Position.x, 200.0f);
    EXPECT_FLOAT_EQ(frame[0].m_Position.y, kScreenHeight - 400.0f);
    EXPECT_FLOAT_EQ(frame[0].m_RawPosition.y, 200.0f);

    UpdateInputFrame();
    frame = FrameTouches();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].m_Phase, kTouchEnded);

    UpdateInputFrame();
    EXPECT_EQ(GetTouchCount(), 0u);
    Touch untouched;
    untouched.m_TapCount = 7;
    EXPECT_FALSE(GetTouch(0, untouched));
    EXPECT_EQ(untouched.m_TapCount, 7);
}

TEST_F(TouchInputTest, EventsOfOneFrameMergeIntoOnePhase)
{
    PlatformTouch& finger = Finger(10, 10, 1.0);
    Send({&finger});
    // Began then Moved in one frame: Began, at the moved position.
    MoveTo(finger, 20, 10, 1.01);
    Send({&finger});
    UpdateInputFrame();
    std::vector<Touch> frame = FrameTouches();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].m_Phase, kTouchBegan);
    EXPECT_FLOAT_EQ(frame[0].m_Position.x, 40.0f);

    // No event: Stationary, no movement.
    UpdateInputFrame();
    frame = FrameTouches();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].m_Phase, kTouchStationary);
    EXPECT_EQ(frame[0].m_PositionDelta.x, 0.0f);
    EXPECT_FLOAT_EQ(frame[0].m_Position.x, 40.0f);

    // Two moves: one Moved, their movement and gaps summed.
    MoveTo(finger, 25, 10, 1.5);
    Send({&finger});
    MoveTo(finger, 35, 5, 1.75);
    Send({&finger});
    UpdateInputFrame();
    frame = FrameTouches();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].m_Phase, kTouchMoved);
    EXPECT_FLOAT_EQ(frame[0].m_PositionDelta.x, 30.0f);
    EXPECT_FLOAT_EQ(frame[0].m_PositionDelta.y, 10.0f);
    EXPECT_NEAR(frame[0].m_TimeDelta, 0.74f, 1e-4f);

    // Moved then Ended in one frame: Ended at once.
    MoveTo(finger, 36, 5, 1.8);
    Send({&finger});
    Lift(finger, 1.85);
    Send({&finger});
    UpdateInputFrame();
    frame = FrameTouches();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].m_Phase, kTouchEnded);
}

TEST_F(TouchInputTest, FingerIdsAreSlotsAndAFreedSlotIsTakenFirst)
{
    PlatformTouch& first = Finger(10, 10);
    PlatformTouch& second = Finger(20, 10);
    PlatformTouch& third = Finger(30, 10);
    Send({&first, &second, &third});
    UpdateInputFrame();
    Lift(second, 0.1);
    Send({&second});
    UpdateInputFrame();
    std::vector<Touch> frame = FrameTouches();
    ASSERT_EQ(frame.size(), 3u);
    EXPECT_EQ(frame[1].m_Phase, kTouchEnded);
    UpdateInputFrame();
    EXPECT_EQ(GetTouchCount(), 2u);

    PlatformTouch& fourth = Finger(40, 10, 0.2);
    Send({&fourth});
    EXPECT_EQ(GetLiveTouchCount(), 3u);
    UpdateInputFrame();
    frame = FrameTouches();
    ASSERT_EQ(frame.size(), 3u);
    EXPECT_EQ(frame[1].m_FingerId, 1);
    EXPECT_EQ(frame[1].m_Phase, kTouchBegan);
    EXPECT_FLOAT_EQ(frame[1].m_Position.x, 80.0f);
}

TEST_F(TouchInputTest, AFingerMissingFromTheEventIsCanceledAndLoggedOnce)
{
    PlatformTouch& kept = Finger(10, 10);
    PlatformTouch& lost = Finger(50, 50);
    Send({&kept, &lost});
    UpdateInputFrame();

    ConsoleCapture console;
    MoveTo(kept, 12, 10, 0.1);
    SendTouches({&kept}, {&kept});
    SendTouches({&kept}, {&kept});
    EXPECT_EQ(CountTouchLogLines(console.Text(), "Stale touch detected!"), 1u);
    EXPECT_EQ(GetLiveTouchSlots()[1].m_Phase, kTouchCanceled);
    UpdateInputFrame();
    // Not written this frame: the cancel never reaches scripts, and the slot is gone next batch.
    EXPECT_EQ(GetTouchCount(), 1u);
    SendTouches({&kept}, {&kept});
    EXPECT_EQ(GetLiveTouchSlots()[1].platformTouch, nullptr);
}

TEST_F(TouchInputTest, ViewPointsMapToScreenPixelsFromTheBottomLeft)
{
    struct Case
    {
        HostPoint point;
        float x;
        float y;
    };
    const Case cases[] = {{{0, 0}, 0.0f, kScreenHeight}, {{320, 568}, kScreenWidth, 0.0f}, {{160, 142}, 320.0f, 852.0f}};
    for (const Case& c : cases)
    {
        const Vector2f screen = ConvertViewPointToScreen(mainView, c.point);
        EXPECT_FLOAT_EQ(screen.x, c.x) << c.point.x << "," << c.point.y;
        EXPECT_FLOAT_EQ(screen.y, c.y) << c.point.x << "," << c.point.y;
    }
}

TEST_F(TouchInputTest, ExtraFingersAndIgnoredViewsNeverReachTheTable)
{
    HostView toolBar;
    toolBar.bounds = {320, 44};
    toolBar.origin = {0, 300};
    SetTouchViewMode(&toolBar, kTouchViewIgnored);
    PlatformTouch& onToolBar = Finger(5, 5, 0.0, &toolBar);
    Send({&onToolBar});
    EXPECT_EQ(GetLiveTouchCount(), 0u);
    RemoveTouchView(&toolBar);

    std::vector<PlatformTouch*> fingers;
    for (int i = 0; i < kTouchSlotCount + 1; ++i)
        fingers.push_back(&Finger(i, i));
    PlatformTouchSet all(fingers.begin(), fingers.end());
    SendTouches(all, all);
    UpdateInputFrame();
    EXPECT_EQ(GetTouchCount(), static_cast<unsigned>(kTouchSlotCount));
    for (int i = 0; i < kTouchSlotCount; ++i)
        EXPECT_NE(GetLiveTouchSlots()[i].platformTouch, fingers.back());
}

TEST_F(TouchInputTest, MainCoordinateViewsAreMeasuredInTheMainView)
{
    TouchDispatcher dispatcher;
    dispatcher.SetMainView(&mainView, nullptr);
    HostView banner;
    banner.bounds = {320, 50};
    banner.origin = {0, 518};
    PlatformTouch& inBanner = Finger(160, 25, 0.0, &banner);
    SetTouchViewMode(&banner, kTouchViewInMainCoordinates);
    Send({&inBanner});
    EXPECT_FLOAT_EQ(GetLiveTouchSlots()[0].m_RawPosition.y, 543.0f);
    EXPECT_FLOAT_EQ(GetLiveTouchSlots()[0].m_Position.y, kScreenHeight * (1.0f - 543.0f / 568.0f));

    // In its own coordinates once the mode is gone.
    SetTouchViewMode(&banner, 2);
    MoveTo(inBanner, 160, 25, 0.1);
    Send({&inBanner});
    EXPECT_FLOAT_EQ(GetLiveTouchSlots()[0].m_RawPosition.y, 25.0f);
    EXPECT_FLOAT_EQ(GetLiveTouchSlots()[0].m_Position.y, kScreenHeight * 0.5f);
    RemoveTouchView(&banner);
}

TEST_F(TouchInputTest, TheStaleCheckFindsFingersInAnyOrderOfTheEvent)
{
    PlatformTouch& first = Finger(10, 10);
    PlatformTouch& second = Finger(20, 10);
    PlatformTouch& third = Finger(30, 10);
    const PlatformTouchSet orders[] = {{&first, &second, &third}, {&first, &third, &second}, {&second, &first, &third},
                                       {&second, &third, &first}, {&third, &first, &second}, {&third, &second, &first}};
    for (const PlatformTouchSet& order : orders)
    {
        for (size_t missing = 0; missing <= order.size(); ++missing)
        {
            ResetTouches();
            SendTouches({&first, &second, &third}, {&first, &second, &third});
            PlatformTouchSet all = order;
            if (missing < order.size())
                all.erase(all.begin() + static_cast<std::ptrdiff_t>(missing));
            ConsoleCapture console;
            SendTouches({}, all);
            const size_t stale = CountTouchLogLines(console.Text(), "Stale touch detected!");
            EXPECT_EQ(stale, missing < order.size() ? 1u : 0u) << missing;
            for (int slot = 0; slot < 3; ++slot)
            {
                const TouchSlot& touch = GetLiveTouchSlots()[slot];
                const bool listed = std::find(all.begin(), all.end(), touch.platformTouch) != all.end();
                EXPECT_EQ(touch.m_Phase, listed ? kTouchBegan : kTouchCanceled) << slot << " " << missing;
            }
        }
    }
}

TEST_F(TouchInputTest, TheFrameHoldsItsOwnFingersInSlotOrderUntilReset)
{
    PlatformTouch& first = Finger(10, 10);
    PlatformTouch& lost = Finger(20, 10);
    PlatformTouch& third = Finger(30, 10);
    Send({&first, &lost, &third});
    UpdateInputFrame();

    // The middle finger vanishes from the event: canceled in a frame it was not written in, it
    // drops out of what scripts read, and the fingers after it move up.
    ConsoleCapture console;
    MoveTo(third, 31, 10, 0.1);
    SendTouches({&third}, {&third, &first});
    UpdateInputFrame();
    const std::vector<Touch> frame = FrameTouches();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].m_FingerId, 0);
    EXPECT_EQ(frame[0].m_Phase, kTouchStationary);
    EXPECT_EQ(frame[1].m_FingerId, 2);
    EXPECT_EQ(frame[1].m_Phase, kTouchMoved);
    EXPECT_EQ(GetActiveTouchCount(), 2u);
    const std::span<const Touch> walked = GetFrameTouches();
    ASSERT_EQ(walked.size(), 2u);
    EXPECT_EQ(walked[1].m_FingerId, 2);
    EXPECT_FLOAT_EQ(walked[1].m_PositionDelta.x, 2.0f);

    ResetTouches();
    EXPECT_EQ(GetTouchCount(), 0u);
    EXPECT_EQ(GetActiveTouchCount(), 0u);
    EXPECT_TRUE(GetFrameTouches().empty());
}
