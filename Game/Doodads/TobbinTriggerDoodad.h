// A doodad that fires when the hero walks into its trigger, once unless repeatable.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace RevazErevav
{
class Collider;
}

namespace Corvane::Speck
{
class TobbinTriggerDoodad : public Doodad
{
    SCRIPT_CLASS(TobbinTriggerDoodad, Doodad, kGameAssemblyName, "Corvane.Speck", "TobbinTriggerDoodad")
public:
    // Puts the object on the doodads' trigger layer.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    // Only the hero fires it; a spent trigger turns its collider off.
    void OnTriggerEnter(RevazErevav::Collider* colliderThatTriggered);
    virtual void OnTobbinTriggerEnter() = 0;

    bool m_repeatable = false;
};
}
