/*
 * Decides whether a contact becomes damage for the owner. A contact arrives as a script object, is
 * sorted by type into one of two DetectedHitFrom overloads, and is dropped there if both sides are
 * the same. What remains goes to TakeDamage, which applies the box's own filters and raises
 * GotHit; the box itself holds no health. Sides rest on the owner alone, so Init has to run before
 * the answers mean anything.
 */
#include "Game/Characters/HitBox.h"

#include "Game/Characters/AttackCollider.h"
#include "Game/Characters/BaseAttackCollider.h"
#include "Game/Characters/CharacterSheet.h"
#include "Game/Characters/ICharacter.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinAbilities.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/Anim.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace
{
bool IsHero(IDoodad* doodad)
{
    return doodad != nullptr && FrameworkViewAs<Tobbin>(FrameworkObjectOf(doodad)) != nullptr;
}

// Enemies are placed characters that are not the hero and stand on the enemies' side: their
// box goes on the enemy hit-box layer.
bool IsEnemyCharacter(IDoodad* doodad)
{
    return doodad != nullptr && !IsHero(doodad) && FrameworkInterfaceOf<ICharacter>(FrameworkObjectOf(doodad)) != nullptr;
}

std::string HitBoxStamp(HitBox* box)
{
    return Framework::RealTimeAndBlank() + "HitBox " + Framework::Utf8(box->get_gameObject()->get_name());
}
}

bool HitBox::get_isGoodGuy() const
{
    return IsHero(owner);
}

bool HitBox::get_isEnabled()
{
    RevazErevav::Collider* collider = get_gameObject()->GetComponent<RevazErevav::Collider>();
    return Framework::IsAlive(collider) && collider->get_enabled();
}

void HitBox::Disable(bool tf)
{
    if (RevazErevav::Collider* collider = get_gameObject()->GetComponent<RevazErevav::Collider>())
        collider->set_enabled(!tf);
}

void HitBox::Init(IDoodad* newOwner)
{
    // The owner must be set before ValidatePhysicsLayer, which picks the layer from it.
    owner = newOwner;
    Disable(false);
    ValidatePhysicsLayer();
    m_initialized = true;
    // An owner that is no character, or has no sheet, leaves isSpikey as it was, so a value given
    // through set_isSpikey survives.
    if (auto* character = FrameworkInterfaceOf<ICharacter>(FrameworkObjectOf(newOwner)))
        if (CharacterSheet* sheet = character->get_characterSheet())
            isSpikey = sheet->spikey;
    if (RevazErevav::Rigidbody* body = get_gameObject()->GetComponent<RevazErevav::Rigidbody>())
        body->Sleep();
}

// Hero and enemy boxes are forced onto their one layer. Anything else, a null owner included, may
// keep either doodad layer and is moved to the trigger layer only from elsewhere.
void HitBox::ValidatePhysicsLayer()
{
    RevazErevav::GameObject* object = get_gameObject();
    const int32_t layer = object->get_layer();
    if (IsHero(owner))
    {
        if (layer != TobbinLayers::_friendlyHitBoxes)
            object->set_layer(TobbinLayers::_friendlyHitBoxes);
    }
    else if (IsEnemyCharacter(owner))
    {
        if (layer != TobbinLayers::_enemyHitBoxes)
            object->set_layer(TobbinLayers::_enemyHitBoxes);
    }
    else if (layer != TobbinLayers::_doodadsTrigger && layer != TobbinLayers::_doodadsCollide)
        object->set_layer(TobbinLayers::_doodadsTrigger);
}

// The typed pointers select the matching overload, so this does not call itself again. An object
// of neither type is ignored.
void HitBox::DetectedHitFrom(ScriptObject* attackCollider)
{
    if (auto* plain = FrameworkViewAs<AttackCollider>(attackCollider))
        DetectedHitFrom(plain);
    else if (auto* detector = FrameworkViewAs<BaseAttackCollider>(attackCollider))
        DetectedHitFrom(detector);
}

