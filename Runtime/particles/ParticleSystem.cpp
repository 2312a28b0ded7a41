/*
 * Drives a particle system's playback from load to destruction and trades its particles with
 * script records. The flags playing, stopped, stopEmitting and culled in the shared state decide
 * what happens: playback calls set them, and membership of the update list follows, so only listed
 * systems are advanced by the frame update. Reading works out whether the modules allow procedural
 * playback; culling relies on that answer to throw particles away and simulate them again when the
 * renderer is seen. Jobs may be working on the stores, so SyncJobs has to come before main-thread
 * code that changes data they use.
 */
#include "Runtime/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/particles/ParticleSystemRenderer.h"
#include "Runtime/persistence/GlobalManagerLoading.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace particle_system
{
// AwakeFromLoad's mode that starts nothing.
constexpr int32_t kAwakeWithoutPlay = 16;

// Null when the component has no game object, so callers test the result before using it.
Transform* TransformOf(Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}

// The mesh's notices change data an update job may be reading: the jobs finish first.
void HandleMeshDelete(Object* receiver, int, MessageData&)
{
    ParticleSystem::SyncJobs();
    static_cast<ParticleSystem*>(receiver)->shapeModule.ClearMesh();
}

// The wait covers the whole pending update, not just this receiver, because SyncJobs is static.
// The shape's mesh data is rebuilt only after it.
void HandleMeshModified(Object* receiver, int, MessageData&)
{
    ParticleSystem::SyncJobs();
    static_cast<ParticleSystem*>(receiver)->shapeModule.BuildMeshData();
}

// The script record of particle i, and back.
void ReadParticle(const ParticleSystemParticles& store, size_t i, ScriptRecords::ParticleSystemParticle& record)
{
    auto toRecord = [](const Vector3f& v) { return ScriptRecords::Vector3{v.x, v.y, v.z}; };
    record.m_Position = toRecord(store.position[i]);
    record.m_Velocity = toRecord(store.velocity[i]);
    record.m_AnimatedVelocity = toRecord(store.animatedVelocity[i]);
    record.m_AxisOfRotation = toRecord(store.axisOfRotation[i]);
    record.m_Rotation = store.rotation[i];
    // Angular velocity is optional in the store. Without it the record's field keeps whatever the
    // caller had in it.
    if (store.usesAngularVelocity)
        record.m_AngularVelocity = store.angularVelocity[i];
    record.m_Size = store.size[i];
    const ColorRGBA32 color = store.color[i];
    record.m_Color = ScriptRecords::Color32{color.r, color.g, color.b, color.a};
    record.m_RandomSeed = store.randomSeed[i];
    record.m_Lifetime = store.lifetime[i];
    record.m_StartLifetime = store.startLifetime[i];
    record.m_EmitAccumulator0 = store.emitAccumulator[0][i];
    record.m_EmitAccumulator1 = store.emitAccumulator[1][i];
}

// The store must already be resized to hold index i. An angular velocity in the record is dropped
// when the store keeps none; it does not switch the array on.
void WriteParticle(ParticleSystemParticles& store, size_t i, const ScriptRecords::ParticleSystemParticle& record)
{
    auto toVector = [](const ScriptRecords::Vector3& v) { return Vector3f(v.x, v.y, v.z); };
    store.position[i] = toVector(record.m_Position);
    store.velocity[i] = toVector(record.m_Velocity);
    store.animatedVelocity[i] = toVector(record.m_AnimatedVelocity);
    store.axisOfRotation[i] = toVector(record.m_AxisOfRotation);
    store.rotation[i] = record.m_Rotation;
    if (store.usesAngularVelocity)
        store.angularVelocity[i] = record.m_AngularVelocity;
    store.size[i] = record.m_Size;
    store.color[i] = ColorRGBA32(record.m_Color.r, record.m_Color.g, record.m_Color.b, record.m_Color.a);
    store.randomSeed[i] = record.m_RandomSeed;
    store.lifetime[i] = record.m_Lifetime;
    store.startLifetime[i] = record.m_StartLifetime;
    store.emitAccumulator[0][i] = record.m_EmitAccumulator0;
    store.emitAccumulator[1][i] = record.m_EmitAccumulator1;
}

// What script access needs of the store: axes of rotation and both accumulators.
void PrepareForScriptAccess(ParticleSystemParticles& store)
{
    if (!store.usesAxisOfRotation)
        store.SetUsesAxisOfRotation();
    // The max means the number of accumulators can grow here but never shrink.
    store.SetNumEmitAccumulators(std::max(store.numEmitAccumulators, ParticleSystemParticles::kMaxEmitAccumulators));
}
}  // namespace particle_system


