// Behaviour and ScriptBehaviour: every member passes its receiver and arguments to the engine,
// which owns the flags, the delayed calls and the coroutine records.
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/InternalCalls.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/YieldInstructions.h"

namespace RevazErevav
{
namespace
{
using MethodName = ScriptString*;

// RevazErevav.Behaviour
EngineCall<bool(Behaviour*)> s_GetEnabled("RevazErevav.Behaviour::get_enabled()");
EngineCall<void(Behaviour*, bool)> s_SetEnabled("RevazErevav.Behaviour::set_enabled(System.Boolean)");
EngineCall<bool(Behaviour*)> s_GetIsActiveAndEnabled("RevazErevav.Behaviour::get_isActiveAndEnabled()");

// RevazErevav.ScriptBehaviour
EngineCall<void(ScriptBehaviour*, MethodName, float)> s_Invoke(
    "RevazErevav.ScriptBehaviour::Invoke(System.String,System.Single)");
EngineCall<void(ScriptBehaviour*, MethodName, float, float)> s_InvokeRepeating(
    "RevazErevav.ScriptBehaviour::InvokeRepeating(System.String,System.Single,System.Single)");
EngineCall<void(ScriptBehaviour*, MethodName)> s_CancelInvoke(
    "RevazErevav.ScriptBehaviour::CancelInvoke(System.String)");
EngineCall<Coroutine*(ScriptBehaviour*, ScriptObject*)> s_StartCoroutineAuto(
    "RevazErevav.ScriptBehaviour::StartCoroutine_Auto(System.Collections.IEnumerator)");
EngineCall<Coroutine*(ScriptBehaviour*, MethodName, ScriptObject*)> s_StartCoroutineByName(
    "RevazErevav.ScriptBehaviour::StartCoroutine(System.String,System.Object)");
EngineCall<void(ScriptBehaviour*, MethodName)> s_StopCoroutineByName(
    "RevazErevav.ScriptBehaviour::StopCoroutine(System.String)");
EngineCall<void(ScriptBehaviour*, ScriptObject*)> s_StopCoroutineViaEnumerator(
    "RevazErevav.ScriptBehaviour::StopCoroutineViaEnumerator_Auto(System.Collections.IEnumerator)");
EngineCall<void(ScriptBehaviour*, Coroutine*)> s_StopCoroutineAuto(
    "RevazErevav.ScriptBehaviour::StopCoroutine_Auto(RevazErevav.Coroutine)");
EngineCall<void(ScriptBehaviour*)> s_StopAllCoroutines("RevazErevav.ScriptBehaviour::StopAllCoroutines()");
EngineCall<void(ScriptBehaviour*, bool)> s_SetUseGUILayout(
    "RevazErevav.ScriptBehaviour::set_useGUILayout(System.Boolean)");
}

bool Behaviour::get_enabled()
{
    return s_GetEnabled(this);
}

void Behaviour::set_enabled(bool value)
{
    s_SetEnabled(this, value);
}

bool Behaviour::get_isActiveAndEnabled()
{
    return s_GetIsActiveAndEnabled(this);
}

void ScriptBehaviour::Invoke(ScriptString* methodName, float time)
{
    s_Invoke(this, methodName, time);
}

void ScriptBehaviour::InvokeRepeating(ScriptString* methodName, float time, float repeatRate)
{
    s_InvokeRepeating(this, methodName, time, repeatRate);
}

void ScriptBehaviour::CancelInvoke(ScriptString* methodName)
{
    s_CancelInvoke(this, methodName);
}

Coroutine* ScriptBehaviour::StartCoroutine_Auto(ScriptObject* routine)
{
    return s_StartCoroutineAuto(this, routine);
}

Coroutine* ScriptBehaviour::StartCoroutine(ScriptString* methodName, ScriptObject* value)
{
    return s_StartCoroutineByName(this, methodName, value);
}

void ScriptBehaviour::StopCoroutine(ScriptString* methodName)
{
    s_StopCoroutineByName(this, methodName);
}

void ScriptBehaviour::StopCoroutineViaEnumerator_Auto(ScriptObject* routine)
{
    s_StopCoroutineViaEnumerator(this, routine);
}

void ScriptBehaviour::StopCoroutine_Auto(Coroutine* routine)
{
    s_StopCoroutineAuto(this, routine);
}

void ScriptBehaviour::StopAllCoroutines()
{
    s_StopAllCoroutines(this);
}

void ScriptBehaviour::set_useGUILayout(bool value)
{
    s_SetUseGUILayout(this, value);
}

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
    builder.Method<static_cast<Coroutine* (ScriptBehaviour::*)(ScriptObject*)>(&ScriptBehaviour::StartCoroutine)>(
        "StartCoroutine");
    SCRIPT_METHOD(StartCoroutine_Auto);
    builder.Method<static_cast<Coroutine* (ScriptBehaviour::*)(ScriptString*, ScriptObject*)>(
        &ScriptBehaviour::StartCoroutine)>("StartCoroutine");
    builder.Method<static_cast<Coroutine* (ScriptBehaviour::*)(ScriptString*)>(&ScriptBehaviour::StartCoroutine)>(
        "StartCoroutine");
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
