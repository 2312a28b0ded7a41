// Controllers as joysticks: the poll's axes and keys by profile, the pause button's one-poll
// press, the shared button keys, the names, and SDL's controllers (virtual joysticks) reaching the
// poll with their stick direction, Start as pause and hot-plugging.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Input/GameControllers.h"
#include "Platform/GameController/GameController.h"
#include "Platform/GameController/SDLGameControllers.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostEvents.h"
#include "Tests/Classes/Input/InputRecordingHost.h"
#include "Tests/Support/HeadlessSDL.h"
#include "Tests/Support/IdleApplicationDelegate.h"

namespace game_controllers_tests
{
// Key codes: joystick j button b is 330 + 20 j + b; joystick 0 is the shared "joystick button b".
constexpr int JoystickKey(int joystick, int button)
{
    // The tests mix this helper with plain numbers: 364 is joystick 1 button 14 (330 + 20 + 14),
    // 344 is the shared button 14, and 384 is the same button on joystick 2.
    return 330 + 20 * joystick + button;
}

// GameControllers is given only the controller class, yet its writes land in host, so host has to
// be alive before any Poll. The tests change a controller's fields, poll, and then read back what
// host recorded.
class GameControllersTest : public testing::Test
{
protected:
    // The fields are filled before AddController, so the class never holds a half-described
    // controller. The returned pointer shares ownership with the class, which lets a test move
    // sticks and press buttons after connecting.
    std::shared_ptr<GCController> Connect(const char* vendor, bool extended, bool attached = false)
    {
        auto controller = std::make_shared<GCController>();
        controller->vendorName = vendor;
        controller->hasExtendedGamepad = extended;
        controller->attachedToDevice = attached;
        controllerClass.AddController(controller);
        return controller;
    }