// The modules held by pointer are all created here and reset only in the destructor, so the other
// methods dereference them without a null test.
ParticleSystem::ParticleSystem(MemLabel label, ObjectCreationMode mode)
    : Component(label, mode), readOnlyState(std::make_unique<ParticleSystemReadOnlyState>()),
      state(std::make_unique<ParticleSystemState>()), sizeModule(std::make_unique<SizeModule>()),
      rotationModule(std::make_unique<RotationModule>()), colorModule(std::make_unique<ColorModule>()),
      uvModule(std::make_unique<UVModule>()), velocityModule(std::make_unique<VelocityModule>()),
      forceModule(std::make_unique<ForceModule>()), externalForcesModule(std::make_unique<ExternalForcesModule>()),
      clampVelocityModule(std::make_unique<ClampVelocityModule>()),
      sizeBySpeedModule(std::make_unique<SizeBySpeedModule>()),
      rotationBySpeedModule(std::make_unique<RotationBySpeedModule>()),
      colorBySpeedModule(std::make_unique<ColorBySpeedModule>()), collisionModule(std::make_unique<CollisionModule>()),
      subModule(std::make_unique<SubModule>())
{
}

ParticleSystem::~ParticleSystem()
{
    // A listed system may have a job running on it; it never outlives its update.
    if (managerIndex != -1)
    {
        // The wait comes before leaving the list, while the stores and modules a job may be using
        // still exist.
        SyncJobs();
        RemoveFromManager();
    }
    // The owned modules go in the order they were made.
    sizeModule.reset();
    // Left to the language, these members would be destroyed in reverse order of declaration,
    // subModule first.
    rotationModule.reset();
    colorModule.reset();
    uvModule.reset();
    velocityModule.reset();
    forceModule.reset();
    externalForcesModule.reset();
    clampVelocityModule.reset();
    sizeBySpeedModule.reset();
    rotationBySpeedModule.reset();
    colorBySpeedModule.reset();
    collisionModule.reset();
    subModule.reset();
}

void ParticleSystem::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, &CleanupClass);
}

void ParticleSystem::InitializeClass()
{
    InitializeUpdateList();
    // Both handlers are registered under this class's ID, which is what lets them cast the
    // receiver straight to ParticleSystem.
    RegisterMessageHandler(kClassID, kOnDidModifyMeshDelete, &particle_system::HandleMeshDelete, 0);
    RegisterMessageHandler(kClassID, kOnDidModifyMesh, &particle_system::HandleMeshModified, 0);
}

void ParticleSystem::CleanupClass()
{
    ReleaseUpdateList();
}

void ParticleSystem::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    initialModule.AwakeFromLoad(*readOnlyState);
    shapeModule.AwakeFromLoad(*this, *readOnlyState);
    // Has to precede Play, which may ask CanBeCulled and so read the render mode.
    RefreshRendererLook();
    GameObject* gameObject = GetGameObject();
    // A default awake, or a system on no active object, ends here: modules and renderer look are
    // refreshed, but playback state and the update list stay as they were.
    if (gameObject == nullptr || mode == kAwakeDefault || !gameObject->IsActive())
        return;
    if (Transform* transform = particle_system::TransformOf(*this))
    {
        state->localToWorld = transform->GetLocalToWorldMatrixNoScale();
        state->localToWorld.InvertAffine(state->worldToLocal);
    }
    state->maxScriptSize = 0.0f;
    // Transfer sets this flag on every read. Clearing it here lets a newly loaded system count as
    // procedural again.
    state->invalidateProcedural = false;
    if (IsPlayModeActive() && readOnlyState->playOnAwake && mode != particle_system::kAwakeWithoutPlay)
        Play();
    // Live particles are enough: a system holding 10 particles with playing false is listed too.
    if (GetParticleCount() > 0 || state->playing)
        AddToManager();
}

