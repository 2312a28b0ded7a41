// The roller bug: plays, hides and shows an extra animation with its life.
#pragma once

#include "Game/Characters/Npc.h"

namespace Corvane::Speck
{
class RollerBugNpc : public Npc
{
    SCRIPT_CLASS(RollerBugNpc, Npc, kGameAssemblyName, "Corvane.Speck", "RollerBugNpc")
public:
    void Awake();
    using Npc::StartDeath;
    void StartDeath(bool giveTobbinIncentives) override;
    void DeathComplete() override;
    void ResetNpc() override;

    CvAnim* m_extraAnimPrefab = nullptr;
    RevazErevav::Transform* m_extraAnimParent = nullptr;
    ScriptString* m_deathClipName = nullptr;

private:
    Anim* m_extraAnim = nullptr;
};
}
