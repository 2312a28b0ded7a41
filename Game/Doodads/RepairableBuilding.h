// A village building shown wrecked or repaired by whether its villager has been found (this level)
// or rescued (the saved records) when it is initialised; its parameter's JustRepaired handlers run
// the repair: the rebuild effect, then the repaired model `m_switchTime` seconds later.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/RepairableBuildingParameter.h"

namespace Corvane::Speck
{
class RepairableBuilding : public Doodad
{
    SCRIPT_CLASS(RepairableBuilding, Doodad, kGameAssemblyName, "Corvane.Speck", "RepairableBuilding")
public:
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void OnDestroy() { Unbind(); }
    bool get_repaired();
    void DisplayBuilding();
    void DisplayRepaired();
    void DisplayWrecked();
    void InstantiateRepaired();
    void InstantiateWrecked();
    Anim* InstantiateRebuildEffect();
    void PlayRebuildEffect();
    void Bind();
    void Unbind();
    void HandleRepair();

    float m_switchTime = 1.0f;
    RepairableBuildingParameter* m_parameters = nullptr;
    RevazErevav::GameObject* m_repairedBuildingObject = nullptr;
    RevazErevav::GameObject* m_wreckedBuildingObject = nullptr;
    Anim* m_rebuildEffect = nullptr;

private:
    // The parent given, else the building's own transform.
    RevazErevav::Transform* Under(RevazErevav::Transform* parent);
};
}
