/*
 * Builds the class records of generic script class instances and answers queries about them. Each
 * new instance record is linked to a definition record shared by all instances with the same
 * image, namespace and name, which the first such instance creates. The instance carries the size,
 * constructors, member declarations and type arguments; the definition is registered under the
 * image so a name lookup finds it. The query functions only read these links and accept a null
 * class.
 */
#include "Platform/ScriptRuntime/ScriptGenericClasses.h"

#include <map>
#include <mutex>
#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace ScriptRuntimeDetail
{
namespace
{
// The one definition per (image, namespace, name): it carries no members and makes no
// objects; its instances do.
ScriptClass* GenericDefinitionFor(const char* image, const char* nameSpace, const char* name, ScriptClass* parent)
{
    // Held through lookup, creation and registration, so two threads making the first instances of
    // one name cannot both create a definition.
    static std::mutex mutex;
    static std::map<std::string, ScriptClass*> definitions;
    std::lock_guard<std::mutex> lock(mutex);
    // For example, image "Game", an empty namespace and name "Pool`1" give the key "Game::Pool`1".
    std::string key = std::string(image) + ':' + nameSpace + ':' + name;
    // A new key inserts a null entry; since this is a reference into the map, the assignment below
    // fills that entry in.
    ScriptClass*& definition = definitions[key];
    if (definition == nullptr)
    {
        definition = new ScriptClass;
        definition->name = name;
        definition->nameSpace = nameSpace;
        definition->parent = parent;
        definition->flags = kScriptClassPublic | kScriptClassAbstract;
        definition->isGenericDefinition = true;
        ScriptMetadata::SetupTypeRecords(definition, kScriptTypeClass);
        ScriptMetadata::RegisterClass(definition, image);
    }
    return definition;
}
}

ScriptClass* NewGenericInstanceClass(const char* image, const char* nameSpace, const char* name, ScriptClass* parent,
                                     std::size_t size, void (*createZeroed)(void*), void (*runConstructor)(void*),
                                     void (*declareMembers)(ScriptClass*), std::vector<ScriptClass*> arguments)
{
    ScriptClass* klass = new ScriptClass;
    klass->name = name;
    klass->nameSpace = nameSpace;
    klass->parent = parent;
    klass->instanceSize = static_cast<int32_t>(size);
    klass->createZeroed = createZeroed;
    klass->runConstructor = runConstructor;
    klass->declareMembers = declareMembers;
    klass->genericDefinition = GenericDefinitionFor(image, nameSpace, name, parent);
    // Must be read before the next line moves the list away.
    klass->genericArgument = arguments.empty() ? nullptr : arguments.front();
    klass->genericArguments = std::move(arguments);
    ScriptMetadata::SetupTypeRecords(klass, kScriptTypeGenericInstance);
    // Instances belong to the definition's image but only the definition is found by name.
    klass->image = ScriptMetadata::GetOrCreateImage(image);
    ScriptMetadata::RegisterClass(klass, nullptr);
    return klass;
}
}

namespace ScriptRuntime
{
ScriptClass* ClassGetGenericDefinition(const ScriptClass* klass)
{
    return klass != nullptr ? klass->genericDefinition : nullptr;
}

int ClassGetGenericArgumentCount(const ScriptClass* klass)
{
    if (klass == nullptr)
        return 0;
    // The list decides when it is filled; a record with only the single genericArgument set counts
    // as one.
    if (!klass->genericArguments.empty())
        return static_cast<int>(klass->genericArguments.size());
    return klass->genericArgument != nullptr ? 1 : 0;
}

ScriptClass* ClassGetGenericArgument(const ScriptClass* klass, int index)
{
    // A null class has a count of zero, so each index is turned away here before klass is
    // dereferenced below.
    if (index < 0 || index >= ClassGetGenericArgumentCount(klass))
        return nullptr;
    return klass->genericArguments.empty() ? klass->genericArgument : klass->genericArguments[index];
}
}