    InputRecordingHost host;
    GCControllerClass controllerClass;
    // Keeps a pointer to controllerClass, so it must stay declared after it: members are built in
    // order and destroyed in reverse.
    GameControllers controllers{&controllerClass};
};

TEST_F(GameControllersTest, ExtendedControllerWritesSticksNegatedAndItsButtons)
{
    const auto pad = Connect("V", true);
    // Only the vertical value changes sign on its way to the axes: x 0.25 stays 0.25 on axis 0,
    // while y 1.0 becomes -1.0 on axis 1. The right stick does the same on axes 2 and 3.
    pad->extendedGamepad.leftThumbstick = {0.25f, 1.0f};
    pad->extendedGamepad.rightThumbstick = {-0.5f, -0.75f};
    pad->extendedGamepad.buttonA.pressed = true;
    // The pair is the analog value and the pressed flag; the trigger is expected as button 11 and
    // the pad's left direction as button 7.
    pad->extendedGamepad.rightTrigger = {0.9f, true};
    pad->extendedGamepad.dpad.left = true;
    controllers.Poll();

    EXPECT_FLOAT_EQ(host.Axis(1, 0), 0.25f);
    EXPECT_FLOAT_EQ(host.Axis(1, 1), -1.0f);
    EXPECT_FLOAT_EQ(host.Axis(1, 2), -0.5f);
    EXPECT_FLOAT_EQ(host.Axis(1, 3), 0.75f);
    EXPECT_TRUE(host.KeyDown(364));
    EXPECT_TRUE(host.KeyDown(JoystickKey(1, 11)));
    EXPECT_TRUE(host.KeyDown(JoystickKey(1, 7)));
    // Together with 7, 11 and 14 these are all the buttons an extended controller is expected to
    // have. KeyDown is also false for a key never written, so this loop shows only that none of
    // them is down.
    for (int button : {0, 4, 5, 6, 8, 9, 10, 12, 13, 15})
        EXPECT_FALSE(host.KeyDown(JoystickKey(1, button))) << button;
    // Each button reaches its own key and the shared one; buttons 1-3 are never written.
    EXPECT_EQ(host.keyWrites[JoystickKey(1, 14)], 1);
    EXPECT_EQ(host.keyWrites[JoystickKey(0, 14)], 1);
    // Uses count rather than operator[], which would insert a zero entry and hide the difference
    // between never written and written as released.
    EXPECT_EQ(host.keyWrites.count(JoystickKey(1, 1)), 0u);
}

TEST_F(GameControllersTest, BasicControllerReportsTheDirectionalPadAsItsAxesAndNoTriggers)
{
    const auto pad = Connect("V", false);
    // The pad's axes follow the stick rule: x -1 stays -1 on axis 0, and y +1 becomes -1 on axis
    // 1.
    pad->gamepad.dpad.axes = {-1.0f, 1.0f};
    pad->gamepad.buttonX.pressed = true;
    controllers.Poll();
    EXPECT_FLOAT_EQ(host.Axis(1, 0), -1.0f);
    EXPECT_FLOAT_EQ(host.Axis(1, 1), -1.0f);
    // A basic controller has no right stick, so axis 2 must be absent altogether, not merely zero.
    EXPECT_EQ(host.axes.count({1, 2}), 0u);
    EXPECT_TRUE(host.KeyDown(JoystickKey(1, 15)));
    // Trigger keys must not even be written as released, which is why writes are counted here
    // instead of asking KeyDown.
    EXPECT_EQ(host.keyWrites.count(JoystickKey(1, 10)), 0u);
    EXPECT_EQ(host.keyWrites.count(JoystickKey(1, 11)), 0u);
}

// Both controllers write shared key 344 in one poll: the first sets it down, then the second, with
// A up, sets it released. The key therefore ends up released after two writes, while the first
// controller's own key 364 stays down.
TEST_F(GameControllersTest, SharedButtonKeyEndsThePollAsTheLastControllerLeftIt)
{
    const auto first = Connect("V", true);
    Connect("W", true);
    first->extendedGamepad.buttonA.pressed = true;
    controllers.Poll();
    EXPECT_TRUE(host.KeyDown(364));
    EXPECT_FALSE(host.KeyDown(384));
    EXPECT_FALSE(host.KeyDown(344));
    EXPECT_EQ(host.keyWrites[344], 2);
}

TEST_F(GameControllersTest, PauseIsButtonZeroForOnePollAndASecondPauseCancelsIt)
{
    const auto pad = Connect("V", true);
    controllers.Poll();
    // Pause is of use only once the handler is in place, so the test polls first and stops here if
    // it is still empty.
    ASSERT_TRUE(pad->controllerPausedHandler);

    pad->Pause();
    controllers.Poll();
    EXPECT_TRUE(host.KeyDown(JoystickKey(1, 0)));
    EXPECT_TRUE(host.KeyDown(JoystickKey(0, 0)));
    // No new pause came since the last poll, so this one releases the key.
    controllers.Poll();
    EXPECT_FALSE(host.KeyDown(JoystickKey(1, 0)));

    // Two pauses between polls cancel each other. The next poll still writes the key once, as
    // released, so the write count rises by one while the key stays up.
    pad->Pause();
    pad->Pause();
    const int writesBefore = host.keyWrites[JoystickKey(1, 0)];
    controllers.Poll();
    EXPECT_EQ(host.keyWrites[JoystickKey(1, 0)], writesBefore + 1);
    EXPECT_FALSE(host.KeyDown(JoystickKey(1, 0)));
}

TEST_F(GameControllersTest, FifthControllerHasNoPauseFlag)
{
    std::vector<std::shared_ptr<GCController>> pads;
    for (const char* vendor : {"A", "B", "C", "D", "E"})
        pads.push_back(Connect(vendor, true));
    controllers.Poll();
    // Index 4 is joystick 5, whose pause must leave no trace. Joystick 4 pauses before the same
    // poll to show that pausing works right up to the limit.
    pads[4]->Pause();
    pads[3]->Pause();
    controllers.Poll();
    EXPECT_FALSE(host.KeyDown(JoystickKey(5, 0)));
    EXPECT_TRUE(host.KeyDown(JoystickKey(4, 0)));
}

TEST_F(GameControllersTest, NamesTellProfileAttachmentNumberAndVendor)
{
    Connect("V", true, true);
    Connect("Pad", false, false);
    // Differs from the first controller only in its vendor name, yet its attachment is reported as
    // unknown instead of wired.
    Connect("Forwarded Pad", true, true);
    // The old entry must vanish: the list is replaced, not appended to.
    std::vector<std::string> names{"stale"};
    controllers.GetJoystickNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"[extended,wired] joystick 1 by V", "[basic,wireless] joystick 2 by Pad",
                                               "[extended,unknown] joystick 3 by Forwarded Pad"}));
    EXPECT_EQ(controllers.GetJoystickCount(), 3);

    // Twelve bytes hold eleven characters and the terminator, so the name is cut after
    // "[extended,w".
    char small[12];
    controllers.GetJoystickName(0, small, sizeof(small));
    EXPECT_STREQ(small, "[extended,w");
    char buffer[32];
    // The index counts from zero while the printed number counts from one, so with three
    // controllers index 3 is the first one out of range and yields "unknown".
    controllers.GetJoystickName(3, buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "unknown");
}

