// The names script fields were stored under before: the FormerlySerializedAs attributes a
// serialized field declares, and the classes whose fields a stored value holds, for readers that
// match stored fields by name (the data tools turning readable scenes into files). The player's
// reads are positional and never need them. Uses the scripting manager's common classes.
#pragma once

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptMetadata.h"

// The former names of the field of klass (or of a base class) named fieldName, in declaration
// order; empty when the class has no such field or it declares none.
std::vector<std::string> GetScriptFieldFormerNames(ScriptClass* klass, const char* fieldName);

// The class whose fields a stored value of that field holds: the element class of an array or
// list, else the field's own class; null when the class has no such field.
ScriptClass* GetScriptFieldValueClass(ScriptClass* klass, const char* fieldName);
