/*
 * Drives one collider through repeated swings and tells whatever it touches that it was hit. Init
 * sets the side, the layer and the flag that Report tests, so contacts before it are dropped.
 * Attack then opens a swing, and each contact goes out as a message carrying this detector.
 * CanAttack and MarkSuccess share the list of struck owners, which Init, Attack and ResetDetector
 * empty. MarkSuccess ends by showing the hit effect and telling the listeners.
 */
#include "Game/Characters/AnimationHitDetector.h"

#include <algorithm>

#include "Game/Characters/DamageData.h"
#include "Game/Characters/HitBox.h"
#include "Game/Characters/Projectile.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinCombatController.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/AnimationTypes.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
ScriptString* DetectedHitFromMessage()
{
    static ScriptString* const name = Framework::Text("DetectedHitFrom");
    return name;
}

void AnimationHitDetector::Init(DamageData sourceData, CvCallback* hitCallback)
{
    BaseAttackCollider::Init(sourceData, hitCallback);
    m_tobbin = Tobbin::get_instance();
    m_attackedCharacters.clear();
    if (RevazErevav::Collider* collider = get_gameObject()->GetComponent<RevazErevav::Collider>())
        collider->set_enabled(true);
    // The hero's own attacks are friendly, and so are those credited to a projectile the hero shot.
    const auto isHero = [this](IDoodad* doodad) {
        // Both sides are compared as ScriptObject pointers, since interface pointers to one object
        // can hold different addresses. A null on either side gives false, so an attack without an
        // attacker counts as an enemy's.
        ScriptObject* object = FrameworkObjectOf(doodad);
        return object != nullptr && m_tobbin != nullptr && object == static_cast<ScriptObject*>(m_tobbin);
    };
    // A null attacker or another kind of doodad comes out of the cast as null, and then only the
    // direct comparison counts. For a projectile shot by the hero, the first test fails and the
    // shooter test makes it friendly.
    auto* projectile = dynamic_cast<Projectile*>(sourceData.attacker);
    isGoodGuy = isHero(sourceData.attacker) || (projectile != nullptr && isHero(projectile->get_shooter()));
    // Reads isGoodGuy, so it has to follow the assignment above; run earlier, it would apply the
    // side left from the previous Init.
    ValidatePhysicsLayers();
    m_isInitialized = true;
}

void AnimationHitDetector::Attack()
{
    ResetDetector();
    if (RevazErevav::Collider* collider = get_gameObject()->GetComponent<RevazErevav::Collider>())
        collider->set_enabled(true);
    if (auto* swing = static_cast<RevazErevav::Animation*>(get_gameObject()->get_animation()))
    {
        swing->Stop();
        swing->Play(RevazErevav::PlayMode::StopAll);
    }
}

// True stops the swing and switches the collider off. False only switches the collider on: it
// neither plays the animation nor forgets the owners already struck.
void AnimationHitDetector::Disable(bool tf)
{
    if (tf)
        if (auto* swing = static_cast<RevazErevav::Animation*>(get_gameObject()->get_animation()))
            swing->Stop();
    if (RevazErevav::Collider* collider = get_gameObject()->GetComponent<RevazErevav::Collider>())
        collider->set_enabled(!tf);
}

bool AnimationHitDetector::get_isWeaponDetectorEnabled()
{
    RevazErevav::Collider* collider = get_gameObject()->GetComponent<RevazErevav::Collider>();
    return Framework::IsAlive(collider) && collider->get_enabled();
}

void AnimationHitDetector::ResetDetector()
{
    m_attackedCharacters.clear();
}

bool AnimationHitDetector::CanAttack(HitBox* target)
{
    // Compares owners, not hit boxes, so a character with two boxes is refused at the second once
    // the first was recorded.
    return std::find(m_attackedCharacters.begin(), m_attackedCharacters.end(), target->get_owner()) ==
           m_attackedCharacters.end();
}

void AnimationHitDetector::MarkSuccess(HitBox* successfulHit)
{
    // An enemy detector records nobody, so its repeated contacts are not held back by this list.
    if (isGoodGuy)
        m_attackedCharacters.push_back(successfulHit->get_owner());
    AddEnemyHitEffect(successfulHit);
    DispatchHitEvent(successfulHit);
}

void AnimationHitDetector::AddEnemyHitEffect(HitBox* target)
{
    IDoodad* owner = target->get_owner();
    Tobbin* hero = Tobbin::get_instance();
    if (owner == nullptr || hero == nullptr || FrameworkObjectOf(owner) == static_cast<ScriptObject*>(hero) ||
        hero->get_stats() == nullptr || hero->get_stats()->get_level() <= 0)
        return;
    TobbinCombatController* combat = hero->get_combatController();
    CvAnim* prefab = Framework::IsAlive(combat) ? combat->get_enemyHitEffectPrefab() : nullptr;
    if (!Framework::IsAlive(prefab))
        return;
    auto* copy = FrameworkViewAs<CvAnim>(RevazErevav::Object::Instantiate(prefab));
    if (copy == nullptr)
        return;
    // The parent comes first because the zero offset is relative to it; that centers the effect on
    // the struck owner and lets it follow.
    copy->PrefabPoolable::get_transform()->set_parent(owner->get_gameObject()->get_transform());
    copy->PrefabPoolable::get_transform()->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
}

void AnimationHitDetector::DispatchHitEvent(HitBox* target)
{
    RaiseEvent(HitEvent, target);
    if (m_callback != nullptr)
        m_callback->Call<void, HitBox*>(target);
}

void AnimationHitDetector::Report(RevazErevav::Collider* other)
{
    if (!m_isInitialized || other == nullptr)
        return;
    // Without this option, touching scenery that has no handler would be reported as an error.
    other->SendMessage(DetectedHitFromMessage(), this, RevazErevav::SendMessageOptions::DontRequireReceiver);
}

void AnimationHitDetector::Report(RevazErevav::Collision* collision)
{
    if (!m_isInitialized || collision == nullptr)
        return;
    if (RevazErevav::GameObject* other = collision->get_gameObject())
        other->SendMessage(DetectedHitFromMessage(), this, RevazErevav::SendMessageOptions::DontRequireReceiver);
}
}

SCRIPT_MEMBERS(Corvane::Speck::AnimationHitDetector)
{
    SCRIPT_FIELD(m_isInitialized).Private().NotSerialized();
    SCRIPT_FIELD(m_tobbin).Private().NotSerialized();
    SCRIPT_METHOD(Attack);
    builder.Method<static_cast<void (Corvane::Speck::AnimationHitDetector::*)(bool)>(
        &Corvane::Speck::AnimationHitDetector::Disable)>("Disable");
    SCRIPT_METHOD(ResetDetector);
    SCRIPT_METHOD(get_isWeaponDetectorEnabled);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerStay);
    SCRIPT_METHOD(OnCollisionEnter);
    SCRIPT_METHOD(OnCollisionStay);
}
