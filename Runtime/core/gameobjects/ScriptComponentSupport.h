// What adding and destroying components needs to know about script components (class 114)
// and their script classes. The scripting bridge installs these when it starts; until then
// no script component exists and every query answers "none".
#pragma once

#include <string>
#include <vector>

#include "Runtime/core/objects/Object.h"

class Component;
struct ScriptingClass;

// A script asset as the component rules see it.
struct ScriptAssetInfo
{
    InstanceID instanceID = 0;
    std::string name;              // the asset's name, used in messages
    ScriptingClass* scriptClass = nullptr;
    int typeCode = 0;              // 0 a behaviour script; negative codes say why it cannot be one
    bool isEditorScript = false;
};

struct ScriptComponentFunctions
{
    // The script asset of a class, or of the first class of that name; false when there is none.
    bool (*findScriptForClass)(ScriptingClass* scriptClass, ScriptAssetInfo& asset) = nullptr;
    bool (*findScriptByClassName)(const char* name, ScriptAssetInfo& asset) = nullptr;
    // The script-side class bound to an engine class, or none.
    ScriptingClass* (*classIDToScriptingClass)(ClassID classID) = nullptr;
    // The class itself, derivation and interfaces count.
    bool (*isSubclassOf)(ScriptingClass* scriptClass, ScriptingClass* baseClass) = nullptr;
    const char* (*getClassName)(ScriptingClass* scriptClass) = nullptr;
    const char* (*getClassNamespace)(ScriptingClass* scriptClass) = nullptr;
    // The class, or the ancestor, that allows one instance per game object; none when unrestricted.
    ScriptingClass* (*getParentTypeDisallowingMultipleInclusion)(ScriptingClass* scriptClass) = nullptr;
    // The classes the script declares it requires; false when it declares nothing.
    bool (*getRequiredComponents)(ScriptingClass* scriptClass, std::vector<ScriptingClass*>& required) = nullptr;

    // Of a script component.
    ScriptingClass* (*getScriptClass)(Component& scriptComponent) = nullptr;
    std::string (*getScriptClassName)(Component& scriptComponent) = nullptr;
    bool (*isWillDestroySet)(Component& scriptComponent) = nullptr;
    // Binds a new script component to its script, by asset when there is one; may run script code.
    void (*setScript)(Component& scriptComponent, InstanceID scriptAsset, ScriptingClass* scriptClass) = nullptr;
};

void SetScriptComponentFunctions(const ScriptComponentFunctions& functions);
const ScriptComponentFunctions& GetScriptComponentFunctions();

constexpr ClassID kScriptBehaviourClassID = 114;

// Null-safe forms of the functions above.
namespace ScriptComponents
{
bool FindScriptForClass(ScriptingClass* scriptClass, ScriptAssetInfo& asset);
bool FindScriptByClassName(const char* name, ScriptAssetInfo& asset);
ScriptingClass* ClassIDToScriptingClass(ClassID classID);
// True for the class itself or a class derived from the base; false when either is none.
bool IsOfClass(ScriptingClass* scriptClass, ScriptingClass* baseClass);
std::string ClassName(ScriptingClass* scriptClass);
std::string ClassNamespace(ScriptingClass* scriptClass);
ScriptingClass* GetParentTypeDisallowingMultipleInclusion(ScriptingClass* scriptClass);
bool GetRequiredComponents(ScriptingClass* scriptClass, std::vector<ScriptingClass*>& required);
ScriptingClass* GetScriptClass(Component& scriptComponent);
std::string GetScriptClassName(Component& scriptComponent);
bool IsWillDestroySet(Component& scriptComponent);
void SetScript(Component& scriptComponent, InstanceID scriptAsset, ScriptingClass* scriptClass);
}
