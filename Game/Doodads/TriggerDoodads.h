// Doodads that hand over or wake state machines: StateKitDoodad takes the machine of its placement;
// TobbinTriggerDoodad fires when the hero walks into its trigger (once unless repeatable), and
// StatekitTriggerDoodad wakes its dormant machine then.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace RevazErevav
{
class Collider;
}

namespace StateWorks::StateKit
{
class StateKitFSM;
}

namespace Corvane::Speck
{
class StateKitDoodad : public Doodad
{
    SCRIPT_CLASS(StateKitDoodad, Doodad, kGameAssemblyName, "Corvane.Speck", "StateKitDoodad")
public:
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    StateWorks::StateKit::StateKitFSM* get_stateKitFsm() const { return m_stateKitFsm; }
    // The placement's machine from its StateKitParameter, or null.
    StateWorks::StateKit::StateKitFSM* GetFsmFromParameter();

    StateWorks::StateKit::StateKitFSM* m_stateKitFsm = nullptr;
};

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

class StatekitTriggerDoodad : public TobbinTriggerDoodad
{
    SCRIPT_CLASS(StatekitTriggerDoodad, TobbinTriggerDoodad, kGameAssemblyName, "Corvane.Speck",
                 "StatekitTriggerDoodad")
public:
    // Finds the machine when none is set and puts it to sleep until the hero comes.
    void Awake();
    void OnTobbinTriggerEnter() override;

    StateWorks::StateKit::StateKitFSM* m_statekitFsm = nullptr;
};
}
