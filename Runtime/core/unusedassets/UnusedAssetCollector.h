// CollectUnusedAssets: the mark-and-sweep pass that deletes loaded objects nothing refers to
// any more. Takes a snapshot of the instance-id map, marks from the roots (scene components,
// managers, asset bundles, protected objects, what scripts still reach) and deletes the rest
// in one locked batch. Uses the object map, the reference-remapping transfer and the
// component and transform classes.
#pragma once

#include <cstdint>

class Object;

// What the pass needs of the scripting bridge, installed by it. Without them no script
// object keeps anything alive.
struct UnusedAssetScriptingFunctions
{
    using MarkCallback = void (*)(void* collector, int32_t instanceID);
    // Starts the liveness calculation; every script object it reaches is reported through mark.
    void (*begin)(int capacity, MarkCallback mark, void* collector) = nullptr;
    void (*fromStatics)() = nullptr;
    // From a script component's script object and those of its running coroutines.
    void (*fromBehaviour)(Object& behaviour) = nullptr;
    void (*end)() = nullptr;
    // The unload notice a script component gets before it is deleted.
    void (*willUnloadScriptObject)(Object& behaviour) = nullptr;
};
void SetUnusedAssetScriptingFunctions(const UnusedAssetScriptingFunctions& functions);
const UnusedAssetScriptingFunctions& GetUnusedAssetScriptingFunctions();

// The whole pass. Not re-entrant; nothing may be loaded while it runs.
void CollectUnusedAssets();

// Persistent ids below this are looked up through a direct index instead of the hash map.
constexpr int32_t kDirectIndexLimit = 64000;
