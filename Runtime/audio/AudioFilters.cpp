/*
 * Gives each built-in filter component a sound kit unit and keeps that unit's parameters in step
 * with the component's fields. AudioFilter holds the unit's whole life: it is made on demand,
 * bypassed while the filter is disabled and released by the destructor. The subclasses add their
 * fields, defaults, ranges and an Update that writes the fields to the unit by parameter index.
 * CheckConsistency only corrects fields and Update only sends them, so a changed field is not
 * heard until Update runs. The reverb filter also reads a fixed preset table, which
 * GetReverbPreset shares with other callers.
 */
#include "Runtime/audio/AudioFilters.h"

#include <cmath>
#include <cstddef>
#include <type_traits>

#include "Runtime/audio/AudioManager.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/serialize/AnimationCurveTransfer.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// The meta flags every filter field carries.
constexpr uint32_t kFilterFieldMetaFlags = 4;

// Below the lower bound: the lower bound; else above the upper bound: the upper bound. A value
// that is no number, which would reach the unit as one, takes the lower bound too.
template <class T>
void ClampField(T& value, T lower, T upper)
{
    // Comparisons with NaN are false both ways, so without this flag NaN would pass both tests
    // below and stay in the field. Infinities need no flag: they compare normally and land on the
    // nearer bound.
    bool noNumber = false;
    // The echo filter clamps an int32_t, for which the NaN test has no meaning; if constexpr
    // leaves the call out for such types.
    if constexpr (std::is_floating_point_v<T>)
        noNumber = std::isnan(value);
    if (value < lower || noNumber)
        value = lower;
    else if (value > upper)
        value = upper;
}

// Writes index and value pairs in list order. The indexes are the unit type's own numbering, so
// each Update must pair its fields with the indexes of the unit its constructor asked for.
void SetFilterParameters(SoundKit::DSP* unit, std::initializer_list<std::pair<int, float>> parameters)
{
    // Update also runs while no unit exists, for example when a filter is loaded before anything
    // asked for its unit. The values then stay in the fields until an Update after the unit's
    // creation.
    if (unit == nullptr)
        return;
    for (const auto& parameter : parameters)
        unit->setParameter(parameter.first, parameter.second);
}

// instance 0, room LF 0, decay LF ratio 1, HF reference 5000, LF reference 250, modulation 0.25 / 0
// in every row but presets 23 and 25 (modulation 1.18 / 0.348 and 0.25 / 0.31).
#define REVERB_PRESET(env, envDiffusion, room, roomHF, decay, decayHF, reflections, reflectionsDelay, reverb,       \
                      reverbDelay, diffusion, density, flags, modTime, modDepth)                                    \
    {env,    envDiffusion, room, roomHF, decay,  decayHF, reflections, reflectionsDelay, reverb, reverbDelay,       \
     diffusion, density, flags, 0,   1.0f,    5000.0f, 250.0f,      modTime,          modDepth}

