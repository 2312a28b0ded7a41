/*
 * Starts a room's listed blocks and forces a build of their tile maps on request. Both walks
 * accept a missing list and pass over entries that are no longer alive.
 */
#include "Game/World/MovableBlockManager.h"

#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/DoodadBase/IDoodad.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Kits/Sk2d/TileMap.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Corvane::Speck
{
void MovableBlockManager::Initialize()
{
    if (m_childBlocks == nullptr)
        return;
    // Blocks started here have no level parameters, so OnInit gets an empty array instead of null.
    for (int32_t i = 0; i < m_childBlocks->Count(); ++i)
        if (MovableBlock* block = (*m_childBlocks)[i]; Framework::IsAlive(block))
            static_cast<IDoodad*>(block)->OnInit(ScriptNewArray<DoodadParameters*>(0));
}

void MovableBlockManager::ForceBuild()
{
    if (m_childBlocks == nullptr)
        return;
    // Only a tile map that already exists is built; a block without one is passed over.
    for (int32_t i = 0; i < m_childBlocks->Count(); ++i)
        if (MovableBlock* block = (*m_childBlocks)[i]; Framework::IsAlive(block) && Framework::IsAlive(block->get_tilemap()))
            block->get_tilemap()->ForceBuild();
}
}

SCRIPT_MEMBERS(Corvane::Speck::MovableBlockManager)
{
    SCRIPT_FIELD(m_childBlocks);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Initialize);
    SCRIPT_METHOD(ForceBuild);
}
