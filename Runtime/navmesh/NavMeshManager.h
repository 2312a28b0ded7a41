// NavMeshManager: joins the scene's navigation components to the path-finding core. Keeps the
// registered agents, obstacles and off-mesh links, owns the crowd that moves the agents on the
// loaded mesh and the carving registry, and runs the frame's navigation work in one call of the
// player loop. Created at engine start (the settings' class initialisation), destroyed at its
// shutdown; main thread only. Uses the path-finding core and the time manager.
#pragma once

#include <cstdint>

#include "Runtime/navmesh/pathfinding/Crowd.h"
#include "Runtime/serialize/DynamicArray.h"

class NavMeshAgent;
class NavMeshCarving;
class NavMeshObstacle;
class OffMeshLink;
class dtHeightQuery;
class dtNavMesh;
class dtNavMeshQuery;

// The profiling context the crowd update times its phases with; nothing is recorded.
class CrowdProfiler : public dtCrowdProfiler
{
public:
    void begin(int) override {}
    void end(int) override {}

    uint8_t m_LogEnabled = 1;
    uint8_t m_TimerEnabled = 1;
};

class NavMeshManager
{
public:
    // Crowd set-up on the first mesh: agent and obstacle slots (they grow on demand) and the
    // path search iterations of one update.
    static constexpr int kInitialCrowdSlots = 4;
    static constexpr int kPathIterationsPerUpdate = 100;
    // The largest agent the crowd searches for, in walkable radii of the mesh's first tile.
    static constexpr float kMaxAgentRadiusFactor = 10.0f;

    NavMeshManager();
    virtual ~NavMeshManager();
    NavMeshManager(const NavMeshManager&) = delete;
    NavMeshManager& operator=(const NavMeshManager&) = delete;

    // The frame's navigation: carving, off-mesh links, then (unless time stands still) the
    // crowd and every agent's state and transform.
    virtual void Update();

    // Each component keeps its position in its array; unregistering moves the last one in.
    void RegisterAgent(NavMeshAgent& agent, int32_t& index);
    void UnregisterAgent(int32_t& index);
    void RegisterObstacle(NavMeshObstacle& obstacle, int32_t& index);
    void UnregisterObstacle(int32_t& index);
    void RegisterOffMeshLink(OffMeshLink& link, int32_t& index);
    void UnregisterOffMeshLink(int32_t& index);

    // Makes the mesh the crowd's (null, or a mesh without tiles, leaves no crowd) and puts every
    // registered component back on it.
    void LoadNavMesh(dtNavMesh* mesh, const dtHeightQuery* heightQuery);
    // Everything leaves the crowd, every link forgets its run-time link; the crowd goes.
    void CleanupMeshDependencies();
    // Called before the mesh is freed: the crowd lets go of it when it is the crowd's.
    void NavMeshReleased(const dtNavMesh* mesh);

    // Null while no mesh is loaded; components take a query as the sign of a valid mesh.
    const dtNavMeshQuery* GetInternalNavMeshQuery() const;
    const dtNavMesh* GetInternalNavMesh() const;
    dtCrowd* GetCrowd() { return m_Crowd; }
    NavMeshCarving* GetCarving() { return m_Carving; }

    int GetAgentCount() const { return static_cast<int>(m_Agents.size()); }
    int GetObstacleCount() const { return static_cast<int>(m_Obstacles.size()); }
    int GetOffMeshLinkCount() const { return static_cast<int>(m_Links.size()); }
    NavMeshAgent* GetAgent(int index) const { return m_Agents[static_cast<size_t>(index)]; }

private:
    // An agent crossing an off-mesh connection when links or tiles are rebuilt: how to find
    // the connection's new reference.
    struct OffMeshTraversal
    {
        int32_t agentIndex;
        int32_t tileIndex;
        // Among the tile's baked connections; -1 for a run-time link, named by its user id.
        int32_t bakedIndex;
        uint32_t userID;
    };

    void CollectAgentsOnOffMeshLinks(DynamicArray<OffMeshTraversal>& traversals) const;
    void UpdateCarving();
    void UpdateOffMeshLinks();
    void RestoreAgentsOnOffMeshLinks(const DynamicArray<OffMeshTraversal>& traversals);
    bool InitializeCrowd(dtNavMesh& mesh, const dtHeightQuery* heightQuery);
    void SetupObstacleAvoidanceParams();
    void ReinsertAll();
    void RemoveAllFromCrowd();

    DynamicArray<NavMeshAgent*> m_Agents;
    DynamicArray<NavMeshObstacle*> m_Obstacles;
    DynamicArray<OffMeshLink*> m_Links;
    NavMeshCarving* m_Carving = nullptr;
    dtCrowd* m_Crowd = nullptr;
    CrowdProfiler* m_Profiler = nullptr;
};

void InitializeNavMeshManager();
void CleanupNavMeshManager();
NavMeshManager* GetNavMeshManager();
