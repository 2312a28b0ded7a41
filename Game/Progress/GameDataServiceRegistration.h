// The registration of the game data service with the service locator.
#pragma once

#include "Game/Framework/GenericMBServiceRegistration.h"
#include "Game/Progress/GameDataService.h"

namespace Corvane::Speck
{
class GameDataServiceRegistration : public GenericMBServiceRegistrationOf<GameDataService>
{
    SCRIPT_CLASS(GameDataServiceRegistration, GenericMBServiceRegistration, kGameAssemblyName, "Corvane.Speck",
                 "GameDataServiceRegistration")
};
}
