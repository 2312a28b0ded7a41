// The rotation modules' records: RotationModule (an angular velocity in radians per second over
// the particle's normalised age) and RotationBySpeedModule (over its speed, mapped from `range`).
// They write the store's angular velocities in each simulation step.
#pragma once

#include "Runtime/core/math/Vector2.h"
#include "Runtime/particles/MinMaxCurve.h"
#include "Runtime/particles/ParticleSystemModule.h"
#include "Runtime/serialize/SerializeVector2.h"

class RotationModule : public ParticleSystemModule
{
public:
    RotationModule() : ParticleSystemModule(false) {}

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
    RotationBySpeedModule() : ParticleSystemModule(false) { range.y = 1.0f; }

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
