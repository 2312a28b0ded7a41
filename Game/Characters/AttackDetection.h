// How a melee attack finds what it hits: an attack collider or an armed detector that touches a
// collider only sends it "DetectedHitFrom" with itself; the struck HitBox runs the rules. The
// detector remembers whom a friendly swing already hurt; the plain collider hurts on every contact.
#pragma once

#include "Game/Characters/CharacterSheet.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
class HitBox;
class Projectile;
class Tobbin;

struct IAttackCollider
{
    SCRIPT_VIRTUAL_INTERFACE(IAttackCollider, kGameAssemblyName, "Corvane.Speck", "IAttackCollider")
public:
    virtual ~IAttackCollider() = default;
    virtual IDoodad* get_attacker() = 0;
};

// Hit callbacks: void(const CvCallback&, HitBox*).
class BaseAttackCollider : public RevazErevav::ScriptBehaviour, public virtual IAttackCollider
{
    SCRIPT_CLASS(BaseAttackCollider, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "BaseAttackCollider")
public:
    virtual void add_HitEvent(CvCallback* callback) = 0;
    virtual void remove_HitEvent(CvCallback* callback) = 0;
    virtual bool get_isWeaponDetectorEnabled() = 0;
    IDoodad* get_attacker() override = 0;
    // Stores the hit and the callback.
    virtual void Init(DamageData damageData, CvCallback* hitCallback);
    virtual void Attack() = 0;
    virtual void Disable(bool tf) = 0;
    virtual bool CanAttack(HitBox* target) = 0;
    virtual void MarkSuccess(HitBox* attemptedTarget) = 0;
    virtual void ResetDetector() = 0;

    void Init(DamageData damageData) { Init(damageData, nullptr); }
    const DamageData& get_damageData() const { return damageData; }
    bool get_isGoodGuy() const { return isGoodGuy; }

protected:
    // A friendly detector belongs on layer 22 (a warning and the move), an enemy one on 21.
    void ValidatePhysicsLayers();

    CvCallback* m_callback = nullptr;
    DamageData damageData;
    bool isGoodGuy = false;
};

class AnimationHitDetector : public BaseAttackCollider
{
    SCRIPT_CLASS(AnimationHitDetector, BaseAttackCollider, kGameAssemblyName, "Corvane.Speck", "AnimationHitDetector")
public:
    // Re-arms the detector: the hit, the callback, an empty memory, the collider on, the side from
    // the attacker, the layer checked.
    using BaseAttackCollider::Init;
    void Init(DamageData sourceData, CvCallback* hitCallback) override;
    // One swing: the memory emptied, the collider on, the legacy animation played from its start.
    void Attack() override;
    void Disable(bool tf) override;
    bool CanAttack(HitBox* target) override;
    void MarkSuccess(HitBox* successfulHit) override;
    void ResetDetector() override;
    bool get_isWeaponDetectorEnabled() override;
    IDoodad* get_attacker() override { return damageData.attacker; }
    void add_HitEvent(CvCallback* callback) override { HitEvent.push_back(callback); }
    void remove_HitEvent(CvCallback* callback) override { RemoveLastSame(HitEvent, callback); }

    void OnTriggerEnter(RevazErevav::Collider* other) { Report(other); }
    void OnTriggerStay(RevazErevav::Collider* other) { Report(other); }
    void OnCollisionEnter(RevazErevav::Collision* collision) { Report(collision); }
    void OnCollisionStay(RevazErevav::Collision* collision) { Report(collision); }

    bool m_isInitialized = false;
    Tobbin* m_tobbin = nullptr;
    ScriptVector<IDoodad*> m_attackedCharacters;
    CvCallbackList HitEvent;

private:
    void Report(RevazErevav::Collider* other);
    void Report(RevazErevav::Collision* collision);
    void AddEnemyHitEffect(HitBox* target);
    void DispatchHitEvent(HitBox* target);
};

// A fixed hurting collider on a placed object: no memory, every contact counts.
class AttackCollider : public RevazErevav::ScriptBehaviour, public virtual IAttackCollider
{
    SCRIPT_CLASS(AttackCollider, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "AttackCollider")
public:
    // The doodad it belongs to, its side's layer, and z 0.
    void Start();
    void OnTriggerEnter(RevazErevav::Collider* other);
    void OnTriggerStay(RevazErevav::Collider* other);
    IDoodad* get_attacker() override { return attacker; }

    bool m_friendly = false;
    int32_t m_damageAmount = 1;
    IDoodad* attacker = nullptr;
};

// Fires the hero's devolution-attack projectile: a plain copy of the prefab at the spawner, sent
// along the spawner's right (or against it when the hero faces left) at m_projectileSpeed; it
// passes through the enemies it hurts. Reached by name (animation events, messages).
class ProjectileSpawner : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ProjectileSpawner, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ProjectileSpawner")
public:
    void LaunchProjectile();

    Projectile* m_projectilePrefab = nullptr;
    float m_projectileSpeed = 9.0f;
};

// An area blast around its object: it hurts the hit boxes in its sphere that accept a devolution
// blast (credited to the hero), or the hero when the hero's own collider is inside.
class SlamDetector : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SlamDetector, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "SlamDetector")
public:
    // Layers 12, 16 and 17.
    static constexpr int32_t _blastLayerMask = 0x31000;
    // Layer 20.
    static constexpr int32_t _heroLayerMask = 0x100000;

    void Attack(IDoodad* attacker);
    void AttackTobbin(IDoodad* attacker);

    float m_radius = 0.0f;
    bool m_destroySmashBlocks = false;
    bool m_damageEnemies = false;
};

// The engine message's name, made once so a contact allocates nothing.
ScriptString* DetectedHitFromMessage();
}
