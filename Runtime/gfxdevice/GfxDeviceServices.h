// What the engine core needs of the graphics device so far: the map from engine texture
// ids to native texture handles, and the inclusive overlap test of two boxes.
#pragma once

#include <cstdint>

#include "Runtime/core/objects/DenseHashMap.h"

using TextureID = int64_t;
using NativeTextureHandle = uintptr_t;

// Engine texture id -> native handle; set up on first use.
class TextureIdMap
{
public:
    // Inserts, or overwrites the handle of an id already present.
    void Register(TextureID textureID, NativeTextureHandle handle);
    void Unregister(TextureID textureID);
    // The handle, or 0.
    NativeTextureHandle Query(TextureID textureID);

private:
    void EnsureSetUp();

    DenseHashMap<TextureID, NativeTextureHandle> m_Map;
    bool m_SetUp = false;
};

// Two boxes as centre and extents; touching counts as overlap.
bool IntersectAABBAABBInclusive(const float centreA[3], const float extentsA[3], const float centreB[3],
                                const float extentsB[3]);
