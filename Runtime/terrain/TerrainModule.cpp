#include "Runtime/terrain/TerrainModule.h"

#include "Runtime/terrain/TerrainData.h"

void RegisterTerrainClasses()
{
    TerrainData::RegisterClassCallbacks();
}
