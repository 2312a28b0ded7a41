// The scripted input feed: the reader's good and bad files (each fault with its line and
// reason), and what the pushed frames put into SDL's queue for the host loop's handlers.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/GameController/GameController.h"
#include "Platform/GameController/SDLGameControllers.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostEvents.h"
#include "Platform/Host/ScriptedInput.h"
#include "Tests/Support/HeadlessSDL.h"
#include "Tests/Support/IdleApplicationDelegate.h"

namespace
{
// Reads a feed that is expected to be good. A failure is reported with the parser's message but
// does not stop the test, so callers that index events must check their number first.
ScriptedInputFeed ReadFeed(const std::string& text)
{
    ScriptedInputFeed feed;
    std::string error;
    EXPECT_TRUE(ParseScriptedInput(text, "feed.json", feed, error)) << error;
    return feed;
}

// One event list in a feed, one event a line from line 2.
std::string Events(const std::vector<std::string>& events)
{
    std::string text = "{\"events\": [\n";
    for (size_t i = 0; i < events.size(); ++i)
        text += events[i] + (i + 1 < events.size() ? ",\n" : "\n");
    return text + "]}\n";
}

// The view of the tests: 375x667 points at scale 2, so 750x1334 pixels.
HostView TestView()
{
    // The scale differs from 1 so that a mix-up of points and pixels shows in the delivered
    // positions.
    HostView view;
    view.bounds = {375, 667};
    view.contentScaleFactor = 2;
    return view;
}

// The loop's events as the handlers see them.
struct SeenEvent
{
    uint32_t type;
    SDL_Event event;
};
} // namespace

TEST(ScriptedInputReader, ReadsEveryKindOfEventWithItsFrameAndLine)
{
    const ScriptedInputFeed feed = ReadFeed(R"({
  "description": "every kind",
  "frameTime": 0.05,
  "events": [
    {"frame": 3, "key": "Space", "action": "down"},
    {"frame": 3, "key": "left shift", "action": "up"},
    {"frame": 4, "text": "B\u00f6b"},
    {"frame": 4, "mouse": "move", "x": 10, "y": 20.5},
    {"frame": 5, "mouse": "right", "action": "down"},
    {"frame": 5, "mouse": "left", "action": "up", "x": 1, "y": 2},
    {"frame": 6, "finger": 3, "action": "began", "x": 100, "y": 200},
    {"frame": 7, "finger": 3, "action": "moved", "x": 84, "y": 200},
    {"frame": 8, "finger": 3, "action": "ended", "x": 20, "y": 200},
    {"frame": 9, "controller": "Xbox Pad", "action": "attached"},
    {"frame": 9, "controller": "Xbox Pad", "button": "a", "action": "down"},
    {"frame": 10, "controller": "Xbox Pad", "axis": "lefttrigger", "value": 0.75},
    {"frame": 10, "controller": "Xbox Pad", "axis": "lefty", "value": -1},
    {"frame": 10, "controller": "Xbox Pad", "button": "a", "action": "up"},
    {"frame": 11, "controller": "Xbox Pad", "action": "detached"}
  ]
})");
    EXPECT_EQ(feed.frameTime, 0.05);
    using K = ScriptedInputKind;
    const std::vector<K> kinds = {K::kKeyDown,          K::kKeyUp,           K::kText,
                                  K::kMouseMove,        K::kMouseButtonDown, K::kMouseButtonUp,
                                  K::kFingerBegan,      K::kFingerMoved,     K::kFingerEnded,
                                  K::kControllerAttached, K::kControllerButtonDown, K::kControllerAxis,
                                  K::kControllerAxis,   K::kControllerButtonUp, K::kControllerDetached};
    // Asserted rather than expected, because the loop and the checks after it index into the list.
    ASSERT_EQ(feed.events.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i)
    {
        // The list of kinds runs parallel to the events in the text, so event i is checked against
        // entry i.
        EXPECT_EQ(feed.events[i].kind, kinds[i]) << "event " << i;
        EXPECT_EQ(feed.events[i].line, static_cast<int>(i) + 5) << "event " << i;
    }
    const std::vector<ScriptedInputEvent>& e = feed.events;
    // SDL's key names in any case; its scan codes beside them.
    EXPECT_EQ(e[0].code, SDLK_SPACE);
    EXPECT_EQ(e[0].scancode, SDL_SCANCODE_SPACE);
    EXPECT_EQ(e[1].code, SDLK_LSHIFT);
    EXPECT_EQ(e[2].text, "B\xc3\xb6" "b");
    EXPECT_EQ(e[3].y, 20.5);
    EXPECT_EQ(e[4].code, SDL_BUTTON_RIGHT);
    // A mouse button may leave out its position, and the flag is what tells that apart from a
    // position of 0, 0.
    EXPECT_FALSE(e[4].hasPosition);
    EXPECT_TRUE(e[5].hasPosition);
    EXPECT_EQ(e[6].finger, 3);
    EXPECT_EQ(e[8].x, 20);
    EXPECT_EQ(e[9].text, "Xbox Pad");
    EXPECT_EQ(e[10].code, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(e[11].code, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    // Triggers run from 0 to 1 and sticks from -1 to 1; the values are kept as written and not yet
    // scaled to SDL's range.
    EXPECT_EQ(e[11].value, 0.75);
    EXPECT_EQ(e[12].value, -1);
    EXPECT_EQ(e[14].frame, 11);

    // No events at all is a feed too.
    EXPECT_TRUE(ReadFeed("{}").events.empty());

    // A replay's checks are for its runner: any JSON inside them, however nested, is passed over.
    const ScriptedInputFeed replay = ReadFeed(R"({
  "checks": {"frames": 40, "log": ["Place: title", {"key": [1, {"frame": 2}]}], "events": "not these"},
  "events": [{"frame": 3, "key": "Return", "action": "down"}]
})");
    ASSERT_EQ(replay.events.size(), 1u);
    EXPECT_EQ(replay.events[0].line, 3);
}