// The row's position is the preset number that m_ReverbPreset stores, so moving or inserting a row
// changes the sound of filters already saved. The first column is one less than the position:
// preset 0 has environment -1, preset 24 has environment 23. The values the reverb filter copies
// lie within the ranges of AudioReverbFilter::CheckConsistency and are sent without another clamp,
// so a new row has to keep to them too.
const ReverbPresetProperties kReverbPresets[27] = {
    REVERB_PRESET(-1, 1.0f, -10000, -10000, 1.0f, 1.0f, -2602, 0.007f, 200, 0.011f, 0.0f, 0.0f, 831, 0.25f, 0.0f),
    REVERB_PRESET(0, 1.0f, -1000, -100, 1.49f, 0.83f, -2602, 0.007f, 200, 0.011f, 100.0f, 100.0f, 63, 0.25f, 0.0f),
    REVERB_PRESET(1, 1.0f, -1000, -6000, 0.17f, 0.1f, -1204, 0.001f, 207, 0.002f, 100.0f, 100.0f, 63, 0.25f, 0.0f),
    REVERB_PRESET(2, 1.0f, -1000, -454, 0.4f, 0.83f, -1646, 0.002f, 53, 0.003f, 100.0f, 100.0f, 63, 0.25f, 0.0f),
    REVERB_PRESET(3, 1.0f, -1000, -1200, 1.49f, 0.54f, -370, 0.007f, 1030, 0.011f, 100.0f, 60.0f, 63, 0.25f, 0.0f),
    REVERB_PRESET(4, 1.0f, -1000, -6000, 0.5f, 0.1f, -1376, 0.003f, -1104, 0.004f, 100.0f, 100.0f, 63, 0.25f, 0.0f),
    REVERB_PRESET(5, 1.0f, -1000, -300, 2.31f, 0.64f, -711, 0.012f, 83, 0.017f, 100.0f, 100.0f, 63, 0.25f, 0.0f),
    REVERB_PRESET(6, 1.0f, -1000, -476, 4.32f, 0.59f, -789, 0.02f, -289, 0.03f, 100.0f, 100.0f, 63, 0.25f, 0.0f),
    REVERB_PRESET(7, 1.0f, -1000, -500, 3.92f, 0.7f, -1230, 0.02f, -2, 0.029f, 100.0f, 100.0f, 63, 0.25f, 0.0f),
    REVERB_PRESET(8, 1.0f, -1000, 0, 2.91f, 1.3f, -602, 0.015f, -302, 0.022f, 100.0f, 100.0f, 31, 0.25f, 0.0f),
    REVERB_PRESET(9, 1.0f, -1000, -698, 7.24f, 0.33f, -1166, 0.02f, 16, 0.03f, 100.0f, 100.0f, 63, 0.25f, 0.0f),
    REVERB_PRESET(10, 1.0f, -1000, -1000, 10.05f, 0.23f, -602, 0.02f, 198, 0.03f, 100.0f, 100.0f, 63, 0.25f, 0.0f),
    REVERB_PRESET(11, 1.0f, -1000, -4000, 0.3f, 0.1f, -1831, 0.002f, -1630, 0.03f, 100.0f, 100.0f, 63, 0.25f, 0.0f),
    REVERB_PRESET(12, 1.0f, -1000, -300, 1.49f, 0.59f, -1219, 0.007f, 441, 0.011f, 100.0f, 100.0f, 63, 0.25f, 0.0f),
    REVERB_PRESET(13, 1.0f, -1000, -237, 2.7f, 0.79f, -1214, 0.013f, 395, 0.02f, 100.0f, 100.0f, 63, 0.25f, 0.0f),
    REVERB_PRESET(14, 0.3f, -1000, -270, 1.49f, 0.86f, -1204, 0.007f, -4, 0.011f, 100.0f, 100.0f, 63, 0.25f, 0.0f),
    REVERB_PRESET(15, 0.3f, -1000, -3300, 1.49f, 0.54f, -2560, 0.162f, -229, 0.088f, 79.0f, 100.0f, 63, 0.25f, 0.0f),
    REVERB_PRESET(16, 0.5f, -1000, -800, 1.49f, 0.67f, -2273, 0.007f, -1691, 0.011f, 50.0f, 100.0f, 63, 0.25f, 0.0f),
    REVERB_PRESET(17, 0.27f, -1000, -2500, 1.49f, 0.21f, -2780, 0.3f, -1434, 0.1f, 27.0f, 100.0f, 31, 0.25f, 0.0f),
    REVERB_PRESET(18, 1.0f, -1000, -1000, 1.49f, 0.83f, -10000, 0.061f, 500, 0.025f, 100.0f, 100.0f, 63, 0.25f, 0.0f),
    REVERB_PRESET(19, 0.21f, -1000, -2000, 1.49f, 0.5f, -2466, 0.179f, -1926, 0.1f, 21.0f, 100.0f, 63, 0.25f, 0.0f),
    REVERB_PRESET(20, 1.0f, -1000, 0, 1.65f, 1.5f, -1363, 0.008f, -1153, 0.012f, 100.0f, 100.0f, 31, 0.25f, 0.0f),
    REVERB_PRESET(21, 0.8f, -1000, -1000, 2.81f, 0.14f, 429, 0.014f, 1023, 0.021f, 80.0f, 60.0f, 63, 0.25f, 0.0f),
    REVERB_PRESET(22, 1.0f, -1000, -4000, 1.49f, 0.1f, -449, 0.007f, 1700, 0.011f, 100.0f, 100.0f, 63, 0.25f, 0.0f),
    REVERB_PRESET(23, 0.5f, -1000, 0, 8.39f, 1.39f, -115, 0.002f, 985, 0.03f, 100.0f, 100.0f, 31, 1.18f, 0.348f),
    REVERB_PRESET(24, 0.6f, -1000, -400, 17.23f, 0.56f, -1713, 0.02f, -613, 0.03f, 100.0f, 100.0f, 31, 0.25f, 0.0f),
    REVERB_PRESET(25, 0.5f, -1000, -151, 7.56f, 0.91f, -626, 0.02f, 774, 0.03f, 100.0f, 100.0f, 31, 0.25f, 0.31f),
};
#undef REVERB_PRESET
}  // namespace

