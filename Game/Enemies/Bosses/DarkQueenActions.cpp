/*
 * Picks the queen's phase from her health, changes her hit box flags and material, and throws the
 * orbs that circle her. One shared finder looks the orbs up among her child objects at each
 * request. One shatter action works ring by ring: it stops a ring's orbs, waits, then throws them
 * outward from her. The other stops all her orbs on entry and throws them one at a time at the
 * hero. Both launch through the same helper, which takes the speed from the orb itself.
 */
#include "Game/Enemies/Bosses/DarkQueenActions.h"

#include <string>

#include "Game/Characters/CharacterAnimationController.h"
#include "Game/Characters/HealthController.h"
#include "Game/Characters/HitBox.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/NpcAction.h"
#include "Game/Characters/OrbitingProjectile.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/OscillateScale.h"
#include "Game/Presentation/SwapAnimationMaterial.h"
#include "Game/Time/GameTime.h"
#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
void PlayOnce(SE::AudioClip* clip)
{
    if (clip != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(clip);
}

// An orb flies off along the direction at the speed it orbited with.
void Launch(OrbitingProjectile* orb, SE::Vector2 direction)
{
    // Only the heading of the direction counts: an offset of (3, 4) normalizes to (0.6, 0.8), and
    // an orb speed of 10 makes it a velocity of (6, 8).
    const SE::Vector2 velocity = direction.get_normalized() * orb->GetVelocity().get_magnitude();
    if (auto* body = orb->GetComponent<SE::Rigidbody>())
        body->set_velocity(SE::Vector3(velocity.x, velocity.y, 0.0f));
}
}

ScriptArrayOf<OrbitingProjectile*>* DarkQueenOrbFinder::Orbs(Npc* queen)
{
    // An empty array stands in for a missing queen, so callers read the length without a null
    // test.
    return queen != nullptr ? queen->GetComponentsInChildren<OrbitingProjectile>() : ScriptNewArray<OrbitingProjectile*>(0);
}

void DarkQueenPhaseCheck::OnEnter()
{
    NpcAction::OnEnter();
    Npc* queen = get_parent();
    HealthController* health = queen != nullptr ? queen->get_healthController() : nullptr;
    if (!Framework::IsAlive(health))
    {
        Finish();
        return;
    }
    const float h = health->get_currentHealth();
    const float m = health->get_maxHealth();
    // With a maximum of 12: above 9 repeats phase 1, exactly 9 starts phase 2, between 3 and 9
    // repeats phase 2, exactly 3 starts phase 3, and below 3 repeats phase 3. The tests run from
    // the top down, so each needs only its lower bound.
    if (h > m - 3.0f)
        RepeatPhase1();
    else if (h == m - 3.0f)
        StartPhase2();
    else if (h > m - 9.0f)
        RepeatPhase2();
    else if (h == m - 9.0f)
        StartPhase3();
    else
        RepeatPhase3();
}

void DarkQueenPhaseCheck::RepeatPhase1()
{
    EndWith(this, phase1RepeatedEvent);
}

void DarkQueenPhaseCheck::StartPhase2()
{
    EndWith(this, startPhase2Event);
}

void DarkQueenPhaseCheck::RepeatPhase2()
{
    EndWith(this, phase2RepeatedEvent);
}

void DarkQueenPhaseCheck::StartPhase3()
{
    EndWith(this, startPhase3Event);
}

void DarkQueenPhaseCheck::RepeatPhase3()
{
    EndWith(this, phase3RepeatedEvent);
}

void DarkQueenChangeForms::OnEnter()
{
    if (Npc* queen = get_parent())
    {
        if (HitBox* box = queen->get_hitBox(); Framework::IsAlive(box))
        {
            box->onlyTakeDamageFromDevoBlast = true;
            box->takeDamageFromDevoBlast = true;
        }
        CharacterAnimationController* animations = get_animations();
        SwapAnimationMaterial::SwapMaterials(Framework::IsAlive(animations) ? animations->get_boneAnim() : nullptr,
                                             m_fromMaterial, m_toMaterial);
    }
    Finish();
}

