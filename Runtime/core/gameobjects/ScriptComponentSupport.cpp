/*
 * Keeps one process-wide table of function pointers and forwards each script query through it. The
 * wrappers test the pointer they need, so callers work unchanged before anything is installed and
 * get false, null or an empty text. Installing is a plain assignment without a lock, so it belongs
 * before other threads start to query.
 */
#include "Runtime/core/gameobjects/ScriptComponentSupport.h"

namespace
{
ScriptComponentFunctions gFunctions;
}

void SetScriptComponentFunctions(const ScriptComponentFunctions& functions)
{
    // Replaces the table as a whole: a member left null in the argument switches that query off
    // even if an earlier table had it.
    gFunctions = functions;
}

const ScriptComponentFunctions& GetScriptComponentFunctions()
{
    return gFunctions;
}

namespace ScriptComponents
{
bool FindScriptForClass(ScriptClass* scriptClass, ScriptAssetInfo& asset)
{
    // The tests run left to right, so the call happens only once both have passed; when one fails,
    // the asset keeps what the caller put in it.
    return scriptClass != nullptr && gFunctions.findScriptForClass != nullptr &&
           gFunctions.findScriptForClass(scriptClass, asset);
}

bool FindScriptByClassName(const char* name, ScriptAssetInfo& asset)
{
    return gFunctions.findScriptByClassName != nullptr && gFunctions.findScriptByClassName(name, asset);
}

ScriptClass* ClassIDToScriptingClass(ClassID classID)
{
    return gFunctions.classIDToScriptingClass != nullptr ? gFunctions.classIDToScriptingClass(classID) : nullptr;
}

bool IsOfClass(ScriptClass* scriptClass, ScriptClass* baseClass)
{
    // Must come before the equality test, or two null classes would count as the same class.
    if (scriptClass == nullptr || baseClass == nullptr)
        return false;
    // Answered without the table, so a class matches itself even while nothing is installed.
    if (scriptClass == baseClass)
        return true;
    return gFunctions.isSubclassOf != nullptr && gFunctions.isSubclassOf(scriptClass, baseClass);
}

std::string ClassName(ScriptClass* scriptClass)
{
    if (scriptClass == nullptr || gFunctions.getClassName == nullptr)
        return std::string();
    // The characters are copied into the returned string, which requires the installed function to
    // return a non-null pointer.
    return gFunctions.getClassName(scriptClass);
}

std::string ClassNamespace(ScriptClass* scriptClass)
{
    if (scriptClass == nullptr || gFunctions.getClassNamespace == nullptr)
        return std::string();
    return gFunctions.getClassNamespace(scriptClass);
}

ScriptClass* GetParentTypeDisallowingMultipleInclusion(ScriptClass* scriptClass)
{
    if (scriptClass == nullptr || gFunctions.getParentTypeDisallowingMultipleInclusion == nullptr)
        return nullptr;
    return gFunctions.getParentTypeDisallowingMultipleInclusion(scriptClass);
}

bool GetRequiredComponents(ScriptClass* scriptClass, std::vector<ScriptClass*>& required)
{
    return scriptClass != nullptr && gFunctions.getRequiredComponents != nullptr &&
           gFunctions.getRequiredComponents(scriptClass, required);
}

ScriptClass* GetScriptClass(Component& scriptComponent)
{
    return gFunctions.getScriptClass != nullptr ? gFunctions.getScriptClass(scriptComponent) : nullptr;
}

std::string GetScriptClassName(Component& scriptComponent)
{
    return gFunctions.getScriptClassName != nullptr ? gFunctions.getScriptClassName(scriptComponent)
                                                    : std::string();
}

bool IsWillDestroySet(Component& scriptComponent)
{
    return gFunctions.isWillDestroySet != nullptr && gFunctions.isWillDestroySet(scriptComponent);
}

void SetScript(Component& scriptComponent, InstanceID scriptAsset, ScriptClass* scriptClass)
{
    // With no function installed the component simply stays unbound, and the caller is not told.
    if (gFunctions.setScript != nullptr)
        gFunctions.setScript(scriptComponent, scriptAsset, scriptClass);
}
}
