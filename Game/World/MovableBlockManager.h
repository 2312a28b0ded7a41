// A room's movable block manager: it starts its blocks.
#pragma once

#include "Game/World/MovableBlock.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class MovableBlockManager : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MovableBlockManager, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "MovableBlockManager")
public:
    void Start() { Initialize(); }
    // Every listed block's OnInit, in list order.
    void Initialize();
    void ForceBuild();

    System::Collections::Generic::List<MovableBlock*>* m_childBlocks = nullptr;
};
}
