// NavMeshSettings (class 196): the scene's navigation manager entry (slot 21). Names the scene's
// NavMesh asset; on awake builds that asset's run-time objects and hands them to the navigation
// manager, and gives off-mesh links their operations on the scene's mesh. Its class
// initialisation and clean-up create and destroy the navigation manager.
#pragma once

#include <cstdint>

#include "Runtime/core/objects/GameManager.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/navmesh/pathfinding/NavMeshTileFormat.h"
#include "Runtime/serialize/SerializeMacros.h"

class NavMesh;
class dtNavMesh;

class NavMeshSettings : public LevelGameManager
{
    DECLARE_OBJECT_CLASS(NavMeshSettings, LevelGameManager, 196, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    NavMeshSettings(MemLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
    // The scene goes: everything leaves the crowd and the crowd is deleted.
    ~NavMeshSettings() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    InstanceID GetNavMeshInstanceID() const { return m_NavMesh.GetInstanceID(); }
    void SetNavMesh(NavMesh* navMesh);

    // The mesh of the scene's asset, and the baked off-mesh connection operations on it; they
    // do nothing (false, null) without settings, asset or mesh.
    static dtNavMesh* GetSceneNavMesh();
    static NavMesh* GetSceneNavMeshAsset();
    static bool SetOffMeshConnectionUserId(dtPolyRef ref, uint32_t userID);
    static bool SetOffMeshConnectionCostOverride(dtPolyRef ref, float cost);
    static bool SetOffMeshConnectionActive(dtPolyRef ref, bool active);

private:
    PPtr<NavMesh> m_NavMesh;
};

// The settings in slot 21, or null.
NavMeshSettings* GetNavMeshSettings();
