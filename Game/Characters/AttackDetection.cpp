/*
 * Covers several ways to attack: swings with a memory, fixed hurting colliders, a projectile
 * launcher and an area blast. Swings and fixed colliders do no damage themselves; they send a
 * message holding the sender, which offers get_attacker and, for a swing, CanAttack and
 * MarkSuccess. Init must run before a swing can report, since it sets the side, the layer and the
 * flag. The blast skips this exchange: it queries a sphere and calls the damage methods directly.
 */
#include "Game/Characters/AttackDetection.h"

#include "Game/DoodadBase/MessageStamps.h"
#include <algorithm>

#include "Game/Characters/DoodadFaces.h"
#include "Game/Characters/HitBox.h"
#include "Game/Characters/Projectile.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinCombatController.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Physics/TobbinLayers.h"
#include "ScriptEngine/AnimationTypes.h"
#include "ScriptEngine/LayerMask.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
ScriptString* DetectedHitFromMessage()
{
    static ScriptString* const name = Framework::Text("DetectedHitFrom");
    return name;
}

void BaseAttackCollider::Init(DamageData data, CvCallback* hitCallback)
{
    damageData = data;
    m_callback = hitCallback;
}

// Needs isGoodGuy to be settled first. A friendly object on the wrong layer is logged and moved,
// while an enemy one is moved without a message.
void BaseAttackCollider::ValidatePhysicsLayers()
{
    RevazErevav::GameObject* object = get_gameObject();
    const int32_t layer = object->get_layer();
    if (isGoodGuy)
    {
        if (layer == TobbinLayers::_friendlyAttackColliders)
            return;
        Framework::LogWarning(MessageStamps::RealTimeInBraces() + "Layer on WeaponHitDetector " +
                              Framework::Utf8(object->get_name()) +
                              " should be set to FriendlyAttackColliders. Instead it is " +
                              Framework::Utf8(RevazErevav::LayerMask::LayerToName(layer)));
        object->set_layer(TobbinLayers::_friendlyAttackColliders);
    }
    else if (layer != TobbinLayers::_enemyAttackColliders)
        object->set_layer(TobbinLayers::_enemyAttackColliders);
}

// Can be called again for a new attack: side, damage, callback and memory are all replaced, but
// listeners in HitEvent stay. The flag is set last, once the state that a contact relies on is
// complete.
void AnimationHitDetector::Init(DamageData sourceData, CvCallback* hitCallback)
{
    BaseAttackCollider::Init(sourceData, hitCallback);
    m_tobbin = Tobbin::get_instance();
    m_attackedCharacters.clear();
    if (RevazErevav::Collider* collider = get_gameObject()->GetComponent<RevazErevav::Collider>())
        collider->set_enabled(true);
    // The hero's own attacks are friendly; so are projectiles the hero shot, once projectiles
    // name their shooter.
    ScriptObject* attacker = FrameworkObjectOf(sourceData.attacker);
    // Only the hero as direct attacker makes the detector friendly here. A null attacker or a
    // missing hero gives false, which leads to the enemy layer.
    isGoodGuy = attacker != nullptr && m_tobbin != nullptr && attacker == static_cast<ScriptObject*>(m_tobbin);
    ValidatePhysicsLayers();
    m_isInitialized = true;
}

void AnimationHitDetector::Attack()
{
    // Forgetting the last swing's victims lets the same enemy be hurt once more by this swing.
    ResetDetector();
    if (RevazErevav::Collider* collider = get_gameObject()->GetComponent<RevazErevav::Collider>())
        collider->set_enabled(true);
    if (auto* swing = static_cast<RevazErevav::Animation*>(get_gameObject()->get_animation()))
    {
        // Stopping first rewinds a swing that is still running, so Play begins from the first
        // frame.
        swing->Stop();
        swing->Play(RevazErevav::PlayMode::StopAll);
    }
}

// The two directions are not mirror images: true also stops the animation, while false merely
// turns the collider back on and keeps the memory as it was.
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
    // A detector whose object has no collider reports false.
    return Framework::IsAlive(collider) && collider->get_enabled();
}

void AnimationHitDetector::ResetDetector()
{
    m_attackedCharacters.clear();
}

// Expects a non-null target, as its owner is read at once. It only asks and records nothing; the
// owner joins the list in MarkSuccess.
bool AnimationHitDetector::CanAttack(HitBox* target)
{
    return std::find(m_attackedCharacters.begin(), m_attackedCharacters.end(), target->get_owner()) ==
           m_attackedCharacters.end();
}

void AnimationHitDetector::MarkSuccess(HitBox* successfulHit)
{
    // Say a friendly swing strikes enemy A twice: the first success stores A, and CanAttack then
    // answers false for A until the list is emptied. For an enemy detector nothing is stored, so
    // the answer stays true.
    if (isGoodGuy)
        m_attackedCharacters.push_back(successfulHit->get_owner());
    AddEnemyHitEffect(successfulHit);
    DispatchHitEvent(successfulHit);
}

