// Members of AnimationCurve and Keyframe.
#include "ScriptEngine/AnimationCurve.h"

#include "Platform/ScriptRuntime/InternalCalls/AnimationCurveCalls.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
// Wraps an engine float curve as a script object: both constructors register the finalizer and
// call Init, after which evaluation, key access and wrap mode are forwarded with the object as
// first argument, until Finalize runs Cleanup. Linear alone computes something on this side,
// building two keys and passing them to the key constructor. Key arrays cross to the engine as a
// block of records, so the size check stops the build when Keyframe and the shared record differ
// in size.
static_assert(sizeof(Keyframe) == sizeof(ScriptRecords::Keyframe), "a script key is the shared key record");

// The finalizer is registered first: should Init raise, nothing is owned yet and Cleanup does
// nothing.
AnimationCurve::AnimationCurve() : m_Ptr(nullptr)
{
    ScriptRuntime::RegisterFinalizer(this, &AnimationCurve::Finalize);
    // Null stands for no keys, so both constructors share one engine call.
    Init(nullptr);
}

AnimationCurve::AnimationCurve(ScriptArrayOf<Keyframe>* keys) : m_Ptr(nullptr)
{
    ScriptRuntime::RegisterFinalizer(this, &AnimationCurve::Finalize);
    Init(keys);
}

void AnimationCurve::Init(ScriptArrayOf<Keyframe>* keys)
{
    CallEngine<InternalCalls::AnimationCurve::Init>(this, keys);
}

void AnimationCurve::Cleanup()
{
    CallEngine<InternalCalls::AnimationCurve::Cleanup>(this);
}

void AnimationCurve::Finalize(ScriptObject* object)
{
    // The downcast holds because only this class's constructors register the function.
    static_cast<AnimationCurve*>(object)->Cleanup();
}

float AnimationCurve::Evaluate(float time)
{
    return CallEngine<InternalCalls::AnimationCurve::Evaluate>(this, time);
}

ScriptArrayOf<Keyframe>* AnimationCurve::get_keys()
{
    return CallEngine<InternalCalls::AnimationCurve::GetKeys, ScriptArrayOf<Keyframe>*>(this);
}

void AnimationCurve::set_keys(ScriptArrayOf<Keyframe>* keys)
{
    CallEngine<InternalCalls::AnimationCurve::SetKeys>(this, keys);
}

int32_t AnimationCurve::get_length()
{
    return CallEngine<InternalCalls::AnimationCurve::get_length>(this);
}

WrapMode AnimationCurve::get_postWrapMode()
{
    return CallEngine<InternalCalls::AnimationCurve::get_postWrapMode, WrapMode>(this);
}

void AnimationCurve::set_postWrapMode(WrapMode value)
{
    CallEngine<InternalCalls::AnimationCurve::set_postWrapMode>(this, value);
}

AnimationCurve* AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    // From (0, 1) to (2, 5) the slope is (5 - 1) / (2 - 0) = 2: the first key's out tangent and
    // the second key's in tangent. The outer tangents stay 0.
    const float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    auto* keys = ScriptNewArray<Keyframe>(2);
    (*keys)[0] = Keyframe(timeStart, valueStart, 0.0f, tangent);
    (*keys)[1] = Keyframe(timeEnd, valueEnd, tangent, 0.0f);
    return ScriptNew<AnimationCurve>(keys);
}

SCRIPT_MEMBERS(Keyframe)
{
    SCRIPT_FIELD(m_Time).Private();
    SCRIPT_FIELD(m_Value).Private();
    SCRIPT_FIELD(m_InTangent).Private();
    SCRIPT_FIELD(m_OutTangent).Private();
    SCRIPT_METHOD(get_time);
    SCRIPT_METHOD(get_value);
}

SCRIPT_MEMBERS(AnimationCurve)
{
    SCRIPT_FIELD(m_Ptr).Private();
    SCRIPT_METHOD(Init).Private();
    SCRIPT_METHOD(Cleanup).Private();
    SCRIPT_METHOD(Evaluate);
    SCRIPT_METHOD(get_keys);
    SCRIPT_METHOD(set_keys);
    SCRIPT_METHOD(get_length);
    SCRIPT_METHOD(get_postWrapMode);
    SCRIPT_METHOD(set_postWrapMode);
    SCRIPT_METHOD(Linear);
}
}
