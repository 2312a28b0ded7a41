// An interactive object that hands the use to its placement's state machine.
#pragma once

#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/InteractiveDoodad.h"

namespace StateWorks::StateKit
{
class StateKitFSM;
}

namespace Corvane::Speck
{
class InteractiveAnimationDoodad : public InteractiveDoodad
{
    SCRIPT_CLASS(InteractiveAnimationDoodad, InteractiveDoodad, kGameAssemblyName, "Corvane.Speck",
                 "InteractiveAnimationDoodad")
public:
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    // Always repeatable; the placement's machine, and the art on the placement's layer.
    void OnInit(ScriptArrayOf<DoodadParameters*>* parameter) override;
    // "interact" to the machine.
    void OnInteract() override;

    Anim* villagerAnim = nullptr;
    StateWorks::StateKit::StateKitFSM* fsm = nullptr;
};
}
