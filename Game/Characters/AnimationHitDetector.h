// An armed attack detector: a collider it touches is sent "DetectedHitFrom" with itself, and it
// remembers whom a friendly swing already hurt.
#pragma once

#include "Game/Characters/BaseAttackCollider.h"
#include "Game/Characters/DamageData.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/ScriptVector.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
class HitBox;
class Tobbin;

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

// The engine message's name, made once so a contact allocates nothing.
ScriptString* DetectedHitFromMessage();
}
