// The internal calls of RevazErevav.Animation and RevazErevav.AnimationState, and the argument
// conversions of the animation classes.
#include "Runtime/animation/AnimationBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/AnimationCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/AnimationStateCalls.h"
#include "Runtime/animation/Animation.h"
#include "Runtime/animation/AnimationClip.h"
#include "Runtime/animation/AnimationState.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

// Returns a reference, so the calls below use the component without a null test of their own; a
// script object that cannot be converted has to raise inside the conversion.
Animation& ScriptingObjectToAnimationOrThrow(ScriptingObjectPtr scriptObject)
{
    return ScriptingObjectToObjectOrThrow<Animation>(scriptObject);
}

AnimationClip& ScriptingObjectToAnimationClipOrThrow(ScriptingObjectPtr scriptObject)
{
    return ScriptingObjectToObjectOrThrow<AnimationClip>(scriptObject);
}

// Yields an instance ID and not an object, for callers that store a reference without needing the
// object behind it.
InstanceID ScriptingObjectToPPtr(ScriptingObjectPtr scriptObject)
{
    return ScriptingObjectToInstanceID(scriptObject);
}

namespace
{
// ---------------------------------------------------------------------------------------------
// Animation

Animation& Self(ScriptingObjectPtr self)
{
    return ScriptingObjectToAnimationOrThrow(self);
}

// Turns a missing state into a null script object, so a name lookup or queue request that finds
// nothing reaches the script as null and raises no error. States supply their own script object
// here, whereas clips go through GetScriptingWrapper.
ScriptingObjectPtr StateObject(AnimationState* state)
{
    return state != nullptr ? state->GetOrCreateScriptingObject() : nullptr;
}

ScriptingObjectPtr Animation_get_clip(ScriptingObjectPtr self)
{
    return GetScriptingWrapper(Self(self).GetClip());
}

// The clip is passed on by instance ID and does not go through the throwing clip conversion that
// AddClip and RemoveClip use.
void Animation_set_clip(ScriptingObjectPtr self, ScriptingObjectPtr clip)
{
    Self(self).SetClipInstanceID(ScriptingObjectToPPtr(clip));
}

bool Animation_get_playAutomatically(ScriptingObjectPtr self)
{
    return Self(self).GetPlayAutomatically();
}

void Animation_set_playAutomatically(ScriptingObjectPtr self, bool value)
{
    Self(self).SetPlayAutomatically(value);
}

// Script enums cross this boundary as plain 32-bit integers. Neither the getter nor the setter
// checks the range, so any validation is up to the component; the same goes for the culling type
// and the play and queue modes.
int32_t Animation_get_wrapMode(ScriptingObjectPtr self)
{
    return Self(self).GetWrapMode();
}

void Animation_set_wrapMode(ScriptingObjectPtr self, int32_t mode)
{
    Self(self).SetWrapMode(mode);
}

void Animation_INTERNAL_CALL_Stop(ScriptingObjectPtr self)
{
    Self(self).Stop();
}

// The component is resolved before the name is converted, so a bad self raises before any work is
// done on the string. The other calls that take a name keep this order.
void Animation_Internal_StopByName(ScriptingObjectPtr self, ScriptString* name)
{
    Animation& animation = Self(self);
    animation.Stop(ScriptingStringToUTF8(name));
}

void Animation_Internal_RewindByName(ScriptingObjectPtr self, ScriptString* name)
{
    Animation& animation = Self(self);
    animation.Rewind(ScriptingStringToUTF8(name));
}

void Animation_INTERNAL_CALL_Rewind(ScriptingObjectPtr self)
{
    Self(self).Rewind();
}

void Animation_INTERNAL_CALL_Sample(ScriptingObjectPtr self)
{
    Self(self).Sample();
}

bool Animation_get_isPlaying(ScriptingObjectPtr self)
{
    return Self(self).IsPlaying();
}

// Asks about one named state, while get_isPlaying asks about the component as a whole. The two
// differ only in letter case and prefix, so take care when matching entries in the call table.
bool Animation_IsPlaying(ScriptingObjectPtr self, ScriptString* name)
{
    Animation& animation = Self(self);
    return animation.IsPlaying(ScriptingStringToUTF8(name));
}

// The bool is the component's own answer, handed back unchanged. CrossFade and Blend have no
// result to pass on.
bool Animation_Play(ScriptingObjectPtr self, ScriptString* name, int32_t mode)
{
    Animation& animation = Self(self);
    return animation.Play(ScriptingStringToUTF8(name), mode);
}

void Animation_CrossFade(ScriptingObjectPtr self, ScriptString* name, float fadeLength, int32_t mode)
{
    Animation& animation = Self(self);
    animation.CrossFade(ScriptingStringToUTF8(name), fadeLength, mode);
}

void Animation_Blend(ScriptingObjectPtr self, ScriptString* name, float targetWeight, float fadeLength)
{
    Animation& animation = Self(self);
    animation.Blend(ScriptingStringToUTF8(name), targetWeight, fadeLength);
}

// Returns the state the component queued, so the script can adjust that state itself and not only
// the one it named.
ScriptingObjectPtr Animation_CrossFadeQueued(ScriptingObjectPtr self, ScriptString* name, float fadeLength,
                                             int32_t queue, int32_t mode)
{
    Animation& animation = Self(self);
    return StateObject(animation.CrossFadeQueued(ScriptingStringToUTF8(name), fadeLength, queue, mode));
}

// Queued play is a queued cross-fade of length 0, so it shares the engine path of CrossFadeQueued
// and any change there affects both.
ScriptingObjectPtr Animation_PlayQueued(ScriptingObjectPtr self, ScriptString* name, int32_t queue, int32_t mode)
{
    Animation& animation = Self(self);
    return StateObject(animation.CrossFadeQueued(ScriptingStringToUTF8(name), 0.0f, queue, mode));
}

// Both script objects are resolved before the name is converted or the component is touched, so a
// failed conversion adds nothing. The frame range and loop flag are passed through unchecked.
void Animation_AddClip(ScriptingObjectPtr self, ScriptingObjectPtr clip, ScriptString* newName, int32_t firstFrame,
                       int32_t lastFrame, bool addLoopFrame)
{
    Animation& animation = Self(self);
    AnimationClip& engineClip = ScriptingObjectToAnimationClipOrThrow(clip);
    animation.AddClip(&engineClip, ScriptingStringToUTF8(newName), firstFrame, lastFrame, addLoopFrame);
}

// Removes by clip object. The component is resolved first, then the clip, and a failure in either
// leaves the clip list untouched.
void Animation_RemoveClip(ScriptingObjectPtr self, ScriptingObjectPtr clip)
{
    Animation& animation = Self(self);
    animation.RemoveClip(&ScriptingObjectToAnimationClipOrThrow(clip));
}

int32_t Animation_GetClipCount(ScriptingObjectPtr self)
{
    return Self(self).GetClipCount();
}

bool Animation_PlayDefaultAnimation(ScriptingObjectPtr self, int32_t mode)
{
    return Self(self).PlayDefaultAnimation(mode);
}

void Animation_INTERNAL_CALL_SyncLayer(ScriptingObjectPtr self, int32_t layer)
{
    Self(self).SyncLayer(layer);
}

// An unknown name is an ordinary result here and gives null through StateObject, unlike an index
// out of range, which raises.
ScriptingObjectPtr Animation_GetState(ScriptingObjectPtr self, ScriptString* name)
{
    Animation& animation = Self(self);
    return StateObject(animation.GetState(ScriptingStringToUTF8(name)));
}

ScriptingObjectPtr Animation_GetStateAtIndex(ScriptingObjectPtr self, int32_t index)
{
    Animation& animation = Self(self);
    // Valid indices run from 0 to the count less one: with three states, 0, 1 and 2 pass while -1
    // and 3 raise. The raise must leave this function, because the lookup below would otherwise
    // receive the bad index. With no states, every index raises.
    if (index < 0 || index >= animation.GetStateCount())
        RaiseDarevException("Animation State out of bounds!");
    return StateObject(animation.GetStateAtIndex(index));
}

int32_t Animation_GetStateCount(ScriptingObjectPtr self)
{
    return Self(self).GetStateCount();
}

bool Animation_get_animatePhysics(ScriptingObjectPtr self)
{
    return Self(self).GetAnimatePhysics();
}

void Animation_set_animatePhysics(ScriptingObjectPtr self, bool value)
{
    Self(self).SetAnimatePhysics(value);
}

int32_t Animation_get_cullingType(ScriptingObjectPtr self)
{
    return Self(self).GetCullingType();
}

void Animation_set_cullingType(ScriptingObjectPtr self, int32_t type)
{
    Self(self).SetCullingType(type);
}

// The component keeps no bounds of its own: they read as empty at the origin.
void Animation_INTERNAL_get_localBounds(ScriptingObjectPtr self, ScriptRecords::Bounds* value)
{
    // Called only for its check: a bad component raises before the output is written, as it does
    // in the other calls.
    Self(self);
    *value = ScriptRecords::Bounds{};
}

// The new bounds are dropped, hence the unnamed parameter. A script that sets bounds and reads
// them back gets the empty ones.
void Animation_INTERNAL_set_localBounds(ScriptingObjectPtr self, ScriptRecords::Bounds*)
{
    // Keeps the check on self although nothing is stored, so setting bounds on a bad object still
    // raises.
    Self(self);
}

// ---------------------------------------------------------------------------------------------
// AnimationState

int32_t StatePointerOffset()
{
    static const int32_t offset = ScriptingEngineFieldOffset("AnimationState", "m_Ptr");
    return offset;
}

// Reaches the native state through the raw pointer stored in the script object, not through an
// instance ID as engine objects do. The cast from an untyped pointer checks nothing, so self must
// really be an AnimationState and the offset must match its class. Every AnimationState call below
// starts here.
AnimationState& State(ScriptingObjectPtr self)
{
    return *static_cast<AnimationState*>(ScriptingRawPointerOrThrow(self, StatePointerOffset()));
}

bool AnimationState_get_enabled(ScriptingObjectPtr self)
{
    return State(self).GetEnabled();
}

void AnimationState_set_enabled(ScriptingObjectPtr self, bool value)
{
    State(self).SetEnabled(value);
}

float AnimationState_get_weight(ScriptingObjectPtr self)
{
    return State(self).GetWeight();
}

void AnimationState_set_weight(ScriptingObjectPtr self, float weight)
{
    State(self).SetWeight(weight);
}

int32_t AnimationState_get_wrapMode(ScriptingObjectPtr self)
{
    return State(self).GetWrapMode();
}

void AnimationState_set_wrapMode(ScriptingObjectPtr self, int32_t mode)
{
    State(self).SetWrapMode(mode);
}

float AnimationState_get_time(ScriptingObjectPtr self)
{
    return State(self).GetTime();
}

// The value goes to the state as given; wrapping or clamping, if any, is not done at this level.
// The same holds for weight, speed and the normalized forms.
void AnimationState_set_time(ScriptingObjectPtr self, float time)
{
    State(self).SetTime(time);
}

float AnimationState_get_normalizedTime(ScriptingObjectPtr self)
{
    return State(self).GetNormalizedTime();
}

void AnimationState_set_normalizedTime(ScriptingObjectPtr self, float value)
{
    State(self).SetNormalizedTime(value);
}

float AnimationState_get_speed(ScriptingObjectPtr self)
{
    return State(self).GetSpeed();
}

void AnimationState_set_speed(ScriptingObjectPtr self, float speed)
{
    State(self).SetSpeed(speed);
}

float AnimationState_get_normalizedSpeed(ScriptingObjectPtr self)
{
    return State(self).GetNormalizedSpeed();
}

void AnimationState_set_normalizedSpeed(ScriptingObjectPtr self, float value)
{
    State(self).SetNormalizedSpeed(value);
}

// Read-only from script: the table has no matching setter, and the same is true of the state's
// clip.
float AnimationState_get_length(ScriptingObjectPtr self)
{
    return State(self).GetLength();
}

int32_t AnimationState_get_layer(ScriptingObjectPtr self)
{
    return State(self).GetLayer();
}

// Only a changed layer resorts the component's states.
void AnimationState_set_layer(ScriptingObjectPtr self, int32_t layer)
{
    AnimationState& state = State(self);
    // Setting layer 2 on a state already on layer 2 does nothing, while moving it from 2 to 0
    // calls SetLayer. This keeps scripts that assign the layer every frame from paying for a
    // resort each time.
    if (state.GetLayer() != layer)
        state.SetLayer(layer);
}

ScriptingObjectPtr AnimationState_get_clip(ScriptingObjectPtr self)
{
    return GetScriptingWrapper(State(self).GetClip());
}

// The state is resolved first and the transform second, so either failure raises before the mixing
// list is changed. RemoveMixingTransform follows the same order but has no recursive flag.
void AnimationState_AddMixingTransform(ScriptingObjectPtr self, ScriptingObjectPtr mix, bool recursive)
{
    AnimationState& state = State(self);
    state.AddMixingTransform(ScriptingObjectToTransformOrThrow(mix), recursive);
}

void AnimationState_RemoveMixingTransform(ScriptingObjectPtr self, ScriptingObjectPtr mix)
{
    AnimationState& state = State(self);
    state.RemoveMixingTransform(ScriptingObjectToTransformOrThrow(mix));
}

// The state hands over a script string directly, so no conversion happens here, whereas set_name
// converts the script's string to UTF-8 before passing it on.
ScriptString* AnimationState_get_name(ScriptingObjectPtr self)
{
    return State(self).GetScriptName();
}

void AnimationState_set_name(ScriptingObjectPtr self, ScriptString* name)
{
    AnimationState& state = State(self);
    state.SetName(ScriptingStringToUTF8(name));
}

int32_t AnimationState_get_blendMode(ScriptingObjectPtr self)
{
    return State(self).GetBlendMode();
}

void AnimationState_set_blendMode(ScriptingObjectPtr self, int32_t mode)
{
    State(self).SetBlendMode(mode);
}

// Each entry stands for a function above whose name joins the class and the member with an
// underscore: get_clip is Animation_get_clip. A new call needs both the function and its entry,
// because the functions have internal linkage and are exposed through this table alone.
const InternalCallEntry kAnimationCalls[] = {
    INTERNAL_CALL_ENTRY(Animation, get_clip),
    INTERNAL_CALL_ENTRY(Animation, set_clip),
    INTERNAL_CALL_ENTRY(Animation, get_playAutomatically),
    INTERNAL_CALL_ENTRY(Animation, set_playAutomatically),
    INTERNAL_CALL_ENTRY(Animation, get_wrapMode),
    INTERNAL_CALL_ENTRY(Animation, set_wrapMode),
    INTERNAL_CALL_ENTRY(Animation, INTERNAL_CALL_Stop),
    INTERNAL_CALL_ENTRY(Animation, Internal_StopByName),
    INTERNAL_CALL_ENTRY(Animation, Internal_RewindByName),
    INTERNAL_CALL_ENTRY(Animation, INTERNAL_CALL_Rewind),
    INTERNAL_CALL_ENTRY(Animation, INTERNAL_CALL_Sample),
    INTERNAL_CALL_ENTRY(Animation, get_isPlaying),
    INTERNAL_CALL_ENTRY(Animation, IsPlaying),
    INTERNAL_CALL_ENTRY(Animation, Play),
    INTERNAL_CALL_ENTRY(Animation, CrossFade),
    INTERNAL_CALL_ENTRY(Animation, Blend),
    INTERNAL_CALL_ENTRY(Animation, CrossFadeQueued),
    INTERNAL_CALL_ENTRY(Animation, PlayQueued),
    INTERNAL_CALL_ENTRY(Animation, AddClip),
    INTERNAL_CALL_ENTRY(Animation, RemoveClip),
    INTERNAL_CALL_ENTRY(Animation, GetClipCount),
    INTERNAL_CALL_ENTRY(Animation, PlayDefaultAnimation),
    INTERNAL_CALL_ENTRY(Animation, INTERNAL_CALL_SyncLayer),
    INTERNAL_CALL_ENTRY(Animation, GetState),
    INTERNAL_CALL_ENTRY(Animation, GetStateAtIndex),
    INTERNAL_CALL_ENTRY(Animation, GetStateCount),
    INTERNAL_CALL_ENTRY(Animation, get_animatePhysics),
    INTERNAL_CALL_ENTRY(Animation, set_animatePhysics),
    INTERNAL_CALL_ENTRY(Animation, get_cullingType),
    INTERNAL_CALL_ENTRY(Animation, set_cullingType),
    INTERNAL_CALL_ENTRY(Animation, INTERNAL_get_localBounds),
    INTERNAL_CALL_ENTRY(Animation, INTERNAL_set_localBounds),
};

// Follows the same naming rule with the AnimationState prefix. The names and signatures must agree
// with what the script class declares, since this is where the two sides meet.
const InternalCallEntry kAnimationStateCalls[] = {
    INTERNAL_CALL_ENTRY(AnimationState, get_enabled),
    INTERNAL_CALL_ENTRY(AnimationState, set_enabled),
    INTERNAL_CALL_ENTRY(AnimationState, get_weight),
    INTERNAL_CALL_ENTRY(AnimationState, set_weight),
    INTERNAL_CALL_ENTRY(AnimationState, get_wrapMode),
    INTERNAL_CALL_ENTRY(AnimationState, set_wrapMode),
    INTERNAL_CALL_ENTRY(AnimationState, get_time),
    INTERNAL_CALL_ENTRY(AnimationState, set_time),
    INTERNAL_CALL_ENTRY(AnimationState, get_normalizedTime),
    INTERNAL_CALL_ENTRY(AnimationState, set_normalizedTime),
    INTERNAL_CALL_ENTRY(AnimationState, get_speed),
    INTERNAL_CALL_ENTRY(AnimationState, set_speed),
    INTERNAL_CALL_ENTRY(AnimationState, get_normalizedSpeed),
    INTERNAL_CALL_ENTRY(AnimationState, set_normalizedSpeed),
    INTERNAL_CALL_ENTRY(AnimationState, get_length),
    INTERNAL_CALL_ENTRY(AnimationState, get_layer),
    INTERNAL_CALL_ENTRY(AnimationState, set_layer),
    INTERNAL_CALL_ENTRY(AnimationState, get_clip),
    INTERNAL_CALL_ENTRY(AnimationState, AddMixingTransform),
    INTERNAL_CALL_ENTRY(AnimationState, RemoveMixingTransform),
    INTERNAL_CALL_ENTRY(AnimationState, get_name),
    INTERNAL_CALL_ENTRY(AnimationState, set_name),
    INTERNAL_CALL_ENTRY(AnimationState, get_blendMode),
    INTERNAL_CALL_ENTRY(AnimationState, set_blendMode),
};

// Pairs each script class's full name with its table. An entry placed in the wrong table would be
// offered under the wrong class.
const InternalCallGroup kAnimationBindingGroups[] = {
    {"RevazErevav.Animation", kAnimationCalls},
    {"RevazErevav.AnimationState", kAnimationStateCalls},
};
}

// The span views the static array without copying it, so it stays valid for the whole run and the
// caller has nothing to free.
std::span<const InternalCallGroup> GetAnimationBindingGroups()
{
    return kAnimationBindingGroups;
}
