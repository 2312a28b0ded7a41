#include "Runtime/particles/modules/EmissionModule.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "Runtime/core/math/SaturatingInt.h"
#include "Runtime/particles/ParticleSystemState.h"

namespace emission_module
{
// The smallest amount whose reciprocal is the spacing of the continuous particles.
const float kSmallestAmount = std::bit_cast<float>(0x38D1B717u);

// The rate at normalised time t: the upper curve or constant (random value 1), never negative.
float RateAt(MinMaxCurve& rate, float t)
{
    return std::max(0.0f, rate.Evaluate(t, 1.0f));
}

// The largest float below 2^31: truncations of amounts under it fit a 32-bit count.
const float kCountableAmount = 2147483520.0f;

// Truncation toward zero, held within the counts a store can take (and at the low end of the
// range, where a plain cast would be undefined).
int32_t WholeParticles(float amount)
{
    if (!(amount < kCountableAmount))
        return amount > 0.0f ? std::numeric_limits<int32_t>::max() : 0;
    return SaturatingInt32(amount);
}
}  // namespace emission_module

EmissionModule::EmissionModule() : ParticleSystemModule(true)
{
    for (int i = 0; i < kMaxBursts; ++i)
    {
        burstCounts[i] = 30;
        burstTimes[i] = 0.0f;
    }
}

void EmissionModule::CheckConsistency()
{
    rate.scalar = std::max(rate.scalar, 0.0f);
    rate.BuildTwoSegmentCurves();
    // The table holds four bursts; a larger count from data counts all four.
    m_BurstCount = std::min<uint8_t>(m_BurstCount, kMaxBursts);
    for (int i = 0; i < m_BurstCount; ++i)
        burstTimes[i] = std::max(burstTimes[i], 0.0f);
}

EmissionCounts EmissionModule::Emit(ParticleSystemEmissionState& state, EmissionModule& module,
                                    const Vector3f& emitterVelocity, float fromTime, float toTime, float dt,
                                    float duration)
{
    const bool byDistance = module.m_Type == kByDistance;
    float t0 = fromTime;
    float t1 = toTime;
    bool wrapped = false;
    float amount;
    if (byDistance)
        amount = Magnitude(emitterVelocity) * emission_module::RateAt(module.rate, t1 / duration) * dt;
    else
    {
        t0 = std::max(t0, 0.0f);
        t1 = std::max(t1, 0.0f);
        wrapped = t1 < t0;
        amount = wrapped ? t1 * emission_module::RateAt(module.rate, t1 / duration) + (duration - t0) * emission_module::RateAt(module.rate, 1.0f)
                         : (t1 - t0) * emission_module::RateAt(module.rate, t1 / duration);
    }
    state.emissionInterval = amount >= emission_module::kSmallestAmount ? 1.0f / amount : 1.0f;
    const float carried = amount + state.emissionFraction;
    const int32_t whole = emission_module::WholeParticles(carried);
    // An amount past counting (a script's infinite rate, or infinity times a standing emitter) has
    // no fraction to carry: kept, it would stay infinite or NaN, or emit the cap every later span,
    // long after the rate was set back.
    state.emissionFraction =
        std::fabs(carried) < emission_module::kCountableAmount ? carried - static_cast<float>(whole) : 0.0f;

    EmissionCounts counts;
    counts.continuous = whole;
    int64_t total = whole;
    if (!byDistance)
    {
        const int bursts = std::min<int>(module.m_BurstCount, kMaxBursts);
        float upper = t1;
        if (wrapped)
        {
            for (int i = 0; i < bursts; ++i)
                if (module.burstTimes[i] >= 0.0f && module.burstTimes[i] < t1)
                    total += module.burstCounts[i];
            upper = duration + 0.0001f;
        }
        for (int i = 0; i < bursts; ++i)
            if (module.burstTimes[i] >= t0 && module.burstTimes[i] < upper)
                total += module.burstCounts[i];
    }
    counts.total = static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
    return counts;
}
