// Whether a village building is repaired: its villager found this level or rescued before; its
// JustRepaired handlers run the repair.
#pragma once

#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Presentation/CvAnim.h"

namespace Corvane::Speck
{
class RepairableBuildingParameter : public DoodadParameters
{
    SCRIPT_CLASS(RepairableBuildingParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck",
                 "RepairableBuildingParameter")
public:
    // The villager found this level or rescued before; false (with a warning) without level
    // statistics or a villager id.
    bool get_repaired();
    void add_JustRepaired(CvCallback* handler) { JustRepaired.push_back(handler); }
    void remove_JustRepaired(CvCallback* handler) { RemoveLastSame(JustRepaired, handler); }

    ScriptString* m_fixOnVillagerId = nullptr;
    RevazErevav::GameObject* m_wreckedBuildingPrefab = nullptr;
    RevazErevav::Transform* m_wreckedBuildingParent = nullptr;
    RevazErevav::GameObject* m_repairedBuildingPrefab = nullptr;
    RevazErevav::Transform* m_repairedBuildingParent = nullptr;
    CvAnim* m_repairingEffectPrefab = nullptr;
    RevazErevav::Transform* m_repairingEffectParent = nullptr;
    CvCallbackList JustRepaired;
};
}
