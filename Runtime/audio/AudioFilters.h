// The audio behaviours' base (AudioBehaviour, 180) and the filter components (AudioFilter, 181,
// and its six built-in subclasses): each filter owns one built-in DSP unit of the sound kit and
// keeps the unit's parameters equal to its clamped serialized fields; a disabled filter's unit
// is bypassed, never removed. Sources and the listener put the units into their chains.
// Uses the audio manager's kit system, Behaviour and the animation curve.
#pragma once

#include <cstdint>

#include "Platform/SoundKit/SoundKit.h"
#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/math/AnimationCurve.h"
#include "Runtime/serialize/SerializeMacros.h"

class AudioBehaviour : public Behaviour
{
    DECLARE_OBJECT_CLASS(AudioBehaviour, Behaviour, 180, true)

public:
    AudioBehaviour(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    static void RegisterClassCallbacks();
};

class AudioFilter : public Behaviour
{
    DECLARE_OBJECT_CLASS(AudioFilter, Behaviour, 181, true)
    DECLARE_OBJECT_SERIALIZE()

public:
    // A class without a built-in unit.
    static constexpr int kNoBuiltInDSP = 65536;

    AudioFilter(MemLabel label, ObjectCreationMode mode, int dspType);
    ~AudioFilter() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // The unit, made first when missing (bypassed while the filter is disabled); null without a
    // running sound system or for a class without a built-in unit.
    SoundKit::DSP* GetOrCreateDSP();
    void ReleaseDSP();
    SoundKit::DSP* GetDSP() const { return m_DSP; }

protected:
    int m_DSPType;
    SoundKit::DSP* m_DSP = nullptr;
};

class AudioLowPassFilter : public AudioFilter
{
    DECLARE_OBJECT_CLASS(AudioLowPassFilter, AudioFilter, 169, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    AudioLowPassFilter(MemLabel label, ObjectCreationMode mode);
    static void RegisterClassCallbacks();
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;
    AnimationCurve<float>& GetCustomLowpassLevelCurve() { return m_LowpassLevelCustomCurve; }

    float m_CutoffFrequency = 5000.0f;
    float m_LowpassResonanceQ = 1.0f;
    AnimationCurve<float> m_LowpassLevelCustomCurve;
};

class AudioHighPassFilter : public AudioFilter
{
    DECLARE_OBJECT_CLASS(AudioHighPassFilter, AudioFilter, 165, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    AudioHighPassFilter(MemLabel label, ObjectCreationMode mode);
    static void RegisterClassCallbacks();
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;

    float m_CutoffFrequency = 5000.0f;
    float m_HighpassResonanceQ = 1.0f;
};

class AudioEchoFilter : public AudioFilter
{
    DECLARE_OBJECT_CLASS(AudioEchoFilter, AudioFilter, 168, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    AudioEchoFilter(MemLabel label, ObjectCreationMode mode);
    static void RegisterClassCallbacks();
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;

    uint32_t m_Delay = 500;  // milliseconds
    float m_DecayRatio = 0.5f;
    float m_DryMix = 1.0f;
    float m_WetMix = 1.0f;
};

class AudioDistortionFilter : public AudioFilter
{
    DECLARE_OBJECT_CLASS(AudioDistortionFilter, AudioFilter, 170, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    AudioDistortionFilter(MemLabel label, ObjectCreationMode mode);
    static void RegisterClassCallbacks();
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;

    float m_DistortionLevel = 0.5f;
};

class AudioChorusFilter : public AudioFilter
{
    DECLARE_OBJECT_CLASS(AudioChorusFilter, AudioFilter, 166, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    AudioChorusFilter(MemLabel label, ObjectCreationMode mode);
    static void RegisterClassCallbacks();
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;

    float m_DryMix = 0.5f;
    float m_WetMix1 = 0.5f;
    float m_WetMix2 = 0.5f;
    float m_WetMix3 = 0.5f;
    float m_Delay = 40.0f;  // milliseconds
    float m_Rate = 0.8f;
    float m_Depth = 0.03f;
};

class AudioReverbFilter : public AudioFilter
{
    DECLARE_OBJECT_CLASS(AudioReverbFilter, AudioFilter, 164, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    // Presets 0 to 26 select a row of the reverb preset table; 27 and above use the fields.
    static constexpr int kUserPreset = 27;

    AudioReverbFilter(MemLabel label, ObjectCreationMode mode);
    static void RegisterClassCallbacks();
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;

    float m_DryLevel = 0.0f;
    float m_Room = 0.0f;
    float m_RoomHF = 0.0f;
    float m_RoomRolloff = 10.0f;
    float m_DecayTime = 1.0f;
    float m_DecayHFRatio = 0.5f;
    float m_ReflectionsLevel = -10000.0f;
    float m_ReflectionsDelay = 0.0f;
    float m_ReverbLevel = 0.0f;
    float m_ReverbDelay = 0.04f;
    float m_Diffusion = 100.0f;
    float m_Density = 100.0f;
    float m_HFReference = 5000.0f;
    float m_RoomLF = 0.0f;
    float m_LFReference = 250.0f;
    int32_t m_ReverbPreset = kUserPreset;
};

// The kit's reverb record of a preset (shared with the reverb zones).
struct ReverbPresetProperties
{
    int environment;
    float environmentDiffusion;
    int room, roomHF;
    float decayTime, decayHFRatio;
    int reflections;
    float reflectionsDelay;
    int reverb;
    float reverbDelay;
    float diffusion, density;
    unsigned int flags;
    int roomLF;
    float decayLFRatio, hfReference, lfReference, modulationTime, modulationDepth;
};
// Null outside 0 to 26.
const ReverbPresetProperties* GetReverbPreset(int preset);
