/*
 * Keeps one process-wide hash map from texture id to native record. Each operation runs Setup
 * first, because the map's two reserved keys must be set before it is searched or filled.
 */
#include "Runtime/gfxdevice/TextureIdMap.h"

namespace
{
bool gTextureIdMapSetUp = false;
}

TextureIdMapStorage& TextureIdMap::Storage()
{
    static TextureIdMapStorage storage;
    return storage;
}

void TextureIdMap::Setup()
{
    if (gTextureIdMapSetUp)
        return;
    // Ids -1 and -2 mark empty and deleted slots, so neither can be registered.
    Storage().SetEmptyKey(-1);
    Storage().SetDeletedKey(-2);
    gTextureIdMapSetUp = true;
}

void TextureIdMap::Register(int64_t textureID, uint64_t record)
{
    Setup();
    TextureIdMapStorage& map = Storage();
    auto position = map.Find(textureID);
    if (position != map.end())
        position->second = record;
    else
        map.Insert({textureID, record});
}

void TextureIdMap::Unregister(int64_t textureID)
{
    Setup();
    Storage().Erase(textureID);
}

uint64_t TextureIdMap::Query(int64_t textureID)
{
    Setup();
    return Storage().Lookup(textureID);
}

bool TextureIdMap::Contains(int64_t textureID)
{
    Setup();
    return Storage().Find(textureID) != Storage().end();
}

size_t TextureIdMap::Size()
{
    Setup();
    return Storage().Size();
}
