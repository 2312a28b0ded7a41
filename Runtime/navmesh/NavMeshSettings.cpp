/*
 * Ties the scene's mesh asset to the navigation manager: waking the settings builds the asset's
 * mesh and loads it, and destroying them empties the crowd. The static functions look up settings,
 * asset and mesh afresh on each call, so they hold no pointer that a scene change could leave
 * behind.
 */
#include "Runtime/navmesh/NavMeshSettings.h"

#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/navmesh/NavMesh.h"
#include "Runtime/navmesh/NavMeshManager.h"
#include "Runtime/navmesh/pathfinding/PathFinding.h"
#include "Runtime/serialize/TransferFunctions.h"

NavMeshSettings::~NavMeshSettings()
{
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->CleanupMeshDependencies();
}

void NavMeshSettings::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeNavMeshManager, nullptr, &CleanupNavMeshManager);
}

void NavMeshSettings::SetNavMesh(NavMesh* navMesh)
{
    // Only the reference changes; the manager takes up the new mesh at the next AwakeFromLoad.
    m_NavMesh = navMesh;
}

void NavMeshSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    NavMeshManager* manager = GetNavMeshManager();
    if (manager == nullptr)
        return;
    if (NavMesh* navMesh = m_NavMesh)
    {
        // Must come first, as the mesh and height query passed on below are among the run-time
        // objects it builds.
        navMesh->Create();
        manager->LoadNavMesh(navMesh->GetNavMesh(), navMesh->GetHeightMeshQuery());
        return;
    }
    // Without an asset the components leave the old crowd first, then the manager is told there is
    // no mesh.
    manager->CleanupMeshDependencies();
    manager->LoadNavMesh(nullptr, nullptr);
}

NavMesh* NavMeshSettings::GetSceneNavMeshAsset()
{
    NavMeshSettings* settings = GetNavMeshSettings();
    return settings != nullptr ? static_cast<NavMesh*>(settings->m_NavMesh) : nullptr;
}

dtNavMesh* NavMeshSettings::GetSceneNavMesh()
{
    NavMesh* navMesh = GetSceneNavMeshAsset();
    return navMesh != nullptr ? navMesh->GetNavMesh() : nullptr;
}

bool NavMeshSettings::SetOffMeshConnectionUserId(dtPolyRef ref, uint32_t userID)
{
    dtNavMesh* mesh = GetSceneNavMesh();
    // False also when the mesh refuses the reference, which is how OffMeshLink::AwakeFromLoad
    // learns whether it has a baked connection.
    return mesh != nullptr && dtStatusSucceed(mesh->setOffMeshConnectionUserId(ref, userID));
}

bool NavMeshSettings::SetOffMeshConnectionCostOverride(dtPolyRef ref, float cost)
{
    dtNavMesh* mesh = GetSceneNavMesh();
    return mesh != nullptr && dtStatusSucceed(mesh->setOffMeshConnectionCostOverride(ref, cost));
}

bool NavMeshSettings::SetOffMeshConnectionActive(dtPolyRef ref, bool active)
{
    dtNavMesh* mesh = GetSceneNavMesh();
    return mesh != nullptr && dtStatusSucceed(mesh->setOffMeshConnectionActive(ref, active));
}

template <class TransferFunction>
void NavMeshSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_NavMesh);
}

IMPLEMENT_OBJECT_SERIALIZE(NavMeshSettings)

NavMeshSettings* GetNavMeshSettings()
{
    return static_cast<NavMeshSettings*>(GetManagerFromContext(kNavMeshSettingsSlot));
}
