// The internal calls of RevazErevav.Animator and RevazErevav.AnimationInfo: each converts the
// script animator (System.NullReferenceException, empty message, for a null or destroyed one)
// and forwards to the Animator; names become name hashes first. Failed parameter accesses
// change nothing and raise nothing. Uses the Animator and the scripting bridge.
#pragma once

#include <span>

#include "Runtime/scripting/InternalCallGroups.h"
#include "Runtime/scripting/ScriptingGlue.h"

class Animator;

// Null for a null, unbound or destroyed script animator.
Animator* ScriptingObjectToAnimator(ScriptingObjectPtr scriptObject);
Animator& ScriptingObjectToAnimatorOrThrow(ScriptingObjectPtr scriptObject);

// AnimationInfo, then Animator: thirteen calls.
std::span<const InternalCallGroup> GetAnimatorBindingGroups();
