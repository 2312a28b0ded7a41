// Lava: a pool sized in whole units that kills the hero on contact, with a waving surface on top
// and a bubbling sound. Turned to stone (`Solidify`, by the thrown water ball) it is terrain the
// hero stands on, and it turns back after its solid time of game time. SizeParameter gives the pool
// its size; ILava and ISolidifyable let the water ball find touching lava and turn it.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/LavaFaces.h"
#include "ScriptEngine/PhysicsTypes.h"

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
class Liquid;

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
}