TEST(GameControllersWithoutFramework, DoNothingAndHaveNoNames)
{
    InputRecordingHost host;
    GameControllers controllers(nullptr);
    controllers.Poll();
    std::vector<std::string> names{"stale"};
    controllers.GetJoystickNames(names);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(controllers.GetJoystickCount(), 0);
    // An empty map means that Poll wrote no key at all, not even a released one.
    EXPECT_TRUE(host.keys.empty());
}

// SDL's virtual controllers through the process's controller class.
class SDLGameControllersTest : public testing::Test
{
protected:
    // A skip here keeps the test body from running, but TearDown still runs, with attached empty.
    void SetUp() override
    {
        controllerClass = LoadGCControllerClass();
        if (controllerClass == nullptr)
            GTEST_SKIP() << "SDL game controllers unavailable: " << SDL_GetError();
    }

    // The controller class outlives the test, so the removals are pumped through to it; a
    // controller left in it would upset the next test's count.
    void TearDown() override
    {
        for (SDL_JoystickID id : attached)
            DetachVirtual(id);
        PumpEvents();
    }

    // Device indices move as joysticks go; instance ids stay.
    static void DetachVirtual(SDL_JoystickID id)
    {
        // The device count is read afresh on each pass because a detach shortens the list. An
        // instance id belongs to one device, so the entry skipped after a detach cannot be another
        // match.
        for (int deviceIndex = 0; deviceIndex < SDL_NumJoysticks(); ++deviceIndex)
            if (SDL_JoystickGetDeviceInstanceID(deviceIndex) == id)
                SDL_JoystickDetachVirtual(deviceIndex);
    }

    // A virtual controller named vendor, connected and seen by the class; null when SDL refuses.
    SDL_Joystick* AttachVirtual(const char* vendor)
    {
        SDL_VirtualJoystickDesc desc = {};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = vendor;
        const int deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        if (deviceIndex < 0)
            return nullptr;
        // The index is exchanged for the instance id at once, and the id is stored before pumping
        // so that TearDown detaches the device even if the lookup below fails.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
        attached.push_back(id);
        PumpEvents();
        // SDL finds only opened joysticks by id, so this depends on the pump above having let the
        // class open the new controller.
        return SDL_JoystickFromInstanceID(id);
    }

    static void PumpEvents()
    {
        SDL_Event event;
        SDL_PumpEvents();
        while (SDL_PollEvent(&event))
            HandleGCControllerEvent(event);
    }

    InputRecordingHost host;
    GCControllerClass* controllerClass = nullptr;
    std::vector<SDL_JoystickID> attached;
};

