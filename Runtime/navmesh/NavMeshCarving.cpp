/*
 * Works in two passes. The first asks the obstacle of each record whether it must be cut again,
 * notes its old box as an area to restore and takes its new shape. The second walks the mesh's
 * tiles, reloads those touched by a change and cuts the overlapping shapes in a fixed order.
 * Between updates, removed obstacles leave their areas behind, and the index held by an obstacle
 * is kept in step with its record's position.
 */
#include "Runtime/navmesh/NavMeshCarving.h"

#include <algorithm>
#include <cfloat>

#include "Runtime/navmesh/NavMesh.h"
#include "Runtime/navmesh/NavMeshObstacle.h"
#include "Runtime/navmesh/NavMeshSettings.h"
#include "Runtime/navmesh/pathfinding/PathFinding.h"

namespace
{
// Boxes that only touch do not overlap.
bool Overlaps(const Vector3f& aMin, const Vector3f& aMax, const Vector3f& bMin, const Vector3f& bMax)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        // Written as a negated test, so a coordinate that is not a number fails it and the boxes
        // count as apart.
        if (!(aMin[axis] < bMax[axis] && bMin[axis] < aMax[axis]))
            return false;
    }
    return true;
}

// The world box of the shape's box (centred on the origin of its matrix), through its corners.
void ShapeBounds(CarveShape& shape)
{
    Vector3f low(FLT_MAX, FLT_MAX, FLT_MAX);
    Vector3f high(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    // The three bits of corner pick the signs: corner 5 (binary 101) is +x, -y, +z. All eight are
    // needed, since a rotated box can reach its extremes at any of them.
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vector3f local((corner & 1) ? shape.extents.x : -shape.extents.x,
                             (corner & 2) ? shape.extents.y : -shape.extents.y,
                             (corner & 4) ? shape.extents.z : -shape.extents.z);
        const Vector3f world = shape.matrix.MultiplyPoint3(local);
        for (int axis = 0; axis < 3; ++axis)
        {
            low[axis] = std::min(low[axis], world[axis]);
            high[axis] = std::max(high[axis], world[axis]);
        }
    }
    shape.boundsMin = low;
    shape.boundsMax = high;
}

// A tile's box: its bounds grown by the walkable radius sideways and upward.
void TileBox(const dtTileHeader& header, Vector3f& low, Vector3f& high)
{
    // With radius 0.5, a tile from (0, 0, 0) to (10, 2, 10) gets the box (-0.5, 0, -0.5) to (10.5,
    // 2.5, 10.5).
    const float r = header.walkableRadius;
    low = Vector3f(header.bmin[0] - r, header.bmin[1], header.bmin[2] - r);
    high = Vector3f(header.bmax[0] + r, header.bmax[1] + r, header.bmax[2] + r);
}

// Obstacles are cut by position (x, then z, then y), the larger first at equal positions, so
// that the result does not depend on the order they were registered in.
bool CutsBefore(const CarveShape* a, const CarveShape* b)
{
    const Vector3f pa = a->matrix.GetPosition();
    const Vector3f pb = b->matrix.GetPosition();
    if (pa.x != pb.x)
        return pa.x < pb.x;
    if (pa.z != pb.z)
        return pa.z < pb.z;
    if (pa.y != pb.y)
        return pa.y < pb.y;
    // Extents (2, 1, 1) give 6 and go before (1, 1, 1) with 3. Shapes that tie here too stay in
    // record order, because the sort in Update is stable.
    return SqrMagnitude(a->extents) > SqrMagnitude(b->extents);
}
}

NavMeshCarving::NavMeshCarving() : m_Records(kMemNavigation), m_RestoreAreas(kMemNavigation) {}

void NavMeshCarving::AddObstacle(NavMeshObstacle& obstacle, int32_t& index)
{
    CarveRecord record = {};
    record.obstacle = &obstacle;
    record.carved = false;
    index = static_cast<int32_t>(m_Records.size());
    m_Records.push_back(record);
}

