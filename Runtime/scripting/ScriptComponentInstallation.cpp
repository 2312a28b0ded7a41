/*
 * Builds tables of callbacks and registers them, so that core code can handle script components
 * knowing them only as Component, Object or ScriptClass. Most callbacks cast the object with
 * AsBehaviour and forward to ScriptBehaviour, or ask the ScriptingManager about classes and script
 * assets. The unused-asset callbacks work as one sequence of begin, roots and end, sharing
 * gLiveness; what the script runtime reaches comes back through MarkReachedObjects, which passes
 * instance ids to the collector. InstallScriptComponentFunctions does the registering.
 */
#include "Runtime/scripting/ScriptComponentInstallation.h"

#include <algorithm>

#include "Runtime/core/cloning/CloneObject.h"
#include "Runtime/core/gameobjects/ScriptComponentSupport.h"
#include "Runtime/core/searches/GameObjectSearches.h"
#include "Runtime/core/unusedassets/UnusedAssetCollector.h"
#include "Runtime/scripting/Coroutine.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptAssetCache.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/serialize/AwakeQueue.h"

namespace
{
// The cast is unchecked, so the caller must already know that the object is a ScriptBehaviour.
// Where the type is open, as in the cloning callback, IsDerivedFromClass is tested first.
ScriptBehaviour& AsBehaviour(Object& object)
{
    return static_cast<ScriptBehaviour&>(object);
}

// --- Adding components -------------------------------------------------------------------

void FillAssetInfo(ScriptAsset& script, ScriptAssetInfo& info)
{
    info.instanceID = script.GetInstanceID();
    info.name = script.GetName();
    info.scriptClass = script.GetScriptClass();
    // A script without a usable class cache counts as not compiled.
    const int32_t kind = script.GetScriptType();
    info.typeCode = kind == kScriptKindMissing ? kScriptKindNotInitialized : kind;
    info.isEditorScript = script.IsEditorScript();
}

// `info` is written only on success; when no script is found it keeps what the caller had in it.
bool FindScriptForClass(ScriptClass* klass, ScriptAssetInfo& info)
{
    ScriptAsset* script = GetScriptingManager().FindScriptForClass(klass);
    if (script == nullptr)
        return false;
    FillAssetInfo(*script, info);
    return true;
}

bool FindScriptByClassName(const char* name, ScriptAssetInfo& info)
{
    ScriptAsset* script = GetScriptingManager().FindScriptByClassName(name);
    if (script == nullptr)
        return false;
    FillAssetInfo(*script, info);
    return true;
}

ScriptClass* ClassIDToScriptingClass(ClassID classID)
{
    const ScriptingManager& manager = GetScriptingManager();
    // An id that is negative or not below the table size gives null instead of reaching the table:
    // with a size of 300, 299 is looked up and 300 is not.
    return classID >= 0 && classID < manager.GetClassIDTableSize() ? manager.ClassIDToScriptingClass(classID)
                                                                    : nullptr;
}

// The script side answers with a System.Type (or null) for a class's System.Type.
ScriptClass* CallTypeHelper(ScriptingMethodHandle method, ScriptClass* klass)
{
    ScriptingInvocation invocation(method);
    // Without the helper method the result is null, which callers cannot tell from a null answer
    // of the script side.
    if (invocation.method.IsEmpty())
        return nullptr;
    invocation.arguments.AddObject(ScriptRuntime::TypeGetSystemType(ScriptRuntime::ClassGetType(klass)));
    ScriptingObjectPtr type = invocation.Invoke();
    return type != nullptr ? ScriptRuntime::SystemTypeGetClass(type) : nullptr;
}

ScriptClass* GetParentTypeDisallowingMultipleInclusion(ScriptClass* klass)
{
    return CallTypeHelper(GetScriptingManager().GetCommonClasses().getParentTypeDisallowingMultipleInclusion, klass);
}

// False only when there is no array at all; an empty array, or one holding only nulls, gives true
// with nothing added. Classes are appended, so entries already in `required` stay.
bool GetRequiredComponents(ScriptClass* klass, std::vector<ScriptClass*>& required)
{
    ScriptArray* types = ScriptBehaviour::GetRequiredComponents(klass);
    if (types == nullptr)
        return false;
    auto* elements = static_cast<ScriptingObjectPtr*>(types->GetData());
    for (int32_t i = 0; i < types->GetLength(); ++i)
    {
        // Null elements, and types that yield no class, are skipped, so `required` never receives
        // a null from here.
        if (ScriptClass* requiredClass = elements[i] != nullptr ? ScriptRuntime::SystemTypeGetClass(elements[i])
                                                                  : nullptr)
            required.push_back(requiredClass);
    }
    return true;
}

ScriptComponentFunctions MakeScriptComponentFunctions()
{
    ScriptComponentFunctions functions;
    functions.findScriptForClass = &FindScriptForClass;
    functions.findScriptByClassName = &FindScriptByClassName;
    functions.classIDToScriptingClass = &ClassIDToScriptingClass;
    functions.isSubclassOf = &ScriptingClassIsSubclassOf;
    functions.getClassName = [](ScriptClass* klass) { return ScriptRuntime::ClassGetName(klass); };
    functions.getClassNamespace = [](ScriptClass* klass) { return ScriptRuntime::ClassGetNamespace(klass); };
    functions.getParentTypeDisallowingMultipleInclusion = &GetParentTypeDisallowingMultipleInclusion;
    functions.getRequiredComponents = &GetRequiredComponents;
    functions.getScriptClass = [](Component& component) { return AsBehaviour(component).GetScriptClass(); };
    functions.getScriptClassName = [](Component& component) { return AsBehaviour(component).GetScriptClassName(); };
    functions.isWillDestroySet = [](Component& component) { return AsBehaviour(component).IsDestroying(); };
    // A non-zero asset id decides alone and `klass` is ignored; the class is used only when the id
    // is 0.
    functions.setScript = [](Component& component, InstanceID scriptAsset, ScriptClass* klass) {
        if (scriptAsset != 0)
            AsBehaviour(component).SetScript(scriptAsset);
        else
            AsBehaviour(component).SetScriptClass(klass);
    };
    return functions;
}

// --- Unused-asset collection --------------------------------------------------------------

struct LivenessCalculation
{
    // Null while no calculation runs; the root callbacks and EndLiveness test it before they call
    // the runtime.
    ScriptLivenessState* state = nullptr;
    UnusedAssetScriptingFunctions::MarkCallback mark = nullptr;
    void* collector = nullptr;
};
// One instance serves all the callbacks, so calculations cannot overlap: a second begin before the
// end would overwrite the first one's state, which could then no longer be ended.
LivenessCalculation gLiveness;

constexpr int kMinimumLivenessCapacity = 1000;

// Takes the reached objects in batches. The user pointer is unused because the mark callback and
// its collector are in gLiveness. An id of 0 names no engine object and is not reported.
void MarkReachedObjects(ScriptObject** objects, int count, void*)
{
    for (int i = 0; i < count; ++i)
    {
        const int32_t instanceID = GetScriptingObjectInstanceID(objects[i]);
        if (instanceID != 0)
            gLiveness.mark(gLiveness.collector, instanceID);
    }
}

void BeginLiveness(int capacity, UnusedAssetScriptingFunctions::MarkCallback mark, void* collector)
{
    // Only engine-object wrappers carry instance ids; without their class nothing is reported.
    ScriptingManager* manager = GetScriptingManagerIfExists();
    ScriptClass* filter = manager != nullptr ? manager->GetCommonClasses().revazErevavObject : nullptr;
    // Returning here leaves the state null, which turns the rest of the sequence into no-ops.
    if (!ScriptRuntime::IsStarted() || filter == nullptr)
        return;
    // Both are set before the runtime is given MarkReachedObjects, which calls `mark` without a
    // null test.
    gLiveness.mark = mark;
    gLiveness.collector = collector;
    // The capacity is raised to the minimum when smaller: 40 becomes 1000, while 5000 stays 5000.
    gLiveness.state = ScriptRuntime::LivenessBegin(filter, std::max(capacity, kMinimumLivenessCapacity),
                                                   &MarkReachedObjects, nullptr);
}

void LivenessFromStatics()
{
    if (gLiveness.state != nullptr)
        ScriptRuntime::LivenessFromStatics(gLiveness.state);
}

// The behaviour's script object and the enumerators of its running coroutines.
void LivenessFromBehaviour(Object& object)
{
    if (gLiveness.state == nullptr)
        return;
    ScriptBehaviour& behaviour = AsBehaviour(object);
    if (ScriptingObjectPtr instance = behaviour.GetInstance())
        ScriptRuntime::LivenessFromRoot(instance, gLiveness.state);
    // Enumerators are roots of their own, since a running coroutine can hold objects in its locals
    // that the behaviour's script object does not refer to.
    VisitCoroutineEnumerators(
        behaviour,
        [](ScriptingObjectPtr enumerator, void*) {
            if (enumerator != nullptr)
                ScriptRuntime::LivenessFromRoot(enumerator, gLiveness.state);
        },
        nullptr);
}

void EndLiveness()
{
    if (gLiveness.state != nullptr)
        ScriptRuntime::LivenessEnd(gLiveness.state);
    // Done even when begin gave up, so the next calculation starts with a null state and no old
    // collector pointer remains.
    gLiveness = LivenessCalculation{};
}

// --- Searches ----------------------------------------------------------------------------

bool BehaviourMatchesScript(Component& component, Object& scriptAsset)
{
    // Must come before the cast below, as the parameter may be any Object.
    if (!scriptAsset.IsDerivedFromClass(ScriptAsset::kClassID))
        return false;
    ScriptingClassPtr scriptClass = static_cast<ScriptAsset&>(scriptAsset).GetScriptClass();
    ScriptingObjectPtr instance = AsBehaviour(component).GetInstance();
    // The test runs from the instance's class to the script's: for a script class Enemy, an
    // instance of a derived Boss matches, but an Enemy instance does not match the script of Boss.
    // A behaviour without a script object matches nothing.
    return scriptClass != nullptr && instance != nullptr &&
           ScriptingClassIsSubclassOf(ScriptRuntime::ObjectGetClass(instance), scriptClass);
}

void InstallScriptSearchFunctions()
{
    ScriptSearchFunctions searches;
    searches.behaviourMatchesScript = &BehaviourMatchesScript;
    searches.scriptTypeName = [](Object& behaviour) {
        return AsBehaviour(behaviour).GetScriptFullClassName();
    };
    SetScriptSearchFunctions(searches);
}
}

// Each call builds the tables afresh from the same functions, so repeating it registers the same
// callbacks again.
void InstallScriptComponentFunctions()
{
    SetScriptComponentFunctions(MakeScriptComponentFunctions());

    InstallScriptSearchFunctions();

    SetCloneScriptSetupFunction([](Object& clone, Object& source) {
        // Both sides are tested because both are cast; any other pair of objects is left alone.
        if (clone.IsDerivedFromClass(ScriptBehaviour::kClassID) && source.IsDerivedFromClass(ScriptBehaviour::kClassID))
            AsBehaviour(clone).CopyScriptFrom(AsBehaviour(source));
    });
    SetScriptExecutionOrderFunction([](Object& behaviour) { return AsBehaviour(behaviour).GetExecutionOrder(); });

    UnusedAssetScriptingFunctions unused;
    unused.begin = &BeginLiveness;
    unused.fromStatics = &LivenessFromStatics;
    unused.fromBehaviour = &LivenessFromBehaviour;
    unused.end = &EndLiveness;
    unused.willUnloadScriptObject = [](Object& behaviour) { AsBehaviour(behaviour).WillUnloadScriptInstance(); };
    SetUnusedAssetScriptingFunctions(unused);
}
