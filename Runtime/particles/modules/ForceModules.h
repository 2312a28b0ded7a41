// The force modules' records: ForceModule (an acceleration per axis over the particle's normalised
// age, local or world, with random values fixed per particle or drawn afresh each step) and
// ExternalForcesModule (the scene's wind zones times a multiplier). Both change the velocities
// in each step.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"
#include "Runtime/particles/MinMaxCurve.h"
#include "Runtime/particles/ParticleRandom.h"
#include "Runtime/particles/ParticleSystemModule.h"

class ParticleSystemParticles;
class ParticleSystemReadOnlyState;
class ParticleSystemState;

class ForceModule : public ParticleSystemModule
{
public:
    static constexpr uint32_t kRandomConstant = 0x12460F3Bu;

    ForceModule() : ParticleSystemModule(false) {}

    // The force of one step into the velocities of [from, to).
    void Update(const ParticleSystemReadOnlyState& readOnly, const ParticleSystemState& state,
                ParticleSystemParticles& store, size_t from, size_t to, float dt);
    // On particles rebuilt at their birth values: the velocity and displacement the force gave
    // each since its birth.
    void UpdateProcedural(const ParticleSystemReadOnlyState& readOnly, const ParticleSystemState& state,
                          ParticleSystemParticles& store) const;
    // The box of the displacement the force can cause within `lifetime`, in the emitter's space
    // (emitter: its local-to-world matrix without scale).
    void CalculateProceduralBounds(MinMaxAABB& bounds, const Matrix4x4f& emitter, float lifetime) const;

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    bool inWorldSpace = false;
    bool randomizePerFrame = false;
    // The per-step random values of randomizePerFrame; never reseeded.
    ParticleRandom random;

    DECLARE_SERIALIZE(ForceModule)
};

template <class TransferFunction>
void ForceModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    transfer.Transfer(z, "z");
    transfer.Transfer(inWorldSpace, "inWorldSpace");
    transfer.Transfer(randomizePerFrame, "randomizePerFrame");
    transfer.Align();
}

class ExternalForcesModule : public ParticleSystemModule
{
public:
    ExternalForcesModule() : ParticleSystemModule(false) {}

    // The frame's zones from the global list (main thread, before the update) / released after.
    static void GatherWindZones(ParticleSystemState& state);
    static void FreeWindZones(ParticleSystemState& state);
    // The wind of one step into the velocities of [from, to).
    void Update(const ParticleSystemReadOnlyState& readOnly, const ParticleSystemState& state,
                ParticleSystemParticles& store, size_t from, size_t to, float dt) const;

    float multiplier = 1.0f;  // on every zone's strength

    DECLARE_SERIALIZE(ExternalForcesModule)
};

template <class TransferFunction>
void ExternalForcesModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(multiplier, "multiplier");
}