void AnimationHitDetector::AddEnemyHitEffect(HitBox* target)
{
    IDoodad* owner = target->get_owner();
    Tobbin* hero = Tobbin::get_instance();
    // Hits on the hero show no effect, nor do hits while the hero's level is 0 or lower; from
    // level 1 on the effect appears. The null tests come before the calls that depend on them.
    if (owner == nullptr || hero == nullptr || FrameworkObjectOf(owner) == static_cast<ScriptObject*>(hero) ||
        hero->get_stats() == nullptr || hero->get_stats()->get_level() <= 0)
        return;
    TobbinCombatController* combat = hero->get_combatController();
    CvAnim* prefab = Framework::IsAlive(combat) ? combat->get_enemyHitEffectPrefab() : nullptr;
    if (!Framework::IsAlive(prefab))
        return;
    auto* copy = FrameworkViewAs<CvAnim>(RevazErevav::Object::Instantiate(prefab));
    // The cast gives null when the copy is not a CvAnim, and the hit then goes on without an
    // effect.
    if (copy == nullptr)
        return;
    // Attach before placing: the zero position is local, so it means the owner's origin only once
    // the parent is set.
    copy->PrefabPoolable::get_transform()->set_parent(owner->get_gameObject()->get_transform());
    copy->PrefabPoolable::get_transform()->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
}

void AnimationHitDetector::DispatchHitEvent(HitBox* target)
{
    // Listeners in HitEvent hear of the hit before the single callback given to Init, which may be
    // null.
    RaiseEvent(HitEvent, target);
    if (m_callback != nullptr)
        m_callback->Call<void, HitBox*>(target);
}

void AnimationHitDetector::Report(RevazErevav::Collider* other)
{
    if (!m_isInitialized || other == nullptr)
        return;
    // The detector sends itself as the argument, so the receiver can ask it about attacker and
    // damage. Objects without a handler are allowed.
    other->SendMessage(DetectedHitFromMessage(), this, RevazErevav::SendMessageOptions::DontRequireReceiver);
}

void AnimationHitDetector::Report(RevazErevav::Collision* collision)
{
    if (!m_isInitialized || collision == nullptr)
        return;
    // A collision is not itself a collider, so the message goes to the struck game object instead.
    if (RevazErevav::GameObject* other = collision->get_gameObject())
        other->SendMessage(DetectedHitFromMessage(), this, RevazErevav::SendMessageOptions::DontRequireReceiver);
}

void AttackCollider::Start()
{
    // The search climbs from this object through its parents, so the collider may sit on a child
    // of the doodad. If none is found, attacker stays null.
    attacker = get_gameObject()->GetComponentInParent<Doodad>();
    get_gameObject()->set_layer(m_friendly ? TobbinLayers::_friendlyAttackColliders : TobbinLayers::_enemyAttackColliders);
    RevazErevav::Vector3 at = get_transform()->get_position();
    at.z = 0.0f;
    get_transform()->set_position(at);
}

void AttackCollider::OnTriggerEnter(RevazErevav::Collider* other)
{
    if (other != nullptr)
        other->SendMessage(DetectedHitFromMessage(), this, RevazErevav::SendMessageOptions::DontRequireReceiver);
}

void AttackCollider::OnTriggerStay(RevazErevav::Collider* other)
{
    // No memory is consulted, so the message is repeated for as long as the contact lasts.
    OnTriggerEnter(other);
}

void ProjectileSpawner::LaunchProjectile()
{
    if (!Framework::IsAlive(m_projectilePrefab))
        return;
    RevazErevav::Object* copy = RevazErevav::Object::Instantiate(
        m_projectilePrefab->get_gameObject(), get_transform()->get_position(), RevazErevav::Quaternion::get_identity());
    auto* object = dynamic_cast<RevazErevav::GameObject*>(copy);
    Projectile* projectile = object != nullptr ? object->GetComponent<Projectile>() : nullptr;
    // Reached when the copy is not a game object or carries no Projectile component; the launch is
    // given up with a warning.
    if (projectile == nullptr)
    {
        Framework::LogWarning(MessageStamps::RealTimeInBraces() +
                              "Tobbin does not have his devolution attack projectile set up properly.");
        return;
    }
    Tobbin* hero = Tobbin::get_instance();
    MovementController* movement = hero != nullptr ? hero->get_movementController() : nullptr;
    // With no hero or no living movement controller, the shot counts as facing right.
    const bool facingRight = !Framework::IsAlive(movement) || movement->get_facingRight();
    const RevazErevav::Vector3 right = get_transform()->get_right();
    const RevazErevav::Vector3 direction = facingRight ? right : -right;
    // With right at (0.6, 0.8) and speed 9 the velocity is (5.4, 7.2); facing left it is (-5.4,
    // -7.2). The z part is dropped.
    const RevazErevav::Vector2 velocity(direction.x * m_projectileSpeed, direction.y * m_projectileSpeed);
    Framework::LogInfo(MessageStamps::RealTimeInBraces() + "Tobbin is shooting a projectile with velocity " +
                       Framework::Utf8(velocity.ToString()));
    projectile->Init(hero, velocity);
    projectile->set_destroyOnEnemyHit(false);
}

