// The process-wide map from device texture id to the back-end's native texture record
// (the GL texture name on OpenGL ES). Set up once, with empty key -1 and deleted key
// -2, when the first device resets its common state; changed only on the device's thread.
#pragma once

#include <cstdint>

#include "Runtime/core/objects/DenseHashMap.h"

using TextureIdMapStorage = DenseHashMap<int64_t, uint64_t>;

class TextureIdMap
{
public:
    // Once per process; later calls keep the map.
    static void Setup();
    // Inserts, or replaces the record of an id already present.
    static void Register(int64_t textureID, uint64_t record);
    static void Unregister(int64_t textureID);
    // The record, or 0 when the id is absent.
    static uint64_t Query(int64_t textureID);
    static bool Contains(int64_t textureID);
    static size_t Size();

private:
    static TextureIdMapStorage& Storage();
};
