// The internal calls of RevazErevav.ScriptBehaviour: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace InternalCalls::ScriptBehaviour
{
DECLARE_INTERNAL_CALL(ctor, "RevazErevav.ScriptBehaviour::.ctor", void(ScriptObject*));
DECLARE_INTERNAL_CALL(CancelInvoke,
                      "RevazErevav.ScriptBehaviour::CancelInvoke(System.String)",
                      void(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(Invoke,
                      "RevazErevav.ScriptBehaviour::Invoke(System.String,System.Single)",
                      void(ScriptObject*, ScriptString*, float));
DECLARE_INTERNAL_CALL(InvokeRepeating,
                      "RevazErevav.ScriptBehaviour::InvokeRepeating(System.String,System.Single,System.Single)",
                      void(ScriptObject*, ScriptString*, float, float));
DECLARE_INTERNAL_CALL(set_useGUILayout,
                      "RevazErevav.ScriptBehaviour::set_useGUILayout(System.Boolean)",
                      void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(StartCoroutine,
                      "RevazErevav.ScriptBehaviour::StartCoroutine(System.String,System.Object)",
                      ScriptObject*(ScriptObject*, ScriptString*, ScriptObject*));
DECLARE_INTERNAL_CALL(StartCoroutine_Auto,
                      "RevazErevav.ScriptBehaviour::StartCoroutine_Auto(System.Collections.IEnumerator)",
                      ScriptObject*(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(StopAllCoroutines, "RevazErevav.ScriptBehaviour::StopAllCoroutines()", void(ScriptObject*));
DECLARE_INTERNAL_CALL(StopCoroutine,
                      "RevazErevav.ScriptBehaviour::StopCoroutine(System.String)",
                      void(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(StopCoroutineViaEnumerator_Auto,
                      "RevazErevav.ScriptBehaviour::StopCoroutineViaEnumerator_Auto(System.Collections.IEnumerator)",
                      void(ScriptObject*, ScriptObject*));
DECLARE_INTERNAL_CALL(StopCoroutine_Auto,
                      "RevazErevav.ScriptBehaviour::StopCoroutine_Auto(RevazErevav.Coroutine)",
                      void(ScriptObject*, ScriptObject*));
}