void HitBox::DetectedHitFrom(AttackCollider* attackCollider)
{
    if (attackCollider->m_friendly == get_isGoodGuy())
        return;
    // A plain collider always hits with the Normal method, so m_ignoreProjectiles does not stop
    // it, while onlyTakeDamageFromDevoBlast does.
    TakeDamage(DamageData(attackCollider->get_attacker(), DamageData::Method::Normal,
                          static_cast<float>(attackCollider->m_damageAmount)));
}

void HitBox::DetectedHitFrom(BaseAttackCollider* attackCollider)
{
    const bool heroBox = get_isGoodGuy();
    if (attackCollider->get_isGoodGuy() == heroBox)
        return;
    // Past the side check, this covers enemy attacks on the hero and the hero's side striking a
    // box without an owner. Neither asks CanAttack; only the hero's side striking an owned box
    // gets that far.
    if (!attackCollider->get_isGoodGuy() || owner == nullptr)
    {
        TakeDamage(attackCollider->get_damageData());
        attackCollider->MarkSuccess(this);
        return;
    }
    Tobbin* hero = Tobbin::get_instance();
    const bool heroArmed = hero != nullptr && hero->get_stats() != nullptr && hero->get_stats()->HasAbility(TobbinAbilities::Weapon);
    // Striking spikes without the weapon ability turns the hit around: the hero takes 1 damage
    // from the box's position and the owner takes none. Projectiles are exempt, as is a hero with
    // the ability. A missing hero or missing stats counts as unarmed.
    if (isSpikey && !heroArmed && attackCollider->get_damageData().method != DamageData::Method::Projectile)
    {
        if (hero != nullptr)
        {
            const RevazErevav::Vector3 at = get_transform()->get_position();
            hero->TakeDamage(RevazErevav::Vector2(at.x, at.y), 1.0f);
        }
        attackCollider->MarkSuccess(this);
        return;
    }
    if (!attackCollider->CanAttack(this))
        return;
    TakeDamage(attackCollider->get_damageData());
    attackCollider->MarkSuccess(this);
}

void HitBox::TakeDamage(DamageData dd)
{
    if (onlyTakeDamageFromDevoBlast && dd.method != DamageData::Method::DevoBlast)
        return;
    // Only warns; the hit still runs through the checks below.
    if (!m_initialized)
        Framework::LogWarning(HitBoxStamp(this) + " is taking damage before it is initialized.");
    if (m_ignoreProjectiles && dd.method == DamageData::Method::Projectile)
        return;
    // Two nulls are equal as well, so a hit without an attacker on a box without an owner also
    // ends here.
    if (dd.attacker == owner)
    {
        Framework::LogWarning(HitBoxStamp(this) + " detected it was trying to attack itself.");
        return;
    }
    DispatchGotHit(dd.attacker, dd.amount);
}
}

SCRIPT_MEMBERS(Corvane::Speck::HitBox)
{
    SCRIPT_FIELD(takeDamageFromDevoBlast);
    SCRIPT_FIELD(onlyTakeDamageFromDevoBlast);
    SCRIPT_FIELD(m_ignoreProjectiles);
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_FIELD(isSpikey).Private().NotSerialized();
    // The cast picks the ScriptObject overload out of three, as the bare name would be ambiguous.
    // A message sent by name therefore enters through the sorting method.
    builder.Method<static_cast<void (Corvane::Speck::HitBox::*)(ScriptObject*)>(
        &Corvane::Speck::HitBox::DetectedHitFrom)>("DetectedHitFrom");
    SCRIPT_METHOD(Disable);
    SCRIPT_METHOD(get_isSpikey);
    SCRIPT_METHOD(set_isSpikey);
    SCRIPT_METHOD(get_isGoodGuy);
    SCRIPT_METHOD(get_isEnabled);
}
