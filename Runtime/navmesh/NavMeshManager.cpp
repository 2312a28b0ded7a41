/*
 * Keeps the registered agents, obstacles and links in arrays and owns the crowd that moves the
 * agents. LoadNavMesh attaches a mesh to the crowd and brings the components back onto it; without
 * a usable mesh the crowd is deleted, and Update then does nothing. Each frame, Update carves,
 * remakes links, steps the crowd and lets agents write their transforms. Polygon references do not
 * survive a tile rebuild, so agents on off-mesh links are noted before carving and given new
 * references afterwards.
 */
#include "Runtime/navmesh/NavMeshManager.h"

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/navmesh/NavMeshAgent.h"
#include "Runtime/navmesh/NavMeshCarving.h"
#include "Runtime/navmesh/NavMeshObstacle.h"
#include "Runtime/navmesh/NavMeshSettings.h"
#include "Runtime/navmesh/OffMeshLink.h"
#include "Runtime/navmesh/pathfinding/NavMeshMemory.h"
#include "Runtime/navmesh/pathfinding/PathFinding.h"

namespace
{
NavMeshManager* gNavMeshManager = nullptr;

// The index written here is the component's own handle to its slot and must equal its array
// position for as long as it is registered.
template <class Component>
void RegisterInArray(DynamicArray<Component*>& array, Component& component, int32_t& index)
{
    index = static_cast<int32_t>(array.size());
    array.push_back(&component);
}

// The last component takes the freed place, so the order is not kept.
template <class Component>
void UnregisterFromArray(DynamicArray<Component*>& array, int32_t& index)
{
    // Removing A from [A, B, C] leaves [C, B], with C told its new index 0. The index must be a
    // live slot: with -1 or an empty array the accesses run out of bounds.
    const size_t last = array.size() - 1;
    Component* moved = array[last];
    array[static_cast<size_t>(index)] = moved;
    moved->SetManagerIndex(index);
    array.resize_uninitialized(last);
    // Must follow SetManagerIndex: if the component was the last one, moved is that same component
    // and has just been given its old index again.
    index = -1;
}

// Sampling of the four avoidance qualities an agent may choose (0 turns avoidance off).
struct AvoidanceSampling
{
    uint8_t divisions;
    uint8_t rings;
    uint8_t depth;
};
constexpr AvoidanceSampling kAvoidanceSampling[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
}

NavMeshManager::NavMeshManager()
    : m_Agents(kMemNavigation), m_Obstacles(kMemNavigation), m_Links(kMemNavigation),
      m_Profiler(dtNewObject<CrowdProfiler>())
{
}

NavMeshManager::~NavMeshManager()
{
    dtDeleteObject(m_Crowd);
    dtDeleteObject(m_Profiler);
    dtDeleteObject(m_Carving);
}

void NavMeshManager::RegisterAgent(NavMeshAgent& agent, int32_t& index)
{
    RegisterInArray(m_Agents, agent, index);
}

void NavMeshManager::UnregisterAgent(int32_t& index)
{
    UnregisterFromArray(m_Agents, index);
}

void NavMeshManager::RegisterObstacle(NavMeshObstacle& obstacle, int32_t& index)
{
    RegisterInArray(m_Obstacles, obstacle, index);
}

void NavMeshManager::UnregisterObstacle(int32_t& index)
{
    UnregisterFromArray(m_Obstacles, index);
}

void NavMeshManager::RegisterOffMeshLink(OffMeshLink& link, int32_t& index)
{
    RegisterInArray(m_Links, link, index);
}

void NavMeshManager::UnregisterOffMeshLink(int32_t& index)
{
    UnregisterFromArray(m_Links, index);
}

// The query belongs to the crowd, so null here also means that no mesh is in use.
const dtNavMeshQuery* NavMeshManager::GetInternalNavMeshQuery() const
{
    return m_Crowd != nullptr ? m_Crowd->getNavMeshQuery() : nullptr;
}

const dtNavMesh* NavMeshManager::GetInternalNavMesh() const
{
    const dtNavMeshQuery* query = GetInternalNavMeshQuery();
    return query != nullptr ? query->getAttachedNavMesh() : nullptr;
}

void NavMeshManager::Update()
{
    if (GetInternalNavMeshQuery() == nullptr)
        return;

    // The order matters: traversals are recorded while the old references still resolve, carving
    // may replace tiles, links are then made again, and only after that can new references be
    // looked up.
    DynamicArray<OffMeshTraversal> traversals(kMemTempAlloc);
    CollectAgentsOnOffMeshLinks(traversals);
    UpdateCarving();
    UpdateOffMeshLinks();
    RestoreAgentsOnOffMeshLinks(traversals);

    // Paused: links and carving are kept current, but nothing moves.
    const float deltaTime = GetTimeManager().GetDeltaTime();
    if (deltaTime == 0.0f)
        return;
    m_Crowd->update(deltaTime, m_Profiler);
    // Every agent's state is settled before any transform is written.
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->UpdateState();
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->UpdateTransform(deltaTime);
}

void NavMeshManager::CollectAgentsOnOffMeshLinks(DynamicArray<OffMeshTraversal>& traversals) const
{
    const dtNavMesh* mesh = GetInternalNavMesh();
    for (size_t i = 0; i < m_Agents.size(); ++i)
    {
        const dtPolyRef ref = m_Agents[i]->GetOffMeshConnectionRef();
        if (ref == 0)
            continue;
        OffMeshTraversal traversal;
        // Agents are remembered by array position, which holds only while no agent is unregistered
        // between collecting and restoring.
        traversal.agentIndex = static_cast<int32_t>(i);
        traversal.tileIndex = static_cast<int32_t>(mesh->decodePolyIdTile(ref));
        traversal.bakedIndex = mesh->getOffMeshConnectionIndex(ref);
        traversal.userID = 0;
        // A baked connection is found again by its tile and index. One made at run time has a
        // negative index and is identified by its owner's user ID instead; with neither, the
        // traversal is dropped.
        if (traversal.bakedIndex < 0)
            mesh->getOffMeshConnectionUserId(ref, &traversal.userID);
        if (traversal.bakedIndex >= 0 || traversal.userID != 0)
            traversals.push_back(traversal);
    }
}

void NavMeshManager::UpdateCarving()
{
    // Carving exists only after the first LoadNavMesh. When no tile was rebuilt, links and agents
    // are left as they are.
    if (m_Carving == nullptr || !m_Carving->Update())
        return;
    // Rebuilt tiles took their run-time links with them: every link is made again.
    if (dtNavMesh* mesh = NavMeshSettings::GetSceneNavMesh())
        mesh->clearRuntimeOffMeshLinks();
    // Links are only marked here; UpdateOffMeshLinks, which Update calls next, handles them.
    for (size_t i = 0; i < m_Links.size(); ++i)
        m_Links[i]->MarkForRecreation();
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->OnNavMeshChanged();
}

void NavMeshManager::UpdateOffMeshLinks()
{
    for (size_t i = 0; i < m_Links.size(); ++i)
        m_Links[i]->UpdateOffMeshLink();
}

void NavMeshManager::RestoreAgentsOnOffMeshLinks(const DynamicArray<OffMeshTraversal>& traversals)
{
    const dtNavMesh* mesh = GetInternalNavMesh();
    for (const OffMeshTraversal& traversal : traversals)
    {
        dtPolyRef ref = 0;
        Object* owner = traversal.userID != 0 ? FindObjectInMap(static_cast<InstanceID>(traversal.userID)) : nullptr;
        // The ID is looked up afresh because the link may be gone by now, and the class is checked
        // before the cast. If no reference is found, ref stays 0 and the agent is left alone.
        if (owner != nullptr && owner->IsDerivedFromClass(OffMeshLink::kClassID))
            ref = static_cast<OffMeshLink*>(owner)->GetRuntimeLinkRef();
        else if (traversal.bakedIndex >= 0)
            ref = mesh->getOffMeshConnectionRef(traversal.tileIndex, traversal.bakedIndex);
        // An agent may have left the list while links were rebuilt.
        if (ref != 0 && static_cast<size_t>(traversal.agentIndex) < m_Agents.size())
            m_Agents[static_cast<size_t>(traversal.agentIndex)]->SetOffMeshConnectionRef(ref);
    }
}

void NavMeshManager::LoadNavMesh(dtNavMesh* mesh, const dtHeightQuery* heightQuery)
{
    if (m_Carving == nullptr)
        m_Carving = dtNewObject<NavMeshCarving>();
    // Compared before the crowd is given the new mesh, since afterwards the two would always
    // match. Loading the same mesh again keeps the carve records.
    if (m_Crowd == nullptr || GetInternalNavMesh() != mesh)
        m_Carving->ForgetCarves();
    // The tests run from left to right, each guarding the next. Tile 0 needs a header because
    // InitializeCrowd reads the walkable radius from it.
    if (mesh == nullptr || mesh->getMaxTiles() == 0 || mesh->getTile(0)->header == nullptr)
    {
        CleanupMeshDependencies();
        return;
    }
    // Corridors keep the mesh they were made on: another mesh takes everyone out first, so
    // that nothing is left pointing at the old one once it is freed.
    if (m_Crowd != nullptr && GetInternalNavMesh() != mesh)
        RemoveAllFromCrowd();
    // On failure the crowd may be half set up, so it is torn down completely rather than kept.
    if (!InitializeCrowd(*mesh, heightQuery))
    {
        CleanupMeshDependencies();
        return;
    }
    SetupObstacleAvoidanceParams();
    ReinsertAll();
}

bool NavMeshManager::InitializeCrowd(dtNavMesh& mesh, const dtHeightQuery* heightQuery)
{
    // The crowd is created once and then reused for later meshes; only initNavigation runs on
    // every load.
    if (m_Crowd == nullptr)
    {
        m_Crowd = dtNewObject<dtCrowd>();
        if (m_Crowd == nullptr || !m_Crowd->init(kInitialCrowdSlots, kPathIterationsPerUpdate))
            return false;
    }
    const float maxAgentRadius = kMaxAgentRadiusFactor * mesh.getTile(0)->header->walkableRadius;
    if (!m_Crowd->initNavigation(&mesh, maxAgentRadius))
        return false;
    m_Crowd->setHeightQuery(heightQuery);
    return true;
}

void NavMeshManager::SetupObstacleAvoidanceParams()
{
    const dtAvoidanceParams base = *m_Crowd->getObstacleAvoidanceParams(0);
    // Level 0 keeps the crowd's own settings and serves as the base for the others. Level 3 uses
    // table row 2, so divisions 7, rings 2, depth 3. The table has four rows, so
    // DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS must not exceed 5.
    for (int level = 1; level < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++level)
    {
        dtAvoidanceParams params = base;
        params.divisions = kAvoidanceSampling[level - 1].divisions;
        params.rings = kAvoidanceSampling[level - 1].rings;
        params.depth = kAvoidanceSampling[level - 1].depth;
        m_Crowd->setObstacleAvoidanceParams(level, &params);
    }
}

void NavMeshManager::ReinsertAll()
{
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->OnNavMeshChanged();
    for (size_t i = 0; i < m_Obstacles.size(); ++i)
        m_Obstacles[i]->ReinsertAfterMeshLoad();
    for (size_t i = 0; i < m_Links.size(); ++i)
        m_Links[i]->MarkForRecreation();
}

// The manager's arrays are not changed here, so ReinsertAll can later reach the same components.
void NavMeshManager::RemoveAllFromCrowd()
{
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->RemoveFromCrowdSystem();
    for (size_t i = 0; i < m_Obstacles.size(); ++i)
        m_Obstacles[i]->RemoveFromCrowdSystem();
    for (size_t i = 0; i < m_Links.size(); ++i)
        m_Links[i]->ClearRuntimeLink();
}

void NavMeshManager::CleanupMeshDependencies()
{
    // Components leave first, while the crowd they belong to still exists; only then is it purged
    // and deleted.
    RemoveAllFromCrowd();
    if (m_Crowd != nullptr)
    {
        m_Crowd->purge();
        dtDeleteObject(m_Crowd);
        // With the pointer null, GetInternalNavMeshQuery answers null and Update returns at once
        // until another mesh is loaded.
        m_Crowd = nullptr;
    }
}

void NavMeshManager::NavMeshReleased(const dtNavMesh* mesh)
{
    // Without a crowd GetInternalNavMesh is null too, so a null argument would match it; the first
    // test prevents that. Releasing a mesh that is not in use changes nothing.
    if (mesh != nullptr && GetInternalNavMesh() == mesh)
        CleanupMeshDependencies();
}

void InitializeNavMeshManager()
{
    // A repeated call keeps the existing manager and its registrations.
    if (gNavMeshManager == nullptr)
        gNavMeshManager = dtNewObject<NavMeshManager>();
}

void CleanupNavMeshManager()
{
    dtDeleteObject(gNavMeshManager);
    // Reset so that a later InitializeNavMeshManager creates a new manager instead of keeping a
    // dangling pointer.
    gNavMeshManager = nullptr;
}

NavMeshManager* GetNavMeshManager()
{
    // Null before InitializeNavMeshManager and after CleanupNavMeshManager.
    return gNavMeshManager;
}
