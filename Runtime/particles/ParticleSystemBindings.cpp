/*
 * Turns script calls on a particle system into reads, writes and playback operations on the
 * engine's component. Each function starts at SystemOf, which resolves the script object and then
 * waits for the particle jobs. The float setters filter their value through NumberOrZero or
 * FiniteOrZero before they store it. The two array calls cut the count down to the script array's
 * length before they hand on a raw pointer. The tables at the end pair the script class with these
 * functions, and GetParticleSystemBindingGroups returns them.
 */
#include "Runtime/particles/ParticleSystemBindings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Platform/ScriptRuntime/InternalCalls/ParticleSystemCalls.h"
#include "Runtime/core/math/Finite.h"
#include "Runtime/particles/ParticleSystem.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace particle_system_bindings
{
// Every body sees the results of the last frame's update, never a store a worker still writes.
ParticleSystem& SystemOf(ScriptingObjectPtr self)
{
    // The conversion comes first, so a reference that throws does so before any wait for the jobs.
    ParticleSystem& system = ScriptingObjectToObjectOrThrow<ParticleSystem>(self);
    ParticleSystem::SyncJobs();
    return system;
}

ScriptRecords::ParticleSystemParticle* RecordsOf(ScriptArray* array)
{
    // Gives the address of element 0, which an empty or null array does not have. Callers
    // therefore come here only with a count above 0 and pass nullptr otherwise.
    return static_cast<ScriptRecords::ParticleSystemParticle*>(
        ScriptingArrayElementAddress(array, 0, sizeof(ScriptRecords::ParticleSystemParticle)));
}

// Scripts' values are stored as given, but for NaN, which counts as 0: the playback time, the
// emission or the positions would stay not-a-number for good.
float NumberOrZero(float value)
{
    // Infinity passes through here, unlike in FiniteOrZero, so an infinite start delay or emission
    // rate is stored as it is.
    return std::isnan(value) ? 0.0f : value;
}

// An infinite factor counts as 0 too: it makes NaN, even times a zero.
float FiniteOrZero(float value)
{
    return IsFinite(value) ? value : 0.0f;
}

void ParticleSystem_set_startDelay(ScriptingObjectPtr self, float value)
{
    SystemOf(self).readOnlyState->startDelay = NumberOrZero(value);
}

bool ParticleSystem_get_isPlaying(ScriptingObjectPtr self)
{
    return SystemOf(self).IsPlaying();
}

bool ParticleSystem_get_isPaused(ScriptingObjectPtr self)
{
    return SystemOf(self).IsPaused();
}

float ParticleSystem_get_time(ScriptingObjectPtr self)
{
    return SystemOf(self).state->t;
}

float ParticleSystem_get_duration(ScriptingObjectPtr self)
{
    return SystemOf(self).readOnlyState->lengthInSec;
}

float ParticleSystem_get_playbackSpeed(ScriptingObjectPtr self)
{
    return SystemOf(self).readOnlyState->speed;
}

void ParticleSystem_set_playbackSpeed(ScriptingObjectPtr self, float value)
{
    // An infinite speed makes the playback time infinite, and the next step's NaN.
    SystemOf(self).readOnlyState->speed = FiniteOrZero(value);
}

int32_t ParticleSystem_get_particleCount(ScriptingObjectPtr self)
{
    return static_cast<int32_t>(SystemOf(self).GetParticleCount());
}

void ParticleSystem_set_enableEmission(ScriptingObjectPtr self, bool value)
{
    // The reference is kept for both writes, so the call resolves the object and waits for the
    // jobs once.
    ParticleSystem& system = SystemOf(self);
    system.state->invalidateProcedural = true;
    system.emissionModule.enabled = value;
}

// Not clamped: scripts may set what stored data may not hold.
void ParticleSystem_set_emissionRate(ScriptingObjectPtr self, float value)
{
    ParticleSystem& system = SystemOf(self);
    system.state->invalidateProcedural = true;
    system.emissionModule.rate.scalar = NumberOrZero(value);
    // Runs after the scalar is written, so that the curves are built with the new rate in place.
    system.emissionModule.rate.BuildTwoSegmentCurves();
}

void ParticleSystem_INTERNAL_get_startColor(ScriptingObjectPtr self, ScriptRecords::Color* color)
{
    // Channels are stored as bytes and handed out as fractions: 255 becomes 1.0 and 51 becomes
    // 0.2.
    const ColorRGBA32 stored = SystemOf(self).initialModule.startColor.maxColor;
    *color = ScriptRecords::Color{stored.r / 255.0f, stored.g / 255.0f, stored.b / 255.0f, stored.a / 255.0f};
}

void ParticleSystem_INTERNAL_set_startColor(ScriptingObjectPtr self, const ScriptRecords::Color& color)
{
    // Writes the same maxColor the getter reads. The trip through bytes loses precision: 0.5 is no
    // multiple of 1/255, so it reads back slightly changed.
    SystemOf(self).initialModule.startColor.maxColor = ToColorRGBA32(ColorRGBAf{color.r, color.g, color.b, color.a});
}

void ParticleSystem_set_gravityModifier(ScriptingObjectPtr self, float value)
{
    ParticleSystem& system = SystemOf(self);
    system.state->invalidateProcedural = true;
    system.initialModule.gravityModifier = FiniteOrZero(value);
}

// A negative size, or one beyond the array, takes the whole array; a null array is empty.
void ParticleSystem_SetParticles(ScriptingObjectPtr self, ScriptArray* array, int32_t size)
{
    ParticleSystem& system = SystemOf(self);
    const int32_t length = GetScriptingArrayLength(array);
    // With an array of 10, a size of -1 or 20 gives 10 and a size of 4 gives 4. A null array has
    // length 0, so every size gives 0.
    const int32_t count = size < 0 || size > length ? length : size;
    // A count of 0 is still passed on, with nullptr in place of an element address.
    system.SetParticles(count > 0 ? RecordsOf(array) : nullptr, static_cast<size_t>(count));
}

int32_t ParticleSystem_GetParticles(ScriptingObjectPtr self, ScriptArray* array)
{
    ParticleSystem& system = SystemOf(self);
    // The smaller of array length and live particles: 30 particles into an array of 100 return 30,
    // into an array of 10 they return 10. The script must read no further than the returned count.
    const int32_t count = std::min(GetScriptingArrayLength(array), static_cast<int32_t>(system.GetParticleCount()));
    system.GetParticles(count > 0 ? RecordsOf(array) : nullptr, static_cast<size_t>(count));
    return count;
}

void ParticleSystem_Internal_Play(ScriptingObjectPtr self)
{
    SystemOf(self).Play();
}

void ParticleSystem_Internal_Stop(ScriptingObjectPtr self)
{
    SystemOf(self).Stop();
}

void ParticleSystem_Internal_Pause(ScriptingObjectPtr self)
{
    SystemOf(self).Pause();
}

void ParticleSystem_Internal_Clear(ScriptingObjectPtr self)
{
    SystemOf(self).Clear(true);
}

void ParticleSystem_Internal_Simulate(ScriptingObjectPtr self, float t, bool restart)
{
    // The script passes the time first, the component takes the restart flag first. Float and bool
    // convert into each other silently, so a mix-up here would still compile.
    SystemOf(self).Simulate(restart, t);
}

// A function above can be reached from scripts only through its entry here, so a new one needs a
// line of its own.
const InternalCallEntry kParticleSystemCalls[] = {
    INTERNAL_CALL_ENTRY(ParticleSystem, set_startDelay),
    INTERNAL_CALL_ENTRY(ParticleSystem, get_isPlaying),
    INTERNAL_CALL_ENTRY(ParticleSystem, get_isPaused),
    INTERNAL_CALL_ENTRY(ParticleSystem, get_time),
    INTERNAL_CALL_ENTRY(ParticleSystem, get_duration),
    INTERNAL_CALL_ENTRY(ParticleSystem, get_playbackSpeed),
    INTERNAL_CALL_ENTRY(ParticleSystem, set_playbackSpeed),
    INTERNAL_CALL_ENTRY(ParticleSystem, get_particleCount),
    INTERNAL_CALL_ENTRY(ParticleSystem, set_enableEmission),
    INTERNAL_CALL_ENTRY(ParticleSystem, set_emissionRate),
    INTERNAL_CALL_ENTRY(ParticleSystem, INTERNAL_get_startColor),
    INTERNAL_CALL_ENTRY(ParticleSystem, INTERNAL_set_startColor),
    INTERNAL_CALL_ENTRY(ParticleSystem, set_gravityModifier),
    INTERNAL_CALL_ENTRY(ParticleSystem, SetParticles),
    INTERNAL_CALL_ENTRY(ParticleSystem, GetParticles),
    INTERNAL_CALL_ENTRY(ParticleSystem, Internal_Play),
    INTERNAL_CALL_ENTRY(ParticleSystem, Internal_Stop),
    INTERNAL_CALL_ENTRY(ParticleSystem, Internal_Pause),
    INTERNAL_CALL_ENTRY(ParticleSystem, Internal_Clear),
    INTERNAL_CALL_ENTRY(ParticleSystem, Internal_Simulate),
};

const InternalCallGroup kParticleSystemGroups[] = {
    {"RevazErevav.ParticleSystem", kParticleSystemCalls},
};
}  // namespace particle_system_bindings

std::span<const InternalCallGroup> GetParticleSystemBindingGroups()
{
    // The span refers to a constant array of static lifetime, so the caller may keep it.
    return particle_system_bindings::kParticleSystemGroups;
}
