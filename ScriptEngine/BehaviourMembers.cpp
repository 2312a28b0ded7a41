// Behaviour and ScriptBehaviour: every member passes its receiver and arguments to the engine,
// which owns the flags, the delayed calls and the coroutine records.
#include "Platform/ScriptRuntime/InternalCalls/BehaviourCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/ScriptBehaviourCalls.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/InternalCalls.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/YieldInstructions.h"

namespace RevazErevav
{
namespace
{

// RevazErevav.Behaviour

// RevazErevav.ScriptBehaviour
}

// Carries calls on script components over to the engine and registers the members that scripts can
// use. Delayed calls are identified by method name; coroutines can be started from a name or a
// routine object, and stopped by name, routine object or Coroutine handle. No wrapper here keeps
// state or checks its arguments. The print method differs from the rest in going through
// Debug::Log.
bool Behaviour::get_enabled()
{
    return CallEngine<InternalCalls::Behaviour::get_enabled>(this);
}

void Behaviour::set_enabled(bool value)
{
    CallEngine<InternalCalls::Behaviour::set_enabled>(this, value);
}

bool Behaviour::get_isActiveAndEnabled()
{
    return CallEngine<InternalCalls::Behaviour::get_isActiveAndEnabled>(this);
}

// The method is given as text, so the C++ compiler cannot tell whether it exists; renaming a
// script method means changing the strings that name it as well.
void ScriptBehaviour::Invoke(ScriptString* methodName, float time)
{
    CallEngine<InternalCalls::ScriptBehaviour::Invoke>(this, methodName, time);
}

void ScriptBehaviour::InvokeRepeating(ScriptString* methodName, float time, float repeatRate)
{
    CallEngine<InternalCalls::ScriptBehaviour::InvokeRepeating>(this, methodName, time, repeatRate);
}

void ScriptBehaviour::CancelInvoke(ScriptString* methodName)
{
    CallEngine<InternalCalls::ScriptBehaviour::CancelInvoke>(this, methodName);
}

// Starts from a routine object instead of a method name. The second template argument makes the
// result a Coroutine pointer, the kind of handle StopCoroutine_Auto takes.
Coroutine* ScriptBehaviour::StartCoroutine_Auto(ScriptObject* routine)
{
    return CallEngine<InternalCalls::ScriptBehaviour::StartCoroutine_Auto, Coroutine*>(this, routine);
}

Coroutine* ScriptBehaviour::StartCoroutine(ScriptString* methodName, ScriptObject* value)
{
    return CallEngine<InternalCalls::ScriptBehaviour::StartCoroutine, Coroutine*>(this, methodName, value);
}

void ScriptBehaviour::StopCoroutine(ScriptString* methodName)
{
    CallEngine<InternalCalls::ScriptBehaviour::StopCoroutine>(this, methodName);
}

// Identifies the coroutine by its routine object, where StopCoroutine uses the method name and
// StopCoroutine_Auto the handle.
void ScriptBehaviour::StopCoroutineViaEnumerator_Auto(ScriptObject* routine)
{
    CallEngine<InternalCalls::ScriptBehaviour::StopCoroutineViaEnumerator_Auto>(this, routine);
}

void ScriptBehaviour::StopCoroutine_Auto(Coroutine* routine)
{
    CallEngine<InternalCalls::ScriptBehaviour::StopCoroutine_Auto>(this, routine);
}

void ScriptBehaviour::StopAllCoroutines()
{
    CallEngine<InternalCalls::ScriptBehaviour::StopAllCoroutines>(this);
}

void ScriptBehaviour::set_useGUILayout(bool value)
{
    CallEngine<InternalCalls::ScriptBehaviour::set_useGUILayout>(this, value);
}

// Uses nothing of the component, so the message alone reaches the log.
void ScriptBehaviour::print(ScriptObject* message)
{
    Debug::Log(message);
}

SCRIPT_MEMBERS(Behaviour)
{
    SCRIPT_METHOD(get_enabled);
    SCRIPT_METHOD(set_enabled);
    SCRIPT_METHOD(get_isActiveAndEnabled);
}

SCRIPT_MEMBERS(ScriptBehaviour)
{
    SCRIPT_METHOD(Invoke);
    SCRIPT_METHOD(InvokeRepeating);
    SCRIPT_METHOD(CancelInvoke);
    // StartCoroutine has three overloads under one script name, and the cast picks each by its
    // parameters; SCRIPT_METHOD, given just the name, could not tell them apart.
    builder.Method<static_cast<Coroutine* (ScriptBehaviour::*)(ScriptObject*)>(&ScriptBehaviour::StartCoroutine)>(
        "StartCoroutine");
    SCRIPT_METHOD(StartCoroutine_Auto);
    builder.Method<static_cast<Coroutine* (ScriptBehaviour::*)(ScriptString*, ScriptObject*)>(
        &ScriptBehaviour::StartCoroutine)>("StartCoroutine");
    builder.Method<static_cast<Coroutine* (ScriptBehaviour::*)(ScriptString*)>(&ScriptBehaviour::StartCoroutine)>(
        "StartCoroutine");
    // The three StopCoroutine overloads take a name, a routine object or a handle, and are
    // likewise selected by cast.
    builder.Method<static_cast<void (ScriptBehaviour::*)(ScriptString*)>(&ScriptBehaviour::StopCoroutine)>(
        "StopCoroutine");
    builder.Method<static_cast<void (ScriptBehaviour::*)(ScriptObject*)>(&ScriptBehaviour::StopCoroutine)>(
        "StopCoroutine");
    builder.Method<static_cast<void (ScriptBehaviour::*)(Coroutine*)>(&ScriptBehaviour::StopCoroutine)>(
        "StopCoroutine");
    SCRIPT_METHOD(StopCoroutineViaEnumerator_Auto);
    SCRIPT_METHOD(StopCoroutine_Auto);
    SCRIPT_METHOD(StopAllCoroutines);
    SCRIPT_METHOD(print);
    SCRIPT_METHOD(set_useGUILayout);
}
}