const ReverbPresetProperties* GetReverbPreset(int preset)
{
    // The 27 here, the table's size and kUserPreset go together: kUserPreset is the first number
    // past the last row, which makes it answer null. A negative number answers null as well.
    return preset >= 0 && preset < 27 ? &kReverbPresets[preset] : nullptr;
}

// ---- AudioBehaviour ----

void AudioBehaviour::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

// ---- AudioFilter ----

AudioFilter::AudioFilter(MemLabel label, ObjectCreationMode mode, int dspType)
    : Behaviour(label, mode), m_DSPType(dspType)
{
}

AudioFilter::~AudioFilter()
{
    // The subclass part is already destroyed at this point, which does no harm because ReleaseDSP
    // is not virtual and touches only m_DSP.
    ReleaseDSP();
}

void AudioFilter::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

// The template is defined in this source file rather than in the header, so its instantiations for
// the transfer types have to come from here too. The same holds for the subclasses' Transfer.
template <class TransferFunction>
void AudioFilter::Transfer(TransferFunction& transfer)
{
    // The base adds no fields of its own; it is the link through which each subclass's
    // Super::Transfer reaches Behaviour's data.
    Super::Transfer(transfer);
}

IMPLEMENT_OBJECT_SERIALIZE(AudioFilter)

void AudioFilter::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeFromLoad(mode);
    // Runs after the base has finished, and calls the subclass's Update. With no unit yet nothing
    // is sent, but a reverb filter with a preset still gets the preset's values copied into its
    // fields here.
    Update();
}

// Creates the unit at most once and hands the same one out until ReleaseDSP. It does not write the
// filter's parameters; that is left to Update, which AddToManager calls straight after.
SoundKit::DSP* AudioFilter::GetOrCreateDSP()
{
    if (m_DSP != nullptr)
        return m_DSP;
    // The marker is tested before the manager is looked up, so such a class answers null whether
    // or not sound is running.
    if (m_DSPType == kNoBuiltInDSP)
        return nullptr;
    AudioManager* manager = GetAudioManagerPointer();
    // m_DSP stays null here, so a later call tries again once the sound system is up.
    if (manager == nullptr || manager->GetFMODSystem() == nullptr)
        return nullptr;
    // A failed creation leaves no unit; the filter then has no effect.
    manager->GetFMODSystem()->createDSPByType(m_DSPType, &m_DSP);
    // The unit may be requested while the filter is disabled, by code building a chain for
    // instance. Taking the bypass from the enabled state keeps such a unit from being heard before
    // AddToManager.
    if (m_DSP != nullptr)
        m_DSP->setBypass(!GetEnabled());
    return m_DSP;
}

void AudioFilter::ReleaseDSP()
{
    if (m_DSP != nullptr)
        m_DSP->release();
    // Clearing the pointer makes a second release harmless, turns Update into a no-op for the unit
    // and lets GetOrCreateDSP make a fresh one.
    m_DSP = nullptr;
}

