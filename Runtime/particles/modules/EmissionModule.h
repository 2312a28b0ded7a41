// EmissionModule: how many particles a span of playback time emits: continuously at a rate per
// second (over the cycle's normalised time) or per unit the emitter travels, plus up to four
// bursts of fixed counts at fixed cycle times. Whole particles come from carrying the fraction
// between spans; the spacing of the continuous ones is left in the emission state. Uses the
// curves.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Vector3.h"
#include "Runtime/particles/MinMaxCurve.h"
#include "Runtime/particles/ParticleSystemModule.h"

struct ParticleSystemEmissionState;

// Particles of one span: `continuous` of the `total` come from the rate, the rest from bursts.
struct EmissionCounts
{
    int32_t total = 0;
    int32_t continuous = 0;
};

class EmissionModule : public ParticleSystemModule
{
public:
    static constexpr int kMaxBursts = 4;
    enum Type : int32_t
    {
        kByTime = 0,
        kByDistance = 1,
    };

    EmissionModule();

    int32_t m_Type = kByTime;
    MinMaxCurve rate;  // per second or per unit of distance
    uint16_t burstCounts[kMaxBursts];
    float burstTimes[kMaxBursts];  // within the cycle, seconds
    uint8_t m_BurstCount = 0;      // the first m_BurstCount bursts are in use

    // The rate scalar to at least 0 (forms rebuilt), the bursts in use to at most the four of the
    // table, their times to at least 0.
    void CheckConsistency();

    // The particles emitted between playback times fromTime and toTime (dt seconds) of a cycle of
    // `duration`; distance emission multiplies by the emitter's speed and has no bursts. Reads
    // and updates the emission state's fraction and interval.
    static EmissionCounts Emit(ParticleSystemEmissionState& state, EmissionModule& module,
                               const Vector3f& emitterVelocity, float fromTime, float toTime, float dt,
                               float duration);

    DECLARE_SERIALIZE(EmissionModule)
};

template <class TransferFunction>
void EmissionModule::Transfer(TransferFunction& transfer)
{
    static const char* const kCountNames[kMaxBursts] = {"cnt0", "cnt1", "cnt2", "cnt3"};
    static const char* const kTimeNames[kMaxBursts] = {"time0", "time1", "time2", "time3"};
    TransferEnabled(transfer);
    transfer.Transfer(m_Type, "m_Type");
    transfer.Transfer(rate, "rate");
    for (int i = 0; i < kMaxBursts; ++i)
        transfer.Transfer(burstCounts[i], kCountNames[i]);
    for (int i = 0; i < kMaxBursts; ++i)
        transfer.Transfer(burstTimes[i], kTimeNames[i]);
    transfer.Transfer(m_BurstCount, "m_BurstCount");
    transfer.Align();
}
