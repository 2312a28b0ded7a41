// What adding and destroying components needs to know about script components (class 114)
// and their script classes. The scripting bridge installs these when it starts; until then
// no script component exists and every query answers "none".
#pragma once

#include <string>
#include <vector>

#include "Runtime/core/objects/Object.h"

class Component;
struct ScriptClass;

// A script asset as the component rules see it.
struct ScriptAssetInfo
{
    InstanceID instanceID = 0;
    std::string name;              // the asset's name, used in messages
    ScriptClass* scriptClass = nullptr;
    int typeCode = 0;              // 0 a behaviour script; negative codes say why it cannot be one
    bool isEditorScript = false;
};

struct ScriptComponentFunctions
{
    // The script asset of a class, or of the first class of that name; false when there is none.
    bool (*findScriptForClass)(ScriptClass* scriptClass, ScriptAssetInfo& asset) = nullptr;
    bool (*findScriptByClassName)(const char* name, ScriptAssetInfo& asset) = nullptr;
    // The script-side class bound to an engine class, or none.
    ScriptClass* (*classIDToScriptingClass)(ClassID classID) = nullptr;
    // The class itself, derivation and interfaces count.
    bool (*isSubclassOf)(ScriptClass* scriptClass, ScriptClass* baseClass) = nullptr;
    const char* (*getClassName)(ScriptClass* scriptClass) = nullptr;
    const char* (*getClassNamespace)(ScriptClass* scriptClass) = nullptr;
    // The class, or the ancestor, that allows one instance per game object; none when unrestricted.
    ScriptClass* (*getParentTypeDisallowingMultipleInclusion)(ScriptClass* scriptClass) = nullptr;
    // The classes the script declares it requires; false when it declares nothing.
    bool (*getRequiredComponents)(ScriptClass* scriptClass, std::vector<ScriptClass*>& required) = nullptr;

    // Of a script component.
    ScriptClass* (*getScriptClass)(Component& scriptComponent) = nullptr;
    std::string (*getScriptClassName)(Component& scriptComponent) = nullptr;
    bool (*isWillDestroySet)(Component& scriptComponent) = nullptr;
    // Binds a new script component to its script, by asset when there is one; may run script code.
    void (*setScript)(Component& scriptComponent, InstanceID scriptAsset, ScriptClass* scriptClass) = nullptr;
};

void SetScriptComponentFunctions(const ScriptComponentFunctions& functions);
const ScriptComponentFunctions& GetScriptComponentFunctions();

// Null-safe forms of the functions above.
namespace ScriptComponents
{
bool FindScriptForClass(ScriptClass* scriptClass, ScriptAssetInfo& asset);
bool FindScriptByClassName(const char* name, ScriptAssetInfo& asset);
ScriptClass* ClassIDToScriptingClass(ClassID classID);
// True for the class itself or a class derived from the base; false when either is none.
bool IsOfClass(ScriptClass* scriptClass, ScriptClass* baseClass);
std::string ClassName(ScriptClass* scriptClass);
std::string ClassNamespace(ScriptClass* scriptClass);
ScriptClass* GetParentTypeDisallowingMultipleInclusion(ScriptClass* scriptClass);
bool GetRequiredComponents(ScriptClass* scriptClass, std::vector<ScriptClass*>& required);
ScriptClass* GetScriptClass(Component& scriptComponent);
std::string GetScriptClassName(Component& scriptComponent);
bool IsWillDestroySet(Component& scriptComponent);
void SetScript(Component& scriptComponent, InstanceID scriptAsset, ScriptClass* scriptClass);
}
