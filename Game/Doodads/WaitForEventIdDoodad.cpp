/*
 * Passes an IdEvent on to OnEventId when its id is among those in the doodad's EventIdParameter.
 * The listener is added in OnEnable and removed in OnDisable, and the bus reaches the object
 * through a free function that takes the target as an argument. Listening depends on being enabled
 * and not on initialisation, so an event can arrive before the parameters are set.
 */
#include "Game/Doodads/WaitForEventIdDoodad.h"

#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/LogPrefixes.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Corvane::Speck
{
namespace
{
void HandleWaiterIdEvent(ScriptObject* target, ScriptObject* record)
{
    // The casts are unchecked, so this handler may be registered only for IdEvent and with a
    // WaitForEventIdDoodad as its target.
    static_cast<WaitForEventIdDoodad*>(target)->HandleIdEvent(static_cast<IdEvent*>(record));
}
}

ScriptArrayOf<System::Type*>* WaitForEventIdDoodad::get_doodadParameterTypes()
{
    return DoodadParameters::CombineTypes(Doodad::get_doodadParameterTypes(), ScriptSystemTypeOf<EventIdParameter>());
}

void WaitForEventIdDoodad::OnEnable()
{
    EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&HandleWaiterIdEvent, this));
}

void WaitForEventIdDoodad::OnDisable()
{
    // Removal builds a new handler from the same function and target as OnEnable; change the two
    // together, or the listener may stay registered.
    EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&HandleWaiterIdEvent, this));
}

void WaitForEventIdDoodad::HandleIdEvent(IdEvent* e)
{
    if (IsSignificant(e->get_eventId()))
        OnEventId(e->get_eventId());
}

bool WaitForEventIdDoodad::IsSignificant(ScriptString* id)
{
    if (get_doodadParameters() == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeAndBlank() +
                              "doodadParameters is null. Seems like doodad has not initialized on " +
                              Framework::Utf8(get_gameObject()->get_name()));
        return false;
    }
    EventIdParameter* parameter = GetParameter<EventIdParameter>();
    if (parameter == nullptr || parameter->get_eventIds() == nullptr)
        return false;
    // Null and zero-length entries are skipped, so a blank entry matches no event. With the
    // entries null and "gate", only the id "gate" is significant.
    for (ScriptString* eventId : *parameter->get_eventIds())
        if (eventId != nullptr && ScriptRuntime::StringLength(eventId) > 0 && ScriptStringEqual()(eventId, id))
            return true;
    return false;
}
}

SCRIPT_MEMBERS(Corvane::Speck::WaitForEventIdDoodad)
{
    builder.Abstract();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(IsSignificant);
}
