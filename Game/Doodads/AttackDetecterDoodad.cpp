/*
 * Connects a hit box to the object that owns it. OnInit hands itself to the box and subscribes to
 * its hits, OnHit filters them by attacker, and accepted ones go on to OnAttacked in the derived
 * kind.
 */
#include "Game/Doodads/AttackDetecterDoodad.h"

#include "Game/Characters/HitBox.h"
#include "Game/DoodadBase/CharacterControllerHitDoodad.h"
#include "Game/Doodads/BlockSupport.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"

namespace Corvane::Speck
{
namespace
{
void CallOnHit(const CvCallback& callback, IDoodad* thingThatHit, float damage)
{
    static_cast<AttackDetecterDoodad*>(callback.target)->OnHit(thingThatHit, damage);
}
}

void AttackDetecterDoodad::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    CharacterControllerHitDoodad::OnInit(doodadParams);
    Framework::Required(m_hitBox)->Init(this);
    m_hitBox->add_GotHit(CvCallback::Make(&CallOnHit, this));
}

void AttackDetecterDoodad::OnDestroy()
{
    // The hit box may have been destroyed before this object, so it is only touched while alive.
    if (m_hitBox != nullptr && Framework::IsAlive(m_hitBox))
        m_hitBox->remove_GotHit(CvCallback::Make(&CallOnHit, this));
}

void AttackDetecterDoodad::OnHit(IDoodad* thingThatHit, float damage)
{
    // The null test comes first, so the hero checks see only a real attacker. Accepted hits
    // without an attacker reach OnAttacked with null.
    if (thingThatHit == nullptr || IsHero(thingThatHit) || IsHeroProjectile(thingThatHit))
        OnAttacked(thingThatHit, damage);
}
}

SCRIPT_MEMBERS(Corvane::Speck::AttackDetecterDoodad)
{
    builder.Abstract();
    SCRIPT_FIELD(m_hitBox);
    SCRIPT_METHOD(OnDestroy);
}
