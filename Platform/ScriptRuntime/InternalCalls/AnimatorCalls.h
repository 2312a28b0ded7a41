// The internal calls of RevazErevav.Animator, the state-machine animator component: lookup names
// and signatures, shared by the engine's bindings and the script side's call sites. Parameter
// and state names cross as strings or as their name hashes (Animator.StringToHash).
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::Animator
{
// The record comes back by value rather than through an out pointer. Both sides must therefore
// agree on the size and layout of AnimatorStateInfo, and a changed field affects the call itself.
DECLARE_INTERNAL_CALL(GetCurrentAnimatorStateInfo,
                      "RevazErevav.Animator::GetCurrentAnimatorStateInfo(System.Int32)",
                      ScriptRecords::AnimatorStateInfo(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(set_speed, "RevazErevav.Animator::set_speed(System.Single)", void(ScriptObject*, float));
// Only an integer form is declared for Play, so a caller holding a state name passes its hash from
// StringToHash. The two integers sit side by side and can be swapped unnoticed.
DECLARE_INTERNAL_CALL(Play, "RevazErevav.Animator::Play(System.Int32,System.Int32,System.Single)",
                      void(ScriptObject*, int32_t, int32_t, float));
DECLARE_INTERNAL_CALL(get_runtimeAnimatorController, "RevazErevav.Animator::get_runtimeAnimatorController()",
                      ScriptObject*(ScriptObject*));
// Takes no receiver, so a hash can be computed before any animator exists and kept for later use.
// The int32_t result matches the integer argument of SetTriggerID.
DECLARE_INTERNAL_CALL(StringToHash, "RevazErevav.Animator::StringToHash(System.String)", int32_t(ScriptString*));
DECLARE_INTERNAL_CALL(SetBoolString, "RevazErevav.Animator::SetBoolString(System.String,System.Boolean)",
                      void(ScriptObject*, ScriptString*, bool));
// The one parameter read in this group; integers and triggers can be set here but not read back.
DECLARE_INTERNAL_CALL(GetBoolString, "RevazErevav.Animator::GetBoolString(System.String)",
                      bool(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(SetIntegerString, "RevazErevav.Animator::SetIntegerString(System.String,System.Int32)",
                      void(ScriptObject*, ScriptString*, int32_t));
DECLARE_INTERNAL_CALL(SetTriggerString, "RevazErevav.Animator::SetTriggerString(System.String)",
                      void(ScriptObject*, ScriptString*));
// The hash form of SetTriggerString. ResetTriggerString has only the string form here, so code
// that keeps just the hash can set a trigger but not reset it through these calls.
DECLARE_INTERNAL_CALL(SetTriggerID, "RevazErevav.Animator::SetTriggerID(System.Int32)", void(ScriptObject*, int32_t));
DECLARE_INTERNAL_CALL(ResetTriggerString, "RevazErevav.Animator::ResetTriggerString(System.String)",
                      void(ScriptObject*, ScriptString*));
DECLARE_INTERNAL_CALL(Update, "RevazErevav.Animator::Update(System.Single)", void(ScriptObject*, float));
}
