/*
 * Turns a script-side request for a built-in resource into a table lookup and a type check. The
 * script type is reduced to its nearest engine class for the lookup, and the object found is then
 * tested against the full script type.
 */
#include "Runtime/settings/BuiltinResourceScripting.h"

#include "Runtime/scripting/ScriptingExceptions.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/settings/BuiltinResourceManager.h"

namespace
{
// The first engine class met walking up from the script class; -1 when none.
ClassID EngineClassOfScriptClass(ScriptingClassPtr klass)
{
    for (; klass != nullptr; klass = ScriptingClassGetParent(klass))
    {
        const ClassID classID = ScriptingClassToClassID(klass);
        if (classID != -1)
            return classID;
    }
    return -1;
}
}

ScriptingObjectPtr GetBuiltinResource(BuiltinResourceManager& table, ScriptingObjectPtr systemType,
                                      const std::string& name)
{
    // The name is tested before the type, so a call with both an empty name and a null type raises
    // the argument exception.
    if (name.empty())
        RaiseArgumentException("Invalid path");
    ScriptingClassPtr requested = ScriptingClassFromSystemType(RequireNotNull(systemType));
    Object* object = table.GetResource(EngineClassOfScriptClass(requested), name);
    ScriptingObjectPtr scriptObject = GetScriptingWrapper(object);
    if (scriptObject == nullptr)
        return nullptr;
    ScriptingClassPtr actual = ScriptingObjectGetClass(scriptObject);
    // The lookup knew only the engine class, so an object can match there and still not be of a
    // more derived script class; such a mismatch answers null.
    return actual == requested || ScriptingClassIsSubclassOf(actual, requested) ? scriptObject : nullptr;
}
