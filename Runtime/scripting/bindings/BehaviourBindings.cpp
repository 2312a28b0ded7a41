// RevazErevav.Behaviour: enabled goes through the behaviour's SetEnabled (which adds it to or
// removes it from its managers); isActiveAndEnabled is whether it is in them.
#include "Runtime/scripting/bindings/BehaviourBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/BehaviourCalls.h"
#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace
{
bool Behaviour_get_enabled(ScriptingObjectPtr self)
{
    return ScriptingObjectToBehaviourOrThrow(self).GetEnabled();
}

void Behaviour_set_enabled(ScriptingObjectPtr self, bool value)
{
    ScriptingObjectToBehaviourOrThrow(self).SetEnabled(value);
}

bool Behaviour_get_isActiveAndEnabled(ScriptingObjectPtr self)
{
    return ScriptingObjectToBehaviourOrThrow(self).IsAddedToManager();
}

const InternalCallEntry kBehaviourCalls[] = {
    BindInternalCall<InternalCalls::Behaviour::get_enabled>(&Behaviour_get_enabled),
    BindInternalCall<InternalCalls::Behaviour::get_isActiveAndEnabled>(&Behaviour_get_isActiveAndEnabled),
    BindInternalCall<InternalCalls::Behaviour::set_enabled>(&Behaviour_set_enabled),
};

const InternalCallGroup kBehaviourGroups[] = {
    {"RevazErevav.Behaviour", kBehaviourCalls},
};
}

std::span<const InternalCallGroup> GetBehaviourBindingGroups()
{
    return kBehaviourGroups;
}