// The attacker passed in is credited for smashed blocks, whereas damage to hit boxes is credited
// to the hero. The two effects are independent, so one collider can receive both.
void SlamDetector::Attack(IDoodad* attacker)
{
    Tobbin* hero = Tobbin::get_instance();
    ScriptArrayOf<RevazErevav::Collider*>* found =
        RevazErevav::Physics::OverlapSphere(get_transform()->get_position(), m_radius, _blastLayerMask);
    for (RevazErevav::Collider* collider : *found)
    {
        if (!Framework::IsAlive(collider))
            continue;
        ISmashBlock* block = ISmashBlock::On(collider, !m_destroySmashBlocks);
        if (block != nullptr)
            block->StartSmash(attacker, 0, 0.0f);
        // Blocks were already handled above, so with this switch off the blast still smashes them
        // but hurts nobody.
        if (!m_damageEnemies)
            continue;
        HitBox* box = collider->GetComponent<HitBox>();
        // A hit box must opt in through takeDamageFromDevoBlast; others in the sphere are passed
        // over.
        if (box != nullptr && box->takeDamageFromDevoBlast)
            box->TakeDamage(DamageData(hero, DamageData::Method::DevoBlast, 1.0f));
    }
}

// Uses the mask for layer 20, so the blocks and enemies on the blast layers are not looked at.
void SlamDetector::AttackTobbin(IDoodad* attacker)
{
    ScriptArrayOf<RevazErevav::Collider*>* found =
        RevazErevav::Physics::OverlapSphere(get_transform()->get_position(), m_radius, _heroLayerMask);
    Framework::LogInfo(MessageStamps::RealTimeAndBlank() + "Slam Attack found " + std::to_string(found->GetLength()) +
                       " colliders when attacking tobbin.");
    Tobbin* hero = Tobbin::get_instance();
    if (hero == nullptr)
        return;
    // Being on the hero's layer is not enough: the collider must be the one on the hero's own
    // object, so colliders on child objects do not count. Without an attacker, the hero's own
    // position is used as the source of the damage.
    for (RevazErevav::Collider* collider : *found)
        if (collider != nullptr && collider == hero->get_gameObject()->GetComponent<RevazErevav::Collider>())
            hero->TakeDamage(attacker != nullptr ? attacker->get_position() : hero->get_position(), 1.0f);
}
}

SCRIPT_MEMBERS(Corvane::Speck::IAttackCollider)
{
}

SCRIPT_MEMBERS(Corvane::Speck::BaseAttackCollider)
{
    builder.Interface<Corvane::Speck::IAttackCollider>();
    // These three are filled in by code for each attack, so they are kept out of the serialized
    // data.
    SCRIPT_FIELD(m_callback).Protected().NotSerialized();
    SCRIPT_FIELD(damageData).Protected().NotSerialized();
    SCRIPT_FIELD(isGoodGuy).Protected().NotSerialized();
    SCRIPT_METHOD(get_isGoodGuy);
}

SCRIPT_MEMBERS(Corvane::Speck::AnimationHitDetector)
{
    SCRIPT_FIELD(m_isInitialized).Private().NotSerialized();
    SCRIPT_FIELD(m_tobbin).Private().NotSerialized();
    SCRIPT_METHOD(Attack);
    // The cast spells out the signature, so the template gets exactly the version taking a bool.
    builder.Method<static_cast<void (Corvane::Speck::AnimationHitDetector::*)(bool)>(
        &Corvane::Speck::AnimationHitDetector::Disable)>("Disable");
    SCRIPT_METHOD(ResetDetector);
    SCRIPT_METHOD(get_isWeaponDetectorEnabled);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerStay);
    SCRIPT_METHOD(OnCollisionEnter);
    SCRIPT_METHOD(OnCollisionStay);
}

SCRIPT_MEMBERS(Corvane::Speck::ProjectileSpawner)
{
    // Both fields are serialized, so prefab and speed can be set per placed object; 9 is the speed
    // otherwise.
    SCRIPT_FIELD(m_projectilePrefab);
    SCRIPT_FIELD(m_projectileSpeed);
    SCRIPT_METHOD(LaunchProjectile);
}

SCRIPT_MEMBERS(Corvane::Speck::SlamDetector)
{
    SCRIPT_FIELD(m_radius);
    SCRIPT_FIELD(m_destroySmashBlocks);
    SCRIPT_FIELD(m_damageEnemies);
    SCRIPT_METHOD(Attack);
    SCRIPT_METHOD(AttackTobbin);
}

SCRIPT_MEMBERS(Corvane::Speck::AttackCollider)
{
    builder.Interface<Corvane::Speck::IAttackCollider>();
    SCRIPT_FIELD(m_friendly);
    SCRIPT_FIELD(m_damageAmount);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerStay);
}
