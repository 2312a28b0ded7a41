// The internal calls of ScriptBehaviour that are not coroutines (the constructor, Invoke,
// InvokeRepeating, CancelInvoke, set_useGUILayout).
#include "Runtime/scripting/ScriptBehaviourBindings.h"

#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingBridge.h"
#include "Runtime/scripting/ScriptingExceptions.h"

namespace
{
// The engine object behind a script receiver; a destroyed or unbound one raises the script's
// null-reference error.
template <class T>
T* ReceiverOrRaise(ScriptingObjectPtr self)
{
    Object* object = self != nullptr ? static_cast<Object*>(GetScriptingObjectCachedPtr(self)) : nullptr;
    if (object == nullptr || !object->IsDerivedFromClass(T::kClassID))
        ScriptRuntime::RaiseNullReference();
    return static_cast<T*>(object);
}

std::string NameOf(ScriptString* name)
{
    return name != nullptr ? ScriptRuntime::StringToUTF8(name) : std::string();
}

void ScriptBehaviour_Invoke(ScriptingObjectPtr self, ScriptString* name, float time)
{
    ReceiverOrRaise<ScriptBehaviour>(self)->InvokeDelayed(NameOf(name).c_str(), time, 0.0f);
}

void ScriptBehaviour_InvokeRepeating(ScriptingObjectPtr self, ScriptString* name, float time, float repeatRate)
{
    ReceiverOrRaise<ScriptBehaviour>(self)->InvokeDelayed(NameOf(name).c_str(), time, repeatRate);
}

void ScriptBehaviour_CancelInvoke(ScriptingObjectPtr self, ScriptString* name)
{
    ReceiverOrRaise<ScriptBehaviour>(self)->CancelInvoke(NameOf(name).c_str());
}

// The engine object exists and is bound before the script constructor runs.
void ScriptBehaviour_ctor(ScriptingObjectPtr)
{
}

void ScriptBehaviour_set_useGUILayout(ScriptingObjectPtr self, bool use)
{
    ReceiverOrRaise<ScriptBehaviour>(self)->SetUseGUILayout(use);
}

template <class F>
InternalCallFunction BehaviourCallEntry(F* function)
{
    return reinterpret_cast<InternalCallFunction>(function);
}

const InternalCallEntry kScriptBehaviourCalls[] = {
    {"RevazErevav.ScriptBehaviour::.ctor", BehaviourCallEntry(&ScriptBehaviour_ctor)},
    {"RevazErevav.ScriptBehaviour::CancelInvoke", BehaviourCallEntry(&ScriptBehaviour_CancelInvoke)},
    {"RevazErevav.ScriptBehaviour::Invoke", BehaviourCallEntry(&ScriptBehaviour_Invoke)},
    {"RevazErevav.ScriptBehaviour::InvokeRepeating", BehaviourCallEntry(&ScriptBehaviour_InvokeRepeating)},
    {"RevazErevav.ScriptBehaviour::set_useGUILayout", BehaviourCallEntry(&ScriptBehaviour_set_useGUILayout)},
};

const InternalCallGroup kScriptBehaviourGroups[] = {
    {"RevazErevav.ScriptBehaviour", kScriptBehaviourCalls},
};
}

std::span<const InternalCallGroup> GetScriptBehaviourBindingGroups()
{
    return kScriptBehaviourGroups;
}
