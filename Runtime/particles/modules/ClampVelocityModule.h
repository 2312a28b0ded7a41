// The velocity limit module's record: a speed limit over the particle's normalised age, for the
// speed as a whole or per axis (local or world), approached by `dampen` of the excess per step.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/particles/MinMaxCurve.h"
#include "Runtime/particles/ParticleSystemModule.h"

class ParticleSystemParticles;
class ParticleSystemReadOnlyState;
class ParticleSystemState;

class ClampVelocityModule : public ParticleSystemModule
{
public:
    static constexpr uint32_t kRandomConstant = 0x13371337u;

    ClampVelocityModule() : ParticleSystemModule(false) {}

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    MinMaxCurve magnitude;
    bool separateAxis = false;
    bool inWorldSpace = false;
    float dampen = 1.0f;  // share of the excess speed removed per step

    // dampen to [0, 1]; a negative scalar of any limit becomes 0 and its forms are rebuilt.
    void CheckConsistency();
    // Limits the velocities of [from, to).
    void Update(const ParticleSystemReadOnlyState& readOnly, const ParticleSystemState& state,
                ParticleSystemParticles& store, size_t from, size_t to);

    DECLARE_SERIALIZE(ClampVelocityModule)
};

template <class TransferFunction>
void ClampVelocityModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    transfer.Transfer(z, "z");
    transfer.Transfer(magnitude, "magnitude");
    transfer.Transfer(separateAxis, "separateAxis");
    transfer.Transfer(inWorldSpace, "inWorldSpace");
    transfer.Align();
    transfer.Transfer(dampen, "dampen");
}
