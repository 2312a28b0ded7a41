#include "Runtime/audio/AudioCustomFilter.h"

#include <algorithm>
#include <cstring>

#include "Runtime/audio/AudioManager.h"
#include "Runtime/audio/AudioSource.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/handheld/GameCenterCallbacks.h"
#include "Runtime/scripting/ScriptAssetCache.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingQueries.h"

AudioCustomFilter::AudioCustomFilter(ScriptBehaviour* behaviour) : m_Behaviour(behaviour)
{
    GetOrCreateDSP();
}

AudioCustomFilter::~AudioCustomFilter()
{
    ReleaseDSP();
}

SoundKit::DSP* AudioCustomFilter::GetOrCreateDSP()
{
    if (m_DSP != nullptr)
        return m_DSP;
    AudioManager* manager = GetAudioManagerPointer();
    if (manager == nullptr || manager->GetFMODSystem() == nullptr)
        return nullptr;
    SoundKit::DspDescription description;
    description.read = &AudioCustomFilter::ReadCallback;
    description.inputBuffer = &AudioCustomFilter::InputBufferCallback;
    description.userData = this;
    const int result = manager->GetFMODSystem()->createDSP(&description, &m_DSP);
    if (result != SoundKit::kOk)
    {
        LogError(SoundKit::ResultText(result));
        m_DSP = nullptr;
        return nullptr;
    }
    m_DSP->setBypass(true);
    m_Domain = ScriptingDomainGet();
    return m_DSP;
}

void AudioCustomFilter::ReleaseDSP()
{
    if (m_DSP == nullptr)
        return;
    if (m_PlayingSource != nullptr)
        m_PlayingSource->Stop(true);
    const int result = m_DSP->release();
    if (result != SoundKit::kOk)
        LogError(SoundKit::ResultText(result));
    m_DSP = nullptr;
}

AudioCustomFilter* GetAudioCustomFilterOfUnit(SoundKit::DSP* unit)
{
    void* data = nullptr;
    if (unit == nullptr || unit->getUserData(&data) != SoundKit::kOk)
        return nullptr;
    return static_cast<AudioCustomFilter*>(data);
}

namespace
{
// The filter of the unit being run: the user data the mixer passes, else the unit's.
AudioCustomFilter* FilterOfState(const SoundKit::DspState* state)
{
    if (state->userData != nullptr)
        return static_cast<AudioCustomFilter*>(state->userData);
    return GetAudioCustomFilterOfUnit(state->instance);
}
}  // namespace

float* AudioCustomFilter::InputBufferCallback(SoundKit::DspState* state, unsigned int samples)
{
    if (FilterOfState(state) == nullptr)
        return nullptr;
    AudioManager* manager = GetAudioManagerPointer();
    AudioScriptBuffers* buffers = manager != nullptr ? manager->GetScriptBuffersIfMade() : nullptr;
    return buffers != nullptr ? buffers->GetKeptFilterSamples(static_cast<int32_t>(samples)) : nullptr;
}

int AudioCustomFilter::ReadCallback(SoundKit::DspState* state, float* inBuffer, float* outBuffer, unsigned int length,
                                    int inChannels, int outChannels)
{
    AudioCustomFilter* filter = FilterOfState(state);
    if (filter == nullptr)
        return SoundKit::kOk;
    ScriptBehaviour* behaviour = filter->m_Behaviour;
    if (behaviour == nullptr || !behaviour->GetEnabled())
        return SoundKit::kOk;
    AudioManager* manager = GetAudioManagerPointer();
    if (manager == nullptr)
        return SoundKit::kOk;

    AttachToScriptingIfNotMainThread attach;
    const int32_t count = static_cast<int32_t>(length) * inChannels;
    ScriptArray* samples = manager->GetScriptBuffers().GetFilterBuffer(count);
    auto* data = static_cast<float*>(ScriptingArrayElementAddress(samples, 0, sizeof(float)));
    // Once the array is made the mixer puts the block straight into it (InputBufferCallback) and
    // takes the result from there: no copy either way.
    if (data != inBuffer)
        std::memcpy(data, inBuffer, static_cast<size_t>(count) * sizeof(float));

    ScriptingObjectPtr instance = behaviour->GetInstance();
    if (instance == nullptr)
        return SoundKit::kOk;
    // Two arguments as the runtime takes them: the array itself and the channel count's address.
    int32_t channels = inChannels;
    void* arguments[2] = {samples, &channels};
    ScriptingObjectPtr exception = nullptr;
    ScriptRuntime::InvokeInline(behaviour->GetMethod(kSlotOnAudioFilterRead).method, instance, arguments, &exception);
    if (exception != nullptr)
    {
        // The output keeps what the kit gave it, and a failure tells the mixer working in the
        // array to pass the block as it was: the block passes unchanged.
        LogScriptingException(exception, behaviour->GetInstanceID(), nullptr);
        return SoundKit::kErrNotReady;
    }
    if (inChannels == outChannels)
    {
        if (outBuffer != data)
            std::memcpy(outBuffer, data, static_cast<size_t>(count) * sizeof(float));
        return SoundKit::kOk;
    }
    // Each frame takes the channels both blocks have; an output channel the input lacks is
    // silent.
    const int shared = std::min(inChannels, outChannels);
    for (unsigned int frame = 0; frame < length; ++frame)
    {
        float* out = outBuffer + static_cast<size_t>(frame) * outChannels;
        const float* in = data + static_cast<size_t>(frame) * inChannels;
        std::copy(in, in + shared, out);
        std::fill(out + shared, out + outChannels, 0.0f);
    }
    return SoundKit::kOk;
}
