// The frame-based wrapper of one engine animation state (seconds and clip-relative speed over
// an engine state timed in frames), its enumerator, and the one scene object that runs every
// enabled character's late-frame work. Uses the script side's legacy animation.
#pragma once

#include "Kits/BoneAnimation/BoneKit.h"
#include "ScriptEngine/AnimationTypes.h"
#include "ScriptEngine/ObjectModel.h"

namespace ZiruvoZedez
{
// A forward declaration is enough here because the header handles characters by pointer alone.
class BoneAnimation;

// Caches no playback values: the accessors read and write the engine state directly, so changes
// made to that state elsewhere show up at once.
class AnimationStateSM : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AnimationStateSM, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                                   "AnimationStateSM")
public:
    // The rate must not be zero, since the time, speed and length getters divide by it.
    AnimationStateSM(RevazErevav::AnimationState* realAnimationState, float fps)
        : _realAnimationState(realAnimationState), _fps(fps)
    {
    }

    RevazErevav::AnimationState* _realAnimationState;
    // Frames per second used to convert between seconds and frames. set_fps leaves it alone and
    // changes the engine speed instead.
    float _fps;

    bool get_enabled() { return State()->get_enabled(); }
    void set_enabled(bool value) { State()->set_enabled(value); }
    float get_weight() { return State()->get_weight(); }
    void set_weight(float value) { State()->set_weight(value); }
    RevazErevav::WrapMode get_wrapMode() { return State()->get_wrapMode(); }
    void set_wrapMode(RevazErevav::WrapMode value) { State()->set_wrapMode(value); }
    // Seconds from frames: at 15 frames per second an engine time of 30 reads as 2. The setter
    // multiplies, so 2 is stored as 30.
    float get_time() { return State()->get_time() / _fps; }
    void set_time(float value) { State()->set_time(value * _fps); }
    // The engine time unchanged, fraction included; get_frameInt gives the whole frame.
    float get_frame() { return State()->get_time(); }
    void set_frame(float value) { State()->set_time(value); }
    int32_t get_frameInt();
    // A float holds whole numbers exactly up to 16777216, so larger frame numbers may be rounded.
    void set_frameInt(int32_t value) { State()->set_time(static_cast<float>(value)); }
    float get_normalizedTime() { return State()->get_normalizedTime(); }
    void set_normalizedTime(float value) { State()->set_normalizedTime(value); }
    // A speed of 1 plays at the rate given to the constructor: with _fps 15, engine speed 15 reads
    // as 1 and 30 as 2.
    float get_speed() { return State()->get_speed() / _fps; }
    void set_speed(float value) { State()->set_speed(value * _fps); }
    // Engine time runs in frames, so the engine speed is itself the current frames per second.
    // With _fps 5, set_fps(10) makes get_speed return 2.
    float get_fps() { return State()->get_speed(); }
    void set_fps(float value) { State()->set_speed(value); }
    float get_normalizedSpeed() { return State()->get_normalizedSpeed(); }
    void set_normalizedSpeed(float value) { State()->set_normalizedSpeed(value); }
    // Seconds, while get_totalFrames gives frames: an engine length of 45 at 15 frames per second
    // is 3 seconds here and 45 there.
    float get_length() { return State()->get_length() / _fps; }
    int32_t get_totalFrames();
    int32_t get_layer() { return State()->get_layer(); }
    void set_layer(int32_t value) { State()->set_layer(value); }
    RevazErevav::AnimationClip* get_clip() { return State()->get_clip(); }
    ScriptString* get_name() { return State()->get_name(); }
    void set_name(ScriptString* value) { State()->set_name(value); }
    RevazErevav::AnimationBlendMode get_blendMode() { return State()->get_blendMode(); }
    void set_blendMode(RevazErevav::AnimationBlendMode value) { State()->set_blendMode(value); }

    // This form leaves the choice about child transforms to the engine's own one-argument
    // overload.
    void AddMixingTransform(RevazErevav::Transform* mix) { State()->AddMixingTransform(mix); }
    void AddMixingTransform(RevazErevav::Transform* mix, bool recursive) { State()->AddMixingTransform(mix, recursive); }
    void RemoveMixingTransform(RevazErevav::Transform* mix) { State()->RemoveMixingTransform(mix); }

private:
    // The one gate to the engine state: a wrapper without one raises a script null reference
    // instead of dereferencing a null pointer.
    RevazErevav::AnimationState* State()
    {
        if (_realAnimationState == nullptr)
            ScriptRuntime::RaiseNullReference();
        return _realAnimationState;
    }
};

// Walks a character's wrappers; Current outside the array raises InvalidOperationException.
class AnimationState_Enumerator : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AnimationState_Enumerator, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                                   "AnimationState_Enumerator")
public:
    // Starts before the first element, so MoveNext must succeed once before Current is read.
    explicit AnimationState_Enumerator(ScriptArrayOf<AnimationStateSM*>* array) : _animationStates(array), position(-1)
    {
    }

    ScriptArrayOf<AnimationStateSM*>* _animationStates;

    bool MoveNext();
    void Reset() { position = -1; }
    AnimationStateSM* get_Current();

private:
    int32_t position;
};

// The scene object "_ZiruvoZedez_Manager": calls LateFrameUpdate of every registered character
// once per frame, in registration order.
class AnimationManager : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AnimationManager, RevazErevav::ScriptBehaviour, kBoneAnimationAssemblyName, "ZiruvoZedez",
                 "AnimationManager")
public:
    static bool get_Exists();
    // Found by name or created on first use, with an empty list.
    static AnimationManager* get_Instance();

    void Initialize();
    int32_t get_TotalBoneAnimations() { return BoneListCount(_boneAnimations); }
    void AddBoneAnimation(BoneAnimation* boneAnimation);
    void RemoveBoneAnimation(BoneAnimation* boneAnimation);
    void LateUpdate();

private:
    // Assigned in get_Instance alone and shared by all callers; read it through get_Exists or
    // get_Instance, which test whether it still holds.
    static inline AnimationManager* _instance = nullptr;
    // Created by Initialize, or by the first AddBoneAnimation if that comes earlier. Holds no
    // character twice.
    BoneList<BoneAnimation*>* _boneAnimations;
};
}
