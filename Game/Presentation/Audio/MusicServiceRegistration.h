// The registration of the music service with the service locator.
#pragma once

#include "Game/Framework/GenericMBServiceRegistration.h"
#include "Game/Presentation/Audio/MusicService.h"

namespace Corvane::Audio
{
class MusicServiceRegistration : public GenericMBServiceRegistrationOf<MusicService>
{
    SCRIPT_CLASS(MusicServiceRegistration, GenericMBServiceRegistration, kGameAssemblyName, "Corvane.Audio",
                 "MusicServiceRegistration")
};
}
