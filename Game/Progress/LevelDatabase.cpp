#include "Game/Progress/LevelDatabase.h"

#include <algorithm>
#include <vector>

#include "Game/Items/Ids.h"
#include "Game/Progress/GameDatabaseSupport.h"
#include "ScriptEngine/Attributes.h"

namespace Corvane::Speck
{
LevelDatabase::Cache* LevelDatabase::get_levelDataCache()
{
    if (m_levelDataCache == nullptr)
    {
        auto* cache = ScriptNew<Cache>();
        for (int32_t i = 0; m_levelData != nullptr && i < m_levelData->Count(); ++i)
            cache->Add((*m_levelData)[i]->m_title, (*m_levelData)[i]);
        m_levelDataCache = cache;
    }
    return m_levelDataCache;
}

LevelData* LevelDatabase::GetLevelData(ScriptString* key)
{
    LevelData* level = nullptr;
    if (Ids::Empty(key) || !get_levelDataCache()->TryGetValue(key, &level))
        return nullptr;
    return level;
}

LevelData* LevelDatabase::GetLevelData(WorldType world, int32_t level)
{
    for (int32_t i = 0; m_levelData != nullptr && i < m_levelData->Count(); ++i)
        if ((*m_levelData)[i]->m_world == world && (*m_levelData)[i]->m_level == level)
            return (*m_levelData)[i];
    return nullptr;
}

ScriptArrayOf<LevelData*>* LevelDatabase::GetAllLevelData()
{
    return ArrayOf(m_levelData);
}

void LevelDatabase::Sort()
{
    if (m_levelData == nullptr)
        return;
    std::vector<LevelData*, traceable_allocator<LevelData*>> levels;
    for (int32_t i = 0; i < m_levelData->Count(); ++i)
        levels.push_back((*m_levelData)[i]);
    std::stable_sort(levels.begin(), levels.end(), [](LevelData* a, LevelData* b) { return a->CompareTo(b) < 0; });
    m_levelData->Clear();
    for (LevelData* level : levels)
        m_levelData->Add(level);
}
}

SCRIPT_MEMBERS(Corvane::Speck::LevelDatabase)
{
    SCRIPT_FIELD(m_levelData).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_levelDataCache).Private().NotSerialized();
    SCRIPT_METHOD(get_levelDataCache);
    builder.Method<static_cast<Corvane::Speck::LevelData* (Corvane::Speck::LevelDatabase::*)(ScriptString*)>(
        &Corvane::Speck::LevelDatabase::GetLevelData)>("GetLevelData");
    builder.Method<static_cast<Corvane::Speck::LevelData* (Corvane::Speck::LevelDatabase::*)(
        Corvane::Speck::WorldType, int32_t)>(&Corvane::Speck::LevelDatabase::GetLevelData)>("GetLevelData");
    SCRIPT_METHOD(GetAllLevelData);
    SCRIPT_METHOD(Sort);
}
