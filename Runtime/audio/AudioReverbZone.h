// AudioReverbZone (class 167): a kit 3D reverb at its game object, full inside the minimum
// distance and gone beyond the maximum, with the properties of a preset (0 to 26) or its own
// fields (27 and above). The audio manager moves it every frame while it is enabled.
#pragma once

#include <cstdint>

#include "Platform/SoundKit/SoundKit.h"
#include "Runtime/audio/AudioLists.h"
#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/serialize/SerializeMacros.h"

class AudioReverbZone : public Behaviour
{
    DECLARE_OBJECT_CLASS(AudioReverbZone, Behaviour, 167, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    AudioReverbZone(MemLabel label, ObjectCreationMode mode);
    ~AudioReverbZone() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    // Moves the reverb to the game object.
    void Update() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // The record sent to the kit for a preset: a row of the preset table, or the fields for 27
    // and above.
    SoundKit::ReverbProperties GetReverbProperties(int preset) const;
    // Copies the current preset's record into the fields; the room rolloff becomes 0.
    void ApplyPreset();
    void ApplyToReverb();
    // Makes the reverb when missing, activates and applies it.
    void SetupReverb();
    void ReleaseReverb();
    SoundKit::Reverb* GetReverb() const { return m_KitReverb; }

    AudioListNode<AudioReverbZone> m_Node{this};

    // Serialized fields.
    float m_MinDistance = 10.0f;
    float m_MaxDistance = 15.0f;
    int32_t m_ReverbPreset = 1;
    int32_t m_Room = 0;
    int32_t m_RoomHF = 0;
    float m_DecayTime = 1.0f;
    float m_DecayHFRatio = 0.5f;
    int32_t m_Reflections = 0;
    float m_ReflectionsDelay = 0.0f;
    int32_t m_Reverb = 0;
    float m_ReverbDelay = 0.0f;
    float m_HFReference = 5000.0f;
    float m_RoomRolloffFactor = 0.0f;
    float m_Diffusion = 100.0f;
    float m_Density = 100.0f;
    float m_LFReference = 250.0f;
    int32_t m_RoomLF = 0;

private:
    SoundKit::Vector GetWorldPosition();

    SoundKit::Reverb* m_KitReverb = nullptr;
};
