// The damage receiver of a character or a level object: a collider that attack colliders and
// detectors tell "DetectedHitFrom", deciding by sides, spikes and the detector's memory whether
// the hit counts, and passing a counted hit's attacker and amount to its owner through GotHit
// (callbacks void(const CvCallback&, IDoodad* thingThatHit, float damage)).
#pragma once

#include "Game/Characters/DamageData.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Speck
{
class AttackCollider;
class BaseAttackCollider;

class HitBox : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(HitBox, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "HitBox")
public:
    // Records the owner, switches the collider on, moves the box to its side's layer, takes the
    // spike flag from the owner's sheet and puts its body to sleep.
    void Init(IDoodad* owner);
    // The message an attack collider or detector sends on contact, with itself.
    void DetectedHitFrom(ScriptObject* attackCollider);
    void DetectedHitFrom(AttackCollider* attackCollider);
    void DetectedHitFrom(BaseAttackCollider* attackCollider);
    virtual void TakeDamage(DamageData dd);
    void DispatchGotHit(IDoodad* thingThatHit, float damage) { RaiseEvent(GotHit, thingThatHit, damage); }
    // Switches the collider off for true, on for false.
    void Disable(bool tf);

    void add_GotHit(CvCallback* callback) { GotHit.push_back(callback); }
    void remove_GotHit(CvCallback* callback) { RemoveLastSame(GotHit, callback); }
    IDoodad* get_owner() const { return owner; }
    bool get_isSpikey() const { return isSpikey; }
    void set_isSpikey(bool value) { isSpikey = value; }
    // True exactly when the owner is the hero.
    bool get_isGoodGuy() const;
    bool get_isEnabled();

    bool takeDamageFromDevoBlast = true;
    bool onlyTakeDamageFromDevoBlast = false;
    bool m_ignoreProjectiles = false;
    bool m_initialized = false;
    CvCallbackList GotHit;
    IDoodad* owner = nullptr;
    bool isSpikey = false;

private:
    void ValidatePhysicsLayer();
};
}
