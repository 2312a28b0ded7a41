// The script side of the particle system component: playback with or without the particle systems
// of the child game objects (found by walking the transforms, a child without one ending its
// branch), the system's state and a few of its settings, and the live particles as records of the
// nested Particle value type. Everything but the child walk is an internal call.
#pragma once

#include <cstdint>

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
class Transform;

class ParticleSystem : public Component
{
    SCRIPT_CLASS(ParticleSystem, Component, kEngineAssemblyName, "RevazErevav", "ParticleSystem")
public:
    // One live particle, crossing to the engine field for field.
    struct Particle
    {
        SCRIPT_STRUCT(Particle, kEngineAssemblyName, "RevazErevav", "ParticleSystem/Particle")
    public:
        Vector3 get_position() const { return m_Position; }
        void set_position(Vector3 value) { m_Position = value; }
        Vector3 get_velocity() const { return m_Velocity; }
        void set_velocity(Vector3 value) { m_Velocity = value; }
        // Remaining life, seconds.
        float get_lifetime() const { return m_Lifetime; }
        float get_startLifetime() const { return m_StartLifetime; }

        Vector3 m_Position;
        Vector3 m_Velocity;
        Vector3 m_AnimatedVelocity;
        Vector3 m_AxisOfRotation;
        float m_Rotation;
        float m_AngularVelocity;
        float m_Size;
        Color32 m_Color;
        uint32_t m_RandomSeed;
        float m_Lifetime;
        float m_StartLifetime;
        float m_EmitAccumulator0;
        float m_EmitAccumulator1;
    };

    void set_startDelay(float value);
    bool get_isPlaying();
    // Neither playing nor stopped.
    bool get_isPaused();
    float get_time();
    float get_duration();
    float get_playbackSpeed();
    void set_playbackSpeed(float value);
    int32_t get_particleCount();
    void set_enableEmission(bool value);
    void set_emissionRate(float value);
    Color get_startColor();
    void set_startColor(Color value);
    void set_gravityModifier(float value);
    // A negative size, or one beyond the array, uses the whole array.
    void SetParticles(ScriptArrayOf<Particle>* particles, int32_t size);
    // Fills at most the array's length; returns how many it filled.
    int32_t GetParticles(ScriptArrayOf<Particle>* particles);

    // With children: this system first, then those below it in walk order.
    void Play(bool withChildren);
    void Play() { Play(true); }
    void Stop(bool withChildren);
    void Stop() { Stop(true); }
    void Pause(bool withChildren);
    void Pause() { Pause(true); }
    void Clear(bool withChildren);
    void Clear() { Clear(true); }
    // Advances the systems by t seconds and leaves them paused; a restart begins them anew.
    void Simulate(float t, bool withChildren, bool restart);
    void Simulate(float t, bool withChildren) { Simulate(t, withChildren, true); }
    void Simulate(float t) { Simulate(t, true, true); }

private:
    void Internal_Play();
    void Internal_Stop();
    void Internal_Pause();
    void Internal_Clear();
    void Internal_Simulate(float t, bool restart);

    // The root and the systems below it; null for a root that no longer exists.
    static ScriptArrayOf<ParticleSystem*>* GetParticleSystems(ParticleSystem* root);
    static void GetDirectParticleSystemChildrenRecursive(Transform* transform,
                                                        System::Collections::Generic::List<ParticleSystem*>* particleSystems);
    // The walk's systems in order; raises the null-reference error for a destroyed system.
    template <void (ParticleSystem::*Operation)()>
    void ForSystems(bool withChildren);
};
SCRIPT_VALUE_RECORD(ParticleSystem::Particle, ScriptRecords::ParticleSystemParticle);
}
