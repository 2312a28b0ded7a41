// Helpers the sources of LifeModel and LifePresenter share.
#pragma once

#include "Game/Characters/HealthController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkObjects.h"

namespace Corvane::Speck
{
inline HealthController* HeroHealth()
{
    Tobbin* hero = Tobbin::get_instance();
    return Framework::IsAlive(hero) ? hero->get_healthController() : nullptr;
}
}
