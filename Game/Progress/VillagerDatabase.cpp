#include "Game/Progress/VillagerDatabase.h"

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Items/Ids.h"
#include "Game/Progress/GameDatabaseSupport.h"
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
    if (m_villagerDataCache == nullptr)
    {
        auto* cache = ScriptNew<Cache>();
        for (int32_t i = 0; m_villagerData != nullptr && i < m_villagerData->Count(); ++i)
            cache->Add((*m_villagerData)[i]->m_id, (*m_villagerData)[i]);
        m_villagerDataCache = cache;
    }
    return m_villagerDataCache;
}

VillagerData* VillagerDatabase::GetLevelData(ScriptString* key)
{
    VillagerData* villager = nullptr;
    if (Ids::Empty(key) || !get_villagerDataCache()->TryGetValue(key, &villager))
    {
        WarnMissingVillager();
        return nullptr;
    }
    return villager;
}

VillagerData* VillagerDatabase::GetVillagerData(ScriptString* id)
{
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
}

SCRIPT_MEMBERS(Corvane::Speck::VillagerDatabase)
{
    SCRIPT_FIELD(m_villagerData).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_villagerDataCache).Private().NotSerialized();
    SCRIPT_METHOD(get_villagerDataCache);
    SCRIPT_METHOD(GetLevelData);
    SCRIPT_METHOD(GetVillagerData);
    SCRIPT_METHOD(GetAllVillagerData);
}
