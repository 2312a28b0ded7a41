// Lava: a pool sized in whole units that kills the hero on contact, with a waving surface on top
// and a bubbling sound. Turned to stone (`Solidify`, by the thrown water ball) it is terrain the
// hero stands on, and it turns back after its solid time of game time. SizeParameter gives the pool
// its size; ILava and ISolidifyable let the water ball find touching lava and turn it. LavaPillar is
// a column of lava its waypoint path moves, with a crest on top; stone stops it where it is.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/Events/EventRecords.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Values/Color.h"

namespace RevazErevav
{
class Animator;
class BoxCollider;
class Collider;
}

namespace Corvane::Audio
{
class CvAudioSource;
}

namespace Corvane::Speck
{
class CvAnim;
class Liquid;
class SetMaterialFloat;
class WaypointManager;

class SizeParameter : public DoodadParameters
{
    SCRIPT_CLASS(SizeParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck", "SizeParameter")
public:
    int32_t get_width() const { return m_width; }
    int32_t get_height() const { return m_height; }

    int32_t m_width = 4;
    int32_t m_height = 4;
};

struct ILava
{
    SCRIPT_VIRTUAL_INTERFACE(ILava, kGameAssemblyName, "Corvane.Speck", "ILava")
public:
    virtual ~ILava() = default;
    virtual RevazErevav::BoxCollider* get_boxCollider() = 0;
};

struct ISolidifyable
{
    SCRIPT_VIRTUAL_INTERFACE(ISolidifyable, kGameAssemblyName, "Corvane.Speck", "ISolidifyable")
public:
    virtual ~ISolidifyable() = default;
    virtual void Solidify() = 0;
    virtual void Liquify() = 0;
    virtual bool get_isSolid() = 0;
};

class Lava : public Doodad, public virtual ILava, public virtual ISolidifyable
{
    SCRIPT_CLASS(Lava, Doodad, kGameAssemblyName, "Corvane.Speck", "Lava")
public:
    static constexpr float kSurfaceAbove = 0.5f;
    static constexpr float kSurfaceBottomBuffer = 0.02f;
    static constexpr float kColliderDepth = 999.0f;

    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    // The size from the placement, the collider and art to it, the surface on top; then liquid.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void InitBasedOnSize();
    RevazErevav::BoxCollider* get_boxCollider() override;
    // Solid: terrain, no trigger, silent, the surface still; liquid: a deadly trigger, bubbling.
    void set_isSolid(bool value);
    bool get_isSolid() override { return m_isSolid; }
    // Solid for `solidDuration` of game time; a second call while solid restarts the time.
    void Solidify() override;
    void Liquify() override;
    void StartTimer();
    ScriptObject* TimerLoop();
    void OnTriggerEnter(RevazErevav::Collider* col);
    // The debug switch: solid for good, at the next frame.
    void DoUpdate() override;
    // The gameplay manager's pause data says paused; false without a manager.
    static bool get_paused();

    RevazErevav::GameObject* art = nullptr;
    int32_t width = 4;
    int32_t height = 4;
    RevazErevav::Animator* animator = nullptr;
    Liquid* m_liquidSurfacePrefab = nullptr;
    bool m_debugLavaStoneTrigger = false;
    Corvane::Audio::CvAudioSource* audioSource = nullptr;
    float solidDuration = 5.0f;
    bool m_isSolid = false;
    Liquid* m_liquidSurfaceInstance = nullptr;
};

class LavaPillar : public Doodad, public virtual ILava, public virtual ISolidifyable
{
    SCRIPT_CLASS(LavaPillar, Doodad, kGameAssemblyName, "Corvane.Speck", "LavaPillar")
public:
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    // The size and the path from the placement; the path moves the column; then liquid.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void InitBasedOnSize();
    RevazErevav::BoxCollider* get_boxCollider() override;
    // Solid: terrain, its path paused; liquid: a deadly trigger, its path resumed (or started).
    void set_isSolid(bool value);
    bool get_isSolid() override { return m_isSolid; }
    void Solidify() override;
    void Liquify() override;
    void StartTimer();
    ScriptObject* TimerLoop();
    void OnTriggerEnter(RevazErevav::Collider* col);
    void OnEnable();
    void OnDisable();
    // Its animation, particles and material value stand still while the game is paused.
    void HandlePause(PauseEvent* e);

    RevazErevav::GameObject* art = nullptr;
    RevazErevav::Transform* crestTransform = nullptr;
    int32_t width = 4;
    int32_t height = 4;
    RevazErevav::Animator* animator = nullptr;
    CvAnim* m_particlesToPause = nullptr;
    SetMaterialFloat* m_materialFloatToPause = nullptr;
    WaypointManager* waypointSystem = nullptr;
    RevazErevav::Color lavaColor{};
    RevazErevav::Color terrainColor{};
    float solidDuration = 5.0f;
    bool m_isSolid = false;
    float m_originalMaterialFloat = 0.0f;
};
}
