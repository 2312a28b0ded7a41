// AnimationClip (class 74, base Motion): one animation in memory. Owns the keyed curves of
// transform rotations, positions and scales by path, the float and object-reference curves of
// any property, the events, and the animator's data (muscle clip in the clip allocator, binding
// table). Adds, replaces and removes curves at run time, reports its time range and length and
// tells the states that play it when it changes. Uses the curves of core/math, the chained
// allocator and the object model.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/animation/Motion.h"
#include "Runtime/core/math/AnimationCurve.h"
#include "Runtime/core/modules/IAnimationBinding.h"
#include "Runtime/core/objects/Object.h"
#include "Runtime/dozidad/memory/ChainedAllocator.h"

class AnimationClip;
class AnimationState;
class Component;

struct QuaternionCurve
{
    std::string path;
    AnimationCurve<Quaternionf> curve;
    uint32_t hash = 0; // the binder's key hash; 0 until first computed
};

struct Vector3Curve
{
    std::string path;
    AnimationCurve<Vector3f> curve;
    uint32_t hash = 0;
};

struct FloatCurve
{
    std::string path;
    std::string attribute;
    int32_t classID = 0;
    InstanceID script = 0; // the ScriptAsset when classID is 114
    AnimationCurve<float> curve;
    uint32_t hash = 0;
};

struct PPtrKeyframe
{
    float time;
    InstanceID value;
};

struct PPtrCurve
{
    std::string path;
    std::string attribute;
    int32_t classID = 0;
    InstanceID script = 0;
    std::vector<PPtrKeyframe> curve;
};

struct AnimationClipBindingConstant
{
    std::vector<GenericBinding> genericBindings;
    std::vector<InstanceID> pptrCurveMapping;
};

// One event of a clip; state is set only while the event's function runs.
struct AnimationEvent
{
    float time = 0.0f;
    std::string functionName;
    std::string data; // the script side's stringParameter
    InstanceID objectReferenceParameter = 0;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
    int32_t messageOptions = 0;
    AnimationState* state = nullptr;
};

class CompressedAnimationCurve;
// The compiled form of an animator clip (Runtime/dozidad/runtime/ClipMuscleConstant.h).
namespace dozidad
{
namespace animation
{
struct ClipMuscleConstant;
}
}

// The legacy states playing a clip: an intrusive ring whose head the clip owns.
struct AnimationClipStateLink
{
    AnimationClipStateLink* previous = this;
    AnimationClipStateLink* next = this;
    AnimationState* state = nullptr;

    bool IsLinked() const { return next != this; }
    void Unlink()
    {
        previous->next = next;
        next->previous = previous;
        previous = next = this;
    }
    void InsertBefore(AnimationClipStateLink& position)
    {
        Unlink();
        previous = position.previous;
        next = &position;
        position.previous->next = this;
        position.previous = this;
    }
};
using AnimationClipStateList = AnimationClipStateLink;

// Called with the clip when its content may have changed, and with none once when it dies.
using AnimationClipChangedHook = void (*)(AnimationClip* clip, AnimationClipStateList& states);
void SetAnimationClipChangedHook(AnimationClipChangedHook hook);
AnimationClipChangedHook GetAnimationClipChangedHook();

class AnimationClip : public Motion
{
    DECLARE_OBJECT_CLASS(AnimationClip, Motion, 74, false)
    DECLARE_OBJECT_SERIALIZE()
public:
    using QuaternionCurves = std::vector<QuaternionCurve>;
    using Vector3Curves = std::vector<Vector3Curve>;
    using FloatCurves = std::vector<FloatCurve>;
    using PPtrCurves = std::vector<PPtrCurve>;
    using Events = std::vector<AnimationEvent>;

    static constexpr int kLegacy = 1;

    AnimationClip(MemLabel label, ObjectCreationMode mode);
    ~AnimationClip() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    bool IsForAnimator() const { return m_AnimationType == 2 || m_AnimationType == 3; }
    bool IsLegacy() const { return m_AnimationType == kLegacy; }

