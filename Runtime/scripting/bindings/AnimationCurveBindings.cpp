/*
 * Backs each script curve with a native one reached through a raw pointer field. Every call but
 * Init and Cleanup first resolves that pointer through CurveOrThrow, so a curve that was never set
 * up or is already cleaned up raises instead of being used. Keys cross the boundary as whole
 * arrays copied in one block, which depends on both sides laying out a key the same way.
 */
#include "Runtime/scripting/bindings/AnimationCurveBindings.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Platform/ScriptRuntime/InternalCalls/AnimationCurveCalls.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/core/math/AnimationCurve.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace
{
using FloatCurve = ::AnimationCurve<float>;
using FloatKey = ::Keyframe<float>;

// The block copies in SetCurveKeys and AnimationCurve_GetKeys depend on this. The sizes must match
// and the engine's four floats must sit at 0, 4, 8 and 12, so a field added to one side only stops
// the build here.
static_assert(sizeof(FloatKey) == sizeof(ScriptRecords::Keyframe) && offsetof(FloatKey, time) == 0 &&
                  offsetof(FloatKey, value) == 4 && offsetof(FloatKey, inSlope) == 8 &&
                  offsetof(FloatKey, outSlope) == 12,
              "script keys copy into engine keys as blocks");

int32_t CurvePointerOffset()
{
    // Looked up on the first call rather than at program start, then kept for all later calls.
    static const int32_t offset = ScriptingEngineFieldOffset("AnimationCurve", "m_Ptr");
    return offset;
}

FloatCurve& CurveOrThrow(ScriptingObjectPtr self)
{
    return *static_cast<FloatCurve*>(ScriptingRawPointerOrThrow(self, CurvePointerOffset()));
}

void SetCurveKeys(FloatCurve& curve, ScriptArray* keys)
{
    // A null array counts as no keys, so setting null empties the curve.
    const int32_t count = keys != nullptr ? keys->GetLength() : 0;
    curve.m_Curve.resize(count);
    if (count > 0)
        std::memcpy(curve.m_Curve.data(), keys->GetData(), sizeof(FloatKey) * count);
    // Scripts may hand over keys in any order, while the curve keeps them by time. The sort is
    // stable, so keys with equal times stay in the order given: times 2, 0, 2 become 0, 2, 2 with
    // the first 2 still ahead of the other.
    std::stable_sort(curve.m_Curve.begin(), curve.m_Curve.end(),
                     [](const FloatKey& a, const FloatKey& b) { return a.time < b.time; });
    // Has to follow every change of the keys, as anything cached from the old ones no longer
    // applies.
    curve.InvalidateCache();
}

void AnimationCurve_Init(ScriptingObjectPtr self, ScriptArray* keys)
{
    // Allocation and construction are separate steps, so AnimationCurve_Cleanup must mirror them:
    // an explicit destructor call, then a free under the same kMemDefault label.
    void* memory = AllocateWithLabel(sizeof(FloatCurve), alignof(FloatCurve), kMemDefault, 0, __FILE__, __LINE__);
    FloatCurve* curve = ::new (memory) FloatCurve();
    // Freed from the script object's finalizer, out of the leak checker's sight.
    ScriptRuntime::MarkOwnedByCollectedObject(curve);
    ScriptingFieldAt<FloatCurve*>(self, CurvePointerOffset()) = curve;
    if (keys != nullptr)
        SetCurveKeys(*curve, keys);
}

void AnimationCurve_Cleanup(ScriptingObjectPtr self)
{
    if (self == nullptr)
        return;
    // A reference to the field itself, so the null written at the end lands in the script object.
    // A second Cleanup then returns early, and later calls raise instead of reaching freed memory.
    FloatCurve*& field = ScriptingFieldAt<FloatCurve*>(self, CurvePointerOffset());
    if (field == nullptr)
        return;
    field->~FloatCurve();
    FreeWithLabel(field, kMemDefault);
    field = nullptr;
}

float AnimationCurve_Evaluate(ScriptingObjectPtr self, float time)
{
    return CurveOrThrow(self).Evaluate(time);
}

ScriptArray* AnimationCurve_GetKeys(ScriptingObjectPtr self)
{
    FloatCurve& curve = CurveOrThrow(self);
    static const ScriptingClassPtr keyClass = ScriptingFindEngineClass("Keyframe");
    // The script gets its own copy: editing the returned array leaves the curve as it is until the
    // array is passed back through SetKeys.
    ScriptArray* keys = ScriptRuntime::ArrayNew(keyClass, curve.GetKeyCount());
    if (curve.GetKeyCount() > 0)
        std::memcpy(keys->GetData(), curve.m_Curve.data(), sizeof(FloatKey) * curve.GetKeyCount());
    return keys;
}

void AnimationCurve_SetKeys(ScriptingObjectPtr self, ScriptArray* keys)
{
    SetCurveKeys(CurveOrThrow(self), keys);
}

int32_t AnimationCurve_get_length(ScriptingObjectPtr self)
{
    return CurveOrThrow(self).GetKeyCount();
}

// The wrap after the last key, in the script side's WrapMode numbering.
int32_t AnimationCurve_get_postWrapMode(ScriptingObjectPtr self)
{
    return CurveOrThrow(self).GetPostInfinity();
}

void AnimationCurve_set_postWrapMode(ScriptingObjectPtr self, int32_t mode)
{
    CurveOrThrow(self).SetPostInfinity(mode);
}

const InternalCallEntry kAnimationCurveCalls[] = {
    BindInternalCall<InternalCalls::AnimationCurve::Init>(&AnimationCurve_Init),
    BindInternalCall<InternalCalls::AnimationCurve::Cleanup>(&AnimationCurve_Cleanup),
    BindInternalCall<InternalCalls::AnimationCurve::Evaluate>(&AnimationCurve_Evaluate),
    BindInternalCall<InternalCalls::AnimationCurve::GetKeys>(&AnimationCurve_GetKeys),
    BindInternalCall<InternalCalls::AnimationCurve::SetKeys>(&AnimationCurve_SetKeys),
    BindInternalCall<InternalCalls::AnimationCurve::get_length>(&AnimationCurve_get_length),
    BindInternalCall<InternalCalls::AnimationCurve::get_postWrapMode>(&AnimationCurve_get_postWrapMode),
    BindInternalCall<InternalCalls::AnimationCurve::set_postWrapMode>(&AnimationCurve_set_postWrapMode),
};

const InternalCallGroup kAnimationCurveBindingGroups[] = {
    {"RevazErevav.AnimationCurve", kAnimationCurveCalls},
};
}

std::span<const InternalCallGroup> GetAnimationCurveBindingGroups()
{
    // The span refers to a table with static storage, so it stays valid for as long as the program
    // runs.
    return kAnimationCurveBindingGroups;
}
