// The size modules at render time: the drawn sizes times a curve by age or by speed, each
// particle's random value derived from its seed.
#include "Runtime/particles/modules/SizeModules.h"

#include <algorithm>

#include "Runtime/particles/ParticleRandom.h"
#include "Runtime/particles/ParticleSystemParticles.h"

namespace size_modules
{
// Scales sizes[from, to) in place, so factors from several calls multiply together. The same index
// i addresses the store, the sizes and timeOf, so sizes is not offset by from.
template <class TimeOf>
void MultiplyByCurve(MinMaxCurve& curve, const ParticleSystemParticles& store, float* sizes, size_t from, size_t to,
                     uint32_t randomConstant, TimeOf timeOf)
{
    if (curve.minMaxState == kMinMaxConstant)
    {
        // A constant needs neither time nor random value, so timeOf is never called here.
        const float factor = curve.scalar > 0.0f ? curve.scalar : 0.0f;
        for (size_t i = from; i < to; ++i)
            sizes[i] *= factor;
        return;
    }
    for (size_t i = from; i < to; ++i)
    {
        const float r = ParticleRandomValue(store.randomSeed[i], randomConstant);
        const float factor = curve.Evaluate(timeOf(i), r);
        // Written as a test for above 0, so a NaN factor also gives 0.
        sizes[i] *= factor > 0.0f ? factor : 0.0f;
    }
}
}  // namespace size_modules

void SizeModule::Update(const ParticleSystemParticles& store, float* sizes, size_t from, size_t to)
{
    size_modules::MultiplyByCurve(curve, store, sizes, from, to, kRandomConstant, [&](size_t i) {
        return ParticleNormalizedAge(store.startLifetime[i], store.lifetime[i]);
    });
}

void SizeBySpeedModule::Update(const ParticleSystemParticles& store, float* sizes, size_t from, size_t to)
{
    // Needs range.y above range.x, which CheckConsistency keeps. With range (2, 6), scale is 0.25
    // and offset -0.5: speed 3 maps to 0.25, and speed 10 gives 2, clamped to 1.
    const float scale = 1.0f / (range.y - range.x);
    const float offset = -range.x * scale;
    size_modules::MultiplyByCurve(curve, store, sizes, from, to, kRandomConstant, [&](size_t i) {
        const float speed = Magnitude(store.velocity[i] + store.animatedVelocity[i]);
        return std::clamp(speed * scale + offset, 0.0f, 1.0f);
    });
}
