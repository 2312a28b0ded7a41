// The base of script handles that hold a raw pointer to an engine record.
#pragma once

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace RevazErevav
{
// Handles are equal when they hold the same record; a handle whose pointer is zero equals null.
class TrackedReference : public ScriptObject
{
    SCRIPT_CLASS(TrackedReference, ScriptObject, kEngineAssemblyName, "RevazErevav", "TrackedReference")
public:
    void* m_Ptr;

    static bool op_Equality(TrackedReference* x, TrackedReference* y);
    static bool op_Inequality(TrackedReference* x, TrackedReference* y) { return !op_Equality(x, y); }
    static bool op_Implicit(TrackedReference* exists) { return !op_Equality(exists, nullptr); }
    // Anything that is not a TrackedReference compares as null.
    bool Equals(ScriptObject* other);
    int32_t GetHashCode() const { return static_cast<int32_t>(reinterpret_cast<intptr_t>(m_Ptr)); }
};
}
