// Float curves: the script handle of an engine curve (sorted keys joined by Hermite segments)
// and the key record scripts pass in and get back.
#pragma once

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "ScriptEngine/AnimationTypes.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ValueRecord.h"

namespace RevazErevav
{
struct Keyframe
{
    SCRIPT_STRUCT(Keyframe, kEngineAssemblyName, "RevazErevav", "Keyframe")
public:
    Keyframe() = default;
    Keyframe(float time, float value, float inTangent, float outTangent)
        : m_Time(time), m_Value(value), m_InTangent(inTangent), m_OutTangent(outTangent)
    {
    }

    float get_time() const { return m_Time; }
    float get_value() const { return m_Value; }

    float m_Time;
    float m_Value;
    float m_InTangent;
    float m_OutTangent;
};

SCRIPT_VALUE_RECORD(Keyframe, ScriptRecords::Keyframe);

// Owns one engine float curve (no keys, clamped at both ends) from construction until its
// finalizer; the engine and the field serializer reach it through m_Ptr, the first field.
class AnimationCurve : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AnimationCurve, ScriptObject, kEngineAssemblyName, "RevazErevav", "AnimationCurve")
public:
    AnimationCurve();
    // The keys are copied and sorted by time.
    explicit AnimationCurve(ScriptArrayOf<Keyframe>* keys);

    // The value at time; a curve without keys gives 0, one key gives its value everywhere.
    float Evaluate(float time);
    // A new array holding a copy of the keys.
    ScriptArrayOf<Keyframe>* get_keys();
    void set_keys(ScriptArrayOf<Keyframe>* keys);
    int32_t get_length();
    // How the curve continues after its last key.
    WrapMode get_postWrapMode();
    void set_postWrapMode(WrapMode value);

    // A straight line between two keys, each tangent the line's slope on its inner side. Equal
    // times give a non-finite slope; nothing checks them.
    static AnimationCurve* Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    void* m_Ptr;

private:
    void Init(ScriptArrayOf<Keyframe>* keys);
    // Frees the engine curve and clears m_Ptr, so a second call frees nothing.
    void Cleanup();
    static void Finalize(ScriptObject* object);
};
}
