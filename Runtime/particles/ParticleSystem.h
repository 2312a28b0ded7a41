// ParticleSystem (class 198): the component that owns one particle effect: its stored playback
// settings and sixteen modules, its playback state and its live particles, the playback
// operations scripts call, and the frame update that advances every playing system on worker
// jobs between the player loop's two particle steps. Modules are called directly, in a fixed
// order, on index ranges of the store (ParticleSystemUpdate.cpp holds the update and its module
// calls). Uses the modules, the job scheduler, the transform and the time manager.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/particles/ParticleRenderBuffer.h"
#include "Runtime/particles/ParticleSystemParticles.h"
#include "Runtime/particles/ParticleSystemState.h"
#include "Runtime/particles/modules/ClampVelocityModule.h"
#include "Runtime/particles/modules/CollisionModule.h"
#include "Runtime/particles/modules/ColorModules.h"
#include "Runtime/particles/modules/EmissionModule.h"
#include "Runtime/particles/modules/ForceModules.h"
#include "Runtime/particles/modules/InitialModule.h"
#include "Runtime/particles/modules/RotationModules.h"
#include "Runtime/particles/modules/ShapeModule.h"
#include "Runtime/particles/modules/SizeModules.h"
#include "Runtime/particles/modules/SubModule.h"
#include "Runtime/particles/modules/UVModule.h"
#include "Runtime/particles/modules/VelocityModule.h"
#include "Runtime/serialize/DynamicArray.h"
#include "Runtime/serialize/SerializeMacros.h"

// A sub-emitter's emission settings as its parent reads them during one frame.
struct SubEmitterEmissionData
{
    EmissionModule emission;
    float startDelay;
    // The sub system's cycle, or the largest float when it loops.
    float cycleLength;
    ParticleSystem* system;
};

