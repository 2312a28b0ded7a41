// The internal calls of ScriptBehaviour that are not coroutines (Invoke, InvokeRepeating,
// CancelInvoke, set_useGUILayout) and sending a script message by name to the behaviours of a
// game object (Component.SendMessage, GameObject.SendMessage).
#include "Runtime/scripting/ScriptBehaviourBindings.h"

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptMessages.h"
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

void ScriptBehaviour_set_useGUILayout(ScriptingObjectPtr self, bool use)
{
    ReceiverOrRaise<ScriptBehaviour>(self)->SetUseGUILayout(use);
}

// The options argument (whether a receiver is required) is not used.
void Component_SendMessage(ScriptingObjectPtr self, ScriptString* name, ScriptingObjectPtr value, int32_t)
{
    GameObject* gameObject = ReceiverOrRaise<Component>(self)->GetGameObject();
    if (gameObject == nullptr)
        RaiseDarevException("The component is not attached to any game object!");
    SendScriptMessage(*gameObject, NameOf(name).c_str(), value);
}

void GameObject_SendMessage(ScriptingObjectPtr self, ScriptString* name, ScriptingObjectPtr value, int32_t)
{
    SendScriptMessage(*ReceiverOrRaise<GameObject>(self), NameOf(name).c_str(), value);
}
}

void RegisterScriptBehaviourBindings()
{
    RegisterInternalCall("RevazErevav.ScriptBehaviour::Invoke",
                         reinterpret_cast<InternalCallFunction>(&ScriptBehaviour_Invoke));
    RegisterInternalCall("RevazErevav.ScriptBehaviour::InvokeRepeating",
                         reinterpret_cast<InternalCallFunction>(&ScriptBehaviour_InvokeRepeating));
    RegisterInternalCall("RevazErevav.ScriptBehaviour::CancelInvoke",
                         reinterpret_cast<InternalCallFunction>(&ScriptBehaviour_CancelInvoke));
    RegisterInternalCall("RevazErevav.ScriptBehaviour::set_useGUILayout",
                         reinterpret_cast<InternalCallFunction>(&ScriptBehaviour_set_useGUILayout));
    RegisterInternalCall("RevazErevav.Component::SendMessage",
                         reinterpret_cast<InternalCallFunction>(&Component_SendMessage));
    RegisterInternalCall("RevazErevav.GameObject::SendMessage",
                         reinterpret_cast<InternalCallFunction>(&GameObject_SendMessage));
}
