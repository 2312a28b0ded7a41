// Sub-emitters: the frame's copies of every child's emission settings, the events a parent's
// particles raise at birth, collision and death (emitted at once on the main thread, recorded
// during a threaded update and played back at the frame's end), and the emission of one event
// into the child, aimed along the parent particle's flight.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/math/Matrix3x3.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/particles/ParticleSystem.h"

namespace particle_sub_emitters
{
// Collision and death events fire the child's bursts at time 0 and what its rate gives over this.
constexpr float kEventSpan = 0.0001f;
constexpr int32_t kKindCount = 3;

float FixedDeltaTime()
{
    const TimeManager* time = GetTimeManagerPointer();
    return time != nullptr ? time->GetFixedDeltaTime() : 0.0f;
}

// The rotation aiming z along the flight, with translation at the parent particle.
Matrix4x4f EmissionMatrix(const SubEmitterEmitCommand& command)
{
    const float speed = Magnitude(command.velocity);
    const Vector3f direction = speed > 0.00001f ? command.velocity / speed : Vector3f(0.0f, 0.0f, 0.0f);
    const float d = std::fabs(direction.z);
    const Vector3f up = Vector3f(0.0f, 1.0f, 0.0f) * d + Vector3f(0.0f, 0.0f, 1.0f) * (1.0f - d);
    Matrix3x3f rotation;
    rotation.SetIdentity();
    Matrix4x4f matrix = kIdentityMatrix4x4f;
    if (LookRotationToMatrix(direction, up, rotation))
        matrix.FromMatrix3x3f(rotation);
    matrix.Get(0, 3) = command.position.x;
    matrix.Get(1, 3) = command.position.y;
    matrix.Get(2, 3) = command.position.z;
    return matrix;
}
}  // namespace particle_sub_emitters

int ParticleSystem::InitializeSubEmitterData()
{
    if (!subModule->enabled)
        return 0;
    int total = 0;
    for (int32_t kind = 0; kind < particle_sub_emitters::kKindCount; ++kind)
    {
        ParticleSystem* children[SubModule::kMaxPerKind];
        const int count = subModule->GetEmitters(kind, children);
        std::vector<SubEmitterEmissionData>& records = subEmitterData[kind];
        records.clear();
        for (int i = 0; i < count; ++i)
        {
            ParticleSystem& child = *children[i];
            const ParticleSystemReadOnlyState& readOnly = *child.readOnlyState;
            records.push_back(SubEmitterEmissionData{child.emissionModule, readOnly.startDelay,
                                                     readOnly.looping ? FLT_MAX : readOnly.lengthInSec, &child});
            child.state->stopEmitting = true;
            child.state->invalidateProcedural = true;
            child.state->isSubEmitter = true;
        }
        total += count;
    }
    return total;
}

int32_t ParticleSystem::EstimateSubEmitterEvents(bool fixed, float dt)
{
    const float step = GetStepSize(dt, fixed);
    int64_t n = static_cast<int64_t>(GetParticleCount());
    if (step > dt)
        return static_cast<int32_t>(std::min<int64_t>(5 + n, INT32_MAX));
    const ParticleSystemReadOnlyState& readOnly = *readOnlyState;
    const float length = readOnly.lengthInSec;
    ParticleSystemEmissionState emission;
    // Counting leaves the system as it was: a rate read through its keyed curves refreshes their
    // evaluation caches, so only then does it count on a copy of the module.
    const MinMaxCurve& rate = emissionModule.rate;
    const bool readsKeyedCurves = rate.minMaxState != kMinMaxConstant && !rate.twoSegmentValid;
    std::optional<EmissionModule> copy;
    if (readsKeyedCurves)
        copy.emplace(emissionModule);
    EmissionModule& counting = readsKeyedCurves ? *copy : emissionModule;
    float u = state->t;
    float remaining = dt;
    int64_t sum = 0;
    // A step too short to count, or too short to shorten so long a frame, would never finish
    // the passes.
    while (remaining >= step && step > 0.0f)
    {
        const float before = remaining;
        remaining -= step;
        float next = u + step;
        float span = step;
        if (readOnly.looping)
            next = std::fmod(next, length);
        else
        {
            next = std::min(next, length);
            span = next - u;
        }
        if (emissionModule.enabled)
            n += EmissionModule::Emit(emission, counting, state->emitterVelocity, u, next, span, length).total;
        sum += n;
        u = next;
        if (remaining == before)
            break;
    }
    return static_cast<int32_t>(std::min<int64_t>(sum + 5 + n, INT32_MAX));
}

void ParticleSystem::PlaybackSubEmitterCommandBuffer()
{
    DynamicArray<SubEmitterEmitCommand>& commands = state->subEmitterCommands;
    if (commands.size() == 0)
        return;
    ParticleSystem* lists[particle_sub_emitters::kKindCount][SubModule::kMaxPerKind];
    int counts[particle_sub_emitters::kKindCount];
    for (int32_t kind = 0; kind < particle_sub_emitters::kKindCount; ++kind)
        counts[kind] = subModule->GetEmitters(kind, lists[kind]);
    for (size_t i = 0; i < commands.size(); ++i)
    {
        const SubEmitterEmitCommand& command = commands[i];
        if (command.kind < 0 || command.kind >= particle_sub_emitters::kKindCount || command.subEmitterIndex < 0 ||
            command.subEmitterIndex >= counts[command.kind])
            continue;
        if (ParticleSystem* child = lists[command.kind][command.subEmitterIndex])
            child->EmitFromCommand(command, false);
    }
    // Emptied with its storage kept for the next update's commands.
    commands.resize_uninitialized(0);
}

