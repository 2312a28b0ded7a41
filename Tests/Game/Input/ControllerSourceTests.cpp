// The controller source over the input-device kit, on SDL virtual controllers attached by a
// scripted input feed: the kit's active device and the buttons its controls set.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Input/InControlInputSource.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/ScriptedInput.h"
#include "Platform/InputDeviceKit/InputDeviceKit.h"
#include "Runtime/core/time/TimeManager.h"
#include "Tests/Game/GameTestEngine.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Support/HeadlessSDL.h"
#include "Tests/Support/IdleApplicationDelegate.h"

namespace controller_source_tests
{
using namespace Corvane::Speck;
using InputDeviceKit::InputControlType;

// Plays scripted controller events through SDL and the host application into the device kit, and
// checks the button word the controller source makes of them. The script is put together as JSON
// text and parsed into a feed, which ScriptedInput hands out by frame number. In each step the
// frame's events are pushed, the application runs one turn, the time moves on, and the source is
// asked last. Controls keep their value until a later event changes them, so the expected words
// build on earlier frames.
ScriptedInputFeed ControllerFeed(const std::vector<std::string>& events)
{
    std::string text = "{\"events\": [\n";
    // The comma goes between entries and not after the last, since JSON allows no trailing comma.
    for (size_t i = 0; i < events.size(); ++i)
        text += events[i] + (i + 1 < events.size() ? ",\n" : "\n");
    ScriptedInputFeed feed;
    std::string error;
    EXPECT_TRUE(ParseScriptedInput(text + "]}\n", "feed.json", feed, error)) << error;
    return feed;
}

HostView ControllerTestView()
{
    HostView view;
    view.bounds = {400, 300};
    view.contentScaleFactor = 1;
    return view;
}

TEST(ControllerSource, TheActiveControllersSticksAndButtonsSetTheGameButtons)
{
    HeadlessSDL sdl(true);
    // Without SDL no virtual controller can be attached, so the test is skipped and SDL's reason
    // is shown.
    if (!sdl.IsReady())
        GTEST_SKIP() << SDL_GetError();
    StartGameTestEngine();
    ScopedManager<TimeManager> time{kTimeManagerSlot};
    IdleApplicationDelegate delegate;
    HostApplication application(delegate, true);
    auto* source = ScriptNew<InControlInputSource>();
    time->Update();
    const ButtonCode before = source->GetButtons();
    EXPECT_EQ(before, ButtonCode::None) << "without a controller the source holds nothing, not even Run";
    EXPECT_TRUE(InputDeviceKit::ActiveDevice().IsNullDevice());

    // The stick values lie on both sides of the point where a direction sets in: -0.2 in frame 5
    // leaves the word at Run, -0.21 in frame 6 adds Left. Frame 7 centres x before it moves y, so
    // Left goes as Down comes.
    ScriptedInput input(ControllerFeed({
                            R"({"frame": 3, "controller": "Xbox Pad", "action": "attached"})",
                            R"({"frame": 4, "controller": "Xbox Pad", "button": "a", "action": "down"})",
                            R"({"frame": 5, "controller": "Xbox Pad", "button": "a", "action": "up"})",
                            R"({"frame": 5, "controller": "Xbox Pad", "axis": "leftx", "value": -0.2})",
                            R"({"frame": 6, "controller": "Xbox Pad", "axis": "leftx", "value": -0.21})",
                            R"({"frame": 7, "controller": "Xbox Pad", "axis": "leftx", "value": 0})",
                            R"({"frame": 7, "controller": "Xbox Pad", "axis": "lefty", "value": 0.76})",
                            R"({"frame": 8, "controller": "Xbox Pad", "axis": "lefty", "value": -0.21})",
                            R"({"frame": 8, "controller": "Xbox Pad", "axis": "righttrigger", "value": 0.6})",
                            R"({"frame": 9, "controller": "Xbox Pad", "button": "back", "action": "down"})",
                        }),
                        0.0333333);
    struct Step
    {
        int frame;
        ButtonCode buttons;
    };
    const ButtonCode run = ButtonCode::Run;
    // SDL's y grows downwards: 0.76 on its axis is the stick held down.
    const Step steps[] = {
        {3, run}, // attached, nothing pressed yet: exactly Run
        {4, run | ButtonCode::Jump | ButtonCode::Ok},
        {5, run},
        {6, run | ButtonCode::Left},
        {7, run | ButtonCode::Down},
        {8, run | ButtonCode::Up | ButtonCode::Evo},
        {9, run | ButtonCode::Up | ButtonCode::Evo | ButtonCode::Cancel},
    };
    for (const Step& step : steps)
    {
        // The order matters: asked before the turn has run, the source would still answer from the
        // previous step's controls.
        input.PushFrame(step.frame, ControllerTestView());
        application.RunOneTurn();
        time->Update();
        // Compared as integers so that a failure prints the two words as numbers.
        EXPECT_EQ(static_cast<int32_t>(source->GetButtons()), static_cast<int32_t>(step.buttons)) << step.frame;
    }
    EXPECT_EQ(InputDeviceKit::ActiveDevice().GetName(), "Xbox Pad");
    // The pad's back button, held since frame 9, is the kit's Select and the game's Cancel.
    EXPECT_TRUE(InputDeviceKit::ActiveDevice().GetControl(InputControlType::Select).isPressed);
}
}
