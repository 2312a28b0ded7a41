// InitialModule: the module that always runs. It gives every new particle its start values
// (lifetime, colour, size, rotation, position and direction at the emitter, its own random seed)
// from the system's start generator, holds the start speed, the share of the emitter's velocity
// new particles inherit and the particle limit, and pulls the particles by the physics gravity in
// every simulation step. Uses the curves, the store and the physics module interface.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/memory/BaseAllocator.h"
#include "Runtime/particles/MinMaxCurve.h"
#include "Runtime/particles/MinMaxGradient.h"
#include "Runtime/particles/ParticleRandom.h"
#include "Runtime/particles/ParticleSystemModule.h"

class ParticleSystemParticles;
class ParticleSystemReadOnlyState;
class ParticleSystemState;
struct EmissionRecord;

class InitialModule : public ParticleSystemModule
{
public:
    // A particle's start-speed random value comes from its seed minus this (modulo 2^32).
    static constexpr uint32_t kStartSpeedRandomConstant = 0x6955B21Du;
    // The most particles a store can hold: its widest array (three floats a particle) must fit
    // one allocation, which the allocators refuse from kMaxAllocationSize on.
    static constexpr size_t kLargestParticleCount = (kMaxAllocationSize - 1) / (3 * sizeof(float));
    // The largest start value (seconds, units, units per second, radians) and stored factor a
    // particle takes, either sign: past it the products that move, place and bound the particles
    // over a lifetime leave the float range.
    static constexpr float kLargestStartValue = 1e6f;

    InitialModule() : ParticleSystemModule(true) {}

    MinMaxCurve startLifetime;  // seconds
    MinMaxCurve startSpeed;     // along the start direction, units per second
    MinMaxGradient startColor;
    MinMaxCurve startSize;
    MinMaxCurve startRotation;  // radians
    float gravityModifier = 0.0f;
    float inheritVelocity = 0.0f;
    int32_t maxNumParticles = 1000;
    // The start generator: one output per particle's start values, a second for its seed.
    ParticleRandom random;

    // The lifetime scalar to [0.05, 100000] (0.05 when stored as not finite), the size scalar to
    // at least 0 (both forms rebuilt), gravityModifier and inheritVelocity to 0 when not finite
    // and to kLargestStartValue either sign, maxNumParticles to at least 0.
    void CheckConsistency();
    // The start speed at normalised time t for many random values; a value that is not finite
    // counts as 0 and one past kLargestStartValue as that, as the other start values do.
    MinMaxCurve::Sampled SampleStartSpeed(float t);
    // The range of a start curve held as its samples are (to kLargestStartValue either sign).
    static CurveRange GetStartRange(const MinMaxCurve& startCurve);
    // The particle limit emission keeps to: maxNumParticles, or as many as a store can hold when
    // a stored limit is larger (a store grown past that would be refused its memory).
    size_t GetParticleLimit() const
    {
        return maxNumParticles > 0 ? std::min(static_cast<size_t>(maxNumParticles), kLargestParticleCount) : 0;
    }
    // Seeds the start generator with the stored seed, or a fresh one when that is 0.
    void ResetSeed(const ParticleSystemReadOnlyState& readOnly);
    void AwakeFromLoad(const ParticleSystemReadOnlyState& readOnly) { ResetSeed(readOnly); }

    // The start values of the particles from `from` to the end of the store, at playback time
    // `time`: at the matrix's translation, moving along its z axis at speed 1.
    void Start(const ParticleSystemReadOnlyState& readOnly, ParticleSystemParticles& particles,
               const Matrix4x4f& matrix, size_t from, float time);
    // Appends the particles of one emission record that are still alive, with their remaining
    // lifetimes; every particle of the record advances the generator, the living ones twice.
    void StartProcedural(const ParticleSystemReadOnlyState& readOnly, const ParticleSystemState& state,
                         ParticleSystemParticles& particles, const EmissionRecord& record);

    // The gravity's acceleration in simulation space: zero without the physics module.
    Vector3f GetGravity(const ParticleSystemReadOnlyState& readOnly, const ParticleSystemState& state) const;
    // The first module of each step: the step's gravity (GetGravity, looked up once a step) into
    // the velocities, a negligible change dropped, then the animated and angular velocities reset
    // for the modules that follow.
    void Update(ParticleSystemParticles& particles, size_t from, size_t to, const Vector3f& gravity, float dt) const;

    DECLARE_SERIALIZE(InitialModule)
};

template <class TransferFunction>
void InitialModule::Transfer(TransferFunction& transfer)
{
    // Always stored as on; nothing reads it.
    enabled = true;
    TransferEnabled(transfer);
    transfer.Transfer(startLifetime, "startLifetime");
    transfer.Transfer(startSpeed, "startSpeed");
    transfer.Transfer(startColor, "startColor");
    transfer.Transfer(startSize, "startSize");
    transfer.Transfer(startRotation, "startRotation");
    transfer.Transfer(gravityModifier, "gravityModifier");
    transfer.Transfer(inheritVelocity, "inheritVelocity");
    transfer.Transfer(maxNumParticles, "maxNumParticles");
}
