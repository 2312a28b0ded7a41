// Small presentation components that scenes attach: a scale grown in real time on an eased curve,
// a forced sign of the world x scale, billboarding toward a camera, sounds and animations played
// by name from animation events, and making every collider below an object a trigger.
#pragma once

#include "Game/Presentation/Anim.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/ParticleSystem.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
// From startScale to endScale over timeToScale seconds of real time, exponentially eased in and
// out; disables itself at the end.
class AutoScaleUtility : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AutoScaleUtility, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "AutoScaleUtility")
public:
    void Start() { Scale(); }
    void Update();
    void Scale();

    RevazErevav::Vector3 startScale{0.0f, 0.0f, 0.0f};
    RevazErevav::Vector3 endScale{1.0f, 1.0f, 1.0f};
    float timeToScale = 1.0f;

private:
    float m_elapsedTime = 0.0f;
    float m_lastRealTime = 0.0f;
};

// Keeps the world x scale negative (flag set) or positive by negating the local x scale.
class ForceScaleSign : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ForceScaleSign, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "ForceScaleSign")
public:
    void Update();

    bool m_forceNegativeScaleOnX = false;
};

class BillBoard : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BillBoard, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "BillBoard")
public:
    void Update();
    // Turns t to face along the camera's back (or forward, reversed) with the camera's up.
    static void BillboardOrient(RevazErevav::Transform* t, RevazErevav::Camera* c);
    static void BillboardOrient(RevazErevav::Transform* t, RevazErevav::Camera* c, bool reverse);

    bool m_reverse = false;
    // Set explicitly, else the main camera, looked up once.
    RevazErevav::Camera* billboardCamera = nullptr;
};

class AnimationPlaySound : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AnimationPlaySound, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "AnimationPlaySound")
public:
    void PlaySound();

    RevazErevav::AudioClip* clipToPlay = nullptr;
};

// Legacy animations, animation facades and particle systems played and stopped together.
class MultiAnimation : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MultiAnimation, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "MultiAnimation")
public:
    void Play(ScriptString* animationName);
    void Play();
    void Stop();

    ScriptArrayOf<RevazErevav::Animation*>* darevAnimations = nullptr;
    ScriptArrayOf<CvAnim*>* packedSpriteAnimations = nullptr;
    ScriptArrayOf<RevazErevav::ParticleSystem*>* particleSystems = nullptr;
};

class PhysicsHelper : public ScriptObject
{
    SCRIPT_CLASS(PhysicsHelper, ScriptObject, kGameAssemblyName, "Corvane.Speck", "PhysicsHelper")
public:
    // Every collider of t and its descendants becomes a trigger.
    static void SetAllChildrenToTrigger(RevazErevav::Transform* t);
};
}
