// A found villager: it stands in the village only once rescued, and its talk is the placement's
// state machine. It names its villager by the placement's TextParameter and takes art and texts
// from the villager database.
#pragma once

#include "Game/Doodads/InteractiveDoodad.h"
#include "Kits/StateKit/StateKitFSM.h"

namespace Corvane::Speck
{
class VillagerData;

class FoundVillager : public InteractiveDoodad
{
    SCRIPT_CLASS(FoundVillager, InteractiveDoodad, kGameAssemblyName, "Corvane.Speck", "FoundVillager")
public:
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    // Always repeatable; a villager not yet rescued removes itself.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    // "interact" to the placement's machine.
    void OnInteract() override;
    // Found in this level by the statistics, else rescued in an earlier visit by the save records.
    bool get_isFound();
    VillagerData* get_villagerData();
    void InstantiateAnimation();
    void PlayIdleAnimation();
    StateWorks::StateKit::StateKitFSM* GetFsmFromParameter();

    RevazErevav::Transform* m_animParent = nullptr;
    ScriptString* m_idleClipName = nullptr;
    VillagerData* m_villagerData = nullptr;
    ScriptString* m_villagerId = nullptr;
    Anim* villagerAnim = nullptr;
    StateWorks::StateKit::StateKitFSM* fsm = nullptr;
};
}