// The order matters: the unit must exist before Update can send to it, and the bypass is lifted
// last so that an existing bypassed unit is not heard with old parameters.
void AudioFilter::AddToManager()
{
    GetOrCreateDSP();
    Update();
    if (m_DSP != nullptr)
        m_DSP->setBypass(false);
}

// The unit is kept with its parameters and its place in any chain, so enabling the filter again
// needs no rebuilding. Unlike AddToManager, this makes no unit when there is none.
void AudioFilter::RemoveFromManager()
{
    if (m_DSP != nullptr)
        m_DSP->setBypass(true);
}

// ---- AudioLowPassFilter ----

AudioLowPassFilter::AudioLowPassFilter(MemLabel label, ObjectCreationMode mode)
    : AudioFilter(label, mode, SoundKit::kDspLowPass)
{
}

void AudioLowPassFilter::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

template <class TransferFunction>
void AudioLowPassFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency", kFilterFieldMetaFlags);
    transfer.Transfer(m_LowpassResonanceQ, "m_LowpassResonanceQ", kFilterFieldMetaFlags);
    // This name has no m_ prefix, unlike the member and the fields above. Changing it to match
    // would change the name the field is transferred under.
    transfer.Transfer(m_LowpassLevelCustomCurve, "lowpassLevelCustomCurve", kFilterFieldMetaFlags);
}

IMPLEMENT_OBJECT_SERIALIZE(AudioLowPassFilter)

void AudioLowPassFilter::AwakeFromLoad(AwakeFromLoadMode mode)
{
    AudioFilter::AwakeFromLoad(mode);
}

void AudioLowPassFilter::CheckConsistency()
{
    ClampField(m_CutoffFrequency, 10.0f, 22000.0f);
    ClampField(m_LowpassResonanceQ, 1.0f, 10.0f);
    // An empty curve gets one key at time 0, so the curve has a value once this has run. The key
    // follows the cutoff: 5000 gives 1 - 5000 / 22000, about 0.773, and 22000 gives 0. The cutoff
    // must be clamped first, or an out-of-range or NaN value would end up in the key.
    if (m_LowpassLevelCustomCurve.GetKeyCount() == 0)
        m_LowpassLevelCustomCurve.AddKey(Keyframe<float>(0.0f, 1.0f - m_CutoffFrequency / 22000.0f));
}

void AudioLowPassFilter::Reset()
{
    AudioFilter::Reset();
    m_CutoffFrequency = 5000.0f;
    m_LowpassResonanceQ = 1.0f;
    // Emptying the curve makes CheckConsistency below build its key from the cutoff just set. A
    // curve left with its old keys would not be touched there.
    m_LowpassLevelCustomCurve = AnimationCurve<float>();
    CheckConsistency();
}

void AudioLowPassFilter::Update()
{
    // Only the cutoff and the resonance go to the unit; the curve is not sent here and is reached
    // through GetCustomLowpassLevelCurve.
    SetFilterParameters(m_DSP, {{0, m_CutoffFrequency}, {1, m_LowpassResonanceQ}});
}

// ---- AudioHighPassFilter ----

AudioHighPassFilter::AudioHighPassFilter(MemLabel label, ObjectCreationMode mode)
    : AudioFilter(label, mode, SoundKit::kDspHighPass)
{
}

void AudioHighPassFilter::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

template <class TransferFunction>
void AudioHighPassFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_CutoffFrequency, "m_CutoffFrequency", kFilterFieldMetaFlags);
    transfer.Transfer(m_HighpassResonanceQ, "m_HighpassResonanceQ", kFilterFieldMetaFlags);
}

IMPLEMENT_OBJECT_SERIALIZE(AudioHighPassFilter)

void AudioHighPassFilter::CheckConsistency()
{
    ClampField(m_CutoffFrequency, 10.0f, 22000.0f);
    ClampField(m_HighpassResonanceQ, 1.0f, 10.0f);
}

