// The base of every object a prefab pool reuses: its prefabType is the prefab it was made from and
// the pool's key.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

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
}
