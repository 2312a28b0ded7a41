/*
 * Reads class and method names from the runtime's metadata. A null class or object gives an empty
 * name, so messages can be built without a test.
 */
#include "Game/Framework/FrameworkReflection.h"

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Framework
{
std::string TypeName(const ScriptClass* klass)
{
    return klass != nullptr ? ScriptRuntime::ClassGetName(klass) : "";
}

const ScriptMethod* OwnMethodNamed(const ScriptClass* klass, const char* name)
{
    // The name alone decides, so of two overloads the one registered first is returned.
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == name)
            return ScriptRuntime::ClassGetMethod(klass, i);
    return nullptr;
}

std::string TypeNameOf(const ScriptObject* object)
{
    return object != nullptr ? TypeName(object->GetScriptClass()) : "";
}
}