void CheckForOrbitingProjectiles::OnEnter()
{
    // With orbs present the machine gets the hasOrbs event and the action does not call Finish
    // itself; with none it just finishes.
    if (DarkQueenOrbFinder::Orbs(get_parent())->GetLength() > 0)
        get_Fsm()->Event(Framework::Text("hasOrbs"));
    else
        Finish();
}

void DarkQueenOrbitingRingShatterAction::OnEnter()
{
    ringStopTime = 0.0f;
    intervalTime = 0.0f;
    // Rings are numbered from 1 and thrown from the highest down, so 3 rings go as orbitingRing3,
    // orbitingRing2, orbitingRing1.
    currentRing = numRings;
    ringStopped = false;
}

// Collects the orbs tagged for the current ring and stops those that still orbit. The list is
// rebuilt for each ring and kept for ThrowRing; false means that no orb carries the tag, which
// ends the action.
bool DarkQueenOrbitingRingShatterAction::StopRing()
{
    const std::string tag = "orbitingRing" + std::to_string(currentRing);
    orbs = ScriptNew<OrbList>();
    ScriptArrayOf<OrbitingProjectile*>* all = DarkQueenOrbFinder::Orbs(get_parent());
    for (int32_t i = 0; i < all->GetLength(); ++i)
    {
        OrbitingProjectile* orb = (*all)[i];
        if (orb->get_orbTag() == nullptr || Framework::Utf8(orb->get_orbTag()) != tag)
            continue;
        orbs->Add(orb);
        if (orb->IsOrbiting())
            orb->StopOrbiting();
    }
    return orbs->Count() > 0;
}

void DarkQueenOrbitingRingShatterAction::ThrowRing()
{
    ringStopTime = 0.0f;
    intervalTime = 0.0f;
    currentRing -= 1;
    PlayOnce(m_fireSfx);
    Npc* queen = get_parent();
    // Each orb flies straight away from this centre; without a queen that is the world origin.
    const SE::Vector2 centre = queen != nullptr ? queen->get_position() : SE::Vector2(0.0f, 0.0f);
    for (int32_t i = 0; orbs != nullptr && i < orbs->Count(); ++i)
        if (OrbitingProjectile* orb = (*orbs)[i]; Framework::IsAlive(orb))
            Launch(orb, orb->get_position() - centre);
    ringStopped = false;
}

void DarkQueenOrbitingRingShatterAction::DoUpdate()
{
    const float dt = GameTime::get_deltaTime();
    // This timer goes on rising while a ring stands still, until ThrowRing clears it. With an
    // interval of 2 and a stop delay of 0.5, throws come about 2.5 seconds apart.
    intervalTime += dt;
    // An interval or stop delay that is not a number counts as none, as a missing one does: a test
    // against NaN would never pass and hold the shatter for good.
    if (!(intervalTime < interval))
    {
        if (!ringStopped)
        {
            ringStopped = StopRing();
            if (!ringStopped)
                Finish();
        }
        if (ringStopped)
        {
            ringStopTime += dt;
            if (!(ringStopTime < ringStopDelay))
                ThrowRing();
        }
    }
    // The last throw takes the ring number from 1 to 0, which ends the action in the same frame.
    if (currentRing == 0)
        Finish();
}

void OrbitingProjectileShatterAction::OnEnter()
{
    NpcAction::OnEnter();
    currentTime = 0.0f;
    projectileIndex = 0;
    m_delay = kFinishDelay;
    if (Framework::IsAlive(get_controller()))
        set_velocity(SE::Vector2(0.0f, 0.0f));
    m_projectiles = DarkQueenOrbFinder::Orbs(get_parent());
    for (int32_t i = 0; i < m_projectiles->GetLength(); ++i)
    {
        OrbitingProjectile* orb = (*m_projectiles)[i];
        orb->StopOrbiting();
        if (OscillateScale* pulse = orb->get_oscillateScaleComponent(); Framework::IsAlive(pulse))
            pulse->set_enabled(false);
    }
    if (m_projectiles->GetLength() == 0)
        Finish();
}

