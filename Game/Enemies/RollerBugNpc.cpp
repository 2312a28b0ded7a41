/*
 * Keeps an extra animation in step with the bug's life: Awake makes and starts it, and each
 * override runs Npc's own step first, then plays the death clip, hides the animation or shows it
 * again.
 */
#include "Game/Enemies/RollerBugNpc.h"

#include "Game/Characters/Npc.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"

namespace Corvane::Speck
{
void RollerBugNpc::Awake()
{
    m_extraAnim = Doodad::InstantiateAnim(m_extraAnimPrefab, m_extraAnimParent);
    // There may be no extra animation, so each later use checks too.
    if (m_extraAnim != nullptr)
        m_extraAnim->Play();
}

void RollerBugNpc::StartDeath(bool giveTobbinIncentives)
{
    Npc::StartDeath(giveTobbinIncentives);
    if (m_extraAnim != nullptr)
        m_extraAnim->Play(m_deathClipName);
}

void RollerBugNpc::DeathComplete()
{
    Npc::DeathComplete();
    if (m_extraAnim != nullptr)
        m_extraAnim->set_isHidden(true);
}

void RollerBugNpc::ResetNpc()
{
    Npc::ResetNpc();
    if (m_extraAnim != nullptr)
        m_extraAnim->set_isHidden(false);
}
}

SCRIPT_MEMBERS(Corvane::Speck::RollerBugNpc)
{
    SCRIPT_FIELD(m_extraAnimPrefab);
    SCRIPT_FIELD(m_extraAnimParent);
    SCRIPT_FIELD(m_deathClipName);
    SCRIPT_METHOD(Awake);
}
