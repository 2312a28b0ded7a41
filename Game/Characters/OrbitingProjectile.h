// A projectile that circles its parent until it is let go.
#pragma once

#include "Game/Characters/Projectile.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "ScriptEngine/Values/Vectors.h"

class PauseEvent;

namespace Corvane::Speck
{
class OscillateScale;

// Overrides three steps of the base flight. Projectile::Init calls HandlePauseEvent with the
// current pause state and only afterwards OnInitialize, so the pause override cannot count on
// anything OnInitialize sets up. DoOnUpdate is called by Projectile::Update on unpaused frames,
// before the terrain sweep, so movement made there is covered by that frame's ray.
class OrbitingProjectile : public Projectile
{
    SCRIPT_CLASS(OrbitingProjectile, Projectile, kGameAssemblyName, "Corvane.Speck", "OrbitingProjectile")
public:
    void Awake();
    void OnInitialize() override;
    void DoOnUpdate() override;
    void HandlePauseEvent(PauseEvent* e) override;
    RevazErevav::Vector2 GetVelocity() const { return m_velocity; }
    bool IsOrbiting() const { return m_oribiting; }
    // One way: nothing in this class declaration sets the flag back to true, and only the flag
    // changes here, not the velocity.
    void StopOrbiting() { m_oribiting = false; }

    OscillateScale* get_oscillateScaleComponent() const { return m_oscillateScale; }
    float get_radius() const { return m_radius; }
    void set_radius(float value) { m_radius = value; }
    float get_angle() const { return m_angle; }
    void set_angle(float value) { m_angle = value; }
    bool get_clockwise() const { return m_clockwise; }
    void set_clockwise(bool value) { m_clockwise = value; }
    ScriptString* get_orbTag() const { return m_orbTag; }
    void set_orbTag(ScriptString* value) { m_orbTag = value; }

    bool m_oribiting = true;
    RevazErevav::Vector3 m_storedVelocity;
    RevazErevav::Vector3 m_originalLocalScale;
    OscillateScale* m_oscillateScale = nullptr;
    float m_radius = 0.0f;
    float m_angle = 0.0f;
    bool m_clockwise = false;
    ScriptString* m_orbTag = nullptr;
};
}
