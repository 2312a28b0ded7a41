// The velocity module's record: a velocity per axis over the particle's normalised age, in the
// emitter's local space or in world space, added to the animated velocity in each step.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"
#include "Runtime/particles/MinMaxCurve.h"
#include "Runtime/particles/ParticleSystemModule.h"

class ParticleSystemParticles;
class ParticleSystemReadOnlyState;
class ParticleSystemState;

class VelocityModule : public ParticleSystemModule
{
public:
    // The first three outputs of a generator seeded with the particle's seed plus this.
    static constexpr uint32_t kRandomConstant = 0xE0FBD834u;

    VelocityModule() : ParticleSystemModule(false) {}

    // The velocity of [from, to) for this step, into their animated velocities.
    void Update(const ParticleSystemReadOnlyState& readOnly, const ParticleSystemState& state,
                ParticleSystemParticles& store, size_t from, size_t to);
    // On particles rebuilt at their birth values: the displacement the curves gave over each
    // one's age into its position, the curves' current value into its animated velocity.
    void StartProcedural(const ParticleSystemReadOnlyState& readOnly, const ParticleSystemState& state,
                         ParticleSystemParticles& store);
    // The box of the displacement within `lifetime` (emitter: its matrix without scale).
    void CalculateBounds(MinMaxAABB& bounds, const Matrix4x4f& emitter, float lifetime) const;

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
