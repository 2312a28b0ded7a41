// ParticleSystemParticles: the live particles of a system as one array per attribute, all of the
// particle count's length. The optional arrays (axes of rotation, angular velocities, the birth
// sub-emitters' accumulators) exist only while something asks for them. Also the one way a
// particle leaves during simulation (KillParticle). Uses DynamicArray and the collision events.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/core/math/Color.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/particles/ParticleCollisionEvents.h"
#include "Runtime/serialize/DynamicArray.h"

class ParticleSystemParticles
{
public:
    static constexpr int kMaxEmitAccumulators = 2;

    // In simulation space: the game object's when the system moves with its transform, else world.
    DynamicArray<Vector3f> position;
    DynamicArray<Vector3f> velocity;
    // Added by modules for one step; reset by the initial module at each step.
    DynamicArray<Vector3f> animatedVelocity;
    DynamicArray<Vector3f> axisOfRotation;  // only while usesAxisOfRotation
    DynamicArray<float> rotation;           // radians
    DynamicArray<float> angularVelocity;    // only while usesAngularVelocity
    DynamicArray<float> size;
    DynamicArray<ColorRGBA32> color;
    // Every per-particle random value of the modules is drawn from it plus a constant of that use.
    DynamicArray<uint32_t> randomSeed;
    // Seconds left; the particle dies when this becomes negative.
    DynamicArray<float> lifetime;
    DynamicArray<float> startLifetime;
    // The first numEmitAccumulators are kept: the birth sub-emitters' emission carry.
    DynamicArray<float> emitAccumulator[kMaxEmitAccumulators];

    ParticleCollisionEvents collisionEvents;
    bool usesAxisOfRotation = false;
    bool usesAngularVelocity = false;
    bool usesCollisionEvents = false;
    int32_t numEmitAccumulators = 0;

    size_t GetParticleCount() const { return position.size(); }
    // Every array in use takes the length n; a smaller capacity grows to exactly n (never shrinks).
    void resize(size_t n);

    // Axes of rotation all (0, 1, 0) / angular velocities all 0 from now on.
    void SetUsesAxisOfRotation();
    void SetUsesAngularVelocity();
    // Turning recording off empties both event lists.
    void SetUsesCollisionEvents(bool uses);
    // Accumulators from the current number up to n - 1 are sized and zeroed; lowering n keeps
    // the storage.
    void SetNumEmitAccumulators(int32_t n);

    // Every array in use.
    void CopyParticle(size_t destination, size_t source);
    void SwapParticles(size_t i, size_t j);
    // All of source's particles, into this store (already sized) from index `at`: axes only with
    // withAxis, this store's accumulators only with withAccumulators. What the source does not
    // keep arrives as a new store keeps it (angular velocity 0, axis (0, 1, 0), accumulators 0).
    void AppendFrom(const ParticleSystemParticles& source, size_t at, bool withAxis, bool withAccumulators);

    // The bytes SetExternalStorage needs for n particles of this store's arrays.
    size_t GetExternalStorageSize(size_t n) const;
    // Makes every array in use an n-element view into one block that holds them one after the
    // other: position, velocity, animatedVelocity, rotation, angularVelocity (when kept), size,
    // color, randomSeed, lifetime, startLifetime, axisOfRotation (when kept), the accumulators.
    void SetExternalStorage(void* block, size_t n);
};

// A particle's normalised age, (startLifetime - lifetime) / startLifetime, for the modules that
// follow a curve over the life. A particle whose start lifetime evaluated to 0 or less is born at
// the end of its life: its age is 1, and it dies in its first step.
// A particle dies once its lifetime is negative. A lifetime that is not a number (from a script's
// record or a stored curve) could never become negative: it counts as over too, so the particle
// does not live on for ever and keep a stopped system playing.
inline bool ParticleLifetimeIsOver(float lifetime)
{
    return !(lifetime >= 0.0f);
}

inline float ParticleNormalizedAge(float startLifetime, float lifetime)
{
    return startLifetime > 0.0f ? (startLifetime - lifetime) / startLifetime : 1.0f;
}

// Removes particle i during a pass: the last of the `count` particles takes its place and count
// drops by one. The arrays keep their length until the pass sets it; a caller walking the store
// examines index i again.
void KillParticle(ParticleSystemParticles& particles, size_t index, size_t& count);