void ParticleSystem::SmartReset()
{
    Super::SmartReset();
    GameObject* gameObject = GetGameObject();
    // An existing renderer is kept, so a repeated reset does not add a second one.
    if (gameObject == nullptr || GetRendererOf(*this) != nullptr)
        return;
    std::string error;
    Component* added = AddComponent(*gameObject, ParticleSystemRenderer::kClassID, nullptr, &error);
    // Failure is not fatal: the reason is logged and the system goes on without a renderer.
    if (added == nullptr)
    {
        LogMessage(FormatString("%s", error.c_str()), 0, "", 0, kLogNotice, 0, 0);
        return;
    }
    ParticleSystemRenderer& renderer = static_cast<ParticleSystemRenderer&>(*added);
    if (renderer.GetMaterialCount() > 0)
        renderer.SetMaterial(0, 0);
}

void ParticleSystem::Deactivate(DeactivateOperation)
{
    SyncJobs();
    state->stopped = true;
    // Set before Clear, which sets playing to false only when emission has ended.
    state->stopEmitting = true;
    Clear(false);
    RemoveFromManager();
}

void ParticleSystem::Play(bool autoPrewarm)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    ParticleSystemState& s = *state;
    if (s.isSubEmitter)
    {
        // A sub-emitter skips the delay, prewarm and cycle restart below. If not yet playing, it
        // is marked and listed with stopEmitting left as it is.
        if (s.playing)
            return;
        s.playing = true;
        s.stopped = true;
    }
    else
    {
        s.stopEmitting = false;
        s.playing = true;
        // A stopped system restarts its cycle; `stopped` stays, so every Play restarts until a
        // Pause or a prewarm clears it.
        if (s.stopped)
        {
            // The start delay applies only without prewarm. A prewarm system played with
            // autoPrewarm false gets neither a delay nor a fill.
            if (!readOnlyState->prewarm)
                s.delayT = readOnlyState->startDelay;
            else if (autoPrewarm)
                AutoPrewarm();
            s.playing = true;
            s.t = 0.0f;
            s.numLoops = 0;
            s.invalidateProcedural = false;
            s.accumulatedDt = 0.0f;
            s.emissionState.Clear();
        }
        // Still out of sight, so the system stays unlisted and Cull stamps a new cull time.
        // Restarted at time 20 and seen at 23, it has t and numLoops at 0 and catches up 3
        // seconds.
        if (s.culled && CanBeCulled())
        {
            Cull();
            return;
        }
    }
    AddToManager();
}

// playing stays true and the system stays listed, which is what lets the remaining particles age.
void ParticleSystem::Stop()
{
    state->stopped = true;
    state->stopEmitting = true;
}

void ParticleSystem::Pause()
{
    state->playing = false;
    // Clearing stopped makes the next Play skip its restart block and carry on from the current t
    // and numLoops.
    state->stopped = false;
    RemoveFromManager();
}

void ParticleSystem::Clear(bool updateBounds)
{
    particles.resize(0);
    stagingParticles.resize(0);
    // The records go with the particles; otherwise a procedural replay would bring the cleared
    // ones back.
    state->emissionRecords.clear();
    if (state->stopEmitting)
    {
        state->playing = false;
        RemoveFromManager();
    }
    if (updateBounds)
    {
        UpdateBounds(particles);
        EndUpdate();
    }
}

void ParticleSystem::Cull()
{
    if (!IsPlayModeActive())
        return;
    state->culled = true;
    // playing survives this unless emission had already ended. RendererVisible relies on that to
    // tell which systems need catching up.
    Clear(false);
    if (TimeManager* time = GetTimeManagerPointer())
        state->cullTime = time->GetCurTime();
    RemoveFromManager();
}

