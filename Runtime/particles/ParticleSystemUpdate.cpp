// The frame update of every playing particle system: the update list, the two player-loop steps
// and the worker jobs between them, one system's preparation, simulation steps, emission and
// placement of new particles, ageing and death, the bounds and the collision ray budget. The
// modules are called here, directly and in their fixed order.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/threads/JobScheduler.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/particles/ParticleSystem.h"
#include "Runtime/particles/ParticleSystemRenderer.h"
#include "Runtime/settings/QualitySettings.h"

namespace particle_update
{
// The shortest frame the update runs for, and for which the emitter velocity is measured.
constexpr float kMinimumFrameTime = 0.0001f;
// Upper bound for one step of a frame-driven update; GetStepSize splits a longer span into equal
// steps. Fixed updates take the time manager's fixed step instead and ignore this.
constexpr float kMaximumStep = 0.03f;
// A shorter step leaves the system untouched (playback speed 0, for one).
constexpr float kMinimumStep = 0.00001f;
// Of the largest start size, the margin the bounds keep around the particles' centres.
constexpr float kSizeBoundsFactor = 0.71f;
// Only reserved space, not a limit: the list grows past it when more systems play.
constexpr size_t kInitialUpdateListCapacity = 32;

// The playing systems, in no lasting order. Each entry's managerIndex equals its position here,
// which lets RemoveFromManager work without a search.
DynamicArray<ParticleSystem*> gUpdateList;
// A threaded update began and EndUpdate has not yet run for it.
bool gUpdatePending = false;
// The scheduler the pending update's jobs went to, and the group still to wait for.
JobScheduler* gPendingScheduler = nullptr;
int gPlainGroup = kNoJobGroup;

// Without a time manager this gives 0, which is below kMinimumFrameTime, so BeginUpdateAll then
// does nothing.
float FrameDeltaTime()
{
    const TimeManager* time = GetTimeManagerPointer();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

bool HasActiveGameObject(ParticleSystem& system)
{
    GameObject* gameObject = system.GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

// Null when the system has no game object; BeginUpdate then keeps the matrices, scale and velocity
// of the last update.
Transform* TransformOf(ParticleSystem& system)
{
    GameObject* gameObject = system.GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}

// Job entry point, run on a worker or called directly when there is no scheduler. The job carries
// only the system pointer, so the budget and frame time must already be stored in the system's
// members.
void* UpdateJob(void* userData)
{
    auto& system = *static_cast<ParticleSystem*>(userData);
    system.Update(system.particles, system.raycastBudget, system.jobDeltaTime);
    return nullptr;
}

// A group is begun with its exact number of jobs, so the caller has to count them before
// submitting any. With no jobs or no scheduler the result is kNoJobGroup.
int BeginGroupFor(JobScheduler* scheduler, int jobCount)
{
    return scheduler != nullptr && jobCount > 0 ? scheduler->BeginGroup(jobCount) : kNoJobGroup;
}

// The number of collision rays per pass that the systems below high quality share; 0 without
// quality settings.
int32_t ParticleRaycastBudget()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr ? quality->GetCurrent().particleRaycastBudget : 0;
}
}  // namespace particle_update

// ---- The update list

void ParticleSystem::InitializeUpdateList()
{
    particle_update::gUpdateList.reserve(particle_update::kInitialUpdateListCapacity);
}

void ParticleSystem::ReleaseUpdateList()
{
    particle_update::gUpdateList.clear();
}

void ParticleSystem::AddToManager()
{
    // A managerIndex of -1 means "not in the list", so adding a listed system again changes
    // nothing.
    if (managerIndex != -1)
        return;
    managerIndex = static_cast<int32_t>(particle_update::gUpdateList.size());
    particle_update::gUpdateList.push_back(this);
}

// Removes in constant time by moving the last system into the freed place: removing A from A, B, C
// leaves C, B, with C's index now 0. A loop that removes the current entry must therefore not
// advance its index.
void ParticleSystem::RemoveFromManager()
{
    DynamicArray<ParticleSystem*>& list = particle_update::gUpdateList;
    if (managerIndex == -1)
        return;
    ParticleSystem* last = list[list.size() - 1];
    list[static_cast<size_t>(managerIndex)] = last;
    last->managerIndex = managerIndex;
    list.resize_uninitialized(list.size() - 1);
    // Must come last: when this system is itself the last entry, the lines above write its old
    // index back into it.
    managerIndex = -1;
}

size_t ParticleSystem::GetManagedCount()
{
    return particle_update::gUpdateList.size();
}

// The index must be below GetManagedCount(), and it holds only until the next removal, which may
// move another system to that place.
ParticleSystem* ParticleSystem::GetManagedSystem(size_t index)
{
    return particle_update::gUpdateList[index];
}

// ---- The player loop's steps

void ParticleSystem::BeginUpdateAll()
{
    // First half of the frame. It prepares each system on the calling thread, hands out the
    // collision rays, then submits one Update job per system. SyncJobs later waits for the
    // remaining jobs and finishes the systems.
    DynamicArray<ParticleSystem*>& list = particle_update::gUpdateList;
    const float dt = particle_update::FrameDeltaTime();
    if (dt < particle_update::kMinimumFrameTime)
        return;
    // A frame left pending (its time was too short to finish it) ends before this one begins.
    SyncJobs();
    for (size_t i = 0; i < list.size();)
    {
        ParticleSystem& system = *list[i];
        if (!particle_update::HasActiveGameObject(system))
        {
            // The last system moves into this place and is visited next.
            system.RemoveFromManager();
            continue;
        }
        // Update may run on a worker, where emitting into another system would touch a store that
        // belongs to another job. Sub-emitter events are therefore recorded and played back in
        // EndUpdate. UpdateSimulation, which runs directly, switches this off.
        system.state->recordSubEmitterCommands = true;
        system.BeginUpdate(dt);
        ++i;
    }
    particle_update::gUpdatePending = true;
    // Follows the BeginUpdate calls because budgets are limited by particle counts, and
    // BeginUpdate has just merged the staged particles into the stores.
    UpdateRaycastBudgets();

    // Systems that cast collision rays are finished before this step returns; the others run on
    // the workers beside LateUpdate.
    int collisionJobs = 0;
    // This test must select the same systems as the one at submission below, since the group sizes
    // are fixed from this count. For whole numbers, "above 0" and "at least 1" agree.
    for (size_t i = 0; i < list.size(); ++i)
        collisionJobs += list[i]->raycastBudget > 0 ? 1 : 0;
    JobScheduler* scheduler = GetJobScheduler();
    const int collisionGroup = particle_update::BeginGroupFor(scheduler, collisionJobs);
    // The systems without rays. The group is kept in a global because it is waited for in
    // SyncJobs, not here.
    particle_update::gPlainGroup = particle_update::BeginGroupFor(scheduler, static_cast<int>(list.size()) - collisionJobs);
    particle_update::gPendingScheduler = scheduler;
    for (size_t i = 0; i < list.size(); ++i)
    {
        ParticleSystem& system = *list[i];
        // Stored before the job is submitted, since UpdateJob reads it from the system.
        system.jobDeltaTime = dt;
        if (scheduler != nullptr)
            scheduler->SubmitJob(system.raycastBudget >= 1 ? collisionGroup : particle_update::gPlainGroup, &particle_update::UpdateJob, &system,
                                 nullptr);
        else
            particle_update::UpdateJob(&system);
    }
    // Only the ray-casting systems are waited for; the plain group may still be running when this
    // returns, so the other systems' stores must not be touched before SyncJobs.
    if (scheduler != nullptr)
        scheduler->WaitForGroup(collisionGroup);
}

// Second half of the frame: waits for the plain jobs, then runs EndUpdate for each listed system.
// Without a pending update it returns at once, so it can be called repeatedly.
void ParticleSystem::SyncJobs()
{
    DynamicArray<ParticleSystem*>& list = particle_update::gUpdateList;
    if (!particle_update::gUpdatePending)
        return;
    // Waited for once: the group is free again afterwards, whoever takes it next.
    if (particle_update::gPendingScheduler != nullptr)
        particle_update::gPendingScheduler->WaitForGroup(particle_update::gPlainGroup);
    // Cleared before the frame time is tested, so that a call which leaves early does not make the
    // next one wait for the same group again.
    particle_update::gPlainGroup = kNoJobGroup;
    particle_update::gPendingScheduler = nullptr;
    // Leaves gUpdatePending set: the jobs are done but EndUpdate is still owed, and a later call
    // with a long enough frame runs it.
    if (particle_update::FrameDeltaTime() < particle_update::kMinimumFrameTime)
        return;
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->EndUpdate();
    particle_update::gUpdatePending = false;
}

void ParticleSystem::EndUpdateAll()
{
    DynamicArray<ParticleSystem*>& list = particle_update::gUpdateList;
    // Collision events and particle counts are written by the jobs, so both loops below need the
    // jobs finished first.
    SyncJobs();
    // Messages run script code, which may change the list; it is walked by index.
    for (size_t i = 0; i < list.size(); ++i)
    {
        ParticleSystem& system = *list[i];
        if (!particle_update::HasActiveGameObject(system) || !system.collisionModule->collisionMessages)
            continue;
        system.particles.collisionEvents.SwapAndClear();
        system.particles.collisionEvents.SendCollisionMessages(system.GetInstanceID());
    }
    // Retires systems that have stopped emitting and hold no particles. The index stays put after
    // a removal because the last system has moved into this place. A system that is empty but
    // still emitting remains listed.
    for (size_t i = 0; i < list.size();)
    {
        ParticleSystem& system = *list[i];
        if (system.GetParticleCount() == 0 && system.state->playing && system.state->stopEmitting)
        {
            system.state->playing = false;
            system.RemoveFromManager();
        }
        else
            ++i;
    }
}

// Decides how many collision rays each system may cast this frame. High quality gets one per
// particle outside the common budget; the other qualities share the budget from the quality
// settings.
void ParticleSystem::UpdateRaycastBudgets()
{
    DynamicArray<ParticleSystem*>& list = particle_update::gUpdateList;
    std::vector<ParticleSystem*> sharers;
    for (size_t i = 0; i < list.size(); ++i)
    {
        ParticleSystem& system = *list[i];
        const CollisionModule& collision = *system.collisionModule;
        const int32_t quality = collision.quality;
        if (quality != system.lastCollisionQuality)
        {
            // At low quality the countdown runs 4, 3, 2, 1, 0 and rays are cast only at 0, so on
            // every fifth pass. Other qualities have an interval of 0 and qualify on each pass.
            system.raycastInterval = quality == CollisionModule::kQualityLow ? 4 : 0;
            system.raycastCountdown = system.raycastInterval;
            system.lastCollisionQuality = quality;
        }
        // Systems that do not qualify keep 0, which also places them in the plain job group.
        system.raycastBudget = 0;
        const bool needsRays = particle_update::HasActiveGameObject(system) && collision.enabled &&
                               collision.type == CollisionModule::kWorld && system.raycastCountdown == 0;
        if (!needsRays)
            continue;
        if (quality == CollisionModule::kQualityHigh)
            system.raycastBudget = static_cast<int32_t>(system.GetParticleCount());
        else
            sharers.push_back(&system);
    }
    if (!sharers.empty())
    {
        int64_t budget = particle_update::ParticleRaycastBudget();
        // Whole-number share per system. With a budget of 100 and systems of 10, 50 and 80
        // particles it is 33: the first pass gives 10, 33 and 33, leaving 24. The second pass
        // gives 17 more to the second system and the last 7 to the third, ending at 10, 50 and 40.
        const int64_t share = budget / static_cast<int64_t>(sharers.size());
        for (ParticleSystem* system : sharers)
        {
            // Never more rays than particles. A share of 0, when there are more systems than rays,
            // gives nothing here and leaves the whole budget to the second pass.
            const int64_t given = share > 0 ? std::min<int64_t>(share, static_cast<int64_t>(system->GetParticleCount())) : 0;
            system->raycastBudget = static_cast<int32_t>(given);
            budget = std::max<int64_t>(budget - given, 0);
        }
        for (ParticleSystem* system : sharers)
        {
            // The remainder goes out in list order, each system filling up to its particle count
            // until nothing is left, so early entries are favoured.
            const int64_t room = static_cast<int64_t>(system->GetParticleCount()) - system->raycastBudget;
            const int64_t extra = std::min(budget, room);
            system->raycastBudget += static_cast<int32_t>(extra);
            budget -= extra;
        }
    }
    // Runs for all listed systems, also those without collision, after the countdown has been
    // tested above; a system whose countdown was 0 starts its interval again.
    for (size_t i = 0; i < list.size(); ++i)
    {
        ParticleSystem& system = *list[i];
        if (system.raycastCountdown > 0)
            --system.raycastCountdown;
        else
            system.raycastCountdown = system.raycastInterval;
    }
}

// ---- One system's frame

void ParticleSystem::BeginUpdate(float dt, bool fixed)
{
    // Everything an update needs from outside the system is gathered here, before Update may run
    // on a worker: transform, renderer settings, optional particle arrays, collision planes and
    // wind zones. EndUpdate releases the planes and zones.
    ParticleSystemState& s = *state;
    // Read before localToWorld is overwritten, as the velocity below is the distance between the
    // two positions divided by dt.
    const Vector3f previousPosition = s.localToWorld.GetPosition();
    if (Transform* transform = particle_update::TransformOf(*this))
    {
        // Scale is left out of the matrix and kept apart in emitterScale, so particle positions
        // and speeds are not scaled by it.
        s.localToWorld = transform->GetLocalToWorldMatrixNoScale();
        s.localToWorld.InvertAffine(s.worldToLocal);
        s.emitterScale = transform->GetWorldScaleLossy();
        // The time test keeps the division below away from tiny values; when it fails, the last
        // measured velocity stays.
        if (s.playing && dt > particle_update::kMinimumFrameTime)
            s.emitterVelocity = readOnlyState->moveWithTransform ? Vector3f(0.0f, 0.0f, 0.0f)
                                                                 : (transform->GetPosition() - previousPosition) / dt;
    }
    AddStagingBuffer();
    // UpdateBounds reads rendererLook, possibly on a worker, so it is brought up to date here
    // rather than read from the renderer there.
    RefreshRendererLook();
    if (rendererLook.renderMode == kParticleRenderMesh)
        ParticleSystemRenderer::EnsureHierarchyAxisOfRotation(*this);
    // Both modules work through angular velocity, so its array has to exist before the first step.
    if (rotationModule->enabled || rotationBySpeedModule->enabled)
        EnsureAngularVelocity();
    if (subModule->enabled)
    {
        const int births = subModule->GetSubEmitterCount(SubModule::kBirth);
        if (births > 0)
        {
            // Both stores get the same number of accumulators, since AddStagingBuffer appends one
            // store's particles to the other.
            particles.SetNumEmitAccumulators(births);
            stagingParticles.SetNumEmitAccumulators(births);
        }
    }
    const int records = InitializeSubEmitterData();
    if (s.recordSubEmitterCommands)
    {
        // Multiplied in 64 bits so that the product cannot overflow, then held to 0..1024: 300
        // events for 5 records would be 1500 and become 1024. The space is reserved here, ahead of
        // the steps that record into it.
        const int64_t estimate = static_cast<int64_t>(EstimateSubEmitterEvents(fixed, dt)) * records;
        s.subEmitterCommandCapacity = static_cast<int32_t>(std::clamp<int64_t>(estimate, 0, 1024));
        s.subEmitterCommands.resize_uninitialized(0);
        s.subEmitterCommands.reserve(static_cast<size_t>(s.subEmitterCommandCapacity));
    }
    if (collisionModule->enabled)
        collisionModule->BuildPlanes(*readOnlyState, s);
    if (externalForcesModule->enabled)
        ExternalForcesModule::GatherWindZones(s);
}

// Simulates one system for dt seconds of unscaled time. Time that does not fill a step remains in
// accumulatedDt for the next call. A system that is not playing still has its bounds recomputed.
void ParticleSystem::Update(ParticleSystemParticles& store, int64_t budget, float dt, bool fixed, bool procedural)
{
    ParticleSystemState& s = *state;
    const ParticleSystemReadOnlyState& readOnly = *readOnlyState;
    s.raycastBudget = budget;
    // A negative playback speed counts as 0; the step then falls below kMinimumStep and the update
    // ends early.
    const float scaledDt = std::max(readOnly.speed, 0.0f) * dt;
    const float step = GetStepSize(scaledDt, fixed);
    // A script's simulation of a negative time, or of one that is not a number, simulates
    // nothing: added to the time still to simulate, it would hold the system back or stop it for
    // good.
    if (!(step >= particle_update::kMinimumStep) || !(scaledDt >= 0.0f))
        return;
    if (s.playing)
    {
        s.accumulatedDt += scaledDt;
        // Distance emission is worked out once a frame, before the start delay applies.
        if (emissionModule.m_Type == EmissionModule::kByDistance)
        {
            const float t0 = s.t;
            const float end = s.accumulatedDt + t0;
            // The cycle time at the end of this frame, worked out ahead because s.t only advances
            // in UpdateFixedSteps. In a cycle of 5 seconds at 4.9 with 0.3 to simulate, a looping
            // system gets 0.2 and another stops at 5.
            const float t1 = readOnly.looping ? std::fmod(end, readOnly.lengthInSec) : std::min(readOnly.lengthInSec, end);
            EmissionCounts counts;
            if (emissionModule.enabled)
                counts = EmissionModule::Emit(s.emissionState, emissionModule, s.emitterVelocity, t0, t1, scaledDt,
                                              readOnly.lengthInSec);
            Emit(store, counts.continuous, counts.total, t1, scaledDt, 0.0f);
        }
        UpdateFixedSteps(store, 0, step, procedural);
        // The steps only aged and added emission records; the particles themselves are rebuilt
        // from those records here, once per update.
        if (procedural)
            ProceduralReplay();
    }
    UpdateBounds(store);
}

// Finishes the system after its Update. Recorded events have to be played back before the
// sub-emitter data is freed.
void ParticleSystem::EndUpdate()
{
    PlaybackSubEmitterCommandBuffer();
    FreeSubEmitterData();
    CollisionModule::FreeCollisionPlanes(*state);
    ExternalForcesModule::FreeWindZones(*state);
    AddStagingBuffer();
    // The bounds go to the renderer in its own space.
    if (ParticleSystemRenderer* renderer = GetRendererOf(*this))
    {
        MinMaxAABB box = MinMaxAABB::Empty();
        renderer->CalculateHierarchyAABB(*this, box);
        // Turns the minimum and maximum corners into the centre and half extents an AABB holds.
        renderer->SetLocalAABB(AABB{(box.min + box.max) * 0.5f, (box.max - box.min) * 0.5f});
    }
}

// Returns the length of one step. When fixed, dt plays no part, and a missing time manager gives
// 0, which Update refuses.
float ParticleSystem::GetStepSize(float dt, bool fixed)
{
    if (fixed)
    {
        const TimeManager* time = GetTimeManagerPointer();
        return time != nullptr ? time->GetFixedDeltaTime() : 0.0f;
    }
    // A span of 0.1 is 3.33 maximum steps, rounded up to 4, so each step is 0.025 and the four
    // together cover the span.
    return dt <= particle_update::kMaximumStep ? dt : dt / std::ceil(dt / particle_update::kMaximumStep);
}

// Spends accumulatedDt in whole steps. Each step advances the clock, simulates the particles
// already there and only then emits new ones, so a new particle is not also moved by the step it
// is born in.
void ParticleSystem::UpdateFixedSteps(ParticleSystemParticles& store, size_t from, float step, bool procedural)
{
    ParticleSystemState& s = *state;
    const ParticleSystemReadOnlyState& readOnly = *readOnlyState;
    // The start delay swallows frame time until it is used up; the rest of the frame counts.
    if (s.delayT > 0.0f)
    {
        // With 0.5 of delay left and 0.6 accumulated, the delay ends and 0.1 remains to simulate.
        // With only 0.2 accumulated, all of it is used up and 0.3 of delay remains.
        const float remaining = s.delayT - s.accumulatedDt;
        s.accumulatedDt = remaining > 0.0f ? 0.0f : -remaining;
        s.delayT = std::max(remaining, 0.0f);
    }
    // Less than a step stays in accumulatedDt, so short frames add up and no time is lost.
    if (s.accumulatedDt < step)
        return;
    // The steps after the first: a particle born in step k of them started that many steps ago.
    // (Held within range: a huge playback speed must not overflow the count.)
    const double steps = std::min(std::trunc(static_cast<double>(s.accumulatedDt) / step), 1e18);
    // In a frame of four steps this is 3: particles of the first step (k = 0) get a frame offset
    // of 3, those of the last step get 0.
    const int64_t following = static_cast<int64_t>(steps) - 1;
    int64_t k = 0;
    while (s.accumulatedDt >= step)
    {
        // Kept because Tick moves s.t. Emission covers the span from here to the new time, and
        // after a wrap in a looping system the new time is the smaller of the two.
        const float previousTime = s.t;
        s.Tick(readOnly, step);
        const float time = s.t;
        // Set before the emission test below, so the step that reaches the end of a non-looping
        // cycle emits nothing by rate or burst. Living particles go on until they die.
        if (!readOnly.looping && time >= readOnly.lengthInSec)
        {
            s.stopped = true;
            s.stopEmitting = true;
        }
        // In procedural mode only the records age. This happens before RecordProceduralEmission,
        // so a record made in this step starts with an elapsed time of 0.
        if (procedural)
            for (size_t r = 0; r < s.emissionRecords.size(); ++r)
                s.emissionRecords[r].elapsed += step;
        else
            UpdateModulesIncremental(store, from, step);
        // Distance emission is excluded, since Update has already done it once for the whole
        // frame.
        if (emissionModule.m_Type != EmissionModule::kByDistance && !s.stopEmitting)
        {
            EmissionCounts counts;
            if (emissionModule.enabled)
                counts = EmissionModule::Emit(s.emissionState, emissionModule, s.emitterVelocity, previousTime, time,
                                              step, readOnly.lengthInSec);
            if (procedural)
                RecordProceduralEmission(counts.continuous, counts.total, time, step);
            else
                Emit(store, counts.continuous, counts.total, time, step, static_cast<float>(following - k));
        }
        const float before = s.accumulatedDt;
        s.accumulatedDt -= step;
        // So large a time against so short a step that the step no longer counts: what is left
        // is dropped rather than stepped for ever.
        if (s.accumulatedDt == before)
            s.accumulatedDt = 0.0f;
        // Merged after each step so that the next step also simulates particles that arrived in
        // the staging store.
        AddStagingBuffer();
        // The state passed to the external forces module carries the bounds, so they are renewed
        // between steps while it is on. After the last step Update does it.
        if (!procedural && s.accumulatedDt >= step && externalForcesModule->enabled)
            UpdateBounds(store);
        ++k;
    }
}

// Adds up to `total` particles to the store and starts them. The first `continuous` of them come
// from the rate and the rest are bursts, so when the limit cuts the number, bursts are lost first.
void ParticleSystem::Emit(ParticleSystemParticles& store, int32_t continuous, int32_t total, float time, float dt,
                          float frameOffset)
{
    if (total == 0)
        return;
    const size_t oldCount = store.GetParticleCount();
    const size_t limit = initialModule.GetParticleLimit();
    // With a limit of 1000 and 990 alive, a total of 30 adds only 10. If the limit has dropped
    // below the living count, the store is cut down to it.
    const size_t newCount = std::min(limit, oldCount + static_cast<size_t>(total));
    store.resize(newCount);
    // The first new particle. After a cut it equals the store's size, so nothing is started.
    const size_t from = std::min(newCount, oldCount);
    // Particles that move with the transform are simulated in its space and need no matrix; others
    // are placed in the world through the emitter's.
    const Matrix4x4f& matrix = readOnlyState->moveWithTransform ? kIdentityMatrix4x4f : state->localToWorld;
    StartParticles(store, state->emissionState, matrix, from, continuous, state->emitterVelocity, dt, time, frameOffset);
}

// Initialises the particles from `from` to the end of the store, then carries each one through the
// part of the step it has already lived. Particles whose life is over within that part are removed
// again.
void ParticleSystem::StartParticles(ParticleSystemParticles& store, const ParticleSystemEmissionState& emission,
                                    const Matrix4x4f& matrix, size_t from, int32_t continuous,
                                    const Vector3f& emitterVelocity, float dt, float time, float frameOffset)
{
    const ParticleSystemReadOnlyState& readOnly = *readOnlyState;
    initialModule.Start(readOnly, store, matrix, from, time);
    if (shapeModule.enabled)
        shapeModule.Start(*state, store, matrix, from);

    // Must follow the initial and shape modules, because it multiplies the velocity they left by
    // the start speed.
    ApplyStartSpeed(store, from, time, emitterVelocity);

    // Each new particle within its step: continuous ones spread by their share of it, bursts at
    // its end; a share longer than the particle's life ends it at once.
    const Vector3f gravity = initialModule.GetGravity(readOnly, *state);
    // The living count shrinks with each death while the store keeps its size; the resize after
    // the loop cuts off the freed tail.
    size_t count = store.GetParticleCount();
    size_t k = 0;
    for (size_t i = from; i < count;)
    {
        // The part of the step already lived. With an interval of 0.25 and a fraction of 0.5, the
        // particles get 0.125, 0.375, 0.625 and 0.875. The clamp keeps the result within one step.
        const float share = static_cast<int64_t>(k) < continuous
                                ? std::clamp((static_cast<float>(k) + emission.emissionFraction) * emission.emissionInterval,
                                             0.0f, 1.0f)
                                : 0.0f;
        const float shareDt = share * dt;
        // Called for a single particle at a time, since each has its own time span.
        UpdateModulesPreSimulation(store, i, i + 1, gravity, shareDt);
        // Born earlier within the frame: back along the emitter's path.
        store.position[i] = store.position[i] - emitterVelocity * (share + frameOffset) * dt;
        store.lifetime[i] -= shareDt;
        if (ParticleLifetimeIsOver(store.lifetime[i]) && count > 0)
        {
            // Lowers count and moves the last particle into this place, so neither i nor k
            // advances and the moved particle is started next.
            KillParticle(store, i, count);
            continue;
        }
        store.position[i] = store.position[i] + (store.velocity[i] + store.animatedVelocity[i]) * share * dt;
        if (store.usesAngularVelocity)
            store.rotation[i] += share * store.angularVelocity[i] * dt;
        // Comes after the movement, so births see the particle's final position and only the time
        // it has really lived.
        if (subModule->enabled)
            UpdateSubEmitterBirths(store, i, i + 1, shareDt);
        ++i;
        ++k;
    }
    store.resize(count);
}

// Scales each new particle's velocity by its start speed and adds the inherited part of the
// emitter's velocity.
void ParticleSystem::ApplyStartSpeed(ParticleSystemParticles& store, size_t from, float time,
                                     const Vector3f& emitterVelocity)
{
    // The start speed curve is sampled over the cycle, so the time is given as a part of its
    // length: 2.5 seconds in a cycle of 5 is 0.5.
    const MinMaxCurve::Sampled speed = initialModule.SampleStartSpeed(time / readOnlyState->lengthInSec);
    const Vector3f inherited = emitterVelocity * initialModule.inheritVelocity;
    const size_t count = store.GetParticleCount();
    for (size_t i = from; i < count; ++i)
    {
        // Derived from the particle's own seed, not from a running generator. ProceduralReplay
        // uses the same expression, and the two must stay alike for a rebuilt particle to get the
        // same speed.
        const float r = ParticleRandomValue(store.randomSeed[i], 0u - InitialModule::kStartSpeedRandomConstant);
        store.velocity[i] = store.velocity[i] * speed.At(r) + inherited;
    }
}

// Applies the modules that change velocity and rotation to the particles in [from, to), without
// moving them. The order matters: the clamp comes after gravity, velocity and forces so that it
// limits their result, and rotation by speed follows the clamp.
void ParticleSystem::UpdateModulesPreSimulation(ParticleSystemParticles& store, size_t from, size_t to,
                                                const Vector3f& gravity, float dt)
{
    initialModule.Update(store, from, to, gravity, dt);
    const ParticleSystemReadOnlyState& readOnly = *readOnlyState;
    const ParticleSystemState& s = *state;
    if (rotationModule->enabled)
        rotationModule->Update(store, from, to);
    if (velocityModule->enabled)
        velocityModule->Update(readOnly, s, store, from, to);
    if (forceModule->enabled)
        forceModule->Update(readOnly, s, store, from, to, dt);
    if (externalForcesModule->enabled)
        externalForcesModule->Update(readOnly, s, store, from, to, dt);
    if (clampVelocityModule->enabled)
        clampVelocityModule->Update(readOnly, s, store, from, to);
    if (rotationBySpeedModule->enabled)
        rotationBySpeedModule->Update(store, from, to);
}

// Ages, removes and then moves the particles. Ageing comes first, so dead ones are not moved.
void ParticleSystem::UpdateParticles(ParticleSystemParticles& store, size_t from, float dt)
{
    size_t count = store.GetParticleCount();
    // A lifetime of exactly 0 lives on; the particle moved into a freed place is aged there.
    for (size_t i = from; i < count;)
    {
        // With lifetimes 0.02, 0.5, 0.01 and a dt of 0.03, the first dies and the third takes its
        // place. That one is aged there and dies too, then the second moves in and lives on with
        // 0.47.
        store.lifetime[i] -= dt;
        if (ParticleLifetimeIsOver(store.lifetime[i]))
            KillParticle(store, i, count);
        else
            ++i;
    }
    store.resize(count);
    // Movement uses the sum of both velocities, but animatedVelocity is kept apart and is not
    // added into velocity.
    for (size_t i = from; i < count; ++i)
        store.position[i] = store.position[i] + (store.velocity[i] + store.animatedVelocity[i]) * dt;
    if (store.usesAngularVelocity)
        for (size_t i = from; i < count; ++i)
            store.rotation[i] += store.angularVelocity[i] * dt;
}

// One step for the particles that already exist: velocities first, then ageing and movement, then
// whatever depends on the new positions.
void ParticleSystem::UpdateModulesIncremental(ParticleSystemParticles& store, size_t from, float dt)
{
    UpdateModulesPreSimulation(store, from, store.GetParticleCount(), initialModule.GetGravity(*readOnlyState, *state),
                               dt);
    UpdateParticles(store, from, dt);
    // This pass reads the particle count again, because UpdateParticles may have shortened the
    // store.
    UpdateModulesPostSimulation(store, from, dt);
}

void ParticleSystem::UpdateModulesPostSimulation(ParticleSystemParticles& store, size_t from, float dt)
{
    if (subModule->enabled)
        UpdateSubEmitterBirths(store, from, store.GetParticleCount(), dt);
    if (collisionModule->enabled)
        collisionModule->Update(*this, store, from, dt);
}

// Appends the particles waiting in stagingParticles to the main store and empties the staging
// store, so calling it again without new particles does nothing.
void ParticleSystem::AddStagingBuffer()
{
    const size_t staged = stagingParticles.GetParticleCount();
    if (staged == 0)
        return;
    const size_t count = particles.GetParticleCount();
    // The particle limit does not apply here, but what a store can hold does.
    const size_t room = InitialModule::kLargestParticleCount - std::min(count, InitialModule::kLargestParticleCount);
    // Staged particles that do not fit are dropped from the end.
    if (staged > room)
        stagingParticles.resize(room);
    // The store is enlarged first because AppendFrom writes from index count onward.
    particles.resize(count + stagingParticles.GetParticleCount());
    particles.AppendFrom(stagingParticles, count, particles.usesAxisOfRotation, particles.numEmitAccumulators > 0);
    stagingParticles.resize(0);
}

void ParticleSystem::UpdateBounds(const ParticleSystemParticles& store)
{
    ParticleSystemState& s = *state;
    const size_t count = store.GetParticleCount();
    // An empty system gets a box of no size at the origin, without the margin added further down.
    if (count == 0)
    {
        s.bounds = MinMaxAABB{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)};
        return;
    }
    MinMaxAABB bounds = MinMaxAABB::Empty();
    // A system that may be culled is not simulated while out of view, so its box has to hold for
    // its whole life and cannot follow the current particles.
    if (CanBeCulled())
    {
        // Procedural bounds: what the start values and gravity can reach, not the particles.
        const float lifetime = InitialModule::GetStartRange(initialModule.startLifetime).max;
        const CurveRange speed = InitialModule::GetStartRange(initialModule.startSpeed);
        // The reach along the emitter's z axis: a life of 5 with speeds from 2 to 3 gives 10 and
        // 15. The origin is included as well, since particles start there.
        const float nearDistance = lifetime * speed.min;
        const float farDistance = lifetime * speed.max;
        bounds.Encapsulate(Vector3f(0.0f, 0.0f, 0.0f));
        bounds.Encapsulate(Vector3f(0.0f, 0.0f, nearDistance));
        bounds.Encapsulate(Vector3f(0.0f, 0.0f, farDistance));
        if (shapeModule.enabled)
            shapeModule.CalculateBounds(bounds, s.emitterScale, nearDistance, farDistance);
        // Distance fallen over a whole life, half of gravity times the time squared: -9.81 over 2
        // seconds is -19.62. It widens only the side it pulls toward, here the minimum.
        const Vector3f fall = initialModule.GetGravity(*readOnlyState, s) * (0.5f * lifetime * lifetime);
        for (int axis = 0; axis < 3; ++axis)
        {
            bounds.max[axis] += std::max(fall[axis], 0.0f);
            bounds.min[axis] += std::min(fall[axis], 0.0f);
        }
        const Matrix4x4f& emitter = s.localToWorld;
        MinMaxAABB reach;
        if (velocityModule->enabled)
        {
            velocityModule->CalculateBounds(reach, emitter, lifetime);
            // Adding the corners of both boxes covers each start position combined with each
            // displacement the module can cause.
            bounds.min = bounds.min + reach.min;
            bounds.max = bounds.max + reach.max;
        }
        if (forceModule->enabled)
        {
            forceModule->CalculateProceduralBounds(reach, emitter, lifetime);
            bounds.min = bounds.min + reach.min;
            bounds.max = bounds.max + reach.max;
        }
    }
    else
    {
        for (size_t i = 0; i < count; ++i)
            bounds.Encapsulate(store.position[i]);
        // Stretched quads reach back to their tails.
        const RendererLook& look = rendererLook;
        if (look.renderMode == kParticleRenderStretched)
            for (size_t i = 0; i < count; ++i)
            {
                const float speed = Magnitude(store.velocity[i] + store.animatedVelocity[i]);
                // Skips particles that hardly move, as the length below is divided by the speed.
                if (speed * speed > 0.00001f)
                    bounds.Encapsulate(store.position[i] -
                                       store.velocity[i] * (look.velocityScale + look.lengthScale * store.size[i] / speed));
            }
    }

