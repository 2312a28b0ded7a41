/*
 * Five state actions for an enemy that chases and explodes. Waiting and the launch end with
 * Finish, the chase sends "explode", and the hit action only chooses between "launch" and "drop".
 * A hit and the explosion both switch off the hit box and the combat controller before anything
 * else. The explosion strikes on entry and starts the death at its first update.
 */
#include "Game/Enemies/GoboomActions.h"

#include "Game/Characters/CharacterSheet.h"
#include "Game/Characters/HitBox.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/NpcAction.h"
#include "Game/Characters/SlamDetector.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Anim.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
void PlayClip(NpcAction* action, StateWorks::StateKit::FsmString* clip)
{
    Anim* art = action->ArtOrNull();
    if (art != nullptr && !IsUnset(clip))
        art->Play(clip->get_Value());
}

// Runs on a hit and again on an explosion, so one Goboom may pass through it twice; either part
// may be missing.
void DisableParts(Npc* npc)
{
    if (Framework::IsAlive(npc->m_hitBox))
        npc->m_hitBox->Disable(true);
    if (Framework::IsAlive(npc->combatController))
        npc->combatController->Disable(true);
}
}

void GoboomWaitForPlayerAction::OnEnter()
{
    PlayClip(this, m_idleClipName);
}

void GoboomWaitForPlayerAction::DoUpdate()
{
    if (CanSeePlayer())
        Finish();
}

void GoboomMovementAction::OnEnter()
{
    // The fuse starts afresh at each entry into the chase.
    m_elapsedTime = 0.0f;
    PlayClip(this, m_walkClipName);
}

void GoboomMovementAction::DoUpdate()
{
    Npc* npc = get_parent();
    Tobbin* hero = get_tobbin();
    CharacterSheet* sheet = npc != nullptr ? npc->get_characterSheet() : nullptr;
    // While any of these is missing the update stops here, so the fuse stands still too.
    if (hero == nullptr || sheet == nullptr || get_controller() == nullptr)
        return;
    m_elapsedTime += SE::Time::get_deltaTime();
    const SE::Vector3 between = hero->get_transform()->get_position() - npc->get_transform()->get_position();
    // Normalizing keeps the pace the same at any distance: a hero 3 across and 4 up gives (0.6,
    // 0.8) times the sheet's speed. The chase follows him in height as well.
    set_velocity(SE::Vector2(between.x, between.y).get_normalized() * sheet->speed);
    FaceTobbin();
    if (m_elapsedTime >= sheet->deathDelay)
        get_Fsm()->Event(Framework::Text("explode"));
}

void GoboomMovementAction::OnExit()
{
    // The chase velocity is cleared here so that it is not carried into the next state.
    if (get_controller() != nullptr)
        set_velocity(SE::Vector2::get_zero());
}

void GoboomGetHitAction::OnEnter()
{
    if (Npc* npc = get_parent())
        DisableParts(npc);
    Tobbin* hero = get_tobbin();
    auto* movement = hero != nullptr ? dynamic_cast<TobbinMovementController*>(hero->get_movementController()) : nullptr;
    // All of these must hold for a launch: the hero's movement controller is of the expected type,
    // he is attacking horizontally, and his stats have "weapon". Anything missing gives "drop".
    const bool launched = movement != nullptr && movement->get_tobbinIsAttackingHorizontally() &&
                          hero->get_stats() != nullptr && hero->get_stats()->HasAbility("weapon");
    get_Fsm()->Event(Framework::Text(launched ? "launch" : "drop"));
}

void GoboomLaunchAction::OnEnter()
{
    Npc* npc = get_parent();
    Tobbin* hero = get_tobbin();
    if (npc == nullptr || get_controller() == nullptr)
        return;
    // Without a hero this is false, and the launch goes left.
    const bool rightOfHero =
        hero != nullptr && npc->get_transform()->get_position().x > hero->get_transform()->get_position().x;
    set_velocity(SE::Vector2(rightOfHero ? kAcross : -kAcross, kUp));
}

void GoboomLaunchAction::DoUpdate()
{
    // Touching on any one side is enough to end the flight.
    if (HitLeft() || HitRight() || HitBelow() || HitAbove())
        Finish();
}

void GoboomLaunchAction::OnFixedUpdate()
{
    NpcAction::OnFixedUpdate();
    // Gravity is applied in the fixed step and bends the launch into an arc; the velocity itself
    // is set only once, on entry.
    if (get_controller() != nullptr)
        ApplyNormalGravity(1.0f);
}

void GoboomLaunchAction::OnExit()
{
    if (get_controller() != nullptr)
        set_velocity(SE::Vector2::get_zero());
}

void GoboomExplodeAction::OnEnter()
{
    Npc* npc = get_parent();
    if (npc == nullptr)
        return;
    DisableParts(npc);
    SE::GameObject* prefab = IsUnset(m_explosionEffectPrefab) ? nullptr : m_explosionEffectPrefab->get_Value().Get();
    // The effect is optional: without a prefab the blast below still strikes.
    if (Framework::IsAlive(prefab))
    {
        auto* effect = FrameworkViewAs<SE::GameObject>(SE::Object::Instantiate(prefab));
        SE::Transform* transform = effect->get_transform();
        transform->set_parent(npc->get_transform());
        // Local position and scale are set after the parenting because they are measured from the
        // parent: the effect sits on the Goboom's centre at scale one relative to it.
        transform->set_localPosition(SE::Vector3::get_zero());
        transform->set_localScale(SE::Vector3::get_one());
    }
    SlamDetector* blast = Framework::IsAlive(npc->combatController)
                              ? npc->combatController->GetComponentInChildren<SlamDetector>()
                              : nullptr;
    // Attack and AttackTobbin are separate calls, both with the Goboom as the one who strikes.
    // Without a detector nothing is struck, and the death still follows.
    if (blast != nullptr)
    {
        blast->Attack(npc);
        blast->AttackTobbin(npc);
    }
}

void GoboomExplodeAction::DoUpdate()
{
    // Death waits for the update, so the effect and the blast on entry are done while the Goboom
    // has not yet begun to die.
    if (Npc* npc = get_parent())
        npc->StartDeath();
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::GoboomWaitForPlayerAction)
{
    SCRIPT_FIELD(m_idleClipName);
}
SCRIPT_MEMBERS(Corvane::Speck::GoboomMovementAction)
{
    SCRIPT_FIELD(m_walkClipName);
    SCRIPT_FIELD(m_elapsedTime).Private();
}
SCRIPT_MEMBERS(Corvane::Speck::GoboomGetHitAction) {}
SCRIPT_MEMBERS(Corvane::Speck::GoboomLaunchAction) {}
SCRIPT_MEMBERS(Corvane::Speck::GoboomExplodeAction)
{
    SCRIPT_FIELD(m_explosionEffectPrefab);
}
