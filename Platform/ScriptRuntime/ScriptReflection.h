// Reflection the script side asks for by name and by type at run time: attribute instances
// declared on a class, field or method (with their constructor arguments), method lookup by name and parameter
// types up the class chain, and type lookup by assembly-qualified name.
#pragma once

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptMetadata.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace ScriptRuntime
{
// New instances of the attributes declared on the class itself (inherited ones left out) whose
// class is attributeClass or derives from it (every attribute for null), in declaration order,
// as an array of attributeClass (of System.Attribute for null). Never null for a class.
ScriptArray* ClassGetCustomAttributes(ScriptClass* klass, ScriptClass* attributeClass);
// The same for the attributes given with constructor arguments on a field; attributes without
// arguments are only marks (FieldHasAttribute).
ScriptArray* FieldGetCustomAttributes(const ScriptField* field, ScriptClass* attributeClass);
// The same for a method (a property's attributes are its getter's): MethodHasAttribute sees the marks.
ScriptArray* MethodGetCustomAttributes(const ScriptMethod* method, ScriptClass* attributeClass);

// The primitives in the runtime's sense: boolean, char, the integers, the floats and the
// pointer-sized integers.
bool ClassIsPrimitive(const ScriptClass* klass);

// The first method named `name` on klass or a base whose parameters accept the given classes
// (each argument class equal to or assignable to its parameter's class), exact matches on a
// class preferred over assignable ones. Instance methods only when instanceOnly; null when none.
ScriptMethod* ClassFindMethodByParameters(const ScriptClass* klass, const char* name,
                                          const std::vector<ScriptClass*>& parameterClasses, bool instanceOnly);

// "Namespace.Name, Assembly" (the image name without ".dll"), the form GetTypeByQualifiedName reads.
std::string ClassGetAssemblyQualifiedName(const ScriptClass* klass);
// The class named "Namespace.Name[, Assembly[, Version=..., ...]]": without an assembly part
// every image is searched, the core library first. Null when absent or malformed.
ScriptClass* GetTypeByQualifiedName(const char* qualifiedName);
}
