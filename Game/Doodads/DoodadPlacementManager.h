// A room's placement manager: it starts and ends the room's placements together.
#pragma once

#include "Game/Doodads/DoodadPlacement.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class DoodadPlacementManager : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DoodadPlacementManager, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "DoodadPlacementManager")
public:
    void Init();
    void Exit();
    // Every placement on the manager's object and below it, inactive ones included.
    void RefreshPlacementArray();

    ScriptArrayOf<DoodadPlacement*>* m_childPlacements = nullptr;
};
}
