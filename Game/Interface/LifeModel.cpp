/*
 * Passes the life display's questions and subscriptions on to the hero's health controller, which
 * HeroHealth looks up anew on each call, so nothing about the hero is kept here. Subscribing
 * without a living hero does nothing.
 */
#include "Game/Interface/LifeModel.h"

#include "Game/Characters/HealthController.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Interface/HudFaces.h"
#include "Game/Interface/LifeSupport.h"

namespace Corvane::Speck
{
void LifeModel::add_HealthChangedEvent(CvCallback* callback)
{
    if (HealthController* health = HeroHealth(); Framework::IsAlive(health))
        health->add_HealthChangedEvent(callback);
}

void LifeModel::remove_HealthChangedEvent(CvCallback* callback)
{
    if (HealthController* health = HeroHealth(); Framework::IsAlive(health))
        health->remove_HealthChangedEvent(callback);
}

// The reads put the controller through Framework::Required, while add and remove simply skip a
// dead one.
float LifeModel::get_currentHealth()
{
    return Framework::Required(HeroHealth())->get_currentHealth();
}

float LifeModel::get_maxHealth()
{
    return Framework::Required(HeroHealth())->get_maxHealth();
}
}

SCRIPT_MEMBERS(Corvane::Speck::LifeModel)
{
    builder.Interface<Corvane::Speck::ILifeModel>();
    builder.Interface<Corvane::Speck::IAlwaysDisplay>();
}
