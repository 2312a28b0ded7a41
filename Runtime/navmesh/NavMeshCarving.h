// NavMeshCarving: the registry of carving obstacles, owned by the navigation manager. Keeps one
// carve record per obstacle (the shape it was last cut with) and the areas whose tiles must be
// restored; once a frame it restores the baked tiles around obstacles that moved or went away
// and cuts every overlapping obstacle out of them again (carving/CarveTile.h).
#pragma once

#include <cstdint>

#include "Runtime/core/math/Vector3.h"
#include "Runtime/navmesh/carving/CarveTile.h"
#include "Runtime/serialize/DynamicArray.h"

class NavMeshObstacle;

class NavMeshCarving
{
public:
    struct CarveRecord
    {
        CarveShape shape;
        NavMeshObstacle* obstacle;
        // False until the record's first carve: it has no area to restore yet.
        bool carved;
    };

    // A world box, minimum and maximum corner.
    struct Area
    {
        Vector3f min;
        Vector3f max;
    };

    NavMeshCarving();

    // The obstacle's record, written at index; carved at the next update.
    void AddObstacle(NavMeshObstacle& obstacle, int32_t& index);
    // The record's last area is restored at the next update; the last record takes its place.
    void RemoveObstacle(int32_t& index);
    // Restores and carves what changed on the scene's mesh; true when a tile was rebuilt.
    bool Update();
    // Another mesh took the scene's: its tiles are as baked, so nothing cut before is restored
    // and every obstacle carves it afresh.
    void ForgetCarves();

    int GetRecordCount() const { return static_cast<int>(m_Records.size()); }
    const CarveRecord& GetRecord(int index) const { return m_Records[static_cast<size_t>(index)]; }
    int GetRestoreAreaCount() const { return static_cast<int>(m_RestoreAreas.size()); }

private:
    DynamicArray<CarveRecord> m_Records;
    DynamicArray<Area> m_RestoreAreas;
};
