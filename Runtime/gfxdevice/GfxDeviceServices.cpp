/*
 * Keeps the texture id to native handle map, whose public calls each prepare it on first use, and
 * tests two boxes for overlap.
 */
#include "Runtime/gfxdevice/GfxDeviceServices.h"

#include <cmath>

void TextureIdMap::EnsureSetUp()
{
    if (m_SetUp)
        return;
    // The map reserves these two keys for empty and erased slots, so neither may be registered as
    // a texture id.
    m_Map.SetEmptyKey(-1);
    m_Map.SetDeletedKey(-2);
    m_SetUp = true;
}

void TextureIdMap::Register(TextureID textureID, NativeTextureHandle handle)
{
    EnsureSetUp();
    auto position = m_Map.Find(textureID);
    if (position != m_Map.end())
        position->second = handle;
    else
        m_Map.Insert({textureID, handle});
}

void TextureIdMap::Unregister(TextureID textureID)
{
    EnsureSetUp();
    m_Map.Erase(textureID);
}

NativeTextureHandle TextureIdMap::Query(TextureID textureID)
{
    EnsureSetUp();
    return m_Map.Lookup(textureID);
}

bool IntersectAABBAABBInclusive(const float centreA[3], const float extentsA[3], const float centreB[3],
                                const float extentsB[3])
{
    for (int axis = 0; axis < 3; ++axis)
    {
        // Centres 3 apart with extents 1 and 2 still overlap, as 3 > 3 is false.
        if (std::fabs(centreA[axis] - centreB[axis]) > extentsA[axis] + extentsB[axis])
            return false;
    }
    return true;
}