void ParticleSystem::FreeSubEmitterData()
{
    for (std::vector<SubEmitterEmissionData>& records : subEmitterData)
    {
        records.clear();
        records.shrink_to_fit();
    }
    state->subEmitterCommands.clear();
    state->subEmitterCommands.shrink_to_fit();
    state->subEmitterCommandCapacity = 0;
}

void ParticleSystem::EmitFromCommand(const SubEmitterEmitCommand& command, bool intoStaging)
{
    // An event raised while this system is still emitting one (its own death child, whose new
    // particles die at once) is dropped: emitted at once, it would emit again without end.
    if (command.count < 1 || state->emittingFromCommand)
        return;
    state->emittingFromCommand = true;
    const ParticleSystemReadOnlyState& readOnly = *readOnlyState;
    Matrix4x4f matrix = particle_sub_emitters::EmissionMatrix(command);
    Vector3f velocity = command.velocity;
    if (readOnly.moveWithTransform)
    {
        Matrix4x4f local;
        MultiplyMatrices3x4(state->worldToLocal, matrix, local);
        matrix = local;
        velocity = state->worldToLocal.MultiplyVector3(velocity);
    }
    float age = command.age;
    const float F = particle_sub_emitters::FixedDeltaTime();
    const float time = readOnly.looping ? std::fmod(command.time, readOnly.lengthInSec) : command.time;
    ParticleSystemParticles& store = intoStaging ? stagingParticles : particles;
    const size_t old = store.GetParticleCount();
    // The staged particles join the system's own without a limit, so they take only the room its
    // own leave: a system that is its own child, or one fed by several parents, still holds no
    // more than its limit, as it does when its events are played back.
    const size_t ownLimit = initialModule.GetParticleLimit();
    const size_t own = intoStaging ? std::min(particles.GetParticleCount(), ownLimit) : 0;
    const size_t limit = ownLimit - own;
    const size_t count = std::min(limit, old + static_cast<size_t>(command.count));
    store.resize(count);
    const size_t from = std::min(count, old);
    const ParticleSystemEmissionState emission{command.interval, command.fraction};
    StartParticles(store, emission, matrix, from, command.numContinuous, velocity, command.dt, time, 0.0f);
    if (from == 0)
        PlayAsSubEmitter();
    if (F > 0.0001f)
        while (age >= F)
        {
            // An age so large that a step no longer shortens it: the rest is dropped rather
            // than stepped for ever.
            const float before = age;
            age -= F;
            if (age == before)
                break;
            UpdateModulesIncremental(store, from, F);
        }
    state->emittingFromCommand = false;
}

void ParticleSystem::PlayAsSubEmitter()
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    state->playing = true;
    state->stopEmitting = true;
    AddToManager();
}

int ParticleSystem::TriggerSubEmitter(ParticleSystemEmissionState& emission, int32_t kind, int32_t index,
                                      const ParticleSystemParticles& store, size_t particle, float time, float dt,
                                      float cycleLength)
{
    std::vector<SubEmitterEmissionData>& records = subEmitterData[kind];
    if (index < 0 || static_cast<size_t>(index) >= records.size())
        return 0;
    SubEmitterEmissionData& record = records[static_cast<size_t>(index)];
    Vector3f position = store.position[particle];
    Vector3f velocity = store.velocity[particle] + store.animatedVelocity[particle];
    if (readOnlyState->moveWithTransform)
    {
        position = state->localToWorld.MultiplyPoint3(position);
        velocity = state->localToWorld.MultiplyVector3(velocity);
    }
    const EmissionCounts counts = EmissionModule::Emit(emission, record.emission, velocity, time,
                                                       std::min(cycleLength, time + dt), dt, cycleLength);
    if (counts.total == 0)
        return 0;
    const SubEmitterEmitCommand command{emission.emissionInterval, emission.emissionFraction, position, velocity, kind,
                                        index, counts.total, counts.continuous, dt, time, 0.0f};
    ParticleSystemState& s = *state;
    if (!s.recordSubEmitterCommands)
        record.system->EmitFromCommand(command, true);
    else if (static_cast<int64_t>(s.subEmitterCommands.size()) < s.subEmitterCommandCapacity)
        s.subEmitterCommands.push_back(command);
    return counts.total;
}

void ParticleSystem::UpdateSubEmitterBirths(ParticleSystemParticles& store, size_t from, size_t to, float dt)
{
    const std::vector<SubEmitterEmissionData>& births = subEmitterData[SubModule::kBirth];
    const size_t kept = static_cast<size_t>(std::max(store.numEmitAccumulators, 0));
    for (size_t k = 0; k < births.size() && k < kept; ++k)
    {
        const float delay = births[k].startDelay;
        const float window = births[k].cycleLength;
        for (size_t j = from; j < to; ++j)
        {
            const float age = std::max(store.startLifetime[j] - store.lifetime[j] - dt, 0.0f) - delay;
            if (!(age >= 0.0f && age < window))
                continue;
            ParticleSystemEmissionState emission{0.0f, store.emitAccumulator[k][j]};
            TriggerSubEmitter(emission, SubModule::kBirth, static_cast<int32_t>(k), store, j, age, dt, window);
            store.emitAccumulator[k][j] = emission.emissionFraction;
        }
    }
}

void ParticleSystem::KillParticle(ParticleSystemParticles& store, size_t index, size_t& count)
{
    const size_t deaths = subEmitterData[SubModule::kDeath].size();
    for (size_t k = 0; k < deaths; ++k)
    {
        ParticleSystemEmissionState fresh;
        TriggerSubEmitter(fresh, SubModule::kDeath, static_cast<int32_t>(k), store, index, 0.0f,
                          particle_sub_emitters::kEventSpan, 1.0f);
    }
    ::KillParticle(store, index, count);
}
