// A doodad that takes the state machine of its placement.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"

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
}
