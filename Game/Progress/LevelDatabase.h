// The levels table, a data asset reached through the game data service.
#pragma once

#include "Game/Progress/LevelData.h"
#include "Game/Progress/WorldType.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/ScriptableObject.h"

namespace Corvane::Speck
{
using LevelDataList = System::Collections::Generic::List<LevelData*>;

class LevelDatabase : public RevazErevav::ScriptableObject
{
    SCRIPT_CLASS(LevelDatabase, RevazErevav::ScriptableObject, kGameAssemblyName, "Corvane.Speck", "LevelDatabase")
public:
    using Cache = System::Collections::Generic::Dictionary<ScriptString*, LevelData*>;
    // Built once, on first use; a title twice raises the runtime's argument error.
    Cache* get_levelDataCache();
    LevelData* GetLevelData(ScriptString* key);
    LevelData* GetLevelData(WorldType world, int32_t level);
    ScriptArrayOf<LevelData*>* GetAllLevelData();
    void Sort();

    LevelDataList* m_levelData = nullptr;
    Cache* m_levelDataCache = nullptr;
};
}
