// PrefabPoolable: the base of every object the prefab pool reuses. It keeps the prefab an
// instance was made from (unset on a prefab itself and on an object placed in a scene); going
// into the pool switches the object off, coming out switches it on, so its components see
// OnDisable and OnEnable on each trip.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class PrefabPoolable : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(PrefabPoolable, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "PrefabPoolable")
public:
    virtual ~PrefabPoolable() = default;

    virtual void Deactivate();
    virtual void Activate();

    PrefabPoolable* get_prefabType() const { return prefabType; }
    bool get_canBeReturnedToPool() const { return prefabType != nullptr; }
    void AssignPrefabOriginal(PrefabPoolable* originalPrefab) { prefabType = originalPrefab; }

private:
    PrefabPoolable* prefabType = nullptr;
};
}
