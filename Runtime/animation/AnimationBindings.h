// The internal calls of the legacy animation's script types (Animation, AnimationState,
// AnimationClip, AnimationEvent): each turns its script arguments into engine values, calls the
// animation component, state, clip or event record and turns the result back. Also the argument
// conversions of the animation classes. Uses the legacy animation runtime and the scripting
// bridge's wrappers, strings and exceptions.
#pragma once

#include <span>

#include "Runtime/core/objects/Object.h"
#include "Runtime/scripting/InternalCallGroups.h"
#include "Runtime/scripting/ScriptingGlue.h"

class Animation;
class AnimationClip;

// The engine object of a script Animation or AnimationClip (the class or derived): raises
// System.NullReferenceException (empty message) for a null, unbound or destroyed one.
Animation& ScriptingObjectToAnimationOrThrow(ScriptingObjectPtr scriptObject);
AnimationClip& ScriptingObjectToAnimationClipOrThrow(ScriptingObjectPtr scriptObject);
// The instance id a reference to the script object stores: 0 for null. The object need not be
// loaded, nor alive.
InstanceID ScriptingObjectToPPtr(ScriptingObjectPtr scriptObject);

// Animation and AnimationState; AnimationClip and AnimationEvent.
std::span<const InternalCallGroup> GetAnimationBindingGroups();
std::span<const InternalCallGroup> GetAnimationClipBindingGroups();