class ParticleSystem : public Component
{
    DECLARE_OBJECT_CLASS(ParticleSystem, Component, 198, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    ParticleSystem(MemLabel label, ObjectCreationMode mode);
    ~ParticleSystem() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // A system added to a game object brings its renderer along, with no material yet.
    void SmartReset() override;
    // Waits for the frame's jobs, then stops, empties and leaves the update list: a system that
    // goes inactive or is destroyed is never updated again.
    void Deactivate(DeactivateOperation operation) override;

    // ---- Playback (main thread)

    // Nothing without an active game object. A stopped system restarts its cycle (the live
    // particles stay), a looping prewarm system already filled when autoPrewarm is set; a paused
    // one resumes. Joins the update list.
    void Play(bool autoPrewarm = true);
    // Emission ends; the live particles go on until they die.
    void Stop();
    // Freezes the particles; the next Play resumes.
    void Pause();
    // Empties both stores; a system whose emission had ended stops playing. With updateBounds the
    // empty bounds are handed on at once.
    void Clear(bool updateBounds);
    // Empties the system and takes it out of the update until it is visible again.
    void Cull();
    // The renderer's visibility in the renderer scene: an invisible renderer culls a system that
    // may be culled; a visible one takes the cull back, and a playing system catches up with the
    // time it was culled for.
    void RendererInvisible();
    void RendererVisible();
    // While its modules allow procedural playback and nothing has changed them since the last
    // restart, unless its renderer stretches the particles.
    bool CanBeCulled() const;
    // Whether the modules allow procedural playback and culling (worked out after every read).
    bool SupportsProcedural() const;

    bool IsPlaying() const { return state->playing; }
    // Neither playing nor stopped: after Pause.
    bool IsPaused() const { return !state->playing && !state->stopped; }
    size_t GetParticleCount() const { return particles.GetParticleCount(); }

    // The script records' exchange with the store. Both leave it keeping axes of rotation and two
    // accumulators. SetParticles clamps each record's lifetime to its start lifetime (writing it
    // back), replaces the particles and drops those whose lifetime is negative.
    void GetParticles(ScriptRecords::ParticleSystemParticle* records, size_t n);
    void SetParticles(ScriptRecords::ParticleSystemParticle* records, size_t n);

    void EnsureAngularVelocity();
    void EnsureAxisOfRotation();

    // ---- Simulation to a time (ParticleSystemSimulate.cpp)

    // Advances the system by t seconds in fixed steps and leaves it paused, out of the update
    // list. A restart first empties it and starts its cycle again, skipping what could no longer
    // be alive at t (and replaying in closed form when its modules allow).
    void Simulate(bool restart, float t);
    struct PrewarmResult
    {
        bool ok;
        float simulatedTime;
    };
    // Moves the cycle to where the last span of T starts and rebuilds the emission carry of the
    // skipped part; not ok when nothing could live at T or the times are too large to step.
    PrewarmResult Prewarm(float T);
    void AutoPrewarm();
    // The longest that particles of the sub-emitters (and theirs) outlive a parent living x.
    float MaxSubEmitterLifetime(float x) const;
    void UpdateSimulation(bool fixed, bool procedural, float t);
    // Procedural mode: the particles a step emitted are recorded, and the store is rebuilt from
    // the records in closed form.
    void RecordProceduralEmission(int32_t continuous, int32_t total, float time, float dt);
    void ProceduralReplay();

    // ---- Sub-emitters (ParticleSubEmitters.cpp)

    // The frame's copies of every listed sub-emitter's settings (each marked a sub-emitter that
    // no longer emits by itself); the number of records.
    int InitializeSubEmitterData();
    // An upper bound of one frame's events: every particle alive at every step.
    int32_t EstimateSubEmitterEvents(bool fixed, float dt);
    void PlaybackSubEmitterCommandBuffer();
    void FreeSubEmitterData();
    // On the sub system: the event's particles, aimed along the parent particle's flight and
    // stepped for the time the parent went on after it.
    void EmitFromCommand(const SubEmitterEmitCommand& command, bool intoStaging);
    void PlayAsSubEmitter();
    // One event of parent particle `particle` for sub-emitter `index` of `kind`: emitted at once,
    // or recorded during a threaded update. The count emitted.
    int TriggerSubEmitter(ParticleSystemEmissionState& emission, int32_t kind, int32_t index,
                          const ParticleSystemParticles& store, size_t particle, float time, float dt, float cycleLength);
    // The birth sub-emitters' emission along the paths of [from, to) over a step.
    void UpdateSubEmitterBirths(ParticleSystemParticles& store, size_t from, size_t to, float dt);
    // Removes particle i during a pass, firing its death sub-emitters first (see ::KillParticle).
    void KillParticle(ParticleSystemParticles& store, size_t index, size_t& count);
    const std::vector<SubEmitterEmissionData>& GetSubEmitterData(int32_t kind) const { return subEmitterData[kind]; }

    // The update list: the systems the frame update visits, each knowing its position.
    void AddToManager();
    void RemoveFromManager();
    int32_t GetManagerIndex() const { return managerIndex; }
    static size_t GetManagedCount();
    static ParticleSystem* GetManagedSystem(size_t index);

    // ---- The frame update (ParticleSystemUpdate.cpp)

    // The player loop's particle steps: after the behaviours' Update (the jobs start; those that
    // cast collision rays are awaited) and after LateUpdate (the jobs are finished, collision
    // messages sent, finished systems leave the list).
    static void BeginUpdateAll();
    static void EndUpdateAll();
    // Finishes a pending threaded update; every main-thread reader of particle data calls it
    // first. While the frame time is below 0.0001 s the update stays pending.
    static void SyncJobs();
    // Shares the quality level's collision ray budget among the world-colliding systems.
    static void UpdateRaycastBudgets();

    // One system's frame: preparation on the main thread, the simulation over dt (on a worker
    // during a threaded frame), the end on the main thread.
    // fixed: every step is the time manager's fixed step (a simulation to a time); procedural:
    // emissions are recorded and the store rebuilt from them instead of stepped.
    void BeginUpdate(float dt, bool fixed = false);
    void Update(ParticleSystemParticles& store, int64_t budget, float dt, bool fixed = false, bool procedural = false);
    void EndUpdate();
    // dt itself up to 0.03 s; a longer frame in equal steps of at most 0.03 s. With fixed, the
    // time manager's fixed step.
    static float GetStepSize(float dt, bool fixed = false);
    void UpdateFixedSteps(ParticleSystemParticles& store, size_t from, float step, bool procedural = false);
    // Emits `total` particles (`continuous` of them from the rate) at playback time `time`, up to
    // the particle limit, and places them within the step.
    void Emit(ParticleSystemParticles& store, int32_t continuous, int32_t total, float time, float dt,
              float frameOffset);
    // emission: the carry the new particles are spread by (the system's own, or an event's).
    void StartParticles(ParticleSystemParticles& store, const ParticleSystemEmissionState& emission,
                        const Matrix4x4f& matrix, size_t from, int32_t continuous, const Vector3f& emitterVelocity,
                        float dt, float time, float frameOffset);
    // The new particles' speed along their start direction (each with its own random value) and
    // the share of the emitter's velocity they inherit.
    void ApplyStartSpeed(ParticleSystemParticles& store, size_t from, float time, const Vector3f& emitterVelocity);
    // The modules of a step before integration, in their fixed order, on [from, to); the gravity
    // is the step's (looked up once for the step, or once for the particles an emission starts).
    void UpdateModulesPreSimulation(ParticleSystemParticles& store, size_t from, size_t to, const Vector3f& gravity,
                                    float dt);
    // Ageing with kills, then integration of the survivors.
    void UpdateParticles(ParticleSystemParticles& store, size_t from, float dt);
    // After integration: birth sub-emitters, then collisions, over [from, count).
    void UpdateModulesPostSimulation(ParticleSystemParticles& store, size_t from, float dt);
    void UpdateModulesIncremental(ParticleSystemParticles& store, size_t from, float dt);
    // Particles other systems emitted into this one join the store.
    void AddStagingBuffer();
    void UpdateBounds(const ParticleSystemParticles& store);
    // The render-time pass over [from, to) of a store drawn with this system's modules: the
    // buffer takes the stored colours and sizes, which the colour and size modules then change;
    // the sheet frames come from the UV module (made on first need) or are zeroed.
    void UpdateModulesNonIncremental(const ParticleSystemParticles& store, ParticleRenderBuffer& buffer, size_t from,
                                     size_t to);
    // The sheet's tiles while the UV module is on, else (1, 1).
    void GetNumTiles(int32_t& tilesX, int32_t& tilesY) const;

    // ---- Data

    ParticleSystemParticles particles;
    // Filled by other systems' events on the main thread; merged at fixed points of the update.
    ParticleSystemParticles stagingParticles;
    std::unique_ptr<ParticleSystemReadOnlyState> readOnlyState;
    std::unique_ptr<ParticleSystemState> state;
    InitialModule initialModule;
    ShapeModule shapeModule;
    EmissionModule emissionModule;
    std::unique_ptr<SizeModule> sizeModule;
    std::unique_ptr<RotationModule> rotationModule;
    std::unique_ptr<ColorModule> colorModule;
    std::unique_ptr<UVModule> uvModule;
    std::unique_ptr<VelocityModule> velocityModule;
    std::unique_ptr<ForceModule> forceModule;
    std::unique_ptr<ExternalForcesModule> externalForcesModule;
    std::unique_ptr<ClampVelocityModule> clampVelocityModule;
    std::unique_ptr<SizeBySpeedModule> sizeBySpeedModule;
    std::unique_ptr<RotationBySpeedModule> rotationBySpeedModule;
    std::unique_ptr<ColorBySpeedModule> colorBySpeedModule;
    std::unique_ptr<CollisionModule> collisionModule;
    std::unique_ptr<SubModule> subModule;

    float jobDeltaTime = 1.0f;         // the frame time handed to this system's job
    int32_t lastCollisionQuality = 0;  // the collision quality seen at the last budget pass
    int32_t raycastInterval = 0;       // frames skipped between collision frames (4 at low quality)
    int32_t raycastCountdown = 0;      // frames left until the next collision frame
    int32_t raycastBudget = 0;         // particles that may cast collision rays this frame
    int32_t managerIndex = -1;         // position in the update list, -1 outside it
    // The frame's sub-emitter records by kind (birth, collision, death).
    std::vector<SubEmitterEmissionData> subEmitterData[3];

    // What the update needs of the renderer on the game object, read on the main thread (at
    // awake, at each frame's preparation and when the renderer's visibility changes) so that the
    // jobs never look at components.
    struct RendererLook
    {
        int32_t renderMode = -1;  // -1 without a renderer
        float velocityScale = 0.0f;
        float lengthScale = 0.0f;
    };
    RendererLook rendererLook;
    void RefreshRendererLook();

private:
    static void InitializeClass();
    static void CleanupClass();
    // The update list lives from class initialisation to class clean-up.
    static void InitializeUpdateList();
    static void ReleaseUpdateList();
};
