// The colour modules at render time: the drawn colours times a gradient sampled through its
// packed tables, by age or by speed, with each particle's random byte from its seed.
#include "Runtime/particles/modules/ColorModules.h"

#include <algorithm>

#include "Runtime/particles/ParticleRandom.h"
#include "Runtime/particles/ParticleSystemParticles.h"

namespace color_modules
{
uint8_t RandomByte(uint32_t seed, uint32_t constant)
{
    ParticleRandom random;
    random.Seed(seed + constant);
    return random.NextByte();
}

// Multiplies colors[from, to) by the gradient at the 16-bit time that timeOf gives each
// particle; the mode is tested once, and gradients go through their packed tables only.
template <class TimeOf>
void MultiplyByGradient(const MinMaxGradient& gradient, const ParticleSystemParticles& store, ColorRGBA32* colors,
                        size_t from, size_t to, uint32_t randomConstant, TimeOf timeOf)
{
    PackedGradient maxTable;
    PackedGradient minTable;
    gradient.BuildPackedGradients(maxTable, minTable);
    switch (gradient.minMaxState)
    {
    case kGradientOneGradient:
        for (size_t i = from; i < to; ++i)
            colors[i] = MultiplyColorFixed(colors[i], maxTable.Evaluate(timeOf(i)));
        break;
    case kGradientRandomBetweenGradients:
        for (size_t i = from; i < to; ++i)
        {
            const uint32_t time = timeOf(i);
            const uint8_t k = RandomByte(store.randomSeed[i], randomConstant);
            colors[i] = MultiplyColorFixed(colors[i], LerpColorFixed(minTable.Evaluate(time), maxTable.Evaluate(time), k));
        }
        break;
    default:
    {
        // The constant colour, or a pick between the two colours.
        const bool between = gradient.minMaxState == kGradientRandomBetweenColors;
        for (size_t i = from; i < to; ++i)
        {
            const ColorRGBA32 c =
                between ? LerpColorFixed(gradient.minColor, gradient.maxColor, RandomByte(store.randomSeed[i], randomConstant))
                        : gradient.maxColor;
            colors[i] = MultiplyColorFixed(colors[i], c);
        }
        break;
    }
    }
}
}  // namespace color_modules

void ColorModule::Update(const ParticleSystemParticles& store, ColorRGBA32* colors, size_t from, size_t to) const
{
    color_modules::MultiplyByGradient(gradient, store, colors, from, to, kRandomConstant, [&](size_t i) {
        return GradientTimeOf(ParticleNormalizedAge(store.startLifetime[i], store.lifetime[i]));
    });
}

void ColorBySpeedModule::Update(const ParticleSystemParticles& store, ColorRGBA32* colors, size_t from,
                                size_t to) const
{
    const float scale = 1.0f / (range.y - range.x);
    const float offset = -range.x * scale;
    color_modules::MultiplyByGradient(gradient, store, colors, from, to, kRandomConstant, [&](size_t i) {
        const float speed = Magnitude(store.velocity[i] + store.animatedVelocity[i]);
        return GradientTimeOf(std::clamp(speed * scale + offset, 0.0f, 1.0f));
    });
}
