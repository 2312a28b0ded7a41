// Small motion and grouping components placed in scenes: an up axis turned along the motion, a
// constant turn (by real time when asked, so it keeps turning under any time scale), particle
// systems played and stopped as a group, and an object kept across scene loads.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/ParticleSystem.h"
#include "ScriptEngine/Values/Vectors.h"

class RotateWithVelocity : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RotateWithVelocity, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "RotateWithVelocity")
public:
    // A resting object keeps its last rotation.
    void LateUpdate();

private:
    bool m_hasDirection = false;
    RevazErevav::Vector3 direction{};
    bool m_hasPreviousPosition = false;
    RevazErevav::Vector3 previousPosition{};
};

class AutoRotate : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AutoRotate, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "AutoRotate")
public:
    void Awake();
    void Update();

    // Degrees per second about `axis`, in the object's own space.
    float speed = 0.0f;
    RevazErevav::Vector3 axis{};
    bool useRealTime = false;

private:
    float m_realDeltaTime = 0.0f;
    float m_realTimeLastFrame = 0.0f;
};

class ParticleSystemSystem : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ParticleSystemSystem, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "ParticleSystemSystem")
public:
    void Play();
    void Stop();

    ScriptArrayOf<RevazErevav::ParticleSystem*>* particleSystems = nullptr;
};

class DoNotDestroyOnLoad : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DoNotDestroyOnLoad, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DoNotDestroyOnLoad")
public:
    void Start();
};

// Restarts its particle system from nothing each time it is enabled; stops it when disabled.
class ParticlePlayOnEnable : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ParticlePlayOnEnable, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "ParticlePlayOnEnable")
public:
    void Awake();
    void OnEnable();
    void OnDisable();

private:
    RevazErevav::ParticleSystem* m_particleSystem = nullptr;
};

// Pauses or plays its particle system whenever `isPaused` changed since the last frame.
class PauseParticleSystem : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(PauseParticleSystem, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "PauseParticleSystem")
public:
    void Update();

    bool isPaused = false;
    bool pauseChildrenParticleSystem = true;

private:
    bool m_wasPaused = false;
};

// Holds a transform for particle-collision handlers.
class GetParticleCollisionTransform : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(GetParticleCollisionTransform, RevazErevav::ScriptBehaviour, kGameAssemblyName, "",
                 "GetParticleCollisionTransform")
public:
    RevazErevav::Transform* collisionTransform = nullptr;
};
