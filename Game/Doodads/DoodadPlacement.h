// Placements: a DoodadPlacement names a doodad prefab and carries the parameter components of one
// use. Kinds without pooling are made when the room's objects wake and initialised once; pooled
// kinds come from the pool each time the room becomes active and go back when it is left. The
// room's DoodadPlacementManager (its own header) starts and ends its placements together.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"

namespace Corvane::Speck
{
class DoodadPlacement : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DoodadPlacement, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "DoodadPlacement")
public:
    void Awake();
    void Start();
    void Init();
    void Exit();

    Doodad* get_doodadInstance() const { return doodadInstance; }
    void set_doodadInstance(Doodad* value) { doodadInstance = value; }

    Doodad* m_prefabToInstantiate = nullptr;
    ScriptString* m_prefabGuid = nullptr;
    ScriptString* m_prefabPath = nullptr;
    RevazErevav::Transform* m_cachedTransform = nullptr;
    ScriptArrayOf<DoodadParameters*>* m_allDoodadParameters = nullptr;
    ScriptArrayOf<Doodad*>* m_doodadComponentsOnInstance = nullptr;
    Doodad* doodadInstance = nullptr;

private:
    bool PrefabPools() { return m_prefabToInstantiate != nullptr && m_prefabToInstantiate->get_supportsPooling(); }
    void CreateInstance();
    void InitDoodads();
    void DestroyExistingDoodads();
    void DisplayErrorSpinningCube();
};
}
