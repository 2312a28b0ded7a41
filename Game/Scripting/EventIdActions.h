// Event ids in level scripts: EventIdAction raises an id when its state is entered (or left);
// WaitForEventAction finishes, and may send a transition, when an id is heard.
#pragma once

#include "Game/Characters/ScriptedAction.h"

class IdEvent;

namespace StateWorks::StateKit
{
class FsmBool;
class FsmEvent;
class FsmString;
}

namespace Corvane::Speck
{
class EventIdAction : public ScriptedAction
{
    SCRIPT_CLASS(EventIdAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "EventIdAction")
public:
    void OnEnter() override;
    void OnExit() override;

    StateWorks::StateKit::FsmString* m_eventIdToFire = nullptr;
    bool executeOnExit = false;
};

class WaitForEventAction : public ScriptedAction
{
    SCRIPT_CLASS(WaitForEventAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "WaitForEventAction")
public:
    void Reset() override;
    void OnEnter() override;
    void OnExit() override;
    void OnEventId(ScriptObject* e);

    ScriptString* m_eventDescription = nullptr;
    StateWorks::StateKit::FsmString* m_eventId = nullptr;
    ScriptString* m_transitionDescription = nullptr;
    StateWorks::StateKit::FsmEvent* m_transitionToFire = nullptr;
    ScriptString* m_finishDescription = nullptr;
    StateWorks::StateKit::FsmBool* m_finishImmediately = nullptr;
};
}