// This body changes only fields and sends nothing itself; the unit takes the defaults at the next
// Update. They repeat the initializers in the class and should change together with them.
void AudioHighPassFilter::Reset()
{
    AudioFilter::Reset();
    m_CutoffFrequency = 5000.0f;
    m_HighpassResonanceQ = 1.0f;
}

void AudioHighPassFilter::Update()
{
    SetFilterParameters(m_DSP, {{0, m_CutoffFrequency}, {1, m_HighpassResonanceQ}});
}

// ---- AudioEchoFilter ----

AudioEchoFilter::AudioEchoFilter(MemLabel label, ObjectCreationMode mode) : AudioFilter(label, mode, SoundKit::kDspEcho)
{
}

void AudioEchoFilter::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

template <class TransferFunction>
void AudioEchoFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Delay, "m_Delay", kFilterFieldMetaFlags);
    transfer.Transfer(m_DecayRatio, "m_DecayRatio", kFilterFieldMetaFlags);
    transfer.Transfer(m_WetMix, "m_WetMix", kFilterFieldMetaFlags);
    transfer.Transfer(m_DryMix, "m_DryMix", kFilterFieldMetaFlags);
}

IMPLEMENT_OBJECT_SERIALIZE(AudioEchoFilter)

void AudioEchoFilter::CheckConsistency()
{
    // Compared as a signed value: a stored 2^31 or more is below the lower bound.
    int32_t delay = static_cast<int32_t>(m_Delay);
    // A stored 4294967295 arrives as -1 and becomes 10; compared unsigned it would become 5000.
    // After the clamp the value is positive, so the cast back loses nothing.
    ClampField(delay, 10, 5000);
    m_Delay = static_cast<uint32_t>(delay);
    ClampField(m_DecayRatio, 0.0f, 1.0f);
    ClampField(m_WetMix, 0.0f, 1.0f);
    ClampField(m_DryMix, 0.0f, 1.0f);
}

void AudioEchoFilter::Reset()
{
    AudioFilter::Reset();
    m_Delay = 500;
    m_DecayRatio = 0.5f;
    m_WetMix = 1.0f;
    m_DryMix = 1.0f;
}

void AudioEchoFilter::Update()
{
    // Index 2 is not written and keeps the unit's own value. Dry comes before wet here, while
    // Transfer handles wet first, so the two lists cannot be matched by position.
    SetFilterParameters(m_DSP,
                        {{0, static_cast<float>(m_Delay)}, {1, m_DecayRatio}, {3, m_DryMix}, {4, m_WetMix}});
}

// ---- AudioDistortionFilter ----

AudioDistortionFilter::AudioDistortionFilter(MemLabel label, ObjectCreationMode mode)
    : AudioFilter(label, mode, SoundKit::kDspDistortion)
{
}

void AudioDistortionFilter::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

template <class TransferFunction>
void AudioDistortionFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DistortionLevel, "m_DistortionLevel", kFilterFieldMetaFlags);
}

IMPLEMENT_OBJECT_SERIALIZE(AudioDistortionFilter)

void AudioDistortionFilter::CheckConsistency()
{
    ClampField(m_DistortionLevel, 0.0f, 1.0f);
}

void AudioDistortionFilter::Reset()
{
    AudioFilter::Reset();
    m_DistortionLevel = 0.5f;
}

void AudioDistortionFilter::Update()
{
    SetFilterParameters(m_DSP, {{0, m_DistortionLevel}});
}

// ---- AudioChorusFilter ----

AudioChorusFilter::AudioChorusFilter(MemLabel label, ObjectCreationMode mode)
    : AudioFilter(label, mode, SoundKit::kDspChorus)
{
}

void AudioChorusFilter::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

