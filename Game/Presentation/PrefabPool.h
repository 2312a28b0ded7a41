// Prefab pools: one keeper per scene parks finished instances of each prefab, switched off under
// its own object, and hands them out again instead of making new ones. PrefabPoolable is the base
// of every reused object; its prefabType is the prefab it was made from and the pool's key.
#pragma once

#include "Game/Events/EventRecords.h"
#include "Game/Framework/FrameworkSupport.h"
#include "Kits/StateActions/ActionLibrary.h"
#include "ScriptEngine/Values/Quaternion.h"

namespace Corvane::Speck
{
class PrefabPool;

class PrefabPoolable : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(PrefabPoolable, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "PrefabPoolable")
public:
    PrefabPoolable* get_prefabType() const { return prefabType; }
    bool get_canBeReturnedToPool() const { return prefabType != nullptr; }
    bool get_inPool();
    void AssignPrefabOriginal(PrefabPoolable* originalPrefab) { prefabType = originalPrefab; }

    // Switch the object off on its way into the pool and on again on its way out; subclasses
    // tidy their state around the switch.
    virtual void Deactivate();
    virtual void Activate();

    PrefabPoolable* prefabType = nullptr;

private:
    friend class PrefabPool;
    // Counts the times the pool handed this instance out, so a delayed return knows whether the
    // instance it was asked to park is still out on the same errand.
    int32_t m_handOuts = 0;
};

class PrefabPool : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(PrefabPool, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "PrefabPool")
public:
    void OnEnable();
    void OnDisable();

    // Makes "PrefabPool" in the current scene when no keeper is registered.
    static void Init();
    // A parked or new instance of the prefab (or of the prefab an instance was made from), active.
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
    static PrefabPoolable* Instantiate(PrefabPoolable* prefab);
    static PrefabPoolable* Instantiate(PrefabPoolable* prefab, RevazErevav::Vector3 position,
                                       RevazErevav::Quaternion rotation);
    static PrefabPoolable* Pop(PrefabPoolable* key);

    ScriptVector<Stack> m_prefabPools;
};

// Fills a pool ahead of need with the prefab of its game-object variable, then finishes.
class PrefabPoolPreloadAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(PrefabPoolPreloadAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "PrefabPoolPreloadAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmGameObject* m_prefabToPreload = nullptr;
    StateWorks::StateKit::FsmInt* m_numberToPreload = nullptr;
};

// Sends its object back to the pool when another room becomes active; a parked object is left
// alone.
class ReturnToPoolOnRoomChange : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ReturnToPoolOnRoomChange, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ReturnToPoolOnRoomChange")
public:
    void Awake();
    void OnDestroy();
    void HandleRoomChange(RoomChangeEvent* e);

    PrefabPoolable* m_instance = nullptr;
};
}
