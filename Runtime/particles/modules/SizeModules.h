// The size modules' records: SizeModule (a size factor over the particle's normalised age) and
// SizeBySpeedModule (over its speed, mapped from `range` onto [0, 1]). Both act at render time on
// the renderer's working sizes and never change the store.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/core/math/Vector2.h"
#include "Runtime/particles/MinMaxCurve.h"
#include "Runtime/particles/ParticleSystemModule.h"
#include "Runtime/serialize/SerializeVector2.h"

class ParticleSystemParticles;

class SizeModule : public ParticleSystemModule
{
public:
    // Added to a particle's seed for the curve's random value.
    static constexpr uint32_t kRandomConstant = 0x8D2C8431u;

    SizeModule() : ParticleSystemModule(false) {}

    MinMaxCurve curve;

    // Multiplies sizes[from, to) by the curve at each particle's normalised age (a factor that is
    // not above 0 gives 0).
    void Update(const ParticleSystemParticles& store, float* sizes, size_t from, size_t to);

    DECLARE_SERIALIZE(SizeModule)
};

template <class TransferFunction>
void SizeModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(curve, "curve");
}

class SizeBySpeedModule : public ParticleSystemModule
{
public:
    static constexpr uint32_t kRandomConstant = 0xF3857F6Fu;

    SizeBySpeedModule() : ParticleSystemModule(false) { range.y = 1.0f; }

    MinMaxCurve curve;
    Vector2f range;  // speeds (units per second) mapped to 0 and 1

    // range.x = min(range.x, range.y - 0.001): never empty or reversed.
    void CheckConsistency();
    // The same over each particle's speed mapped from range onto [0, 1].
    void Update(const ParticleSystemParticles& store, float* sizes, size_t from, size_t to);

    DECLARE_SERIALIZE(SizeBySpeedModule)
};

template <class TransferFunction>
void SizeBySpeedModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(curve, "curve");
    transfer.Transfer(range, "range");
}
