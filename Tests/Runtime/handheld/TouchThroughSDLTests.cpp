#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "Platform/Host/HostApplication.h"
#include "Platform/Touch/TouchDispatcher.h"
#include "Tests/Runtime/handheld/TouchInputTestSupport.h"
#include "Tests/Support/HeadlessSDL.h"
#include "Tests/Support/IdleApplicationDelegate.h"

namespace
{
// The main view's part: every batch straight into the engine's table.
class TouchThroughSDLResponder : public TouchResponder
{
public:
    void TouchesBegan(const PlatformTouchSet& touches, const PlatformTouchSet& all) override { SendTouches(touches, all); }
    void TouchesMoved(const PlatformTouchSet& touches, const PlatformTouchSet& all) override { SendTouches(touches, all); }
    void TouchesEnded(const PlatformTouchSet& touches, const PlatformTouchSet& all) override { SendTouches(touches, all); }
    void TouchesCancelled(const PlatformTouchSet& touches, const PlatformTouchSet& all) override
    {
        SendTouches(touches, all);
    }
};

class TouchThroughSDLTest : public TouchInputTest
{
protected:
    TouchThroughSDLTest() : application(delegate, true)
    {
        dispatcher.SetMainView(&mainView, &responder);
        application.Launch();
    }

    void PushMouseButton(uint32_t type, int x, int y, uint32_t which = 0)
    {
        SDL_Event event{};
        event.type = type;
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    void PushFinger(uint32_t type, SDL_FingerID finger, float x, float y)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }
    // One host turn (the pushed events), then the engine's input step.
    void Frame()
    {
        application.RunOneTurn();
        UpdateInputFrame();
    }

    HeadlessSDL sdl;
    IdleApplicationDelegate delegate;
    HostApplication application;
    TouchThroughSDLResponder responder;
    TouchDispatcher dispatcher;
};
} // namespace

TEST_F(TouchThroughSDLTest, LeftButtonTapIsAFingerAndTouchMadeMouseEventsAreIgnored)
{
    ASSERT_TRUE(sdl.IsReady());
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 0, 0);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID);
    PushMouseButton(SDL_MOUSEBUTTONUP, 0, 0);
    Frame();
    std::vector<Touch> frame = FrameTouches();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].m_Phase, kTouchBegan);
    EXPECT_EQ(frame[0].m_Position.x, 0.0f);
    EXPECT_EQ(frame[0].m_Position.y, static_cast<float>(kScreenHeight));
    EXPECT_EQ(frame[0].m_TapCount, 1);
    Frame();
    frame = FrameTouches();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].m_Phase, kTouchEnded);
    Frame();
    EXPECT_EQ(GetTouchCount(), 0u);
    EXPECT_EQ(dispatcher.GetLiveTouchCount(), 0u);
}

TEST_F(TouchThroughSDLTest, FingersMoveAndFocusLossCancelsThem)
{
    ASSERT_TRUE(sdl.IsReady());
    PushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 9, 0.75f, 0.5f);
    Frame();
    EXPECT_EQ(GetTouchCount(), 2u);
    EXPECT_TRUE(input->GetKeyDown(324));

    PushFinger(SDL_FINGERMOTION, 9, 0.75f, 0.25f);
    PushFinger(SDL_FINGERMOTION, 9, 0.75f, 0.0f);
    Frame();
    std::vector<Touch> frame = FrameTouches();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].m_Phase, kTouchStationary);
    EXPECT_EQ(frame[1].m_Phase, kTouchMoved);
    EXPECT_FLOAT_EQ(frame[1].m_PositionDelta.y, kScreenHeight * 0.5f);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    Frame();
    frame = FrameTouches();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].m_Phase, kTouchCanceled);
    EXPECT_EQ(frame[1].m_Phase, kTouchCanceled);
    EXPECT_EQ(dispatcher.GetLiveTouchCount(), 0u);
    Frame();
    EXPECT_EQ(GetTouchCount(), 0u);
    EXPECT_TRUE(input->GetKeyUp(323));
}

TEST_F(TouchThroughSDLTest, QuickSecondClickInPlaceIsADoubleTap)
{
    ASSERT_TRUE(sdl.IsReady());
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 100);
    PushMouseButton(SDL_MOUSEBUTTONUP, 100, 100);
    Frame();
    Frame();
    GetInputEventQueue().Clear();
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 104, 100);
    Frame();
    InputEvent event;
    int clickCount = 0;
    while (GetInputEventQueue().GetAndRemoveNextEvent(event))
    {
        if (event.type == InputEvent::kMouseDown)
            clickCount = event.clickCount;
    }
    EXPECT_EQ(clickCount, 2);
}