TEST(ScriptedInputReader, RefusesEachFaultWithItsLineAndReason)
{
    // The error is the complete message, with file name, line and reason, and is compared word for
    // word. Changing any wording in the reader means changing it here.
    struct Case
    {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        // The file as a whole.
        {"", "feed.json:1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {"{\n\"events\": [\n{\"frame\": 2 \"text\": \"a\"}\n]}",
         "feed.json:3: syntax error while parsing object - unexpected string literal; expected '}'"},
        {"{} {}", "feed.json:1: syntax error while parsing value - unexpected '{'; expected end of input"},
        {"[]", "feed.json:1: the feed must be a JSON object"},
        {"{\"speed\": 2}", "feed.json:1: unknown field 'speed' (frameTime, events, description or checks)"},
        {"{\"checks\": [1]}", "feed.json:1: 'checks' must be an object"},
        {"{\"checks\": 1}", "feed.json:1: 'checks' must be an object"},
        {"{\"checks\": {}, \"checks\": {}}", "feed.json:1: 'checks' is given twice"},
        {"{\"checks\": {\"log\": [\n\"a\",\n]}}", "feed.json:3: syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal"},
        {"{\"events\": [], \"events\": []}", "feed.json:1: 'events' is given twice"},
        {"{\"events\": {}}", "feed.json:1: 'events' must be a list of events"},
        {"{\"description\": 5}", "feed.json:1: 'description' must be a string"},
        {"{\"frameTime\": 0}", "feed.json:1: 'frameTime' must be a number of seconds above 0 and at most 1"},
        {"{\"frameTime\": 1.5}", "feed.json:1: 'frameTime' must be a number of seconds above 0 and at most 1"},
        {"{\"frameTime\": \"fast\"}", "feed.json:1: 'frameTime' must be a number of seconds above 0 and at most 1"},
        {Events({"5"}), "feed.json:2: an event must be an object"},
        // Any event.
        {Events({R"({"text": "a"})"}), "feed.json:2: an event needs a frame"},
        {Events({R"({"frame": 3})"}), "feed.json:2: an event needs one of key, text, mouse, finger or controller"},
        {Events({R"({"frame": 3, "key": "a", "text": "b"})"}),
         "feed.json:2: an event is one of key, text, mouse, finger or controller, not both 'key' and 'text'"},
        {Events({R"({"frame": 2, "text": "a"})"}),
         "feed.json:2: frame 2 takes no input: the start-up runs frames 1 and 2 in one go, so events start at 3"},
        {Events({R"({"frame": 3.5, "text": "a"})"}), "feed.json:2: 'frame' must be a whole number"},
        {Events({R"({"frame": 3, "text": ["a"]})"}), "feed.json:2: 'text' must be a string"},
        {Events({R"({"frame": 3, "speed": 1})"}), "feed.json:2: unknown field 'speed'"},
        {Events({R"({"frame": 3, "text": "a", "text": "b"})"}), "feed.json:2: 'text' is given twice"},
        {Events({R"({"frame": 3, "text": "a", "x": 1})"}), "feed.json:2: 'x' does not belong to a text event"},
        {Events({R"({"frame": 5, "text": "a"})", R"({"frame": 4, "text": "b"})"}),
         "feed.json:3: frame 4 goes backwards (after frame 5)"},
        // Keys.
        {"{\"events\": [\n\n{\"frame\": 5,\n \"key\": \"nosuchkey\"}]}", "feed.json:4: unknown key name 'nosuchkey'"},
        {Events({R"({"frame": 3, "key": "a"})"}), "feed.json:2: a key event needs an action: down or up"},
        {Events({R"({"frame": 3, "key": "a", "action": "press"})"}),
         "feed.json:2: unknown key event action 'press' (down or up)"},
        {Events({R"({"frame": 3, "key": 5})"}), "feed.json:2: 'key' must be a string"},
        // The mouse.
        {Events({R"({"frame": 3, "mouse": "wheel"})"}),
         "feed.json:2: unknown mouse button 'wheel' (move, left, middle, right, x1 or x2)"},
        {Events({R"({"frame": 3, "mouse": "move", "x": 1})"}), "feed.json:2: a mouse move needs both x and y"},
        {Events({R"({"frame": 3, "mouse": "move", "action": "down", "x": 1, "y": 1})"}),
         "feed.json:2: a mouse move takes no action"},
        {Events({R"({"frame": 3, "mouse": "left", "action": "down", "y": 1})"}),
         "feed.json:2: a mouse button needs both x and y"},
        // Fingers.
        {Events({R"({"frame": 3, "finger": 1, "action": "began"})"}), "feed.json:2: a finger needs both x and y"},
        {Events({R"({"frame": 3, "finger": -1, "action": "began", "x": 1, "y": 1})"}),
         "feed.json:2: a finger's id must not be negative"},
        {Events({R"({"frame": 3, "finger": 1, "action": "lifted", "x": 1, "y": 1})"}),
         "feed.json:2: unknown finger action 'lifted' (began, moved or ended)"},
        {Events({R"({"frame": 3, "finger": 1, "action": "moved", "x": 1, "y": 1})"}),
         "feed.json:2: finger 1 is not down"},
        {Events({R"({"frame": 3, "finger": 1, "action": "began", "x": 1, "y": 1})",
                 R"({"frame": 3, "finger": 1, "action": "began", "x": 1, "y": 1})"}),
         "feed.json:3: finger 1 is down already"},
        // Controllers.
        {Events({R"({"frame": 3, "controller": "Pad"})"}),
         "feed.json:2: a controller needs an action: attached or detached"},
        {Events({R"({"frame": 3, "controller": ""})"}), "feed.json:2: a controller needs a name"},
        {Events({R"({"frame": 3, "controller": "Pad, two", "action": "attached"})"}),
         "feed.json:2: a controller's name must not hold a comma"},
        {Events({R"({"frame": 3, "controller": "Pad", "button": "a", "action": "down"})"}),
         "feed.json:2: controller 'Pad' is not attached"},
        {Events({R"({"frame": 3, "controller": "Pad", "action": "attached"})",
                 R"({"frame": 4, "controller": "Pad", "action": "attached"})"}),
         "feed.json:3: controller 'Pad' is attached already"},
        {Events({R"({"frame": 3, "controller": "Pad", "button": "q", "action": "down"})"}),
         "feed.json:2: unknown controller button name 'q'"},
        {Events({R"({"frame": 3, "controller": "Pad", "axis": "q", "value": 0})"}),
         "feed.json:2: unknown controller axis name 'q'"},
        {Events({R"({"frame": 3, "controller": "Pad", "axis": "leftx"})"}),
         "feed.json:2: a controller axis needs a value from -1 to 1"},
        {Events({R"({"frame": 3, "controller": "Pad", "axis": "leftx", "value": 2})"}),
         "feed.json:2: axis value 2 is outside -1 to 1"},
        {Events({R"({"frame": 3, "controller": "Pad", "axis": "righttrigger", "value": -0.5})"}),
         "feed.json:2: trigger value -0.5 is outside 0 to 1"},
        {Events({R"({"frame": 3, "controller": "Pad", "axis": "leftx", "value": 0, "action": "down"})"}),
         "feed.json:2: a controller axis takes a value, not an action"},
        {Events({R"({"frame": 3, "controller": "Pad", "button": "a", "axis": "leftx"})"}),
         "feed.json:2: a controller event has a button or an axis, not both"},
        {Events({R"({"frame": 3, "controller": "Pad", "value": 1})"}), "feed.json:2: 'value' belongs to an axis"},
    };
    for (const Case& c : cases)
    {
        ScriptedInputFeed feed;
        // Starts from a value no feed could give, as 1 is the highest allowed, so the 0 expected
        // below shows that the parser cleared the field itself.
        feed.frameTime = 9;
        std::string error;
        EXPECT_FALSE(ParseScriptedInput(c.text, "feed.json", feed, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        // Nothing of a feed that does not read is kept.
        EXPECT_TRUE(feed.events.empty());
        EXPECT_EQ(feed.frameTime, 0);
    }
}

TEST(ScriptedInputReader, AFileThatCannotBeReadIsNamed)
{
    const std::string missing = (std::filesystem::temp_directory_path() / "no-such-scripted-input.json").string();
    ScriptedInputFeed feed;
    std::string error;
    EXPECT_FALSE(ReadScriptedInputFile(missing, feed, error));
    // Nothing was read, so there is no line number: the message is the path followed by the
    // system's text for the error.
    EXPECT_EQ(error, missing + ": cannot be read: No such file or directory");
}

// The events of a frame wait in SDL's queue until the loop's next turn hands them to the handlers,
// in the feed's order, measured in the main view and timed by their frame.
TEST(ScriptedInputDelivery, AFramesEventsReachTheHandlersAtTheLoopsNextTurn)
{
    // Declared first so that SDL outlives the feed, the handler and the application that use it.
    HeadlessSDL sdl;
    if (!sdl.IsReady())
        GTEST_SKIP() << SDL_GetError();
    // The feed text names no frame time, and the second argument gives 0.05 seconds a frame, from
    // which the timestamps below follow.
    ScriptedInput input(ReadFeed(Events({
                            R"({"frame": 3, "key": "space", "action": "down"})",
                            R"({"frame": 3, "text": "The quick brown fox jumps over the lazy d\u00f6g"})",
                            R"({"frame": 4, "finger": 7, "action": "began", "x": 150, "y": 667})",
                            R"({"frame": 4, "finger": 7, "action": "moved", "x": 75, "y": 667})",
                            R"({"frame": 5, "mouse": "move", "x": 100, "y": 201})",
                            R"({"frame": 5, "mouse": "left", "action": "down"})",
                            R"({"frame": 5, "mouse": "move", "x": 50, "y": 51})",
                            R"({"frame": 6, "key": "space", "action": "up"})",
                        })),
                        0.05);
    std::vector<SDL_Event> seen;
    // Window events are left out because SDL can queue its own, which would upset the exact
    // counts. Returning false lets the events go on to whoever else listens.
    ScopedHostEventHandler recorder([&](const SDL_Event& event) {
        if (event.type != SDL_WINDOWEVENT)
            seen.push_back(event);
        return false;
    });
    IdleApplicationDelegate delegate;
    HostApplication application(delegate, true);

    // Gives the earliest frame that still has events waiting, so a caller can skip the frames in
    // between.
    EXPECT_EQ(input.GetNextFrame(), 3);
    input.PushFrame(3, TestView());
    // Pushing only fills SDL's queue. The handlers hear nothing until RunOneTurn drains it.
    EXPECT_TRUE(seen.empty());
    application.RunOneTurn();
    // The text comes in pieces that fit SDL's event, the "ö" whole.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].type, SDL_KEYDOWN);
    EXPECT_EQ(seen[0].key.keysym.sym, SDLK_SPACE);
    EXPECT_EQ(seen[0].key.state, SDL_PRESSED);
    // Frame 3 begins after two frames of 50 milliseconds, so its events carry 2 * 50 = 100.
    EXPECT_EQ(seen[0].key.timestamp, 100u);
    EXPECT_EQ(seen[1].type, SDL_TEXTINPUT);
    EXPECT_EQ(std::string(seen[1].text.text) + seen[2].text.text, "The quick brown fox jumps over the lazy d\xc3\xb6g");
    // SDL's text field holds 32 bytes with the closing zero, which leaves 31 for text. The
    // sentence is 44 bytes long, the "ö" taking two, so it arrives as 31, ending after "over ",
    // and 13.
    EXPECT_EQ(std::string(seen[1].text.text).size(), 31u);

    // Fingers as fractions of the view's pixels; their timestamps follow the frames.
    seen.clear();
    input.PushFrame(4, TestView());
    application.RunOneTurn();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, SDL_FINGERDOWN);
    EXPECT_EQ(seen[0].tfinger.fingerId, 7);
    // The feed gives pixels and SDL wants fractions: 150 / 750 = 0.2 across and 667 / 1334 = 0.5
    // down. Dividing by the 375 x 667 points would give twice as much.
    EXPECT_FLOAT_EQ(seen[0].tfinger.x, 0.2f);
    EXPECT_FLOAT_EQ(seen[0].tfinger.y, 0.5f);
    // One frame later than the key, so 100 + 50 = 150.
    EXPECT_EQ(seen[0].tfinger.timestamp, 150u);
    EXPECT_EQ(seen[1].type, SDL_FINGERMOTION);
    // The movement is a fraction as well: (75 - 150) / 750 = -0.1, measured from the finger's last
    // position, which the feed has to remember between events.
    EXPECT_FLOAT_EQ(seen[1].tfinger.dx, -0.1f);

    // The mouse in window points, moves carrying the held buttons. A frame not asked for comes,
    // late, with the next one asked.
    seen.clear();
    EXPECT_EQ(input.GetNextFrame(), 5);
    // Frame 5 is skipped on purpose. Its three mouse events come first and the key of frame 6
    // last, which makes four.
    input.PushFrame(6, TestView());
    application.RunOneTurn();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].type, SDL_MOUSEMOTION);
    EXPECT_EQ(seen[0].motion.x, 50);
    // Pixels are divided by the scale of 2 and rounded to whole points: 201 / 2 = 100.5 becomes
    // 101, where cutting off would give 100.
    EXPECT_EQ(seen[0].motion.y, 101);
    // The button goes down only after this move, so no button is held yet.
    EXPECT_EQ(seen[0].motion.state, 0u);
    EXPECT_EQ(seen[1].type, SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(seen[1].button.button, SDL_BUTTON_LEFT);
    // The button event named no position and takes the one the mouse was last moved to.
    EXPECT_EQ(seen[1].button.x, 50);
    EXPECT_EQ(seen[2].motion.state, SDL_BUTTON_LMASK);
    // The second move goes to 50 / 2 = 25, so the relative step is 25 - 50 = -25.
    EXPECT_EQ(seen[2].motion.xrel, -25);
    EXPECT_EQ(seen[3].type, SDL_KEYUP);
    // 0 means that no events are left; it cannot be confused with a real frame, since events start
    // at 3.
    EXPECT_EQ(input.GetNextFrame(), 0);
}

// Controllers are SDL virtual joysticks the controller stand-in opens from its events; a name
// holding "Xbox" keeps the layout of every other.
TEST(ScriptedInputDelivery, ControllersAttachPressAndDetachThroughTheControllerStandIn)
{
    HeadlessSDL sdl(true);
    if (!sdl.IsReady())
        GTEST_SKIP() << SDL_GetError();
    GCControllerClass* controllers = LoadGCControllerClass();
    ASSERT_NE(controllers, nullptr);
    // Controllers may already be there when the test starts, so the checks compare with this count
    // instead of with 0.
    const size_t before = controllers->controllers().size();
    // This handler is the link between the two sides: the turn takes SDL's controller events from
    // the queue and passes them to it, and it updates the controller list. It must be registered
    // before the first turn.
    ScopedHostEventHandler controllerEvents(HandleGCControllerEvent);
    IdleApplicationDelegate delegate;
    HostApplication application(delegate, true);
    {
        // The feed lives in an inner scope so that it can be destroyed while the handler and the
        // application are still there to hear of it.
        ScriptedInput input(ReadFeed(Events({
                                R"({"frame": 3, "controller": "Xbox Pad", "action": "attached"})",
                                R"({"frame": 3, "controller": "Xbox Pad", "button": "a", "action": "down"})",
                                R"({"frame": 3, "controller": "Xbox Pad", "axis": "lefty", "value": -1})",
                                R"({"frame": 3, "controller": "Xbox Pad", "axis": "righttrigger", "value": 1})",
                                R"({"frame": 4, "controller": "Xbox Pad", "button": "a", "action": "up"})",
                                R"({"frame": 4, "controller": "Xbox Pad", "button": "dpleft", "action": "down"})",
                                R"({"frame": 5, "controller": "Xbox Pad", "action": "detached"})",
                                R"({"frame": 6, "controller": "Left", "action": "attached"})",
                            })),
                            0.05);
        // Attaching and the first presses share one frame, so a single turn must both open the
        // controller and show its buttons and axes in the right state.
        input.PushFrame(3, TestView());
        application.RunOneTurn();
        ASSERT_EQ(controllers->controllers().size(), before + 1);
        // A reference to the newest controller, which the list keeps last. It is used only up to
        // frame 4, as frame 5 takes the controller out of the list.
        const GCController& pad = *controllers->controllers().back();
        EXPECT_EQ(pad.vendorName, "Xbox Pad");
        EXPECT_TRUE(pad.extendedGamepad.buttonA.pressed);
        // SDL's y grows downwards, the profile's upwards.
        EXPECT_FLOAT_EQ(pad.extendedGamepad.leftThumbstick.y, 1.0f);
        EXPECT_TRUE(pad.extendedGamepad.rightTrigger.pressed);
        EXPECT_FALSE(pad.extendedGamepad.leftTrigger.pressed);
        // The feed never mentions this trigger, so it must read exactly 0. An axis resting at the
        // middle of its range would otherwise pass for a trigger pressed halfway.
        EXPECT_EQ(pad.extendedGamepad.leftTrigger.value, 0.0f);

        input.PushFrame(4, TestView());
        application.RunOneTurn();
        // State carries over from one frame to the next: the button stayed pressed until this
        // frame released it, on the same controller object.
        EXPECT_FALSE(pad.extendedGamepad.buttonA.pressed);
        EXPECT_TRUE(pad.extendedGamepad.dpad.left);

        input.PushFrame(5, TestView());
        application.RunOneTurn();
        EXPECT_EQ(controllers->controllers().size(), before);

        // One still attached goes with the feed.
        input.PushFrame(6, TestView());
        application.RunOneTurn();
        // The feed holds no detach for this one, so at the end of the scope it is still attached.
        ASSERT_EQ(controllers->controllers().size(), before + 1);
        EXPECT_EQ(controllers->controllers().back()->vendorName, "Left");
    }
    // Destroying the feed detaches the controller, but the list changes only when the resulting
    // event is handled, which takes one more turn.
    application.RunOneTurn();
    EXPECT_EQ(controllers->controllers().size(), before);
}
