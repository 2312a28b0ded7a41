#include "Kits/StateKit/StateKitGlobals.h"

#include "Kits/StateKit/EngineAccess.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/StateKitProcessState.h"

namespace StateWorks::StateKit
{
StateKitGlobals::StateKitGlobals()
{
    variables = ScriptNew<FsmVariables>();
    events = ScriptNew<KitList<ScriptString*>>();
}

StateKitGlobals* StateKitGlobals::Instance()
{
    StateKitProcessState& state = KitState();
    if (state.globals != nullptr)
        return state.globals;
    auto* stored = RevazErevav::Resources::Load<StateKitGlobals>(ScriptRuntime::StringNewUTF8("StateKitGlobals"));
    auto* instance = RevazErevav::ScriptableObject::CreateInstance<StateKitGlobals>();
    state.globals = instance;
    // A play-time copy: values written during play never reach the stored asset.
    if (stored != nullptr)
    {
        instance->variables = ScriptNew<FsmVariables>(stored->variables);
        instance->events = ScriptNew<KitList<ScriptString*>>();
        for (int32_t i = 0; stored->events != nullptr && i < stored->events->Count(); ++i)
            instance->events->Add((*stored->events)[i]);
    }
    return instance;
}

void StateKitGlobals::ResetInstance()
{
    KitState().globals = nullptr;
}

FsmEvent* StateKitGlobals::AddEvent(ScriptString* eventName)
{
    events->Add(eventName);
    FsmEvent* registered = FsmEvent::FindEvent(eventName);
    if (registered == nullptr)
        registered = FsmEvent::GetFsmEvent(eventName);
    registered->set_IsGlobal(true);
    return registered;
}

SCRIPT_MEMBERS(StateKitGlobals)
{
    SCRIPT_FIELD(variables);
    SCRIPT_FIELD(events);
    SCRIPT_METHOD(get_Variables);
    SCRIPT_METHOD(set_Variables);
    SCRIPT_METHOD(get_Events);
    SCRIPT_METHOD(set_Events);
    SCRIPT_METHOD(Instance);
    SCRIPT_METHOD(ResetInstance);
    SCRIPT_METHOD(AddEvent);
}
}
