// A tap through the host: a headless SDL mouse press and release reach the touch table as a
// finger, and over the player loop the touch module turns it into a button's click.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostCallbacks.h"
#include "Platform/Touch/TouchDispatcher.h"
#include "Runtime/handheld/TouchInput.h"
#include "ScriptEngine/Events/InvokableCall.h"
#include "ScriptEngine/UI/ButtonAndToggle.h"
#include "ScriptEngine/UI/UIText.h"
#include "Tests/ScriptEngine/UI/InteractionTestSupport.h"
#include "Tests/Support/HeadlessSDL.h"
#include "Tests/Support/IdleApplicationDelegate.h"

namespace Tests
{
class TapCounter : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TapCounter, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Tests", "TapCounter")
public:
    int32_t taps = 0;
    void Tapped() { ++taps; }
};

SCRIPT_MEMBERS(TapCounter)
{
    SCRIPT_METHOD(Tapped);
}
}

namespace ScriptEngineTests
{
namespace
{
namespace SE = RevazErevav;

class SDLTouchResponder : public TouchResponder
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

class TouchThroughSDLTest : public UIInteractionTest
{
protected:
    TouchThroughSDLTest() : m_Application(m_Delegate, true)
    {
        m_MainView.bounds = {static_cast<double>(kWidth), static_cast<double>(kHeight)};
        m_Dispatcher.SetMainView(&m_MainView, &m_Responder);
        m_Application.Launch();
    }
    ~TouchThroughSDLTest() override { SetDarevHostCallbacks(m_SavedHost); }

    // A left mouse button event at window point (x, y), handled by one turn of the host loop.
    void PushButton(Uint32 type, int x, int y)
    {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
        m_Application.RunOneTurn();
    }

    HeadlessSDL m_SDL;
    IdleApplicationDelegate m_Delegate;
    HostApplication m_Application;
    HostView m_MainView;
    SDLTouchResponder m_Responder;
    TouchDispatcher m_Dispatcher;
    const DarevHostCallbacks m_SavedHost = GetDarevHostCallbacks();
};

TEST_F(TouchThroughSDLTest, ATapOfTheMouseClicksTheButtonUnderIt)
{
    ASSERT_TRUE(m_SDL.IsReady());
    SE::UI::Image* image = MakeImage("Button", 40, 140, 160, 60);
    auto* button = Add<SE::UI::Button>(image);
    auto* counter = Add<Tests::TapCounter>(image);
    button->get_onClick()->AddCall(
        ScriptNew<SE::Events::InvokableCall<>>(counter, SE::UI::FindScriptMethod<Tests::TapCounter>("Tapped")));
    Frame();
    // Window points from the top-left: y 310 is screen y 170, inside the button.
    PushButton(SDL_MOUSEBUTTONDOWN, 120, 310);
    Frame();
    EXPECT_TRUE(button->get_isPointerDown());
    PushButton(SDL_MOUSEBUTTONUP, 120, 310);
    Frame();
    EXPECT_EQ(counter->taps, 1);
    EXPECT_FALSE(button->get_isPointerDown());
}
}
}
