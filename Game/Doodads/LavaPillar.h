// A column of lava its waypoint path moves, with a crest on top; stone stops it where it is.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/LavaFaces.h"
#include "Game/Events/EventTypes.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Values/Color.h"

namespace RevazErevav
{
class Animator;
class BoxCollider;
class Collider;
}

namespace Corvane::Speck
{
class CvAnim;
class SetMaterialFloat;
class WaypointManager;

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