void NavMeshCarving::RemoveObstacle(int32_t& index)
{
    // This refers into the array, so its bounds must be read before the last record is copied over
    // the slot.
    const CarveRecord& removed = m_Records[static_cast<size_t>(index)];
    if (removed.carved)
        m_RestoreAreas.push_back(Area{removed.shape.boundsMin, removed.shape.boundsMax});
    const size_t last = m_Records.size() - 1;
    m_Records[static_cast<size_t>(index)] = m_Records[last];
    m_Records[static_cast<size_t>(index)].obstacle->SetCarvingIndex(index);
    m_Records.resize_uninitialized(last);
    // Has to come last: when the removed record is itself the last one, SetCarvingIndex above was
    // called on the very obstacle being removed, and -1 must be the final value.
    index = -1;
}

void NavMeshCarving::ForgetCarves()
{
    m_RestoreAreas.clear();
    // A record that is not carved is left out of the cuts until its obstacle answers
    // NeedsCarveUpdate with true again.
    for (size_t i = 0; i < m_Records.size(); ++i)
        m_Records[i].carved = false;
}

bool NavMeshCarving::Update()
{
    NavMesh* asset = NavMeshSettings::GetSceneNavMeshAsset();
    dtNavMesh* mesh = asset != nullptr ? asset->GetNavMesh() : nullptr;
    // Returns before any obstacle is asked, so pending restore areas are kept until there is a
    // mesh.
    if (mesh == nullptr)
        return false;

    DynamicArray<uint8_t> changed(kMemTempAlloc);
    changed.resize_initialized(m_Records.size(), 0);
    bool anyChanged = false;
    for (size_t i = 0; i < m_Records.size(); ++i)
    {
        CarveRecord& record = m_Records[i];
        if (!record.obstacle->NeedsCarveUpdate())
            continue;
        // The old bounds must be saved before TakeCarveShape overwrites the shape, or the hole at
        // the old place would stay.
        if (record.carved)
            m_RestoreAreas.push_back(Area{record.shape.boundsMin, record.shape.boundsMax});
        record.obstacle->TakeCarveShape(record.shape.matrix, record.shape.extents);
        ShapeBounds(record.shape);
        record.carved = true;
        changed[i] = 1;
        anyChanged = true;
    }
    if (!anyChanged && m_RestoreAreas.empty())
        return false;

    const DynamicArray<uint8_t>& baked = asset->GetMeshData();
    DynamicArray<const CarveShape*> cuts(kMemTempAlloc);
    DynamicArray<CarveShape> ordered(kMemTempAlloc);
    bool rebuilt = false;
    for (int t = 0; t < mesh->getMaxTiles(); ++t)
    {
        const dtMeshTile* tile = mesh->getTile(t);
        if (tile->header == nullptr)
            continue;
        Vector3f low, high;
        TileBox(*tile->header, low, high);

        cuts.clear();
        bool carve = false;
        for (size_t i = 0; i < m_Records.size(); ++i)
        {
            const CarveRecord& record = m_Records[i];
            if (!record.carved || !Overlaps(low, high, record.shape.boundsMin, record.shape.boundsMax))
                continue;
            cuts.push_back(&record.shape);
            // An unchanged obstacle is collected too, but does not cause a rebuild by itself. If P
            // moves off a tile where Q stands still, P's old area forces the reload; that wipes
            // Q's hole as well, so Q has to be among the cuts.
            carve = carve || changed[i] != 0;
        }
        bool restore = carve;
        for (const Area& area : m_RestoreAreas)
            restore = restore || Overlaps(low, high, area.min, area.max);
        if (!restore)
            continue;

        // A carve starts from the baked tile, whatever was cut before.
        mesh->reloadTileFromSet(baked.data(), static_cast<int>(baked.size()), t);
        rebuilt = true;
        tile = mesh->getTile(t);
        if (cuts.empty() || tile->header == nullptr)
            continue;
        std::stable_sort(cuts.begin(), cuts.end(), CutsBefore);
        ordered.clear();
        for (const CarveShape* shape : cuts)
            ordered.push_back(*shape);
        CarveTile(*mesh, *tile, ordered.data(), static_cast<int>(ordered.size()));
    }
    // Cleared only after the whole tile loop, since one area may overlap several tiles.
    m_RestoreAreas.clear();
    return rebuilt;
}
