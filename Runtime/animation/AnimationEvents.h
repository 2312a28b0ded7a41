// Animation events: which events of a clip a state's advance passes in each wrap mode, and the
// call of an event's function on the script components of the animated game object, with its
// argument chosen by the function's parameter. Uses the scripting bridge's method lookup and
// invocation, coroutines and the object model's destroy guard.
#pragma once

#include "Runtime/animation/AnimationClip.h"

class Animation;
class Component;
class AnimationState;

// Calls the event's function on every script component of the component's game object that
// has one (state: the firing state, none for the animator's calls).
void FireAnimationEvent(const AnimationEvent& event, AnimationState* state, Component& component);

// The events a state's advance passes: called from AnimationState::UpdateAnimation after the
// time moved from previousTime (wrapped previousWrapped) by advance, to the new wrapped time.
void FireStateEvents(AnimationState& state, Animation& owner, double previousTime, float previousWrapped,
                     float advance, float wrapped);

// The script-side AnimationEvent bound to an engine event while its function runs; none
// afterwards. The script side's accessors read the event through it.
const AnimationEvent* GetBoundAnimationEvent(ScriptObject* scriptEvent);
