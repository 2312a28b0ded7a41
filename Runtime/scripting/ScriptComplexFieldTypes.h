// Script fields of the four wrapper types AnimationCurve, Gradient, RectOffset and GUIStyle:
// each is serialized as the engine value its wrapper owns, through a temporary engine value.
// The single-field handlers live here, with the wrapper copies the sequence handlers share.
// Uses EngineValueWrappers, ScriptFieldCommands and the engine values' transfers.
#pragma once

#include "Runtime/core/math/AnimationCurve.h"
#include "Runtime/core/math/Gradient.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/imgui/RectOffset.h"
#include "Runtime/scripting/EngineValueWrappers.h"
#include "Runtime/scripting/ScriptFieldCommands.h"
#include "Runtime/serialize/AnimationCurveTransfer.h"
#include "Runtime/serialize/SerializeMath.h"

enum class ScriptComplexKind
{
    None,
    AnimationCurve,
    Gradient,
    RectOffset,
    GUIStyle,
};

// Which wrapper class the class is (the engine assembly's classes, found by name as the script
// side declares them).
ScriptComplexKind GetScriptComplexKind(ScriptClass* klass);

// The type name of each kind's serialized value.
const char* GetScriptComplexTypeName(ScriptComplexKind kind);

// Calls the wrapper class's (or a base's) instance method "InternalOnAfterDeserialize"
// without arguments when it declares one; an exception is logged.
void CallInternalOnAfterDeserialize(ScriptObject* wrapper);

// A copy of the engine value behind the wrapper into `value`. A wrapper that owns no value
// leaves `value` as it is.
template <class Value>
void CopyWrapperValueOut(ScriptObject* wrapper, Value& value)
{
    if (const Value* owned = static_cast<const Value*>(GetEngineValueOfWrapper(wrapper)))
        value = *owned;
}

// Copies `value` over the engine value behind the wrapper; a null wrapper is first replaced
// by a new one of the class (its constructor run), which the caller stores.
template <class Value>
ScriptObject* CopyValueIntoWrapper(ScriptObject* wrapper, ScriptClass* wrapperClass, const Value& value)
{
    if (wrapper == nullptr)
        wrapper = NewScriptObjectWithConstructor(wrapperClass);
    if (Value* owned = static_cast<Value*>(GetEngineValueOfWrapper(wrapper)))
        *owned = value;
    return wrapper;
}
