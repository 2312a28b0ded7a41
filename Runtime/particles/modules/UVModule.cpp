// The texture-sheet module at render time: each particle's frame value from the frame curve over
// its age, repeated `cycles` times, over the whole sheet or one row.
#include "Runtime/particles/modules/UVModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/particles/ParticleRandom.h"
#include "Runtime/particles/ParticleSystemParticles.h"

void UVModule::Update(const ParticleSystemParticles& store, float* frames, size_t from, size_t to)
{
    const bool random = frameOverTime.minMaxState == kMinMaxRandomBetweenCurves ||
                        frameOverTime.minMaxState == kMinMaxRandomBetweenConstants;
    const MinMaxCurve::Sampled firstKeys = frameOverTime.SampleFirstKeys();
    // The share of the frame range one row covers.
    // (The tile counts multiplied in floating point: stored ones may pass 32 bits together.)
    const float rowShare = (1.0f / (static_cast<float>(tilesX) * static_cast<float>(tilesY))) * static_cast<float>(tilesX);
    const float fixedStart = rowShare * std::floor(static_cast<float>(tilesY) * (rowShare * static_cast<float>(rowIndex)));
    const float lastRow = static_cast<float>(tilesY - 1);
    for (size_t i = from; i < to; ++i)
    {
        const float t = ParticleNormalizedAge(store.startLifetime[i], store.lifetime[i]);
        const float r = random ? ParticleRandomValue(store.randomSeed[i], kFrameRandomConstant) : 0.0f;
        float v;
        if (frameOverTime.minMaxState == kMinMaxConstant)
            v = frameOverTime.scalar;
        else if (frameOverTime.minMaxState == kMinMaxRandomBetweenConstants)
            v = firstKeys.At(r);
        else
            v = frameOverTime.Evaluate(t, r);
        const float u = v * cycles - std::floor(v * cycles);
        if (animationType == 0)
        {
            frames[i] = u;
            continue;
        }
        float start = fixedStart;
        if (randomRow)
        {
            // A draw of exactly 1 stays on the last row.
            const float q = ParticleRandomValue(store.randomSeed[i], kRowRandomConstant);
            start = rowShare * std::min(std::floor(static_cast<float>(tilesY) * q), lastRow);
        }
        frames[i] = (1.0f - u) * start + u * (start + rowShare);
    }
}
