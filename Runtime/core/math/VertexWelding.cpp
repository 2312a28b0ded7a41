/*
 * Welds equal positions in one forward pass over a chained hash table, keeping the first
 * occurrence of each and packing the kept ones at the front of the same array. The pass fills
 * remap, which then redirects the indices. Positions A, B, A, C become A, B, C with remap 0, 1, 0,
 * 2, so an index of 3 turns into 2.
 */
#include "Runtime/core/math/VertexWelding.h"

#include <cstring>
#include <memory>

namespace
{
uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

uint32_t PositionHash(const Vector3f& p)
{
    // An odd multiplier carries a sign bit only into bit 31, which the mask clears, so zeros of
    // either sign share a bucket.
    uint32_t h = (FloatBits(p.x) + 11u * FloatBits(p.y) - 17u * FloatBits(p.z)) & 0x7FFFFFFFu;
    return h ^ (h >> 12) ^ (h >> 22);
}
} // namespace

bool WeldVertices(std::vector<Vector3f>& positions, std::vector<uint16_t>& indices, std::vector<uint16_t>& remap)
{
    const int vertexCount = static_cast<int>(positions.size());
    int bucketCount = 1;
    // Rounding up to a power of two lets a mask pick the bucket: 5 vertices give 8 buckets and
    // mask 7.
    while (bucketCount < vertexCount)
        bucketCount <<= 1;
    const uint32_t mask = static_cast<uint32_t>(bucketCount - 1);

    // Bucket heads followed by one chain link per kept vertex.
    std::unique_ptr<int32_t[]> table(new int32_t[bucketCount + vertexCount]);
    int32_t* heads = table.get();
    int32_t* links = heads + bucketCount;
    for (int b = 0; b < bucketCount; ++b)
        heads[b] = -1;

    remap.resize(vertexCount);
    int uniqueCount = 0;
    for (int i = 0; i < vertexCount; ++i)
    {
        const Vector3f position = positions[i];
        const uint32_t bucket = mask & PositionHash(position);

        int match = -1;
        for (int u = heads[bucket]; u != -1; u = links[u])
        {
            const Vector3f& kept = positions[u];
            // A NaN component is unequal even to itself, so such a vertex is kept every time.
            if (kept.x == position.x && kept.y == position.y && kept.z == position.z)
            {
                match = u;
                break;
            }
        }
        if (match != -1)
        {
            remap[i] = static_cast<uint16_t>(match);
            continue;
        }

        remap[i] = static_cast<uint16_t>(uniqueCount);
        // uniqueCount never exceeds i, so this write cannot land on a vertex still to be read.
        positions[uniqueCount] = position;
        links[uniqueCount] = heads[bucket];
        heads[bucket] = uniqueCount;
        ++uniqueCount;
    }
    table.reset();

    if (uniqueCount == vertexCount)
        return false;

    positions.resize(uniqueCount);
    // An index past the vertex array is left alone rather than read out of bounds.
    for (uint16_t& index : indices)
        if (index < vertexCount)
            index = remap[index];
    return true;
}
