// CollisionVoxelCache: the surfaces that world-colliding particles found, keyed by the cell of
// space a ray started in and the main direction it travelled, so that later particles crossing
// the same cell the same way are answered without a ray cast. Only grows; entries are
// overwritten, never erased. Uses the dense hash map and the 64-bit hash.
#pragma once

#include <cstddef>
#include <cstdint>

#include <sparsehash/dense_hash_map>

#include "Runtime/core/math/Vector3.h"
#include "Runtime/gfxdevice/BoundsGeometry.h"

class CollisionVoxelCache
{
public:
    struct Entry
    {
        Plane plane;
        int32_t colliderInstanceID;
        int32_t receiverInstanceID;
    };

    CollisionVoxelCache();

    // start and direction in world space; the cell is voxelSize wide in x and z and four times
    // as tall. A voxel size below 0.0001 counts as 0.0001 (one not finite as 0.5).
    bool Insert(const Vector3f& start, const Vector3f& direction, const Plane& plane, int32_t colliderInstanceID,
                int32_t receiverInstanceID, float voxelSize);
    bool Find(const Vector3f& start, const Vector3f& direction, Plane& plane, int32_t& colliderInstanceID,
              int32_t& receiverInstanceID, float voxelSize) const;
    size_t size() const { return m_Map.size(); }

    // The key of a start point and direction: the hash of the cell, its face of travel mixed in.
    static uint64_t Key(const Vector3f& start, const Vector3f& direction, float voxelSize);
    // The face of the main direction: 0 +x (1 for -x and no direction), 2 +y, 3 -y, 4 +z, 5 -z.
    static int Face(const Vector3f& direction);
    // The voxel size the keys are made with: at least 0.0001, the default 0.5 for one that is not
    // finite.
    static float UsableVoxelSize(float voxelSize);
    // The map's reserved key: the hash of the cell (2147483647, 2147483647, 2147483647).
    static uint64_t EmptyKey();

private:
    google::dense_hash_map<uint64_t, Entry> m_Map;
};
