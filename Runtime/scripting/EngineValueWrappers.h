// The engine assembly's wrapper classes around engine values: AnimationCurve, RectOffset and
// GUIStyle (Gradient is the script side's own, over its internal calls). Each owns its engine
// value through its first field, m_Ptr: the parameterless constructor makes a default value, a
// finalizer frees it. Also the key struct scripts exchange with curves. Uses
// Platform/ScriptRuntime and the engine values.
#pragma once

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/core/math/AnimationCurve.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/imgui/RectOffset.h"

namespace RevazErevav
{
// time, value, inTangent, outTangent: the memory of the engine's float keyframe.
struct Keyframe
{
    SCRIPT_STRUCT(Keyframe, kEngineAssemblyName, "RevazErevav", "Keyframe")
public:
    float m_Time;
    float m_Value;
    float m_InTangent;
    float m_OutTangent;
};

class AnimationCurve : public ScriptObject
{
    SCRIPT_CLASS(AnimationCurve, ScriptObject, kEngineAssemblyName, "RevazErevav", "AnimationCurve")
public:
    AnimationCurve();
    ::AnimationCurve<float>* m_Ptr;
};

class RectOffset : public ScriptObject
{
    SCRIPT_CLASS(RectOffset, ScriptObject, kEngineAssemblyName, "RevazErevav", "RectOffset")
public:
    RectOffset();
    ::RectOffset* m_Ptr;
};

class GUIStyle : public ScriptObject
{
    SCRIPT_CLASS(GUIStyle, ScriptObject, kEngineAssemblyName, "RevazErevav", "GUIStyle")
public:
    GUIStyle();
    ::GUIStyle* m_Ptr;
};
}

// The engine value a wrapper owns: the pointer in its first field (the field right after the
// object header), whatever the wrapper class. Null for a null wrapper or one made without
// its constructor.
inline void* GetEngineValueOfWrapper(ScriptObject* wrapper)
{
    if (wrapper == nullptr)
        return nullptr;
    return *reinterpret_cast<void**>(reinterpret_cast<char*>(wrapper) + kScriptObjectHeaderSize);
}