TEST_F(SDLGameControllersTest, StickUpAndAReachTheInputAsJoystickOne)
{
    SDL_Joystick* joystick = AttachVirtual("V");
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    ASSERT_EQ(controllerClass->controllers().size(), 1u);
    EXPECT_EQ(controllerClass->controllers()[0]->vendorName, "V");

    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    // The lowest value is set explicitly, since 0 is the middle of this axis range and not a
    // released trigger.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    // Virtual values reach the controller class only through SDL's events, so they must be pumped
    // before the poll.
    PumpEvents();
    GameControllers controllers(controllerClass);
    controllers.Poll();
    EXPECT_FLOAT_EQ(host.Axis(1, 1), -1.0f);
    EXPECT_TRUE(host.KeyDown(364));
    // Triggers count as pressed past half their travel.
    EXPECT_TRUE(host.KeyDown(JoystickKey(1, 10)));
    EXPECT_FALSE(host.KeyDown(JoystickKey(1, 11)));

    std::vector<std::string> names;
    controllers.GetJoystickNames(names);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "[extended,wireless] joystick 1 by V");
}

TEST_F(SDLGameControllersTest, StartPausesOncePerPressAndHotPlugUpdatesTheList)
{
    SDL_Joystick* first = AttachVirtual("V");
    ASSERT_NE(first, nullptr) << SDL_GetError();
    ASSERT_NE(AttachVirtual("W"), nullptr);
    ASSERT_EQ(controllerClass->controllers().size(), 2u);
    GameControllers controllers(controllerClass);
    controllers.Poll();

    SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_START, 1);
    // Press and release need a pump each: SDL reports a change of state when it updates, so
    // setting 1 and then 0 without one would report nothing. The release must not count as a
    // second pause, which would cancel the first.
    PumpEvents();
    SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_START, 0);
    PumpEvents();
    controllers.Poll();
    EXPECT_TRUE(host.KeyDown(JoystickKey(1, 0)));
    controllers.Poll();
    EXPECT_FALSE(host.KeyDown(JoystickKey(1, 0)));

    // The front entry is the first controller, as ids are stored in order of attachment. Its
    // joystick pointer must not be used after this.
    DetachVirtual(attached.front());
    attached.erase(attached.begin());
    PumpEvents();
    ASSERT_EQ(controllerClass->controllers().size(), 1u);
    EXPECT_EQ(controllerClass->controllers()[0]->vendorName, "W");
}

// The program's road: the host loop hands SDL's controller events to the stand-in.
TEST(GameControllersThroughTheHostLoop, ConnectionAndStickReachThePoll)
{
    HeadlessSDL sdl(true);
    if (!sdl.IsReady())
        GTEST_SKIP() << SDL_GetError();
    GCControllerClass* controllerClass = LoadGCControllerClass();
    ASSERT_NE(controllerClass, nullptr);
    // Registers the handler for this scope, so that RunOneTurn delivers the events that the
    // fixture above pumps by hand.
    ScopedHostEventHandler controllerEvents(HandleGCControllerEvent);
    IdleApplicationDelegate delegate;
    HostApplication application(delegate, true);
    InputRecordingHost host;

    SDL_VirtualJoystickDesc desc = {};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "V";
    const int deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(deviceIndex, 0) << SDL_GetError();
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // This turn delivers the connection. It must come before the lookup by instance id below,
    // which finds the joystick only once it has been opened.
    application.RunOneTurn();
    ASSERT_EQ(controllerClass->controllers().size(), 1u);

    SDL_JoystickSetVirtualAxis(SDL_JoystickFromInstanceID(id), SDL_CONTROLLER_AXIS_LEFTY, -32768);
    application.RunOneTurn();
    GameControllers controllers(controllerClass);
    controllers.Poll();
    EXPECT_FLOAT_EQ(host.Axis(1, 1), -1.0f);

    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        if (SDL_JoystickGetDeviceInstanceID(index) == id)
            SDL_JoystickDetachVirtual(index);
    // The removal also needs a turn, run while the handler is still registered, before the class
    // lets go of the controller.
    application.RunOneTurn();
    EXPECT_TRUE(controllerClass->controllers().empty());
}
} // namespace game_controllers_tests
