/*
 * Connects state machine actions to the event bus by id: one action raises an IdEvent, the other
 * listens for one. The listener is held from OnEnter to OnExit, and OnEventId filters what arrives
 * before firing the optional transition and finishing.
 */
#include "Game/Scripting/EventIdActions.h"

#include "Game/Characters/NpcAction.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Progress/BusHandler.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/FsmVariables.h"

namespace Corvane::Speck
{
void EventIdAction::OnEnter()
{
    // The same flag is tested the opposite way in OnExit, so the event is raised on entry or on
    // exit, not both. The action finishes on entry either way.
    if (!executeOnExit)
        get_eventBus()->Raise(ScriptNew<IdEvent>(TextParameter(m_eventIdToFire)));
    Finish();
}

void EventIdAction::OnExit()
{
    if (executeOnExit)
        get_eventBus()->Raise(ScriptNew<IdEvent>(TextParameter(m_eventIdToFire)));
}

void WaitForEventAction::Reset()
{
    m_eventDescription = Framework::Text("This action will finish and optionally fire a transition when this event id is heard.");
    m_transitionDescription = Framework::Text("Allows exiting a state early. If this is not set, this action will only finish.");
    m_finishDescription = Framework::Text(
        "Finish immediately. Do not hold up a state, but allow exiting a state early. If checked, a transition should be set above.");
}

void WaitForEventAction::OnEnter()
{
    get_eventBus()->AddListener<IdEvent>(BusHandler<&WaitForEventAction::OnEventId>(this));
    // Finishing does not remove the listener; until OnExit a matching event can still fire the
    // transition.
    if (FlagParameter(m_finishImmediately))
        Finish();
}

void WaitForEventAction::OnExit()
{
    // Must name the same method and object as the call in OnEnter, so that the two pair up.
    get_eventBus()->RemoveListener<IdEvent>(BusHandler<&WaitForEventAction::OnEventId>(this));
}

void WaitForEventAction::OnEventId(ScriptObject* e)
{
    // A wait given no id variable hears nothing, not even an empty id.
    auto* heard = dynamic_cast<IdEvent*>(e);
    if (IsUnset(m_eventId) || heard == nullptr)
        return;
    // The comparison is ordinal, so case matters: "Door" does not match "door".
    if (!ScriptRuntime::StringEqualsOrdinal(heard->get_eventId(), m_eventId->get_Value()))
        return;
    if (m_transitionToFire != nullptr)
        get_Fsm()->Event(m_transitionToFire);
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::EventIdAction)
{
    SCRIPT_FIELD(m_eventIdToFire);
    SCRIPT_FIELD(executeOnExit);
}

SCRIPT_MEMBERS(Corvane::Speck::WaitForEventAction)
{
    SCRIPT_FIELD(m_eventDescription);
    SCRIPT_FIELD(m_eventId);
    SCRIPT_FIELD(m_transitionDescription);
    SCRIPT_FIELD(m_transitionToFire);
    SCRIPT_FIELD(m_finishDescription);
    SCRIPT_FIELD(m_finishImmediately);
}
