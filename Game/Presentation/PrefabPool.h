// Prefab pools: one keeper per scene parks finished instances of each prefab, switched off under
// its own object, and hands them out again instead of making new ones. PrefabPoolable (its own
// header) is the base of every reused object; its prefabType is the prefab it was made from and
// the pool's key.
#pragma once

#include "Game/Framework/ScriptVector.h"
#include "Game/Presentation/PrefabPoolable.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Values/Quaternion.h"

namespace Corvane::Speck
{
class PrefabPool : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(PrefabPool, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "PrefabPool")
public:
    void OnEnable();
    void OnDisable();

    // Makes "PrefabPool" in the current scene when no keeper is registered.
    static void Init();
    // A parked or new instance of the prefab (or of the prefab an instance was made from), active;
    // no prefab at all raises the runtime's null-reference error.
    static PrefabPoolable* Get(PrefabPoolable* prefabToGet);
    static PrefabPoolable* Get(PrefabPoolable* prefabToGet, RevazErevav::Vector3 worldPosition);
    static PrefabPoolable* Get(PrefabPoolable* prefabToGet, RevazErevav::Vector3 worldPosition,
                               RevazErevav::Quaternion rotation);
    // Parks the instance and switches it off; an object not made by the pool is reported and
    // destroyed.
    static void Return(PrefabPoolable* prefabToReturn);
    // Returns the instance after that many game seconds, unless it was parked and handed out
    // again meanwhile.
    static void ReturnInSeconds(PrefabPoolable* prefabToReturn, float timeToReturnIn);
    static bool IsInPool(PrefabPoolable* instanceToCheck);
    // Makes and parks instances until the prefab's stack holds at least that many.
    static void PreLoadInstances(PrefabPoolable* originalPrefab, int32_t quantityToHavePreloaded);

    // How many times the pool has handed the instance out.
    static int32_t HandOutsOf(const PrefabPoolable* instance);

    static inline PrefabPool* m_instance = nullptr;

private:
    struct Stack
    {
        PrefabPoolable* prefab;
        ScriptVector<PrefabPoolable*> instances;
    };
    static PrefabPool* Keeper();
    Stack* FindStack(PrefabPoolable* prefab);
    Stack& StackFor(PrefabPoolable* prefab);
    Stack& LiveStackFor(PrefabPoolable* prefab);
    static PrefabPoolable* Instantiate(PrefabPoolable* prefab);
    static PrefabPoolable* Instantiate(PrefabPoolable* prefab, RevazErevav::Vector3 position,
                                       RevazErevav::Quaternion rotation);
    static PrefabPoolable* Pop(PrefabPoolable* key);

    ScriptVector<Stack> m_prefabPools;
};
}