void OrbitingProjectileShatterAction::Throw(OrbitingProjectile* orb)
{
    PlayOnce(m_fireSfx);
    Tobbin* hero = get_tobbin();
    // The aim is the hero's position at this moment, and the action does not correct it later.
    // Without a hero the direction is zero.
    const SE::Vector2 target = hero != nullptr ? hero->get_position() : orb->get_position();
    Launch(orb, target - orb->get_position());
    TweenScale::Begin(orb->get_gameObject(), kThrowScaleSeconds, SE::Vector3(kThrowScale, kThrowScale, kThrowScale));
    // Moves the orb one level up the hierarchy, so that it no longer hangs from its former parent;
    // an orb without a parent stays without one.
    SE::Transform* parent = orb->get_transform()->get_parent();
    orb->get_transform()->set_parent(parent != nullptr ? parent->get_parent() : nullptr);
}

void OrbitingProjectileShatterAction::DoUpdate()
{
    const float dt = GameTime::get_deltaTime();
    currentTime += dt;
    // The finish delay starts to run once the list is used up, or sooner if no orb is left under
    // the queen. Each throw, the first included, waits a full m_fireInterval.
    const bool hasOrbs = DarkQueenOrbFinder::Orbs(get_parent())->GetLength() > 0;
    if (hasOrbs && m_projectiles != nullptr && projectileIndex < m_projectiles->GetLength())
    {
        if (currentTime < m_fireInterval)
            return;
        if (OrbitingProjectile* orb = (*m_projectiles)[projectileIndex]; Framework::IsAlive(orb))
            Throw(orb);
        currentTime = 0.0f;
        projectileIndex += 1;
        return;
    }
    m_delay -= dt;
    if (m_delay <= 0.0f)
        Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::DarkQueenPhaseCheck)
{
    SCRIPT_FIELD(phase1RepeatedEvent);
    SCRIPT_FIELD(phase2RepeatedEvent);
    SCRIPT_FIELD(phase3RepeatedEvent);
    SCRIPT_FIELD(startPhase2Event);
    SCRIPT_FIELD(startPhase3Event);
    SCRIPT_METHOD(RepeatPhase1);
    SCRIPT_METHOD(StartPhase2);
    SCRIPT_METHOD(RepeatPhase2);
    SCRIPT_METHOD(StartPhase3);
    SCRIPT_METHOD(RepeatPhase3);
}
SCRIPT_MEMBERS(Corvane::Speck::DarkQueenChangeForms)
{
    SCRIPT_FIELD(m_toMaterial);
    SCRIPT_FIELD(m_fromMaterial);
}
SCRIPT_MEMBERS(Corvane::Speck::CheckForOrbitingProjectiles) {}
SCRIPT_MEMBERS(Corvane::Speck::DarkQueenOrbitingRingShatterAction)
{
    SCRIPT_FIELD(interval);
    SCRIPT_FIELD(ringStopDelay);
    SCRIPT_FIELD(numRings);
    SCRIPT_FIELD(m_fireSfx);
    SCRIPT_FIELD(ringStopTime).Private().NotSerialized();
    SCRIPT_FIELD(intervalTime).Private().NotSerialized();
    SCRIPT_FIELD(currentRing).Private().NotSerialized();
    SCRIPT_FIELD(safetyCheck).Private().NotSerialized();
    SCRIPT_FIELD(ringStopped).Private().NotSerialized();
    SCRIPT_FIELD(orbs).Private().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::OrbitingProjectileShatterAction)
{
    SCRIPT_FIELD(m_fireInterval);
    SCRIPT_FIELD(m_fireSfx);
    // Working state, set afresh by OnEnter and so kept out of the serialized data.
    SCRIPT_FIELD(currentTime).Private().NotSerialized();
    SCRIPT_FIELD(projectileIndex).Private().NotSerialized();
    SCRIPT_FIELD(m_projectiles).Private().NotSerialized();
    SCRIPT_FIELD(m_delay).Private().NotSerialized();
}
