// The villagers table, a data asset reached through the game data service.
#pragma once

#include "Game/Progress/VillagerData.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/ScriptableObject.h"

namespace Corvane::Speck
{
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

    VillagerDataList* m_villagerData = nullptr;
    Cache* m_villagerDataCache = nullptr;
};
}
