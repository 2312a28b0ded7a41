// The game's sound effects (Corvane.Audio), apart from the engine's audio manager. `AudioManager`
// forwards to one `Simple2DAudioManagerImpl` (its own header), which plays one-shots through a
// fixed pool of engine audio sources.
#pragma once

#include <vector>

#include "Game/Framework/CvCallback.h"
#include "Game/Presentation/Audio/AudioChannel.h"
#include "Game/Presentation/Audio/MyManagedAudioSource.h"
#include "Game/Presentation/Audio/Simple2DAudioManagerImpl.h"
#include "Game/Presentation/Audio/SimpleAudioResources.h"
#include "ScriptEngine/Audio.h"

namespace Corvane::Audio
{
// Holds no sound state besides the pointer to the implementation. Each forwarder goes through
// Impl(), so whichever is called first, even a getter, builds the object.
class AudioManager : public ScriptObject
{
    SCRIPT_CLASS(AudioManager, ScriptObject, kGameAssemblyName, "Corvane.Audio", "AudioManager")
public:
    static void Init();
    // Does not return null after a normal call, because it runs Init first; use it in place of
    // m_impl.
    static Simple2DAudioManagerImpl* Impl();
    static float get_volume() { return Impl()->get_volume(); }
    static void set_volume(float value) { Impl()->set_volume(value); }
    static bool get_audioDisabled() { return Impl()->get_audioDisabled(); }
    static void set_audioDisabled(bool value) { Impl()->set_audioDisabled(value); }
    // Listeners are kept by the implementation, not here. Whoever adds a callback should remove
    // the same one when it goes away.
    static void add_AudioToggled(CvCallback* callback) { Impl()->add_AudioToggled(callback); }
    static void remove_AudioToggled(CvCallback* callback) { Impl()->remove_AudioToggled(callback); }
    static void add_VolumeChanged(CvCallback* callback) { Impl()->add_VolumeChanged(callback); }
    static void remove_VolumeChanged(CvCallback* callback) { Impl()->remove_VolumeChanged(callback); }
    // The list names the channels to leave playing; AudioSingleton passes an empty one to leave
    // out none.
    static void PauseAudio(const std::vector<AudioChannel>* excludeChannels) { Impl()->PauseAudio(excludeChannels); }
    static void UnpauseAudio() { Impl()->UnpauseAudio(); }
    // A null clip: false (an error logged in debug builds).
    static bool PlayOneShot(RevazErevav::AudioClip* clip);
    static bool PlayOneShot(RevazErevav::AudioClip* clip, const AudioChannel& channel);
    // The handle is an in-out reference: the implementation receives the caller's own variable, so
    // a kept handle may be replaced by the call.
    static bool PlayOneShot(RevazErevav::AudioClip* clip, const AudioChannel& channel, MyManagedAudioSource*& handle);
    static bool PlayResourceOneShot(ScriptString* clipName, bool unloadOnDone);
    static bool PlayResourceOneShot(ScriptString* clipName, const AudioChannel& channel, MyManagedAudioSource*& handle,
                                    bool unloadOnDone);
    static SimpleAudioResources* get_audioResources() { return Impl()->get_audioResources(); }

    // Null until the first Init. Being inline, it is one variable shared by all the sources that
    // include this header.
    static inline Simple2DAudioManagerImpl* m_impl = nullptr;
};
}
