/*
 * Runs an enemy's state-machine actions for dying, taking damage, dropping loot and switching
 * parts of it on or off. On entry an action looks up the enemy or one of its parts, skips its work
 * if that is missing, and still calls Finish so that it does not hold up its state. NpcDeathAction
 * is the exception: it keeps running and ends from DoUpdate once a minimum time has passed. Where
 * an action has an OnExit, leaving the state undoes or completes what OnEnter began, so the effect
 * outlasts the action's own Finish.
 */
#include "Game/Enemies/NpcLifeActions.h"

#include "Game/Characters/AttackCollider.h"
#include "Game/Characters/CharacterAnimationController.h"
#include "Game/Characters/CharacterSheet.h"
#include "Game/Characters/HitBox.h"
#include "Game/Characters/LootDrops.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Presentation/Anim.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmState.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// Each child is tested by name before its own children are searched.
SE::Transform* FindDepthFirst(SE::Transform* parent, ScriptString* name)
{
    // The parent itself is not compared, so a name borne by the enemy's root alone yields null.
    // With children A and X, where A also holds an X, the X under A is returned, because A's whole
    // branch is searched before the second child.
    for (int32_t i = 0; i < parent->get_childCount(); ++i)
    {
        SE::Transform* child = parent->GetChild(i);
        if (ScriptRuntime::StringEqualsOrdinal(child->get_name(), name))
            return child;
        if (SE::Transform* found = FindDepthFirst(child, name))
            return found;
    }
    return nullptr;
}
}

void NpcStartDeathAction::OnEnter()
{
    // An unset variable counts as true; its value is read only when there is one.
    if (Npc* npc = get_parent())
        npc->StartDeath(IsUnset(m_awardLoot) || m_awardLoot->get_Value());
    Finish();
}

void DestroyNpcAction::OnEnter()
{
    if (Npc* npc = get_parent())
        npc->DestroyNpc();
    Finish();
}

void DamageNpcAction::OnEnter()
{
    Npc* npc = get_parent();
    Tobbin* hero = get_tobbin();
    if (npc != nullptr && hero != nullptr)
    {
        const SE::Vector3 source = hero->get_transform()->get_position();
        npc->TakeDamage(SE::Vector2(source.x, source.y), 1.0f);
    }
    Finish();
}

void NpcGenerateLootAction::OnEnter()
{
    Npc* npc = get_parent();
    // The parent found here is kept in the field, so later entries use the same transform for as
    // long as it lives. An enemy without a parent leaves the point null, and no loot is dropped.
    if (!Framework::IsAlive(spawnPoint) && npc != nullptr)
        spawnPoint = npc->get_transform()->get_parent();
    ILootDrops* loot = ILootDrops::get_instance();
    if (loot != nullptr && Framework::IsAlive(spawnPoint))
    {
        const SE::Vector3 at = spawnPoint->get_position();
        loot->GenerateLoot(lootId, SE::Vector2(at.x, at.y));
    }
    Finish();
}

void NpcStunnedAction::OnEnter()
{
    // Finish follows at once, yet the art stays paused until OnExit releases it.
    if (Anim* art = ArtOrNull())
        art->Pause(true);
    Finish();
}

void NpcStunnedAction::OnExit()
{
    if (Anim* art = ArtOrNull())
        art->Pause(false);
}

void NpcActivateCharacterAnimation::OnEnter()
{
    if (Anim* art = ArtOrNull())
        art->get_gameObject()->SetActive(enable);
    Finish();
}

void NpcAddAttackColliderAction::OnEnter()
{
    Npc* npc = get_parent();
    SE::Transform* found = npc != nullptr ? FindDepthFirst(npc->get_transform(), transformName) : nullptr;
    if (found != nullptr)
    {
        auto* collider = found->get_gameObject()->AddComponent<AttackCollider>();
        collider->m_friendly = false;
        collider->m_damageAmount = 1;
    }
    Finish();
}

void NpcBounceableAction::OnEnter()
{
    if (Npc* npc = get_parent(); npc != nullptr && m_setBounceable != nullptr)
        npc->set_isBounceable(m_setBounceable->get_Value());
    Finish();
}

void NpcEnableAttackAction::OnEnter()
{
    Npc* npc = get_parent();
    CombatController* combat = npc != nullptr ? npc->combatController : nullptr;
    if (Framework::IsAlive(combat))
    {
        // Read before the switch, since OnExit restores from this value and would otherwise get
        // back what was just set. Disable takes the opposite sense: enable = true becomes
        // Disable(false).
        originalValue = combat->get_isEnabled();
        combat->Disable(!enable);
    }
    Finish();
}

void NpcEnableAttackAction::OnExit()
{
    Npc* npc = get_parent();
    CombatController* combat = npc != nullptr ? npc->combatController : nullptr;
    // The controller is looked up afresh because it may have been destroyed while the state ran. A
    // detector that was on at entry has originalValue true and gets Disable(false).
    if (resetOnExit && Framework::IsAlive(combat))
        combat->Disable(!originalValue);
}

void NpcEnableHitboxAction::OnEnter()
{
    Npc* npc = get_parent();
    HitBox* box = npc != nullptr ? npc->get_hitBox() : nullptr;
    if (Framework::IsAlive(box))
    {
        // Same order as for the attack detector: remember first, then switch.
        originalValue = box->get_isEnabled();
        box->Disable(!enable);
    }
    Finish();
}

