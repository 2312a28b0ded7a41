// The rotation modules' records: RotationModule (an angular velocity in radians per second over
// the particle's normalised age) and RotationBySpeedModule (over its speed, mapped from `range`).
// They write the store's angular velocities in each simulation step.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/core/math/Vector2.h"
#include "Runtime/particles/MinMaxCurve.h"
#include "Runtime/particles/ParticleSystemModule.h"
#include "Runtime/serialize/SerializeVector2.h"

class ParticleSystemParticles;
class ParticleSystemReadOnlyState;
class ParticleSystemState;

class RotationModule : public ParticleSystemModule
{
public:
    static constexpr uint32_t kRandomConstant = 0x6AED452Eu;

    RotationModule() : ParticleSystemModule(false) {}

    // Adds the step's angular velocity to [from, to) (nothing while the store keeps none).
    void Update(ParticleSystemParticles& store, size_t from, size_t to);
    // On particles rebuilt at their birth values: the angle turned since birth.
    void UpdateProcedural(ParticleSystemParticles& store) const;

    MinMaxCurve curve;

    DECLARE_SERIALIZE(RotationModule)
};

template <class TransferFunction>
void RotationModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(curve, "curve");
}

class RotationBySpeedModule : public ParticleSystemModule
{
public:
    static constexpr uint32_t kRandomConstant = 0xDEC4AEA1u;

    RotationBySpeedModule() : ParticleSystemModule(false) { range.y = 1.0f; }

    // Adds the angular velocity for each particle's speed, mapped from `range`, to [from, to).
    void Update(ParticleSystemParticles& store, size_t from, size_t to);

    MinMaxCurve curve;
    Vector2f range;

    // range.y = max(range.y, range.x + 0.001): the lower end stays.
    void CheckConsistency();

    DECLARE_SERIALIZE(RotationBySpeedModule)
};

template <class TransferFunction>
void RotationBySpeedModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(curve, "curve");
    transfer.Transfer(range, "range", kSpeedRangeMetaFlag);
}