// Culling discards the particles, so it is allowed only where they can be worked out again from
// the playback time.
bool ParticleSystem::CanBeCulled() const
{
    if (rendererLook.renderMode == kParticleRenderStretched)
        return false;
    return state->supportsProcedural && !state->invalidateProcedural;
}

void ParticleSystem::RefreshRendererLook()
{
    // Starting from the defaults matters when the renderer is gone: the mode returns to -1 and old
    // scales do not linger.
    rendererLook = RendererLook();
    if (const ParticleSystemRenderer* renderer = GetRendererOf(*this))
    {
        rendererLook.renderMode = renderer->GetRenderMode();
        rendererLook.velocityScale = renderer->m_VelocityScale;
        rendererLook.lengthScale = renderer->m_LengthScale;
    }
}

void ParticleSystem::RendererInvisible()
{
    RefreshRendererLook();
    const ParticleSystemRenderer* renderer = GetRendererOf(*this);
    // The test for culled keeps the first cull time. A second notice would otherwise move it
    // forward and shorten the catch-up.
    if (renderer != nullptr && renderer->IsInScene() && !state->culled && CanBeCulled())
        Cull();
}

void ParticleSystem::RendererVisible()
{
    ParticleSystemState& s = *state;
    RefreshRendererLook();
    if (!s.culled)
        return;
    // Cleared before the early returns and before Play, which would otherwise cull the system
    // again.
    s.culled = false;
    const TimeManager* time = GetTimeManagerPointer();
    if (s.stopEmitting || !s.playing || !IsPlayModeActive() || !CanBeCulled() || time == nullptr)
        return;
    // The particles it would have had: the time since the cull on top of the cycles played.
    const double span = (time->GetCurTime() - s.cullTime) +
                        (static_cast<double>(s.numLoops) * readOnlyState->lengthInSec + s.t);
    // With a 5 second cycle, numLoops 2 and t 1.5, culled at 10 and seen at 14, the span is 4 +
    // 11.5 = 15.5 seconds. Simulate leaves the system paused and unlisted, so Play must follow to
    // resume it.
    Simulate(true, static_cast<float>(span));
    Play(true);
}

// Answers from settings alone. One failing condition is enough for false, and a disabled module
// never counts against the system. Size and colour modules are not asked about, as they act on the
// render buffer.
bool ParticleSystem::SupportsProcedural() const
{
    if (!readOnlyState->moveWithTransform)
        return false;
    if (initialModule.startLifetime.minMaxState != kMinMaxConstant &&
        initialModule.startLifetime.minMaxState != kMinMaxCurve)
        return false;
    if (emissionModule.m_Type != EmissionModule::kByTime)
        return false;
    if (externalForcesModule->enabled || clampVelocityModule->enabled || rotationBySpeedModule->enabled ||
        collisionModule->enabled || subModule->enabled)
        return false;
    // An enabled rotation, velocity or force module passes only if its curves can be built in the
    // form the closed-form replay needs; force must also not be randomised per frame.
    if (rotationModule->enabled && !rotationModule->curve.IsEightSegmentBuildable())
        return false;
    if (velocityModule->enabled && !(velocityModule->x.IsEightSegmentBuildable() &&
                                     velocityModule->y.IsEightSegmentBuildable() &&
                                     velocityModule->z.IsEightSegmentBuildable()))
        return false;
    if (forceModule->enabled &&
        (forceModule->randomizePerFrame || !(forceModule->x.IsEightSegmentBuildable() &&
                                             forceModule->y.IsEightSegmentBuildable() &&
                                             forceModule->z.IsEightSegmentBuildable())))
        return false;
    return true;
}

// The caller keeps n within GetParticleCount and has finished the jobs; neither is checked here.
void ParticleSystem::GetParticles(ScriptRecords::ParticleSystemParticle* records, size_t n)
{
    particle_system::PrepareForScriptAccess(particles);
    for (size_t i = 0; i < n; ++i)
        particle_system::ReadParticle(particles, i, records[i]);
}

