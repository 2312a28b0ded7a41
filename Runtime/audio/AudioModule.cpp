#include "Runtime/audio/AudioModule.h"

#include "Runtime/audio/AudioClip.h"
#include "Runtime/audio/AudioManager.h"

void RegisterAudioModule()
{
    AudioManager::RegisterClassCallbacks();
    AudioClip::RegisterClassCallbacks();
}
