// A hero trigger that wakes its dormant state machine when the hero walks in.
#pragma once

#include "Game/Doodads/TobbinTriggerDoodad.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace StateWorks::StateKit
{
class StateKitFSM;
}

namespace Corvane::Speck
{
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