template <class TransferFunction>
void AudioChorusFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DryMix, "m_DryMix", kFilterFieldMetaFlags);
    transfer.Transfer(m_WetMix1, "m_WetMix1", kFilterFieldMetaFlags);
    transfer.Transfer(m_WetMix2, "m_WetMix2", kFilterFieldMetaFlags);
    transfer.Transfer(m_WetMix3, "m_WetMix3", kFilterFieldMetaFlags);
    transfer.Transfer(m_Delay, "m_Delay", kFilterFieldMetaFlags);
    transfer.Transfer(m_Rate, "m_Rate", kFilterFieldMetaFlags);
    transfer.Transfer(m_Depth, "m_Depth", kFilterFieldMetaFlags);
}

IMPLEMENT_OBJECT_SERIALIZE(AudioChorusFilter)

void AudioChorusFilter::CheckConsistency()
{
    ClampField(m_DryMix, 0.0f, 1.0f);
    ClampField(m_WetMix1, 0.0f, 1.0f);
    ClampField(m_WetMix2, 0.0f, 1.0f);
    ClampField(m_WetMix3, 0.0f, 1.0f);
    // The lower bound is above zero, unlike the other chorus ranges: a delay of 0 becomes 0.1.
    ClampField(m_Delay, 0.1f, 100.0f);
    ClampField(m_Rate, 0.0f, 20.0f);
    ClampField(m_Depth, 0.0f, 1.0f);
}

void AudioChorusFilter::Reset()
{
    AudioFilter::Reset();
    m_DryMix = 0.5f;
    m_WetMix1 = m_WetMix2 = m_WetMix3 = 0.5f;
    m_Delay = 40.0f;
    m_Rate = 0.8f;
    m_Depth = 0.03f;
}

void AudioChorusFilter::Update()
{
    // The indexes run from 0 to 6 in the same order as the fields in Transfer.
    SetFilterParameters(m_DSP, {{0, m_DryMix},
                                {1, m_WetMix1},
                                {2, m_WetMix2},
                                {3, m_WetMix3},
                                {4, m_Delay},
                                {5, m_Rate},
                                {6, m_Depth}});
}

// ---- AudioReverbFilter ----

AudioReverbFilter::AudioReverbFilter(MemLabel label, ObjectCreationMode mode)
    : AudioFilter(label, mode, SoundKit::kDspReverb)
{
}

void AudioReverbFilter::RegisterClassCallbacks()
{
    ::RegisterClassCallbacksOnce(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

template <class TransferFunction>
void AudioReverbFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DryLevel, "m_DryLevel", kFilterFieldMetaFlags);
    transfer.Transfer(m_Room, "m_Room", kFilterFieldMetaFlags);
    transfer.Transfer(m_RoomHF, "m_RoomHF", kFilterFieldMetaFlags);
    transfer.Transfer(m_RoomRolloff, "m_RoomRolloff", kFilterFieldMetaFlags);
    transfer.Transfer(m_DecayTime, "m_DecayTime", kFilterFieldMetaFlags);
    transfer.Transfer(m_DecayHFRatio, "m_DecayHFRatio", kFilterFieldMetaFlags);
    transfer.Transfer(m_ReflectionsLevel, "m_ReflectionsLevel", kFilterFieldMetaFlags);
    transfer.Transfer(m_ReverbLevel, "m_ReverbLevel", kFilterFieldMetaFlags);
    transfer.Transfer(m_ReverbDelay, "m_ReverbDelay", kFilterFieldMetaFlags);
    transfer.Transfer(m_Diffusion, "m_Diffusion", kFilterFieldMetaFlags);
    transfer.Transfer(m_Density, "m_Density", kFilterFieldMetaFlags);
    transfer.Transfer(m_HFReference, "m_HFReference", kFilterFieldMetaFlags);
    transfer.Transfer(m_RoomLF, "m_RoomLF", kFilterFieldMetaFlags);
    transfer.Transfer(m_LFReference, "m_LFReference", kFilterFieldMetaFlags);
    transfer.Transfer(m_ReflectionsDelay, "m_ReflectionsDelay", kFilterFieldMetaFlags);
    transfer.Transfer(m_ReverbPreset, "m_ReverbPreset", kFilterFieldMetaFlags);
}