    // Adds, replaces or removes one curve (none removes) and marks the clip changed. script is
    // the instance id of a ScriptAsset, or 0.
    void SetCurve(const std::string& path, int32_t classID, InstanceID script, const std::string& attribute,
                  const AnimationCurve<float>* curve);
    // Empties every curve list (the events stay), then marks the clip changed.
    void ClearCurves();
    // (begin, end), computed once per change: the curves' key ranges, object-reference curves
    // one sample longer, the events; (0, 1) for a clip with none of them.
    std::pair<float, float> GetTimeRange();
    // The end of the range: counted from 0 whatever the first key's time.
    float GetLength();
    // Drops the animator data when asked, tells the controllers and the legacy states.
    void MarkChanged(bool dropAnimatorData);
    bool HasEvents() const { return !m_Events.empty(); }
    // Fires, at the scripts of the target's game object, the events a step of the clip time
    // from `from` to `to` passes (a step backwards wrapped round a loop's end).
    void FireEventsInRange(Component& target, float from, float to);
    // One compressed curve per rotation curve, in order; logs once, with the clip as object, when
    // a curve starts before time 0 (compressed times cannot be negative).
    std::vector<CompressedAnimationCurve> CompressRotationCurves();
    // The rotation curves rebuilt from compressed ones, in order; a stored curve whose parts
    // disagree is dropped with an error.
    void DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& compressed);

    const dozidad::animation::ClipMuscleConstant* GetMuscleClip() const
    {
        return m_MuscleClipSize != 0 ? m_MuscleClip : nullptr;
    }

    // Curve appenders: copy the record whole (keys, wrap modes, caches, hash).
    void AddRotationCurve(const QuaternionCurve& curve) { m_RotationCurves.push_back(curve); }
    void AddPositionCurve(const Vector3Curve& curve) { m_PositionCurves.push_back(curve); }
    void AddScaleCurve(const Vector3Curve& curve) { m_ScaleCurves.push_back(curve); }
    void AddFloatCurve(const FloatCurve& curve) { m_FloatCurves.push_back(curve); }
    void AddPPtrCurve(const PPtrCurve& curve) { m_PPtrCurves.push_back(curve); }
    void AddEvent(const AnimationEvent& event) { m_Events.push_back(event); }

    QuaternionCurves& GetRotationCurves() { return m_RotationCurves; }
    Vector3Curves& GetPositionCurves() { return m_PositionCurves; }
    Vector3Curves& GetScaleCurves() { return m_ScaleCurves; }
    FloatCurves& GetFloatCurves() { return m_FloatCurves; }
    PPtrCurves& GetPPtrCurves() { return m_PPtrCurves; }
    Events& GetEvents() { return m_Events; }
    const Events& GetEvents() const { return m_Events; }

    float GetSampleRate() const { return m_SampleRate; }
    void SetSampleRate(float rate) { m_SampleRate = rate; }
    int32_t GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int32_t wrapMode) { m_WrapMode = wrapMode; }
    int32_t GetAnimationType() const { return m_AnimationType; }
    void SetAnimationType(int32_t type) { m_AnimationType = type; }
    bool GetCompressed() const { return m_Compressed; }
    void SetCompressed(bool compressed) { m_Compressed = compressed; }

    AnimationClipStateList& GetStateList() { return m_StateList; }
    dozidad::memory::ChainedAllocator& GetClipAllocator() { return m_ClipAllocator; }
    AnimationClipBindingConstant& GetBindingConstant() { return m_ClipBindingConstant; }
    // The animator's data, as its reader leaves it.
    void SetMuscleClip(dozidad::animation::ClipMuscleConstant* clip, uint32_t size)
    {
        m_MuscleClip = clip;
        m_MuscleClipSize = size;
    }

private:
    template <class TransferFunction>
    void TransferRotationCurves(TransferFunction& transfer);
    template <class TransferFunction>
    void TransferMuscleClip(TransferFunction& transfer);
    void DropAnimatorData();
    void NotifyStates(AnimationClip* clip);

    dozidad::memory::ChainedAllocator m_ClipAllocator{4096};
    AnimationClipStateList m_StateList;
    float m_SampleRate = 60.0f;
    bool m_Compressed = false;
    bool m_UseHighQualityCurve = true;
    int32_t m_WrapMode = 0;
    QuaternionCurves m_RotationCurves;
    Vector3Curves m_PositionCurves;
    Vector3Curves m_ScaleCurves;
    FloatCurves m_FloatCurves;
    PPtrCurves m_PPtrCurves;
    Events m_Events;
    int32_t m_AnimationType = kLegacy;
    dozidad::animation::ClipMuscleConstant* m_MuscleClip = nullptr;
    uint32_t m_MuscleClipSize = 0;
    AnimationClipBindingConstant m_ClipBindingConstant;
    std::pair<float, float> m_CachedRange{0.0f, 0.0f};
    Vector3f m_BoundsCenter{0.0f, 0.0f, 0.0f};
    Vector3f m_BoundsExtent{0.0f, 0.0f, 0.0f};
};

// Makes component k of a multi-component curve follow a float curve; the other components
// keep their values (keys are inserted at the float curve's key times).
void SetCurveComponent(AnimationCurve<float>& source, int component, AnimationCurve<Vector3f>& target);
void SetCurveComponent(AnimationCurve<float>& source, int component, AnimationCurve<Quaternionf>& target);

// A key at time x with value and slope from the Hermite segment between keys a and b.
Keyframe<float> InterpolateSegmentKey(const Keyframe<float>& a, const Keyframe<float>& b, float x);
Keyframe<Vector3f> InterpolateSegmentKey(const Keyframe<Vector3f>& a, const Keyframe<Vector3f>& b, float x);
Keyframe<Quaternionf> InterpolateSegmentKey(const Keyframe<Quaternionf>& a, const Keyframe<Quaternionf>& b, float x);
