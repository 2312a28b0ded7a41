// The engine value behind a script wrapper of the engine assembly (RectOffset, GUIStyle,
// AnimationCurve, Gradient): each keeps the pointer to the value it owns or views in its first
// field, m_Ptr, right after the object header. The wrappers are the script side's classes,
// found by name.
#pragma once

#include "Platform/ScriptRuntime/ScriptObject.h"

// Null for a null wrapper or one made without its constructor.
inline void* GetEngineValueOfWrapper(ScriptObject* wrapper)
{
    if (wrapper == nullptr)
        return nullptr;
    return *reinterpret_cast<void**>(reinterpret_cast<char*>(wrapper) + kScriptObjectHeaderSize);
}