void ParticleSystem::SetParticles(ScriptRecords::ParticleSystemParticle* records, size_t n)
{
    // Particles written by a script match no emission record, so they cannot be replayed, and the
    // system may not be culled until a restart.
    state->invalidateProcedural = true;
    for (size_t i = 0; i < n; ++i)
    {
        // A lifetime of 7 with a start lifetime of 5 becomes 5, while -1 stays -1 and is dropped
        // by the kill pass below.
        records[i].m_Lifetime = std::min(records[i].m_Lifetime, records[i].m_StartLifetime);
        // An infinite size widens nothing: it would make the bounds infinite both ways, so their
        // centre, and the renderer's box taken from it, not a number.
        if (std::isfinite(records[i].m_Size))
            state->maxScriptSize = std::max(state->maxScriptSize, records[i].m_Size);
    }
    particle_system::PrepareForScriptAccess(particles);
    particles.resize(n);
    for (size_t i = 0; i < n; ++i)
        particle_system::WriteParticle(particles, i, records[i]);
    size_t count = n;
    for (size_t i = 0; i < count;)
    {
        // After a kill, i stays put because another particle may now occupy that slot, and count
        // shrinks instead. The resize afterwards cuts the store to the survivors.
        if (ParticleLifetimeIsOver(particles.lifetime[i]))
            ::KillParticle(particles, i, count);
        else
            ++i;
    }
    particles.resize(count);
    // While playing, the bounds are left to the frame update.
    if (!state->playing)
        UpdateBounds(particles);
}

// Both stores are switched together because staged particles later join the main store and need
// the same arrays.
void ParticleSystem::EnsureAngularVelocity()
{
    if (!particles.usesAngularVelocity)
        particles.SetUsesAngularVelocity();
    if (!stagingParticles.usesAngularVelocity)
        stagingParticles.SetUsesAngularVelocity();
}

void ParticleSystem::EnsureAxisOfRotation()
{
    if (!particles.usesAxisOfRotation)
        particles.SetUsesAxisOfRotation();
    if (!stagingParticles.usesAxisOfRotation)
        stagingParticles.SetUsesAxisOfRotation();
}

// Each CheckConsistency directly follows its own transfer, so later steps see checked values.
template <class TransferFunction>
void ParticleSystem::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    readOnlyState->Transfer(transfer);
    readOnlyState->CheckConsistency();
    transfer.Transfer(initialModule, "InitialModule");
    initialModule.CheckConsistency();
    transfer.Transfer(shapeModule, "ShapeModule");
    shapeModule.CheckConsistency();
    transfer.Transfer(emissionModule, "EmissionModule");
    emissionModule.CheckConsistency();
    transfer.Transfer(*sizeModule, "SizeModule");
    transfer.Transfer(*rotationModule, "RotationModule");
    transfer.Transfer(*colorModule, "ColorModule");
    transfer.Transfer(*uvModule, "UVModule");
    uvModule->CheckConsistency();
    transfer.Transfer(*velocityModule, "VelocityModule");
    transfer.Transfer(*forceModule, "ForceModule");
    transfer.Transfer(*externalForcesModule, "ExternalForcesModule");
    transfer.Transfer(*clampVelocityModule, "ClampVelocityModule");
    clampVelocityModule->CheckConsistency();
    transfer.Transfer(*sizeBySpeedModule, "SizeBySpeedModule");
    sizeBySpeedModule->CheckConsistency();
    transfer.Transfer(*rotationBySpeedModule, "RotationBySpeedModule");
    rotationBySpeedModule->CheckConsistency();
    transfer.Transfer(*colorBySpeedModule, "ColorBySpeedModule");
    colorBySpeedModule->CheckConsistency();
    transfer.Transfer(*collisionModule, "CollisionModule");
    collisionModule->CheckConsistency();
    transfer.Transfer(*subModule, "SubModule");
    if constexpr (TransferFunction::IsReading())
    {
        // Comes after the last module, since the answer depends on nearly all of them.
        state->supportsProcedural = SupportsProcedural();
        // Changed settings no longer match particles already emitted; a restart or AwakeFromLoad
        // clears the flag.
        state->invalidateProcedural = true;
    }
}

IMPLEMENT_OBJECT_SERIALIZE(ParticleSystem)
