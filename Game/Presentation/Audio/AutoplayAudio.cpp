/*
 * Starts one sound through the audio singleton when Start runs; the instance passes the Required
 * check before it is used.
 */
#include "Game/Presentation/Audio/AutoplayAudio.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Presentation/Audio/AudioSingleton.h"

namespace Corvane::Speck
{
void AutoplayAudio::Start()
{
    Framework::Required(AudioSingleton::get_instance())->PlaySound(audioToAutoplay, true);
}
}

SCRIPT_MEMBERS(Corvane::Speck::AutoplayAudio)
{
    SCRIPT_FIELD(audioToAutoplay);
    SCRIPT_METHOD(Start);
}
