// The legacy animation's script side: its enumerations, the clip asset (over Motion), the
// handles of the engine's animation states and clip events, and the Animation component with
// its enumerator over the states. Every member but the defaults, the enumerator and GetClip is
// an internal call into the animation module. Enumerations are stored as their integer values.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/TrackedReference.h"
#include "ScriptEngine/Values/Bounds.h"

namespace RevazErevav
{
enum class WrapMode : int32_t
{
    Default = 0,
    Once = 1,
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

enum class AnimationBlendMode : int32_t
{
    Blend = 0,
    Additive = 1,
};

enum class PlayMode : int32_t
{
    StopSameLayer = 0,
    StopAll = 4,
};

enum class QueueMode : int32_t
{
    CompleteOthers = 0,
    PlayNow = 2,
};

enum class AnimationCullingType : int32_t
{
    AlwaysAnimate = 0,
    BasedOnRenderers = 1,
    BasedOnClipBounds = 2,
    BasedOnUserBounds = 3,
};
}

SCRIPT_ENUM(RevazErevav::WrapMode, kEngineAssemblyName, "RevazErevav", "WrapMode");
SCRIPT_ENUM(RevazErevav::AnimationBlendMode, kEngineAssemblyName, "RevazErevav", "AnimationBlendMode");
SCRIPT_ENUM(RevazErevav::PlayMode, kEngineAssemblyName, "RevazErevav", "PlayMode");
SCRIPT_ENUM(RevazErevav::QueueMode, kEngineAssemblyName, "RevazErevav", "QueueMode");
SCRIPT_ENUM(RevazErevav::AnimationCullingType, kEngineAssemblyName, "RevazErevav", "AnimationCullingType");

namespace RevazErevav
{
class AnimationCurve;
class Transform;

class Motion : public Object
{
    SCRIPT_CLASS(Motion, Object, kEngineAssemblyName, "RevazErevav", "Motion")
};

class AnimationClip : public Motion
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AnimationClip, Motion, kEngineAssemblyName, "RevazErevav", "AnimationClip")
public:
    // An empty legacy clip bound to this object.
    AnimationClip();

    float get_length();
    // Sets the curve of one property of the object at relativePath (a null curve removes it);
    // type is the component class, a script class naming its script asset.
    void SetCurve(ScriptString* relativePath, System::Type* type, ScriptString* propertyName, AnimationCurve* curve);

private:
    static void Internal_CreateAnimationClip(AnimationClip* self);
};

// The script side of one engine animation state: m_Ptr (TrackedReference's) is the engine
// state, cleared by the engine when the state goes; the engine hands out one object per state.
class AnimationState : public TrackedReference
{
    SCRIPT_CLASS(AnimationState, TrackedReference, kEngineAssemblyName, "RevazErevav", "AnimationState")
public:
    bool get_enabled();
    void set_enabled(bool value);
    float get_weight();
    void set_weight(float value);
    WrapMode get_wrapMode();
    void set_wrapMode(WrapMode value);
    float get_time();
    void set_time(float value);
    float get_normalizedTime();
    void set_normalizedTime(float value);
    float get_speed();
    void set_speed(float value);
    float get_normalizedSpeed();
    void set_normalizedSpeed(float value);
    float get_length();
    int32_t get_layer();
    void set_layer(int32_t value);
    AnimationClip* get_clip();
    void AddMixingTransform(Transform* mix, bool recursive);
    void AddMixingTransform(Transform* mix) { AddMixingTransform(mix, true); }
    void RemoveMixingTransform(Transform* mix);
    ScriptString* get_name();
    void set_name(ScriptString* value);
    AnimationBlendMode get_blendMode();
    void set_blendMode(AnimationBlendMode value);
};

// The record an animation event carries to a script function. One made by a script owns its
// engine record (m_OwnsData 1) until its finalizer frees it; one the engine makes for a call
// owns nothing and reads "Animation Event is out of scope" once the call has returned.
class AnimationEvent : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AnimationEvent, ScriptObject, kEngineAssemblyName, "RevazErevav", "AnimationEvent")
public:
    AnimationEvent();

    ScriptString* get_data();
    void set_data(ScriptString* value);
    ScriptString* get_stringParameter();
    void set_stringParameter(ScriptString* value);
    float get_floatParameter();
    void set_floatParameter(float value);
    int32_t get_intParameter();
    void set_intParameter(int32_t value);
    Object* get_objectReferenceParameter();
    void set_objectReferenceParameter(Object* value);
    ScriptString* get_functionName();
    void set_functionName(ScriptString* value);
    float get_time();
    void set_time(float value);
    SendMessageOptions get_messageOptions();
    void set_messageOptions(SendMessageOptions value);
    AnimationState* get_animationState();

    void* m_Ptr;
    int32_t m_OwnsData;

private:
    void Create();
    void Destroy();
    static void Finalize(ScriptObject* object);
};

