#include "Runtime/audio/AudioModule.h"

#include "Runtime/audio/AudioClip.h"
#include "Runtime/audio/AudioFilters.h"
#include "Runtime/audio/AudioListener.h"
#include "Runtime/audio/AudioManager.h"
#include "Runtime/audio/AudioSource.h"

void RegisterAudioModule()
{
    AudioManager::RegisterClassCallbacks();
    AudioListener::RegisterClassCallbacks();
    AudioSource::RegisterClassCallbacks();
    AudioClip::RegisterClassCallbacks();
    AudioBehaviour::RegisterClassCallbacks();
    AudioReverbFilter::RegisterClassCallbacks();
    AudioHighPassFilter::RegisterClassCallbacks();
    AudioChorusFilter::RegisterClassCallbacks();
    AudioEchoFilter::RegisterClassCallbacks();
    AudioLowPassFilter::RegisterClassCallbacks();
    AudioDistortionFilter::RegisterClassCallbacks();
    AudioFilter::RegisterClassCallbacks();
}
