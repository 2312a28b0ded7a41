// Helpers the sources of DarevComponentRetainer, GenericMultitypeObjectPool, GenericObjectPool,
// GenericPrototypeObjectFactory and PoolableUtil share.
#pragma once

#include <string>

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::ObjectLifecycle
{
inline RevazErevav::Component* ComponentOf(ScriptObject* object)
{
    return object != nullptr ? ScriptViewAs<RevazErevav::Component>(object) : nullptr;
}

// The pools' diagnostics name the class with its namespace.
inline std::string FullTypeNameOf(const ScriptObject* object)
{
    return ScriptRuntime::ClassGetFullName(object->GetScriptClass());
}
}