class Animation : public Behaviour
{
    SCRIPT_CLASS(Animation, Behaviour, kEngineAssemblyName, "RevazErevav", "Animation")
public:
    // Walks the states by index, reading the count at every step: states added meanwhile are
    // visited, removed ones shorten the walk.
    class Enumerator : public ScriptObject
    {
        SCRIPT_CLASS_WITH_CONSTRUCTORS(Enumerator, ScriptObject, kEngineAssemblyName, "RevazErevav",
                                       "Animation/Enumerator")
    public:
        explicit Enumerator(Animation* outer) : m_Outer(outer), m_CurrentIndex(-1) {}

        bool MoveNext();
        ScriptObject* get_Current();
        void Reset() { m_CurrentIndex = -1; }

        Animation* m_Outer;
        int32_t m_CurrentIndex;
    };

    AnimationClip* get_clip();
    void set_clip(AnimationClip* value);
    bool get_playAutomatically();
    void set_playAutomatically(bool value);
    WrapMode get_wrapMode();
    void set_wrapMode(WrapMode value);
    bool get_animatePhysics();
    void set_animatePhysics(bool value);
    AnimationCullingType get_cullingType();
    void set_cullingType(AnimationCullingType value);
    // Always the empty bounds at the origin; setting changes nothing.
    Bounds get_localBounds();
    void set_localBounds(Bounds value);
    bool get_isPlaying();

    void Stop();
    void Stop(ScriptString* name);
    void Rewind();
    void Rewind(ScriptString* name);
    void Sample();
    bool IsPlaying(ScriptString* name);

    // Play without a name plays the default clip; with one it answers true whether or not a
    // state of that name exists (a missing one is logged).
    bool Play() { return PlayDefaultAnimation(PlayMode::StopSameLayer); }
    bool Play(PlayMode mode) { return PlayDefaultAnimation(mode); }
    bool Play(ScriptString* animation) { return Play(animation, PlayMode::StopSameLayer); }
    bool Play(ScriptString* animation, PlayMode mode);
    bool PlayDefaultAnimation(PlayMode mode);

    void CrossFade(ScriptString* animation) { CrossFade(animation, 0.3f, PlayMode::StopSameLayer); }
    void CrossFade(ScriptString* animation, float fadeLength) { CrossFade(animation, fadeLength, PlayMode::StopSameLayer); }
    void CrossFade(ScriptString* animation, float fadeLength, PlayMode mode);
    void Blend(ScriptString* animation) { Blend(animation, 1.0f, 0.3f); }
    void Blend(ScriptString* animation, float targetWeight) { Blend(animation, targetWeight, 0.3f); }
    void Blend(ScriptString* animation, float targetWeight, float fadeLength);

    AnimationState* CrossFadeQueued(ScriptString* animation)
    {
        return CrossFadeQueued(animation, 0.3f, QueueMode::CompleteOthers, PlayMode::StopSameLayer);
    }
    AnimationState* CrossFadeQueued(ScriptString* animation, float fadeLength)
    {
        return CrossFadeQueued(animation, fadeLength, QueueMode::CompleteOthers, PlayMode::StopSameLayer);
    }
    AnimationState* CrossFadeQueued(ScriptString* animation, float fadeLength, QueueMode queue)
    {
        return CrossFadeQueued(animation, fadeLength, queue, PlayMode::StopSameLayer);
    }
    AnimationState* CrossFadeQueued(ScriptString* animation, float fadeLength, QueueMode queue, PlayMode mode);
    AnimationState* PlayQueued(ScriptString* animation)
    {
        return PlayQueued(animation, QueueMode::CompleteOthers, PlayMode::StopSameLayer);
    }
    AnimationState* PlayQueued(ScriptString* animation, QueueMode queue)
    {
        return PlayQueued(animation, queue, PlayMode::StopSameLayer);
    }
    AnimationState* PlayQueued(ScriptString* animation, QueueMode queue, PlayMode mode);

    // The whole clip: the frame range left unset.
    void AddClip(AnimationClip* clip, ScriptString* newName)
    {
        AddClip(clip, newName, -2147483647 - 1, 2147483647, false);
    }
    void AddClip(AnimationClip* clip, ScriptString* newName, int32_t firstFrame, int32_t lastFrame)
    {
        AddClip(clip, newName, firstFrame, lastFrame, false);
    }
    void AddClip(AnimationClip* clip, ScriptString* newName, int32_t firstFrame, int32_t lastFrame, bool addLoopFrame);
    void RemoveClip(AnimationClip* clip);
    int32_t GetClipCount();
    // The clip of the named state; null (and nothing logged) when there is none.
    AnimationClip* GetClip(ScriptString* name);

    void SyncLayer(int32_t layer);

    AnimationState* get_Item(ScriptString* name) { return GetState(name); }
    AnimationState* GetState(ScriptString* name);
    AnimationState* GetStateAtIndex(int32_t index);
    int32_t GetStateCount();
    Enumerator* GetEnumerator() { return ScriptNew<Enumerator>(this); }

private:
    static void INTERNAL_CALL_Stop(Animation* self);
    static void INTERNAL_CALL_Rewind(Animation* self);
    static void INTERNAL_CALL_Sample(Animation* self);
    static void INTERNAL_CALL_SyncLayer(Animation* self, int32_t layer);
    void Internal_StopByName(ScriptString* name);
    void Internal_RewindByName(ScriptString* name);
};
}
