/*
 * Turns the hero's entry into one IdEvent per usable id on the shared event bus, raised in array
 * order.
 */
#include "Game/Doodads/EventTrigger.h"

#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"

namespace Corvane::Speck
{
ScriptArrayOf<System::Type*>* EventTrigger::get_doodadParameterTypes()
{
    return DoodadParameters::CombineTypes(TobbinTriggerDoodad::get_doodadParameterTypes(),
                                          ScriptSystemTypeOf<EventIdParameter>());
}

void EventTrigger::OnTobbinTriggerEnter()
{
    // Without the parameter or its id array the trigger stays silent; a null or empty id is
    // skipped and the ids after it are still raised.
    auto* parameter = GetParameter<EventIdParameter>();
    if (parameter == nullptr || parameter->get_eventIds() == nullptr)
        return;
    ScriptArrayOf<ScriptString*>* ids = parameter->get_eventIds();
    for (int32_t i = 0; i < ids->GetLength(); ++i)
        if (!ScriptRuntime::StringIsNullOrEmpty((*ids)[i]))
            EventBus::get_instance()->Raise(ScriptNew<IdEvent>((*ids)[i]));
}
}

SCRIPT_MEMBERS(Corvane::Speck::EventTrigger) {}
