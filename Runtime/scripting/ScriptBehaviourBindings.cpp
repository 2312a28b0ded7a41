// The internal calls of ScriptBehaviour that are not coroutines (the constructor, Invoke,
// InvokeRepeating, CancelInvoke, set_useGUILayout).
#include "Runtime/scripting/ScriptBehaviourBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/ScriptBehaviourCalls.h"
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
    // A null receiver is caught before the link is read, so it ends in the same script error as a
    // destroyed object.
    Object* object = self != nullptr ? static_cast<Object*>(GetScriptingObjectCachedPtr(self)) : nullptr;
    // Callers use the result without a check, so the raise has to leave this function. The class
    // test also protects the cast below.
    if (object == nullptr || !object->IsDerivedFromClass(T::kClassID))
        ScriptRuntime::RaiseNullReference();
    return static_cast<T*>(object);
}

std::string NameOf(ScriptString* name)
{
    // A null script string becomes an empty name, so callers can take c_str() without a test.
    return name != nullptr ? ScriptRuntime::StringToUTF8(name) : std::string();
}

void ScriptBehaviour_Invoke(ScriptingObjectPtr self, ScriptString* name, float time)
{
    // The temporary string lives until the end of this statement, so the name pointer is valid
    // only during the call. The receiver is resolved first, so a dead one raises before the name
    // is converted.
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
    // Only stores the flag; nothing is laid out or redrawn by this call.
    ReceiverOrRaise<ScriptBehaviour>(self)->SetUseGUILayout(use);
}

const InternalCallEntry kScriptBehaviourCalls[] = {
    BindInternalCall<InternalCalls::ScriptBehaviour::ctor>(&ScriptBehaviour_ctor),
    BindInternalCall<InternalCalls::ScriptBehaviour::CancelInvoke>(&ScriptBehaviour_CancelInvoke),
    BindInternalCall<InternalCalls::ScriptBehaviour::Invoke>(&ScriptBehaviour_Invoke),
    BindInternalCall<InternalCalls::ScriptBehaviour::InvokeRepeating>(&ScriptBehaviour_InvokeRepeating),
    BindInternalCall<InternalCalls::ScriptBehaviour::set_useGUILayout>(&ScriptBehaviour_set_useGUILayout),
};

// The coroutine calls of the same script class are in another group under the same name, so this
// table alone is not the whole set.
const InternalCallGroup kScriptBehaviourGroups[] = {
    {"RevazErevav.ScriptBehaviour", kScriptBehaviourCalls},
};
}

std::span<const InternalCallGroup> GetScriptBehaviourBindingGroups()
{
    // The span points at a constant array with static storage, so callers may keep it.
    return kScriptBehaviourGroups;
}
