// The loading display's announcements to the game's input, which stands below it: whether a
// display exists and whether it shows a load. The display raises its state whenever it changes
// and answers a request with it, so a listener that starts after the display still learns it.
//
// Holds LoadingState, LoadingStateEvent and LoadingStateRequestEvent.
#pragma once

#include "Game/Events/SpeckEvent.h"

namespace Corvane::Speck
{
enum class LoadingState : int32_t
{
    NoDisplay,
    Loading,
    Idle,
};
}

class LoadingStateEvent : public ScriptObject, public virtual SpeckEvent
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LoadingStateEvent, ScriptObject, kGameAssemblyName, "", "LoadingStateEvent")
public:
    LoadingStateEvent() = default;
    explicit LoadingStateEvent(Corvane::Speck::LoadingState value) : state(value) {}
    Corvane::Speck::LoadingState get_state() const { return state; }

    Corvane::Speck::LoadingState state = Corvane::Speck::LoadingState::NoDisplay;
};

// Asks the loading display to raise its state again.
class LoadingStateRequestEvent : public ScriptObject, public virtual SpeckEvent
{
    SCRIPT_CLASS(LoadingStateRequestEvent, ScriptObject, kGameAssemblyName, "", "LoadingStateRequestEvent")
};
