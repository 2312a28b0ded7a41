// ScriptMembers: the public members of script classes found by name, as scene data names them:
// fields, and properties made of a "get_" method without parameters and a "set_" method with one
// (a property can be read or written when the method exists). Serialized references read and
// write the members they name through these.
#pragma once

#include <string>

#include "Platform/ScriptRuntime/ScriptMetadata.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace ScriptMembers
{
// A public instance property's getter on the class or a base; null when there is none.
const ScriptMethod* FindPublicGetter(ScriptClass* klass, const std::string& name);
// A public instance property's setter (one parameter) on the class or a base.
const ScriptMethod* FindPublicSetter(ScriptClass* klass, const std::string& name);
const ScriptField* FindPublicField(ScriptClass* klass, const std::string& name);

// A value type's field comes boxed.
ScriptObject* ReadField(ScriptObject* object, const ScriptField* field);
// value: the reference, or the boxed value of the field's type; null clears the field.
void WriteField(ScriptObject* object, const ScriptField* field, ScriptObject* value);
// The getter's result (boxed for a value); the call's exception is raised on.
ScriptObject* CallGetter(const ScriptMethod* getter, ScriptObject* target);
// value as for WriteField; null passes a null reference or a value type's zero.
void CallSetter(const ScriptMethod* setter, ScriptObject* target, ScriptObject* value);
}
