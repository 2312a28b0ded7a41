/*
 * Remembers collision surfaces in a hash map under a 64-bit key made from a ray's start cell and
 * its main direction. Insert and Find both go through Key, so they meet only when given the same
 * voxel size. The size itself is not part of the key: the same cell numbers under another size
 * mean another place.
 */
#include "Runtime/particles/CollisionVoxelCache.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "Runtime/core/strings/Hash.h"
#include "Runtime/core/math/SaturatingInt.h"

namespace collision_voxel_cache
{
constexpr uint64_t kSeed = 0xDEADBEEF186726FEull;
constexpr float kSmallestVoxel = 0.0001f;
constexpr float kDefaultVoxel = 0.5f;

// floor(v), saturated to the 32-bit range (not a number as 0).
int32_t Cell(float v)
{
    // Rounds down rather than towards zero, so -0.2 falls in cell -1 and does not share cell 0
    // with 0.2.
    return SaturatingInt32(std::floor(v));
}

uint64_t HashCell(const int32_t cell[3])
{
    // x, y, z little-endian, as the key was always made.
    unsigned char bytes[12];
    // Shifting the bytes out gives the same key whatever the machine's byte order.
    for (int axis = 0; axis < 3; ++axis)
    {
        const uint32_t v = static_cast<uint32_t>(cell[axis]);
        for (int b = 0; b < 4; ++b)
            bytes[axis * 4 + b] = static_cast<unsigned char>(v >> (8 * b));
    }
    return MurmurHash64A(bytes, sizeof(bytes), kSeed);
}
}  // namespace collision_voxel_cache

float CollisionVoxelCache::UsableVoxelSize(float voxelSize)
{
    // The result is a divisor in Key, so zero and negative sizes must be raised as well.
    if (!std::isfinite(voxelSize))
        return collision_voxel_cache::kDefaultVoxel;
    return voxelSize < collision_voxel_cache::kSmallestVoxel ? collision_voxel_cache::kSmallestVoxel : voxelSize;
}

CollisionVoxelCache::CollisionVoxelCache()
{
    // dense_hash_map needs its empty key set before the first insert, and that key may never be
    // inserted.
    m_Map.set_empty_key(EmptyKey());
}

uint64_t CollisionVoxelCache::EmptyKey()
{
    const int32_t cell[3] = {INT32_MAX, INT32_MAX, INT32_MAX};
    return collision_voxel_cache::HashCell(cell);
}

int CollisionVoxelCache::Face(const Vector3f& e)
{
    const float x = std::fabs(e.x);
    const float y = std::fabs(e.y);
    const float z = std::fabs(e.z);
    // On a tie x wins over y and z, and y over z: (1, -1, 0) gives 0.
    if (x >= y && x >= z)
        return e.x <= 0.0f ? 1 : 0;
    if (y >= z)
        return e.y > 0.0f ? 2 : 3;
    return e.z > 0.0f ? 4 : 5;
}

uint64_t CollisionVoxelCache::Key(const Vector3f& start, const Vector3f& direction, float voxelSize)
{
    const float h = UsableVoxelSize(voxelSize);
    // With a size of 0.5, a start of (1.2, 3.0, -0.1) gives 1.2 / 0.5 = 2.4, 3.0 / 2.0 = 1.5 and
    // -0.1 / 0.5 = -0.2, so cell (2, 1, -1).
    const int32_t cell[3] = {collision_voxel_cache::Cell(start.x / h), collision_voxel_cache::Cell(start.y / (h * 4.0f)),
                             collision_voxel_cache::Cell(start.z / h)};
    return collision_voxel_cache::HashCell(cell) ^ static_cast<uint64_t>(Face(direction));
}

bool CollisionVoxelCache::Insert(const Vector3f& start, const Vector3f& direction, const Plane& plane,
                                 int32_t colliderInstanceID, int32_t receiverInstanceID, float voxelSize)
{
    const uint64_t key = Key(start, direction, voxelSize);
    // The reserved key cannot be stored: that surface is simply not remembered.
    if (key == EmptyKey())
        return true;
    m_Map[key] = Entry{plane, colliderInstanceID, receiverInstanceID};
    return true;
}

bool CollisionVoxelCache::Find(const Vector3f& start, const Vector3f& direction, Plane& plane,
                               int32_t& colliderInstanceID, int32_t& receiverInstanceID, float voxelSize) const
{
    const uint64_t key = Key(start, direction, voxelSize);
    if (key == EmptyKey())
        return false;
    // A miss leaves the three outputs untouched.
    const auto found = m_Map.find(key);
    if (found == m_Map.end())
        return false;
    plane = found->second.plane;
    colliderInstanceID = found->second.colliderInstanceID;
    receiverInstanceID = found->second.receiverInstanceID;
    return true;
}
