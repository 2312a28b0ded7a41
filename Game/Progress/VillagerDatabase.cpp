/*
 * Finds villagers by id and counts them per level, all from one serialized list. GetLevelData uses
 * a dictionary built from that list on first use, while GetVillagerData scans the list itself;
 * both warn and return null when nothing matches. VillagersIn is static and reaches the table
 * through the game data service, so its callers need no database at hand.
 */
#include "Game/Progress/VillagerDatabase.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Items/Ids.h"
#include "Game/Progress/GameDataService.h"
#include "Game/Progress/GameDatabaseSupport.h"
#include "Game/Progress/LevelData.h"
#include "ScriptEngine/Attributes.h"

namespace Corvane::Speck
{
namespace
{
void WarnMissingVillager()
{
    Framework::LogWarning("The villager data you are looking for does not exist. Make sure you configured "
                          "VillagerDatabase asset correctly.");
}
}

VillagerDatabase::Cache* VillagerDatabase::get_villagerDataCache()
{
    // Built once and then kept, so records added to the list later are seen by the scanning
    // methods but not by this cache until the pointer is null again. A null list gives an empty
    // cache.
    if (m_villagerDataCache == nullptr)
    {
        auto* cache = ScriptNew<Cache>();
        // As for the levels: a repeated or missing id is logged instead of failing every lookup,
        // and the first record of an id is the one found.
        for (int32_t i = 0; m_villagerData != nullptr && i < m_villagerData->Count(); ++i)
        {
            VillagerData* villager = (*m_villagerData)[i];
            if (villager->m_id == nullptr)
                Framework::LogError("VillagerDatabase holds a villager without an id; it is found by no id.");
            else if (cache->ContainsKey(villager->m_id))
                Framework::LogError("VillagerDatabase holds the id \"" + Framework::Utf8(villager->m_id) +
                                    "\" twice; the first villager of that id is the one found.");
            else
                cache->Add(villager->m_id, villager);
        }
        // Stored after the loop, so the field does not hold a half-filled dictionary.
        m_villagerDataCache = cache;
    }
    return m_villagerDataCache;
}

VillagerData* VillagerDatabase::GetLevelData(ScriptString* key)
{
    VillagerData* villager = nullptr;
    // The key is tested first, so one that Ids::Empty rejects neither builds the cache nor reaches
    // the dictionary.
    if (Ids::Empty(key) || !get_villagerDataCache()->TryGetValue(key, &villager))
    {
        WarnMissingVillager();
        return nullptr;
    }
    return villager;
}

VillagerData* VillagerDatabase::GetVillagerData(ScriptString* id)
{
    // Returns the first match in list order, which agrees with the cache when an id is repeated.
    for (int32_t i = 0; m_villagerData != nullptr && i < m_villagerData->Count(); ++i)
        if (ScriptStringEqual()((*m_villagerData)[i]->m_id, id))
            return (*m_villagerData)[i];
    WarnMissingVillager();
    return nullptr;
}

ScriptArrayOf<VillagerData*>* VillagerDatabase::GetAllVillagerData()
{
    return ArrayOf(m_villagerData);
}

int32_t VillagerDatabase::GetVillagerCount(WorldType world, int32_t level)
{
    int32_t count = 0;
    // World and level must both match, since level numbers count within a world. With two records
    // in forest 1 and one in swamp 1, asking for forest 1 gives 2.
    for (int32_t i = 0; m_villagerData != nullptr && i < m_villagerData->Count(); ++i)
        if ((*m_villagerData)[i]->get_world() == world && (*m_villagerData)[i]->get_level() == level)
            ++count;
    return count;
}

int32_t VillagerDatabase::VillagersIn(LevelData* level, int32_t fallback)
{
    GameDataService* data = GameDataService::Find();
    VillagerDatabase* villagers = data != nullptr ? data->get_villagerDatabase() : nullptr;
    // The fallback stands for missing data only: a known level without villagers gives 0.
    if (level == nullptr || villagers == nullptr)
        return fallback;
    return villagers->GetVillagerCount(level->get_world(), level->get_level());
}
}

SCRIPT_MEMBERS(Corvane::Speck::VillagerDatabase)
{
    SCRIPT_FIELD(m_villagerData).Private().Attribute<RevazErevav::SerializeField>();
    // Left out of the asset because it is derived from the list and is built again on demand.
    SCRIPT_FIELD(m_villagerDataCache).Private().NotSerialized();
    SCRIPT_METHOD(get_villagerDataCache);
    SCRIPT_METHOD(GetLevelData);
    SCRIPT_METHOD(GetVillagerData);
    SCRIPT_METHOD(GetAllVillagerData);
    SCRIPT_METHOD(GetVillagerCount);
    SCRIPT_METHOD(VillagersIn);
}
