// Simulation of a particle system to a time: the skip-ahead that steps only what can still be
// alive at that time, the prewarm start, the longest life of the sub-emitters' particles, and
// procedural playback, which records each step's emission and rebuilds the live particles from
// the records in closed form instead of stepping them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/particles/ParticleSystem.h"

namespace particle_simulate
{
constexpr float kSkipTolerance = 0.0001f;

float FixedDeltaTime()
{
    const TimeManager* time = GetTimeManagerPointer();
    return time != nullptr ? time->GetFixedDeltaTime() : 0.0f;
}

// A system's longest sub-emitter life below x, not following a system already on the chain
// (references may form a cycle).
float MaxSubEmitterLifetime(const ParticleSystem& system, float x, std::vector<const ParticleSystem*>& chain)
{
    ParticleSystem* children[SubModule::kMaxSubEmitters];
    const int count = system.subModule->GetSubEmitters(children);
    chain.push_back(&system);
    float longest = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const ParticleSystem* child = children[i];
        if (std::find(chain.begin(), chain.end(), child) != chain.end())
            continue;
        const float lifetime = InitialModule::GetStartRange(child->initialModule.startLifetime).max + x;
        longest = std::max({longest, lifetime, MaxSubEmitterLifetime(*child, lifetime, chain)});
    }
    chain.pop_back();
    return longest;
}
}  // namespace particle_simulate

void ParticleSystem::Simulate(bool restart, float t)
{
    ParticleSystemState& s = *state;
    if (restart)
    {
        initialModule.ResetSeed(*readOnlyState);
        shapeModule.ResetSeed(*readOnlyState);
        s.stopped = true;
        s.stopEmitting = true;
        Clear(true);
        Play(false);
        if (s.delayT > 0.0f)
        {
            const float d = s.delayT - t;
            t = std::max(-d, 0.0f);
            s.delayT = std::max(d, 0.0f);
        }
        const PrewarmResult prewarm = Prewarm(t);
        if (!prewarm.ok)
        {
            s.stopped = true;
            s.stopEmitting = true;
            Clear(true);
            return;
        }
        UpdateSimulation(true, CanBeCulled(), prewarm.simulatedTime);
    }
    else
    {
        s.playing = true;
        UpdateSimulation(true, false, t);
    }
    s.playing = false;
    s.stopped = false;
    RemoveFromManager();
}

ParticleSystem::PrewarmResult ParticleSystem::Prewarm(float T)
{
    ParticleSystemState& s = *state;
    const ParticleSystemReadOnlyState& readOnly = *readOnlyState;
    const float F = particle_simulate::FixedDeltaTime();
    const float longestLifetime = InitialModule::GetStartRange(initialModule.startLifetime).max;
    const float L = readOnly.lengthInSec;
    if (!readOnly.looping && longestLifetime + L < T)
        return PrewarmResult{false, 0.0f};
    float M = longestLifetime;
    if (subModule->enabled)
        M = std::max(M, MaxSubEmitterLifetime(longestLifetime));
    const float r = F > 0.0f ? std::fmod(T, F) : 0.0f;
    float simulated = M + r;
    const float skipped = T - M - r;
    float sign = 1.0f;
    float skip = 0.0f;
    float start = 0.0f;
    if (!readOnly.prewarm)
        simulated = std::min(M + r, T);
    // Only a skipped part below 0 is simulated whole: one that is not a number (an infinite or
    // not-a-number T) goes on to the precision test below and is refused there.
    if (readOnly.prewarm || !(skipped < 0.0f))
    {
        sign = skipped < 0.0f ? -1.0f : 1.0f;
        skip = std::fabs(skipped);
        // Raised by whole cycles until it is not negative, in one step: added a cycle at a time,
        // a start far below 0 would take as many steps, or never rise at all once a cycle is
        // below its precision.
        start = skipped;
        if (start < 0.0f)
        {
            start = std::fmod(start, L);
            if (start < 0.0f)
                start += L;
        }
    }
    const float end = start + skip;
    if (!(F + start > start) || !(F + end > end))
    {
        LogError("Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is likely a too "
                 "large value.",
                 GetInstanceID());
        return PrewarmResult{false, 0.0f};
    }
    // Set only once the skip holds, so a refused one leaves no time that is not a number.
    s.t = std::fmod(start, L);
    ParticleSystemEmissionState skippedEmission;
    if (start + particle_simulate::kSkipTolerance < end)
    {
        float u = start;
        do
        {
            if (emissionModule.enabled)
                EmissionModule::Emit(skippedEmission, emissionModule, Vector3f(0.0f, 0.0f, 0.0f), std::fmod(u, L),
                                     std::fmod(u + F, L), F, L);
            u += F;
        } while (u + particle_simulate::kSkipTolerance < end);
    }
    const float a = skippedEmission.emissionFraction;
    s.emissionState.emissionFraction = (sign > 0.0f ? a : 1.0f - a) + 0.0001f;
    return PrewarmResult{true, simulated};
}

