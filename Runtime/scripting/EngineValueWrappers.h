// The engine assembly's wrapper classes around engine values: RectOffset and GUIStyle
// (AnimationCurve and Gradient are the script side's own, over their internal calls). Each owns
// its engine value through its first field, m_Ptr: the parameterless constructor makes a default
// value, a finalizer frees it. Uses Platform/ScriptRuntime and the engine values.
#pragma once

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/imgui/RectOffset.h"

namespace RevazErevav
{
class RectOffset : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(RectOffset, ScriptObject, kEngineAssemblyName, "RevazErevav", "RectOffset")
public:
    RectOffset();
    ::RectOffset* m_Ptr;
};

class GUIStyle : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GUIStyle, ScriptObject, kEngineAssemblyName, "RevazErevav", "GUIStyle")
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
