/*
 * Resolves a qualified class name by asking four modules in a fixed order and remembering the
 * result in the process state. The first module that knows the name wins, so a game class hides
 * one of the same full name in the kit.
 */
#include "Kits/StateKit/ReflectionUtils.h"

#include "Kits/StateKit/KitAssembly.h"
#include "Kits/StateKit/StateKitProcessState.h"

namespace StateWorks::StateKit::ReflectionUtils
{
namespace
{
ScriptClass* FindClassInModule(const char* imageName, const std::string& fullName)
{
    ScriptImage* image = ScriptMetadata::FindImage(imageName);
    if (image == nullptr)
        return nullptr;
    // "A.B.Clamp" splits into namespace "A.B" and name "Clamp"; a name without a dot is looked up
    // in the empty namespace.
    size_t dot = fullName.rfind('.');
    std::string nameSpace = dot == std::string::npos ? std::string() : fullName.substr(0, dot);
    std::string name = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    return ScriptRuntime::ClassFromName(image, nameSpace.c_str(), name.c_str());
}
}

ScriptClass* GetGlobalType(const std::string& fullName)
{
    auto& cache = KitState().typeLookup;
    auto cached = cache.find(fullName);
    if (cached != cache.end() && cached->second != nullptr)
        return cached->second;
    // The game's module, the kit's own, then the rest in the order the process lists them.
    ScriptClass* found = nullptr;
    for (const char* module : {kGameAssemblyName, kStateKitAssemblyName, kCoreLibraryName, kEngineAssemblyName})
        if ((found = FindClassInModule(module, fullName)) != nullptr)
            break;
    // A miss is stored as null, which the test above does not accept, so the next call searches
    // again.
    cache[fullName] = found;
    return found;
}
}