void ParticleSystem::AutoPrewarm()
{
    if (readOnlyState->prewarm && readOnlyState->looping)
        Simulate(true, 0.0f);
}

float ParticleSystem::MaxSubEmitterLifetime(float x) const
{
    std::vector<const ParticleSystem*> chain;
    return particle_simulate::MaxSubEmitterLifetime(*this, x, chain);
}

void ParticleSystem::UpdateSimulation(bool fixed, bool procedural, float t)
{
    state->recordSubEmitterCommands = false;
    BeginUpdate(t, fixed);
    Update(particles, 0, t, fixed, procedural);
    EndUpdate();
}

void ParticleSystem::RecordProceduralEmission(int32_t continuous, int32_t total, float time, float dt)
{
    ParticleSystemState& s = *state;
    int64_t recorded = 0;
    for (size_t i = 0; i < s.emissionRecords.size(); ++i)
        recorded += s.emissionRecords[i].count;
    const int64_t target =
        std::min<int64_t>(static_cast<int64_t>(initialModule.GetParticleLimit()), recorded + static_cast<int64_t>(total));
    if (target <= recorded)
        return;
    EmissionRecord record;
    record.time = time;
    record.elapsed = 0.0f;
    record.fraction = s.emissionState.emissionFraction;
    record.spacing = s.emissionState.emissionInterval * dt;
    record.count = static_cast<int32_t>(target - recorded);
    record.numContinuous = static_cast<uint64_t>(std::max(continuous, 0));
    s.emissionRecords.push_back(record);
}

void ParticleSystem::ProceduralReplay()
{
    ParticleSystemState& s = *state;
    const ParticleSystemReadOnlyState& readOnly = *readOnlyState;
    ParticleSystemParticles& store = particles;
    store.resize(0);
    const Matrix4x4f& matrix = readOnly.moveWithTransform ? kIdentityMatrix4x4f : s.localToWorld;
    DynamicArray<EmissionRecord>& records = s.emissionRecords;
    for (size_t i = 0; i < records.size();)
    {
        const EmissionRecord record = records[i];
        const size_t from = store.GetParticleCount();
        initialModule.StartProcedural(readOnly, s, store, record);
        const size_t count = store.GetParticleCount();
        if (count == from)
        {
            // Every particle of the record is dead: the last record takes its place.
            records[i] = records[records.size() - 1];
            records.resize_uninitialized(records.size() - 1);
            continue;
        }
        if (shapeModule.enabled)
            shapeModule.Start(s, store, matrix, from);
        const Vector3f gravity = initialModule.GetGravity(readOnly, s);
        const MinMaxCurve::Sampled speed = initialModule.SampleStartSpeed(record.time / readOnly.lengthInSec);
        for (size_t j = from; j < count; ++j)
        {
            const uint64_t k = j - from;
            const float r = ParticleRandomValue(store.randomSeed[j], 0u - InitialModule::kStartSpeedRandomConstant);
            store.velocity[j] = store.velocity[j] * speed.At(r);
            const float age = k < record.numContinuous
                                  ? record.elapsed + (static_cast<float>(k) + record.fraction) * record.spacing
                                  : record.elapsed;
            store.position[j] = store.position[j] + store.velocity[j] * age + gravity * (0.5f * age * age);
            store.velocity[j] = store.velocity[j] + gravity * age;
        }
        ++i;
    }
    if (rotationModule->enabled)
        rotationModule->UpdateProcedural(store);
    if (velocityModule->enabled)
        velocityModule->StartProcedural(readOnly, s, store);
    if (forceModule->enabled)
        forceModule->UpdateProcedural(readOnly, s, store);
}
