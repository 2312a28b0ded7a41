// Hit callbacks: void(const CvCallback&, HitBox*).
#pragma once

#include "Game/Characters/DamageData.h"
#include "Game/Characters/IAttackCollider.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Speck
{
class HitBox;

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
}
