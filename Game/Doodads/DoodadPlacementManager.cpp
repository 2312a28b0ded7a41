#include "Game/Doodads/DoodadPlacementManager.h"

#include <string>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"

namespace Corvane::Speck
{
namespace
{
// The stored list may name a placement that is missing from the data or destroyed since; such an
// entry is skipped with an error so the room's other placements still come and go.
template <class Step>
void ForEachPlacement(DoodadPlacementManager& manager, Step step)
{
    if (manager.m_childPlacements == nullptr)
        return;
    const int32_t count = manager.m_childPlacements->GetLength();
    for (int32_t i = 0; i < count; ++i)
    {
        DoodadPlacement* placement = (*manager.m_childPlacements)[i];
        if (!Framework::IsAlive(placement))
        {
            Framework::LogError(Framework::RealTimeInBraces() + "DoodadPlacementManager " +
                                Framework::Utf8(manager.get_gameObject()->get_name()) +
                                " has a missing placement at index " + std::to_string(i) + ".");
            continue;
        }
        step(placement);
    }
}
}

void DoodadPlacementManager::Init()
{
    ForEachPlacement(*this, [](DoodadPlacement* placement) { placement->Init(); });
}

void DoodadPlacementManager::Exit()
{
    ForEachPlacement(*this, [](DoodadPlacement* placement) { placement->Exit(); });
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
