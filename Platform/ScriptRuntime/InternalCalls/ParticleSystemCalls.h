// The internal calls of RevazErevav.ParticleSystem: lookup names and signatures, shared by the
// engine's bindings and the script side's call sites.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"

namespace InternalCalls::ParticleSystem
{
// The leading ScriptObject* is the instance. The lookup name does not list it, so its parameter
// list is one shorter than the signature's.
DECLARE_INTERNAL_CALL(set_startDelay, "RevazErevav.ParticleSystem::set_startDelay(System.Single)",
                      void(ScriptObject*, float));
DECLARE_INTERNAL_CALL(get_isPlaying, "RevazErevav.ParticleSystem::get_isPlaying()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(get_isPaused, "RevazErevav.ParticleSystem::get_isPaused()", bool(ScriptObject*));
DECLARE_INTERNAL_CALL(get_time, "RevazErevav.ParticleSystem::get_time()", float(ScriptObject*));
DECLARE_INTERNAL_CALL(get_duration, "RevazErevav.ParticleSystem::get_duration()", float(ScriptObject*));
DECLARE_INTERNAL_CALL(get_playbackSpeed, "RevazErevav.ParticleSystem::get_playbackSpeed()", float(ScriptObject*));
DECLARE_INTERNAL_CALL(set_playbackSpeed, "RevazErevav.ParticleSystem::set_playbackSpeed(System.Single)",
                      void(ScriptObject*, float));
// A count as a plain int32_t, with no array involved; GetParticles needs an array from the caller.
DECLARE_INTERNAL_CALL(get_particleCount, "RevazErevav.ParticleSystem::get_particleCount()", int32_t(ScriptObject*));
DECLARE_INTERNAL_CALL(set_enableEmission, "RevazErevav.ParticleSystem::set_enableEmission(System.Boolean)",
                      void(ScriptObject*, bool));
DECLARE_INTERNAL_CALL(set_emissionRate, "RevazErevav.ParticleSystem::set_emissionRate(System.Single)",
                      void(ScriptObject*, float));
// Both colour calls say Color& in their lookup names, which does not show the direction. The C++
// side does: a writable pointer here for the result, a const reference in the setter for the
// input.
DECLARE_INTERNAL_CALL(INTERNAL_get_startColor,
                      "RevazErevav.ParticleSystem::INTERNAL_get_startColor(RevazErevav.Color&)",
                      void(ScriptObject*, ScriptRecords::Color*));
DECLARE_INTERNAL_CALL(INTERNAL_set_startColor,
                      "RevazErevav.ParticleSystem::INTERNAL_set_startColor(RevazErevav.Color&)",
                      void(ScriptObject*, const ScriptRecords::Color&));
DECLARE_INTERNAL_CALL(set_gravityModifier, "RevazErevav.ParticleSystem::set_gravityModifier(System.Single)",
                      void(ScriptObject*, float));
// The slash in the lookup name marks Particle as a type nested in ParticleSystem. The count
// travels apart from the array, and nothing in the signature ties the two: an array of 100 with a
// count of 30 is as valid a call as one with a count of 100.
DECLARE_INTERNAL_CALL(SetParticles,
                      "RevazErevav.ParticleSystem::SetParticles(RevazErevav.ParticleSystem/Particle[],System.Int32)",
                      void(ScriptObject*, ScriptArray*, int32_t));
// The array pointer is passed by value, so the call can fill the caller's array but cannot replace
// it with a longer one. The int32_t comes back beside it, as the array's own length need not match
// the number of particles.
DECLARE_INTERNAL_CALL(GetParticles, "RevazErevav.ParticleSystem::GetParticles(RevazErevav.ParticleSystem/Particle[])",
                      int32_t(ScriptObject*, ScriptArray*));
// Play, Stop, Pause and Clear share one signature, so a binding attached to the wrong one of them
// still compiles; the lookup name is what tells them apart.
DECLARE_INTERNAL_CALL(Internal_Play, "RevazErevav.ParticleSystem::Internal_Play()", void(ScriptObject*));
DECLARE_INTERNAL_CALL(Internal_Stop, "RevazErevav.ParticleSystem::Internal_Stop()", void(ScriptObject*));
DECLARE_INTERNAL_CALL(Internal_Pause, "RevazErevav.ParticleSystem::Internal_Pause()", void(ScriptObject*));
DECLARE_INTERNAL_CALL(Internal_Clear, "RevazErevav.ParticleSystem::Internal_Clear()", void(ScriptObject*));
// The instance comes first, then the float and the bool in the order of the lookup name.
DECLARE_INTERNAL_CALL(Internal_Simulate, "RevazErevav.ParticleSystem::Internal_Simulate(System.Single,System.Boolean)",
                      void(ScriptObject*, float, bool));
}
