#include "Game/Doodads/DoodadPlacementManager.h"

namespace Corvane::Speck
{
void DoodadPlacementManager::Init()
{
    if (m_childPlacements == nullptr)
        return;
    for (DoodadPlacement* placement : *m_childPlacements)
        placement->Init();
}

void DoodadPlacementManager::Exit()
{
    if (m_childPlacements == nullptr)
        return;
    for (DoodadPlacement* placement : *m_childPlacements)
        placement->Exit();
}

void DoodadPlacementManager::RefreshPlacementArray()
{
    m_childPlacements = get_gameObject()->GetComponentsInChildren<DoodadPlacement>(true);
}
}

SCRIPT_MEMBERS(Corvane::Speck::DoodadPlacementManager)
{
    SCRIPT_FIELD(m_childPlacements);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(Exit);
    SCRIPT_METHOD(RefreshPlacementArray);
}