    // Positions are only centres, so the box grows by a margin for the particles' size. A largest
    // start size of 2 gives 1.42, and a size curve that peaks at 0.5 lowers that to 0.71.
    float margin = particle_update::kSizeBoundsFactor * InitialModule::GetStartRange(initialModule.startSize).max;
    if (sizeModule->enabled)
        margin *= sizeModule->curve.GetScalarRange().max;
    if (sizeBySpeedModule->enabled)
        margin *= sizeBySpeedModule->curve.GetScalarRange().max;
    // Sizes set by scripts do not show in the start size, so the largest of them is a lower limit
    // for the margin.
    margin = std::max(margin, s.maxScriptSize);
    const Vector3f widening(margin, margin, margin);
    bounds.min = bounds.min - widening;
    bounds.max = bounds.max + widening;
    s.bounds = bounds;
}

// ---- The render-time pass

void ParticleSystem::UpdateModulesNonIncremental(const ParticleSystemParticles& store, ParticleRenderBuffer& buffer,
                                                 size_t from, size_t to)
{
    // Colour and size are copied first because the modules below change the buffer in place. The
    // store is only read, so drawing a frame repeatedly does not apply them twice.
    for (size_t i = from; i < to; ++i)
    {
        buffer.color[i] = store.color[i];
        buffer.size[i] = store.size[i];
    }
    if (colorModule->enabled)
        colorModule->Update(store, buffer.color.data(), from, to);
    if (colorBySpeedModule->enabled)
        colorBySpeedModule->Update(store, buffer.color.data(), from, to);
    if (sizeModule->enabled)
        sizeModule->Update(store, buffer.size.data(), from, to);
    if (sizeBySpeedModule->enabled)
        sizeBySpeedModule->Update(store, buffer.size.data(), from, to);
    if (uvModule->enabled)
    {
        // The frame array exists only once a sheet animation needs it. When the module is off but
        // the array remains from earlier use, the branch below resets it to frame 0.
        buffer.EnsureFrames();
        uvModule->Update(store, buffer.frame.data(), from, to);
    }
    else if (buffer.HasFrames())
        std::fill(buffer.frame.data() + from, buffer.frame.data() + to, 0.0f);
}

void ParticleSystem::GetNumTiles(int32_t& tilesX, int32_t& tilesY) const
{
    // One tile by one, the whole texture, when the sheet module is off.
    tilesX = 1;
    tilesY = 1;
    if (uvModule->enabled)
        uvModule->GetNumTiles(tilesX, tilesY);
}
