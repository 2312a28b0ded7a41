/*
 * Gives the boss's state machine its tests of, and changes to, the phase-1 boss, all done in
 * OnEnter with no work left for later frames. Apart from the enemy count, the actions reach the
 * boss through get_boss and share its fields: didHitTobbin, m_eyeHealth and activePath, which the
 * path actions write when a spin starts. Tests answer with an event, changes simply finish.
 */
#include "Game/Enemies/Bosses/SwampBossActions.h"

#include "Game/Characters/NpcAction.h"
#include "Game/Enemies/Bosses/SwampBossPhase2ANpc.h"
#include "Game/Enemies/Bosses/SwampBossPhase3Npc.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

SwampBossPhase1Npc* SwampBossPhase1Action::get_boss()
{
    // The cast is checked, so a parent of another type gives null just as a missing one does.
    return dynamic_cast<SwampBossPhase1Npc*>(get_parent());
}

void DidSwampBossHitTobbinAction::OnEnter()
{
    SwampBossPhase1Npc* boss = get_boss();
    if (boss == nullptr)
    {
        Finish();
        return;
    }
    EndWith(this, boss->didHitTobbin ? yesEvent : noEvent);
}

void ResetSwampBossHitTobbinAction::OnEnter()
{
    if (SwampBossPhase1Npc* boss = get_boss())
        boss->didHitTobbin = false;
    Finish();
}

void SpawmBossPhase1DidSpinClockwiseAction::OnEnter()
{
    SwampBossPhase1Npc* boss = get_boss();
    if (boss == nullptr)
    {
        Finish();
        return;
    }
    EndWith(this, boss->activePath == boss->clockwisePath ? yesEvent : noEvent);
}

void SwampBossEyeTakeDamageAction::OnEnter()
{
    if (SwampBossPhase1Npc* boss = get_boss())
    {
        // The field is written directly, so the death is decided here: going from 1 to 0 starts
        // it, while going from 0 to -1 does not start it again.
        const int32_t before = boss->m_eyeHealth;
        boss->m_eyeHealth = before - 1;
        if (before == 1)
            boss->StartDeath();
    }
    Finish();
}

void SwampBossIsEyeHealthCompareAction::OnEnter()
{
    SwampBossPhase1Npc* boss = get_boss();
    if (boss == nullptr)
    {
        Finish();
        return;
    }
    const int32_t eye = boss->m_eyeHealth;
    get_Fsm()->Event(eye == 1 ? health1Event : eye == 2 ? health2Event : health3Event);
}

void IsLastSwampBossPhase3Action::OnEnter()
{
    // The counts are added, so one phase-3 enemy beside one phase-2A enemy makes 2 and answers no;
    // none at all makes 0 and answers no too.
    const int32_t present = SE::Object::FindObjectsOfType<SwampBossPhase3Npc>()->GetLength() +
                            SE::Object::FindObjectsOfType<SwampBossPhase2ANpc>()->GetLength();
    EndWith(this, present == 1 ? yesEvent : noEvent);
}
}

SCRIPT_MEMBERS(Corvane::Speck::SwampBossPhase1Action) {}
SCRIPT_MEMBERS(Corvane::Speck::DidSwampBossHitTobbinAction)
{
    SCRIPT_FIELD(yesEvent);
    SCRIPT_FIELD(noEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::ResetSwampBossHitTobbinAction) {}
SCRIPT_MEMBERS(Corvane::Speck::SpawmBossPhase1DidSpinClockwiseAction)
{
    SCRIPT_FIELD(yesEvent);
    SCRIPT_FIELD(noEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::SwampBossEyeTakeDamageAction) {}
SCRIPT_MEMBERS(Corvane::Speck::SwampBossIsEyeHealthCompareAction)
{
    SCRIPT_FIELD(health1Event);
    SCRIPT_FIELD(health2Event);
    SCRIPT_FIELD(health3Event);
}
SCRIPT_MEMBERS(Corvane::Speck::IsLastSwampBossPhase3Action)
{
    SCRIPT_FIELD(yesEvent);
    SCRIPT_FIELD(noEvent);
}
