// RevazErevav.Behaviour: enabled goes through the behaviour's SetEnabled (which adds it to or
// removes it from its managers); isActiveAndEnabled is whether it is in them.
#include "Runtime/scripting/bindings/BehaviourBindings.h"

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

template <class F>
InternalCallFunction BehaviourFlagEntry(F* function)
{
    return reinterpret_cast<InternalCallFunction>(function);
}

const InternalCallEntry kBehaviourCalls[] = {
    {"RevazErevav.Behaviour::get_enabled", BehaviourFlagEntry(&Behaviour_get_enabled)},
    {"RevazErevav.Behaviour::get_isActiveAndEnabled", BehaviourFlagEntry(&Behaviour_get_isActiveAndEnabled)},
    {"RevazErevav.Behaviour::set_enabled", BehaviourFlagEntry(&Behaviour_set_enabled)},
};

const InternalCallGroup kBehaviourGroups[] = {
    {"RevazErevav.Behaviour", kBehaviourCalls},
};
}

std::span<const InternalCallGroup> GetBehaviourBindingGroups()
{
    return kBehaviourGroups;
}
