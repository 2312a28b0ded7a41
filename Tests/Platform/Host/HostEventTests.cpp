/*
 * Checks how SDL events reach the host's handlers, first by calling DispatchHostEvent directly and
 * then through a headless HostApplication whose turn drains SDL's queue. A handler returns true to
 * consume an event and false to pass it on. The scoped handlers capture locals by reference, so
 * those locals are declared first and outlive them.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostEvents.h"
#include "Tests/Support/HeadlessSDL.h"
#include "Tests/Support/IdleApplicationDelegate.h"

namespace
{
class HostEventsQuietDelegate : public IdleApplicationDelegate
{
public:
    int resigned = 0;
    void WillResignActive() override { ++resigned; }
};

SDL_Event MakeHostTestKeyEvent(SDL_Keycode key)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}
} // namespace

TEST(HostEvents, HandlersRunInOrderUntilOneConsumes)
{
    std::vector<std::string> seen;
    ScopedHostEventHandler first([&](const SDL_Event& event) {
        seen.push_back("first");
        return event.key.keysym.sym == SDLK_a;
    });
    ScopedHostEventHandler second([&](const SDL_Event&) {
        seen.push_back("second");
        return false;
    });

    // The A key makes the first handler return true, so the second never runs; with B both decline
    // and the dispatch itself returns false.
    EXPECT_TRUE(DispatchHostEvent(MakeHostTestKeyEvent(SDLK_a)));
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    seen.clear();
    EXPECT_FALSE(DispatchHostEvent(MakeHostTestKeyEvent(SDLK_b)));
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

TEST(HostEvents, HandlersChangedDuringADispatchTakeEffectFromTheNextEvent)
{
    const size_t before = GetHostEventHandlerCount();
    int laterCalls = 0;
    int addedCalls = 0;
    HostEventHandlerId later = 0;
    HostEventHandlerId added = 0;
    // The lambda reads both ids by reference because later gets its value only after this
    // registration. Being registered first, it runs before the handler it removes.
    const HostEventHandlerId changer = AddHostEventHandler([&](const SDL_Event&) {
        RemoveHostEventHandler(later);
        if (added == 0)
            added = AddHostEventHandler([&](const SDL_Event&) { return ++addedCalls, false; });
        return false;
    });
    later = AddHostEventHandler([&](const SDL_Event&) { return ++laterCalls, false; });

    DispatchHostEvent(MakeHostTestKeyEvent(SDLK_a));
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(addedCalls, 0);
    // The changer removes the same id a second time here, so removing an id already gone must do
    // no harm.
    DispatchHostEvent(MakeHostTestKeyEvent(SDLK_a));
    EXPECT_EQ(addedCalls, 1);

    RemoveHostEventHandler(changer);
    RemoveHostEventHandler(added);
    EXPECT_EQ(GetHostEventHandlerCount(), before);
}

TEST(HostEvents, HeadlessLoopHandsPushedEventsOnButKeepsQuitToItself)
{
    HeadlessSDL sdl;
    ASSERT_TRUE(sdl.IsReady());
    HostEventsQuietDelegate delegate;
    HostApplication application(delegate, true);
    application.Launch();
    std::vector<uint32_t> types;
    ScopedHostEventHandler recorder([&](const SDL_Event& event) {
        types.push_back(event.type);
        return false;
    });

    SDL_Event key = MakeHostTestKeyEvent(SDLK_x);
    SDL_PushEvent(&key);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    application.RunOneTurn();
    EXPECT_EQ(types, (std::vector<uint32_t>{SDL_KEYDOWN, SDL_WINDOWEVENT}));
    EXPECT_EQ(delegate.resigned, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    application.RunOneTurn();
    // The recorder heard nothing of the quit, so the two types from the turn before are still all
    // there is.
    EXPECT_EQ(types.size(), 2u);
    EXPECT_TRUE(application.IsTerminated());
}
