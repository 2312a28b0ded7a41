// The villagers table, a data asset reached through the game data service. Each record names the
// world and the level number it is placed in, so the table also says how many villagers a level holds.
#pragma once

#include "Game/Progress/VillagerData.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/ScriptableObject.h"

namespace Corvane::Speck
{
class LevelData;

using VillagerDataList = System::Collections::Generic::List<VillagerData*>;

class VillagerDatabase : public RevazErevav::ScriptableObject
{
    SCRIPT_CLASS(VillagerDatabase, RevazErevav::ScriptableObject, kGameAssemblyName, "Corvane.Speck",
                 "VillagerDatabase")
public:
    using Cache = System::Collections::Generic::Dictionary<ScriptString*, VillagerData*>;
    Cache* get_villagerDataCache();
    // The villager under the id, warning when there is none (named for levels, as the callers know it).
    VillagerData* GetLevelData(ScriptString* key);
    VillagerData* GetVillagerData(ScriptString* id);
    ScriptArrayOf<VillagerData*>* GetAllVillagerData();
    // The records placed in that world's level of that number.
    int32_t GetVillagerCount(WorldType world, int32_t level);
    // The villagers `level` holds, from the game data service's table; `fallback` without a level
    // or a table.
    static int32_t VillagersIn(LevelData* level, int32_t fallback);

    // What every level of the game's plan holds, for callers that cannot know the level yet.
    static constexpr int32_t kVillagersPerLevel = 3;

    VillagerDataList* m_villagerData = nullptr;
    Cache* m_villagerDataCache = nullptr;
};
}
