/*
 * Flattens a queue entry into a record of plain integers and flags and compares two such records
 * field by field. The shader and material pointers are followed once, when the record is made, and
 * not again during the sort. The distance is converted at the same point, so that the comparison
 * can treat it as an integer.
 */
#include "Runtime/camera/DrawSortOrder.h"

#include <cstring>

#include "Runtime/materials/Material.h"
#include "Runtime/materials/Shader.h"

namespace
{
uint32_t OrderedBits(float value)
{
    value += 0.0f;
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    // Inverting negatives and setting the top bit of the rest makes unsigned order match float
    // order: -2.0f becomes 0x3FFFFFFF, -1.0f becomes 0x407FFFFF and 1.0f becomes 0xBF800000.
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}
}

DrawSortRecord MakeDrawSortRecord(const RenderQueueEntry& entry, uint32_t entryIndex, int pass, bool firstPass,
                                  uint64_t key)
{
    DrawSortRecord record;
    record.key = key;
    record.entry = entryIndex;
    record.sortingLayerIndex = entry.sortingLayerIndex;
    record.sortingOrder = entry.sortingOrder;
    record.queue = entry.queue;
    record.lightmapIndex = entry.lightmapIndex;
    record.materialSlot = entry.materialSlot;
    record.customSortOrder = entry.customSortOrder;
    record.staticBatchIndex = entry.staticBatchIndex;
    // A missing shader or material counts as ID 0, so such entries still compare.
    record.shader = entry.shader != nullptr ? entry.shader->GetInstanceID() : 0;
    record.material = entry.material != nullptr ? entry.material->GetInstanceID() : 0;
    record.sortDistance = OrderedBits(entry.sortDistance);
    record.pass = pass;
    record.firstPass = firstPass;
    return record;
}

bool DrawSortOrder::operator()(const DrawSortRecord& a, const DrawSortRecord& b) const
{
    if (a.sortingLayerIndex != b.sortingLayerIndex)
        return a.sortingLayerIndex < b.sortingLayerIndex;
    if (a.sortingOrder != b.sortingOrder)
        return a.sortingOrder < b.sortingOrder;
    if (a.queue != b.queue)
        return a.queue < b.queue;
    if (!opaque)
    {
        if (a.sortDistance != b.sortDistance)
            return a.sortDistance < b.sortDistance;
        if (a.customSortOrder != b.customSortOrder)
            return a.customSortOrder < b.customSortOrder;
    }
    if (a.firstPass != b.firstPass)
        return a.firstPass;
    if (a.lightmapIndex != b.lightmapIndex)
        return a.lightmapIndex < b.lightmapIndex;
    if (a.staticBatchIndex != b.staticBatchIndex)
        return staticBatchDescending ? a.staticBatchIndex > b.staticBatchIndex
                                           : a.staticBatchIndex < b.staticBatchIndex;
    // Both batch indices are equal by this point, so testing a alone covers b as well.
    if (a.staticBatchIndex == 0 && a.materialSlot != b.materialSlot)
        return a.materialSlot < b.materialSlot;
    if (compareShader && a.shader != b.shader)
        return a.shader < b.shader;
    if (a.material != b.material)
        return a.material < b.material;
    if (a.pass != b.pass)
        return a.pass < b.pass;
    if (opaque)
    {
        // The reverse of the transparent branch, and only after the state fields, so entries
        // sharing a material and pass stay together whatever their distance.
        if (a.sortDistance != b.sortDistance)
            return a.sortDistance > b.sortDistance;
        if (a.customSortOrder != b.customSortOrder)
            return a.customSortOrder > b.customSortOrder;
    }
    return a.entry < b.entry;
}
