// The velocity module's record: a velocity per axis over the particle's normalised age, in the
// emitter's local space or in world space, added to the animated velocity in each step.
#pragma once

#include <cstdint>

#include "Runtime/particles/MinMaxCurve.h"
#include "Runtime/particles/ParticleSystemModule.h"

class VelocityModule : public ParticleSystemModule
{
public:
    // The first three outputs of a generator seeded with the particle's seed plus this.
    static constexpr uint32_t kRandomConstant = 0xE0FBD834u;

    VelocityModule() : ParticleSystemModule(false) {}

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    bool inWorldSpace = false;

    DECLARE_SERIALIZE(VelocityModule)
};

template <class TransferFunction>
void VelocityModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    transfer.Transfer(z, "z");
    transfer.Transfer(inWorldSpace, "inWorldSpace");
    transfer.Align();
}
