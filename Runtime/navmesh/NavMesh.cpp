/*
 * Turns the stored mesh blob into a tiled mesh, a query over it and, where needed, a height query.
 * Transfer fills the blob and the heightmap list; awaking then runs Create, which releases the
 * previous objects before it builds new ones. The navigation manager is told before a mesh is
 * freed, and gets the new one on awake, not from Create itself.
 */
#include "Runtime/navmesh/NavMesh.h"

#include <cstdint>
#include <limits>
#include <type_traits>

#include "Runtime/core/logging/Log.h"
#include "Runtime/navmesh/NavMeshManager.h"
#include "Runtime/navmesh/NavMeshSettings.h"
#include "Runtime/navmesh/pathfinding/NavMeshMemory.h"
#include "Runtime/navmesh/pathfinding/PathFinding.h"
#include "Runtime/serialize/TransferFunctions.h"

NavMesh::NavMesh(MemLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_MeshData(kMemNavigation), m_Heightmaps(kMemNavigation)
{
}

NavMesh::~NavMesh()
{
    Release();
}

void NavMesh::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

// An existing height query points at this list and sees the new contents. Whether there is a
// height query is decided in Create, so a list that goes from empty to filled may need another
// build to count.
void NavMesh::SetHeightmaps(const HeightmapData* heightmaps, size_t count)
{
    m_Heightmaps.assign(heightmaps, heightmaps + count);
}

void NavMesh::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Create();
    // A scene's settings wake before its assets and hand the crowd the mesh they built; this
    // build replaced it, so the crowd takes the new one.
    NavMeshSettings* settings = GetNavMeshSettings();
    NavMeshManager* manager = GetNavMeshManager();
    if (settings != nullptr && manager != nullptr && settings->GetNavMeshInstanceID() == GetInstanceID())
        manager->LoadNavMesh(m_NavMesh, m_HeightQuery);
}

void NavMesh::Release()
{
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->NavMeshReleased(m_NavMesh);
    dtFreeNavMesh(m_NavMesh);
    dtFreeNavMeshQuery(m_Query);
    dtDeleteObject(m_HeightQuery);
    // Create and the destructor both come through Release, so the pointers are cleared to keep a
    // second call from freeing the same objects again.
    m_NavMesh = nullptr;
    m_Query = nullptr;
    m_HeightQuery = nullptr;
}

void NavMesh::Create()
{
    Release();
    if (m_MeshData.empty())
        return;

    m_NavMesh = dtAllocNavMesh();
    // The mesh takes its size as an int, so a blob above 2147483647 bytes counts as a failed load
    // instead of being cast to a wrong size.
    const bool fits = m_MeshData.size() <= static_cast<size_t>(std::numeric_limits<int>::max());
    if (m_NavMesh == nullptr || !fits ||
        dtStatusFailed(m_NavMesh->initFromSet(m_MeshData.data(), static_cast<int>(m_MeshData.size()))))
    {
        LogError("Creating NavMesh failed");
        Release();
        return;
    }
    // A set without tiles is no error: nothing is logged and no mesh is kept.
    if (m_NavMesh->getMaxTiles() == 0)
    {
        Release();
        return;
    }
    m_Query = dtAllocNavMeshQuery();
    if (m_Query == nullptr || dtStatusFailed(m_Query->init(m_NavMesh, kQueryNodeCount)))
    {
        LogError("Creating NavMesh failed");
        Release();
        return;
    }

    const dtTileHeader* header = m_NavMesh->getTile(0)->header;
    if (header == nullptr)
        return;
    if ((header->flags & DT_TILE_HEIGHT_MESH) == 0 && m_Heightmaps.empty())
    {
        m_Query->setHeightQuery(nullptr);
        return;
    }
    // A climb height of 0.4 gives an offset of 0.42.
    m_HeightQuery = dtNewObject<HeightMeshQuery>(&m_Heightmaps, header->walkableClimb * kVerticalOffsetFactor);
    m_Query->setHeightQuery(m_HeightQuery);
}

template <class TransferFunction>
void NavMesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_MeshData, "m_MeshData");
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
        ReadHeightmaps(m_Heightmaps, transfer);
    else
        transfer.Transfer(m_Heightmaps, "m_Heightmaps");
}

IMPLEMENT_OBJECT_SERIALIZE(NavMesh)
