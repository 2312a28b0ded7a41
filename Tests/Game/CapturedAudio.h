// The engine's audio over a capture in memory, so the game's tests decode clips and play
// sources without a sound device; the audio manager's slot is put back when it goes.
#pragma once

#include "Platform/SoundKit/MemoryCapture.h"
#include "Runtime/audio/AudioManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"

namespace game_tests
{
class CapturedAudio
{
public:
    CapturedAudio()
    {
        SoundKit::MemoryCapture::Install(&m_Capture);
        m_Previous = GetManagerPointerFromContext(kAudioManagerSlot);
        m_Audio = static_cast<::AudioManager*>(
            CreateObjectOfClass(::AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Audio->m_DSPBufferSize = 512;
        SetManagerInContext(kAudioManagerSlot, m_Audio);
        m_Audio->AwakeFromLoad(kAwakeDefault);
    }
    ~CapturedAudio()
    {
        SetManagerInContext(kAudioManagerSlot, m_Previous);
        DestroySingleObject(m_Audio);
        SoundKit::MemoryCapture::Install(nullptr);
    }

private:
    SoundKit::MemoryCapture m_Capture;
    ::AudioManager* m_Audio = nullptr;
    ::Object* m_Previous = nullptr;
};

}
