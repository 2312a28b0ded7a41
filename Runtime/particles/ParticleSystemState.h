// The playback settings a particle system stores (ParticleSystemReadOnlyState) and the playback
// state it keeps while it runs (ParticleSystemState): the cycle time, the start delay still to
// wait, the flags of the playback state machine, the emitter's matrices and velocity, the bounds
// and the emission module's carry between steps. Uses the math types.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"
#include "Runtime/serialize/DynamicArray.h"

class ParticleSystemReadOnlyState
{
public:
    float lengthInSec = 5.0f;  // one cycle, seconds
    float startDelay = 0.0f;   // between Play and the first emission
    float speed = 1.0f;        // playback speed: multiplies the frame time
    uint32_t randomSeed = 0;   // of the start generators; 0 draws a fresh seed at each reseed
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    // Particles live in the game object's space and move with it; else in world space.
    bool moveWithTransform = true;

    // lengthInSec to [0.1, 100000], startDelay and speed to at least 0.
    void CheckConsistency();

    // Stored directly under the component's root, 20 bytes without padding.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(lengthInSec, "lengthInSec");
        transfer.Transfer(startDelay, "startDelay");
        transfer.Transfer(speed, "speed");
        transfer.Transfer(randomSeed, "randomSeed");
        transfer.Transfer(looping, "looping");
        transfer.Transfer(prewarm, "prewarm");
        transfer.Transfer(playOnAwake, "playOnAwake");
        transfer.Transfer(moveWithTransform, "moveWithTransform");
    }
};

// The emission module's carry: the share of a span between two continuous particles, and the
// fraction of a particle left over for the next span.
struct ParticleSystemEmissionState
{
    float emissionInterval = 0.0f;
    float emissionFraction = 0.0f;

    void Clear()
    {
        emissionInterval = 0.0f;
        emissionFraction = 0.0f;
    }
};

// The particles one simulation step emitted, kept for procedural playback.
struct EmissionRecord
{
    float time;        // playback time at the end of the emitting step
    float elapsed;     // seconds simulated since
    float fraction;    // emission fraction after that step
    float spacing;     // seconds between two continuous particles
    int32_t count;
    uint64_t numContinuous;  // from the rate; the rest are burst particles
};

// One sub-emitter event of a parent particle, recorded during a threaded update and emitted into
// the sub system on the main thread at the frame's end.
struct SubEmitterEmitCommand
{
    float interval;  // emission interval of the event's count
    float fraction;  // emission fraction after it
    Vector3f position;  // world position of the parent particle
    Vector3f velocity;  // its world velocity
    int32_t kind;       // birth, collision, death
    int32_t subEmitterIndex;  // within the parent's sub-emitters of that kind
    int32_t count;
    int32_t numContinuous;
    float dt;    // seconds of the emission span
    float time;  // the sub system's playback time at the span's start
    float age;   // seconds the parent simulated since the event
};

// One wind zone as the external forces module reads it for a frame, in world space.
struct ParticleSystemWindZone
{
    Vector3f position;
    Vector3f direction;  // the zone's local z axis, scale included
    int32_t mode;        // 0 directional, 1 spherical; others blow nowhere
    float radius;
    float strength;      // for this frame, pulse included
};

class ParticleSystemState
{
public:
    float accumulatedDt = 0.0f;  // scaled frame time not yet simulated
    float delayT = 0.0f;         // start delay still to wait
    bool playing = false;
    // A restart is pending: the next Play restarts the cycle. Set at construction, by Stop,
    // Deactivate and the end of a non-looping cycle; cleared only by Pause and Simulate.
    bool stopped = true;
    // Nothing more is emitted; the system stops playing once its store is empty.
    bool stopEmitting = false;
    int64_t raycastBudget = 0;  // the component's share for the running update
    bool isSubEmitter = false;
    bool recordSubEmitterCommands = false;
    // An event's particles are being emitted into this system (ParticleSystem::EmitFromCommand).
    bool emittingFromCommand = false;
    bool supportsProcedural = true;
    // Procedural playback and culling are refused until the next restart.
    bool invalidateProcedural = false;
    bool culled = false;
    double cullTime = 0.0;
    int32_t numLoops = 0;  // completed cycles since Play
    // The game object's world position and rotation (no scale) at the last update.
    Matrix4x4f localToWorld = kIdentityMatrix4x4f;
    Matrix4x4f worldToLocal = kIdentityMatrix4x4f;
    Vector3f emitterVelocity = Vector3f(0.0f, 0.0f, 0.0f);  // zero while moving with the transform
    Vector3f emitterScale = Vector3f(1.0f, 1.0f, 1.0f);     // lossy world scale
    // The particles' bounds in simulation space.
    MinMaxAABB bounds{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)};
    float maxScriptSize = 0.0f;  // the largest size scripts gave; widens the bounds
    float t = 0.0f;              // playback time within the cycle
    DynamicArray<EmissionRecord> emissionRecords;
    ParticleSystemEmissionState emissionState;
    // The wind zones of the running frame (the external forces module's).
    DynamicArray<ParticleSystemWindZone> windZones;
    // The frame's recorded sub-emitter events; no more than the capacity are kept.
    DynamicArray<SubEmitterEmitCommand> subEmitterCommands;
    int32_t subEmitterCommandCapacity = 0;
    // The collision module's planes for the frame, in simulation space.
    DynamicArray<Plane> collisionPlanes;
    // Where the next batch of collision rays starts.
    int64_t raycastStartIndex = 0;

    // Advances the cycle time by one step: a looping cycle wraps once per step at most and
    // counts the wrap, another stops at its end. The recorded sub-emitter events age with it.
    void Tick(const ParticleSystemReadOnlyState& readOnly, float step);
};