IMPLEMENT_OBJECT_SERIALIZE(AudioReverbFilter)

void AudioReverbFilter::CheckConsistency()
{
    ClampField(m_DryLevel, -10000.0f, 0.0f);
    ClampField(m_Room, -10000.0f, 0.0f);
    ClampField(m_RoomHF, -10000.0f, 0.0f);
    ClampField(m_RoomRolloff, -10000.0f, 0.0f);
    ClampField(m_DecayTime, 0.1f, 20.0f);
    ClampField(m_DecayHFRatio, 0.1f, 2.0f);
    ClampField(m_ReflectionsLevel, -10000.0f, 1000.0f);
    ClampField(m_ReverbLevel, -10000.0f, 2000.0f);
    ClampField(m_ReverbDelay, 0.0f, 0.1f);
    ClampField(m_Diffusion, 0.0f, 100.0f);
    ClampField(m_Density, 0.0f, 100.0f);
    ClampField(m_HFReference, 20.0f, 20000.0f);
    ClampField(m_RoomLF, -10000.0f, 0.0f);
    ClampField(m_LFReference, 20.0f, 10000.0f);
    // The reflections delay has no range, but one that is no number would fill the reverb with none.
    if (std::isnan(m_ReflectionsDelay))
        m_ReflectionsDelay = 0.0f;
}

void AudioReverbFilter::Reset()
{
    AudioFilter::Reset();
    m_DryLevel = 0.0f;
    m_Room = 0.0f;
    m_RoomHF = 0.0f;
    m_RoomRolloff = 10.0f;
    m_DecayTime = 1.0f;
    m_DecayHFRatio = 0.5f;
    m_ReflectionsLevel = -10000.0f;
    m_ReflectionsDelay = 0.0f;
    m_ReverbLevel = 0.0f;
    m_ReverbDelay = 0.04f;
    m_Diffusion = 100.0f;
    m_Density = 100.0f;
    m_HFReference = 5000.0f;
    m_RoomLF = 0.0f;
    m_LFReference = 250.0f;
    // Selects the fields themselves; with a table preset left here, the next Update would
    // overwrite most of the defaults above.
    m_ReverbPreset = kUserPreset;
}

// A table preset is copied into the fields first, and then the fields are sent, so presets and
// user values take one path to the unit. The copy replaces what the user had set: after preset 1
// has run, m_Room is -1000 and m_DecayTime 1.49, and switching to kUserPreset goes on from those
// values.
void AudioReverbFilter::Update()
{
    if (const ReverbPresetProperties* preset = GetReverbPreset(m_ReverbPreset))
    {
        // The table holds the levels as whole numbers, while the fields and the unit's parameters
        // are floats.
        m_Room = static_cast<float>(preset->room);
        m_RoomHF = static_cast<float>(preset->roomHF);
        m_RoomLF = static_cast<float>(preset->roomLF);
        m_DecayTime = preset->decayTime;
        m_DecayHFRatio = preset->decayHFRatio;
        m_ReflectionsLevel = static_cast<float>(preset->reflections);
        m_ReverbLevel = static_cast<float>(preset->reverb);
        m_ReverbDelay = preset->reverbDelay;
        m_HFReference = preset->hfReference;
        m_LFReference = preset->lfReference;
        m_Diffusion = preset->diffusion;
        m_Density = preset->density;
    }
    // The dry level has no counterpart in the preset record, so the field's own value is sent
    // under a preset too.
    SetFilterParameters(m_DSP, {{0, m_DryLevel},
                                {1, m_Room},
                                {2, m_RoomHF},
                                {3, m_DecayTime},
                                {4, m_DecayHFRatio},
                                {5, m_ReflectionsLevel},
                                {6, m_ReflectionsDelay},
                                {7, m_ReverbLevel},
                                {8, m_ReverbDelay},
                                {9, m_Diffusion},
                                {10, m_Density},
                                {11, m_HFReference},
                                {12, m_RoomLF},
                                {13, m_LFReference}});
}
