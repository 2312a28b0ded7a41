/*
 * Finds levels by title through a dictionary built at first use, or by world and number through a
 * walk of the list. Sort reorders the list in place by LevelData::CompareTo and leaves the
 * dictionary alone.
 */
#include "Game/Progress/LevelDatabase.h"

#include <algorithm>
#include <gc/gc_allocator.h>
#include <vector>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Items/Ids.h"
#include "Game/Progress/GameDatabaseSupport.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Speck
{
LevelDatabase::Cache* LevelDatabase::get_levelDataCache()
{
    // Built once and then kept: a level added to the list or retitled afterwards is not seen by
    // title. The first record of a title means the first in list order at the time of building.
    if (m_levelDataCache == nullptr)
    {
        auto* cache = ScriptNew<Cache>();
        // A title given twice, or none, would make the build fail and so every lookup of every
        // level: the data mistake is logged and the first record of a title is the one found.
        for (int32_t i = 0; m_levelData != nullptr && i < m_levelData->Count(); ++i)
        {
            LevelData* level = (*m_levelData)[i];
            if (level->m_title == nullptr)
                Framework::LogError("LevelDatabase holds a level without a title; it is found by no title.");
            else if (cache->ContainsKey(level->m_title))
                Framework::LogError("LevelDatabase holds the title \"" + Framework::Utf8(level->m_title) +
                                    "\" twice; the first level of that title is the one found.");
            else
                cache->Add(level->m_title, level);
        }
        // Stored only when filled, so the field holds either null or a complete dictionary.
        m_levelDataCache = cache;
    }
    return m_levelDataCache;
}

LevelData* LevelDatabase::GetLevelData(ScriptString* key)
{
    LevelData* level = nullptr;
    // An empty key is refused before the cache is touched, so such a call does not build it.
    if (Ids::Empty(key) || !get_levelDataCache()->TryGetValue(key, &level))
        return nullptr;
    return level;
}

LevelData* LevelDatabase::GetLevelData(WorldType world, int32_t level)
{
    // Returns the first match in list order, or null when there is none or no list.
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
    // The traceable allocator lets the garbage collector see the pointers in the vector's buffer.
    // Once the list is cleared below, the vector may be all that keeps a level alive.
    std::vector<LevelData*, traceable_allocator<LevelData*>> levels;
    for (int32_t i = 0; i < m_levelData->Count(); ++i)
        levels.push_back((*m_levelData)[i]);
    // Stable, so levels with the same world and number keep their order, and the lookup by world
    // and number finds the same record before and after sorting.
    std::stable_sort(levels.begin(), levels.end(), [](LevelData* a, LevelData* b) { return a->CompareTo(b) < 0; });
    // Cleared and refilled, not replaced, so whoever holds this list object sees the new order.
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
