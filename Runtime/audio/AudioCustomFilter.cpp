#include "Runtime/audio/AudioCustomFilter.h"

#include <algorithm>
#include <cstring>

#include "Runtime/audio/AudioManager.h"
#include "Runtime/audio/AudioSource.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/iphone/GameCenterCallbacks.h"
#include "Runtime/scripting/ScriptAssetCache.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptInvocation.h"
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

int AudioCustomFilter::ReadCallback(SoundKit::DspState* state, float* inBuffer, float* outBuffer, unsigned int length,
                                    int inChannels, int outChannels)
{
    AudioCustomFilter* filter = GetAudioCustomFilterOfUnit(state->instance);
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
    std::memcpy(data, inBuffer, static_cast<size_t>(count) * sizeof(float));

    ScriptingObjectPtr instance = behaviour->GetInstance();
    if (instance == nullptr)
        return SoundKit::kOk;
    ScriptingInvocation invocation(behaviour->GetMethod(kSlotOnAudioFilterRead));
    invocation.object = instance;
    invocation.logException = false;
    invocation.arguments.AddArray(samples);
    invocation.arguments.AddInt(inChannels);
    ScriptingObjectPtr exception = nullptr;
    invocation.InvokeChecked(&exception);
    if (exception != nullptr)
    {
        // The output keeps what the kit gave it: the block passes unchanged.
        LogScriptingException(exception, behaviour->GetInstanceID(), nullptr);
        return SoundKit::kOk;
    }
    if (inChannels == outChannels)
    {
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