void NpcEnableHitboxAction::OnExit()
{
    Npc* npc = get_parent();
    HitBox* box = npc != nullptr ? npc->get_hitBox() : nullptr;
    if (resetOnExit && Framework::IsAlive(box))
        box->Disable(!originalValue);
}

void NpcSetSpikey::OnEnter()
{
    Npc* npc = get_parent();
    // Nothing here puts the flag back when the state ends, so it holds until something else writes
    // it.
    if (CharacterSheet* sheet = npc != nullptr ? npc->get_characterSheet() : nullptr)
        sheet->spikey = isSpikey;
    Finish();
}
}

using Corvane::Speck::Npc;

void NpcDeathAction::OnEnter()
{
    // Cleared on entry because the same action object serves every visit to the state; a leftover
    // true would keep DeathComplete from being called.
    m_completedDeath = false;
    if (Corvane::Speck::BaseController* controller = get_controller())
        controller->set_velocity(RevazErevav::Vector2(0.0f, 0.0f));
    FlashBonesWithColor(RevazErevav::Color::get_red(), 0.1f, 2);
    // Without a clip name the minimum stands in for the length. Entered at 10 s, a clip of 1.2 s
    // ends the wait at 11.2, while one of 0.2 s ends it at 10.35.
    const float length = Corvane::Speck::IsUnset(m_deathAnimClipName) ? _minDeathTime : PlayAnimation(m_deathAnimClipName);
    const float now = Corvane::Speck::GameTime::get_gameTime();
    // The minimum first: a clip length that is not a number then leaves it standing.
    m_endTime = std::max(now + _minDeathTime, now + length);
}

void NpcDeathAction::DoUpdate()
{
    if (Corvane::Speck::GameTime::get_gameTime() < m_endTime)
        return;
    StateWorks::StateKit::FsmState* state = get_Fsm()->get_ActiveState();
    // A state that has transitions is going to be left, so the completion is put off to OnExit; a
    // state with none may never be left and has to complete here.
    const bool hasTransitions = state != nullptr && state->transitions != nullptr && state->transitions->GetLength() > 0;
    if (!m_completedDeath && !hasTransitions)
        CompleteDeath();
    Finish();
}

void NpcDeathAction::OnExit()
{
    // Covers both the postponed completion and a state left before the time was up.
    if (!m_completedDeath)
        CompleteDeath();
    ResetBonesColors();
}

void NpcDeathAction::CompleteDeath()
{
    // Set before the call, so that if DeathComplete itself causes the state to be left, OnExit
    // finds the death completed and does not call it again.
    m_completedDeath = true;
    if (Npc* npc = get_parent())
        npc->DeathComplete();
}

void KillThisNpcAction::OnEnter()
{
    if (Npc* npc = get_parent())
        npc->StartDeath();
    Finish();
}

void NpcDisableAttack::OnEnter()
{
    if (Corvane::Speck::MovementController* movement = get_movementController())
        movement->set_isSpawning(true);
    Finish();
}

void NpcDisableAttack::OnExit()
{
    // Exit writes false whatever the flag was before entry, so a spawning mark set by other code
    // ends here too.
    if (Corvane::Speck::MovementController* movement = get_movementController())
        movement->set_isSpawning(false);
}

SCRIPT_MEMBERS(Corvane::Speck::NpcStartDeathAction)
{
    SCRIPT_FIELD(m_awardLoot);
}
SCRIPT_MEMBERS(Corvane::Speck::DestroyNpcAction) {}
SCRIPT_MEMBERS(Corvane::Speck::DamageNpcAction) {}
SCRIPT_MEMBERS(Corvane::Speck::NpcGenerateLootAction)
{
    SCRIPT_FIELD(lootId);
    SCRIPT_FIELD(spawnPoint);
}
SCRIPT_MEMBERS(Corvane::Speck::NpcStunnedAction) {}
SCRIPT_MEMBERS(Corvane::Speck::NpcActivateCharacterAnimation)
{
    SCRIPT_FIELD(enable);
}
SCRIPT_MEMBERS(Corvane::Speck::NpcAddAttackColliderAction)
{
    SCRIPT_FIELD(transformName);
}
SCRIPT_MEMBERS(Corvane::Speck::NpcBounceableAction)
{
    SCRIPT_FIELD(m_setBounceable);
}
SCRIPT_MEMBERS(Corvane::Speck::NpcEnableAttackAction)
{
    SCRIPT_FIELD(enable);
    SCRIPT_FIELD(resetOnExit);
    SCRIPT_FIELD(originalValue).Private();
}
SCRIPT_MEMBERS(Corvane::Speck::NpcEnableHitboxAction)
{
    SCRIPT_FIELD(enable);
    SCRIPT_FIELD(resetOnExit);
    SCRIPT_FIELD(originalValue).Private();
}
SCRIPT_MEMBERS(Corvane::Speck::NpcSetSpikey)
{
    SCRIPT_FIELD(isSpikey);
}
SCRIPT_MEMBERS(NpcDeathAction)
{
    SCRIPT_FIELD(m_deathAnimClipName);
    SCRIPT_FIELD(m_completedDeath).Private();
    // The end time is registered through its getter, not as a field.
    SCRIPT_METHOD(get_endTime);
}
SCRIPT_MEMBERS(KillThisNpcAction) {}
SCRIPT_MEMBERS(NpcGetHitAction) {}
SCRIPT_MEMBERS(NpcDisableAttack) {}
