/*
 * Answers lookups of levels and villagers from two serialized lists, and gives the worlds their
 * names and numbers. In each database the list is the source, and the first lookup by key builds a
 * dictionary from it that later lookups reuse. The other lookups walk the list itself. The
 * dictionaries are not rebuilt, so a list has to be complete before its first lookup by key.
 * GameDataService::Find leads to the service that holds both databases and gives null when the
 * locator is not enabled.
 */
#include "Game/Progress/GameDatabases.h"

#include <algorithm>
#include <vector>

#include "Game/Presentation/CvAnim.h"
#include "Game/Progress/SaveParts.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "ScriptEngine/Attributes.h"

namespace Corvane::Speck
{
namespace
{
// Both villager lookups report a miss through here; the level lookups return null without a
// warning.
void WarnMissingVillager()
{
    Framework::LogWarning("The villager data you are looking for does not exist. Make sure you configured "
                          "VillagerDatabase asset correctly.");
}

template <class Record>
ScriptArrayOf<Record*>* ArrayOf(System::Collections::Generic::List<Record*>* list)
{
    // Null and empty lists both give an array of length 0, so the result can be looped over
    // without a null check.
    const int32_t count = list != nullptr ? list->Count() : 0;
    auto* array = ScriptNewArray<Record*>(count);
    for (int32_t i = 0; i < count; ++i)
        (*array)[i] = (*list)[i];
    return array;
}
}

// Debug and ice have fixed texts, while the other worlds go through a localization key. The switch
// has no default label, so a value outside the enum falls through to the last return.
ScriptString* WorldTypeHelper::GetName(WorldType w)
{
    switch (w)
    {
    case WorldType::debug:
        return Framework::Text("Debug");
    case WorldType::village:
        return Ids::Localized("WorldNameTown");
    case WorldType::forest:
        return Ids::Localized("WorldNameForest");
    case WorldType::swamp:
        return Ids::Localized("WorldNameSwamp");
    case WorldType::cave:
        return Ids::Localized("WorldNameCaves");
    case WorldType::ice:
        return Framework::Text("Ice");
    case WorldType::lava:
        return Ids::Localized("WorldNameLava");
    case WorldType::castle:
        return Ids::Localized("WorldNameCastle");
    }
    return Framework::Text("Unknown");
}

// The number counts only the worlds listed here, from 0, so it differs from the enum value: lava
// is 6 in the enum but 4 here, because debug and ice have no number and give -1.
int32_t WorldTypeHelper::GetWorldNumber(WorldType w)
{
    switch (w)
    {
    case WorldType::village:
        return 0;
    case WorldType::forest:
        return 1;
    case WorldType::swamp:
        return 2;
    case WorldType::cave:
        return 3;
    case WorldType::lava:
        return 4;
    case WorldType::castle:
        return 5;
    default:
        return -1;
    }
}

ScriptString* LevelData::get_name() const
{
    return Localization::Get(!Ids::Empty(m_nameId) ? m_nameId : m_title);
}

// Gives a negative, zero or positive result in the usual comparison manner. Village level 3 comes
// before forest level 1, since the world decides before the number does.
int32_t LevelData::CompareTo(ScriptObject* o)
{
    auto* other = ScriptViewAs<LevelData>(o);
    // Null, or an object that is not a LevelData, sorts before this level.
    if (other == nullptr)
        return 1;
    // Debug has the lowest enum value, 0, so the plain world comparison below would put it first.
    // Testing it beforehand puts it last: debug against castle gives 1.
    const bool mineDebug = m_world == WorldType::debug;
    const bool otherDebug = other->m_world == WorldType::debug;
    if (mineDebug != otherDebug)
        return mineDebug ? 1 : -1;
    if (m_world != other->m_world)
        return m_world < other->m_world ? -1 : 1;
    if (m_level != other->m_level)
        return m_level < other->m_level ? -1 : 1;
    return 0;
}

LevelDatabase::Cache* LevelDatabase::get_levelDataCache()
{
    if (m_levelDataCache == nullptr)
    {
        auto* cache = ScriptNew<Cache>();
        for (int32_t i = 0; m_levelData != nullptr && i < m_levelData->Count(); ++i)
            cache->Add((*m_levelData)[i]->m_title, (*m_levelData)[i]);
        // Stored only once it is filled: if Add raises an error on a repeated title, the field
        // stays null and no half-built cache is left for later calls.
        m_levelDataCache = cache;
    }
    return m_levelDataCache;
}

LevelData* LevelDatabase::GetLevelData(ScriptString* key)
{
    LevelData* level = nullptr;
    // The key is tested first, so an empty one neither builds the cache nor reaches the
    // dictionary.
    if (Ids::Empty(key) || !get_levelDataCache()->TryGetValue(key, &level))
        return nullptr;
    return level;
}

// Walks the list instead of the cache, which is keyed by title only. If two levels share world and
// number, the first in the list wins, so Sort can matter to the result only through the order it
// leaves, and it keeps such ties as they were.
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

// Reorders the existing list object in place, so holders of that list see the new order. The cache
// needs no rebuilding, because it finds levels by title and not by position.
void LevelDatabase::Sort()
{
    if (m_levelData == nullptr)
        return;
    // The traceable allocator lets the garbage collector see the pointers in this vector; after
    // the Clear below, the vector may be all that still refers to the levels.
    std::vector<LevelData*, traceable_allocator<LevelData*>> levels;
    for (int32_t i = 0; i < m_levelData->Count(); ++i)
        levels.push_back((*m_levelData)[i]);
    // The stable sort keeps levels that compare equal in their former order.
    std::stable_sort(levels.begin(), levels.end(), [](LevelData* a, LevelData* b) { return a->CompareTo(b) < 0; });
    m_levelData->Clear();
    for (LevelData* level : levels)
        m_levelData->Add(level);
}

// Works as the level cache does, keyed by id: Add raises an error on a repeated id, and the field
// is set only after the whole list has gone in.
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

// Compares ids along the list without building the cache, so a repeated id is no error here: the
// first match is returned.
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

GameDataService* GameDataService::Find()
{
    return ServiceLocator::get_isEnabled() ? ServiceLocator::get_Get()->GetService<GameDataService>() : nullptr;
}
}

// A world added to the enum needs a line here and a case in both WorldTypeHelper methods, or it is
// named "Unknown" and numbered -1.
SCRIPT_ENUM_MEMBERS(Corvane::Speck::WorldType)
{
    SCRIPT_ENUM_MEMBER(debug);
    SCRIPT_ENUM_MEMBER(village);
    SCRIPT_ENUM_MEMBER(forest);
    SCRIPT_ENUM_MEMBER(swamp);
    SCRIPT_ENUM_MEMBER(cave);
    SCRIPT_ENUM_MEMBER(ice);
    SCRIPT_ENUM_MEMBER(lava);
    SCRIPT_ENUM_MEMBER(castle);
}

SCRIPT_MEMBERS(Corvane::Speck::WorldTypeHelper)
{
    SCRIPT_METHOD(GetName);
    SCRIPT_METHOD(GetWorldNumber);
}

SCRIPT_MEMBERS(Corvane::Speck::LevelData)
{
    // Levels are no assets of their own but are stored inside the LevelDatabase list, hence the
    // mark on the class.
    builder.Serializable();
    SCRIPT_FIELD(m_title).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_nameId).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_world).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_level).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_startPosition).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(startFacingLeft);
    SCRIPT_FIELD(m_preloadedSceneName).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_preloadedInScene).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_universePrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(get_title);
    SCRIPT_METHOD(get_world);
    SCRIPT_METHOD(get_level);
    SCRIPT_METHOD(get_startPosition);
    SCRIPT_METHOD(get_universePrefab);
    SCRIPT_METHOD(get_name);
    SCRIPT_METHOD(get_isTown);
    SCRIPT_METHOD(CompareTo);
}

SCRIPT_MEMBERS(Corvane::Speck::LevelDatabase)
{
    SCRIPT_FIELD(m_levelData).Private().Attribute<RevazErevav::SerializeField>();
    // Left out of the stored asset, since it is derived from m_levelData and built again on
    // demand.
    SCRIPT_FIELD(m_levelDataCache).Private().NotSerialized();
    SCRIPT_METHOD(get_levelDataCache);
    // GetLevelData is overloaded, so its bare name would be ambiguous as a template argument; each
    // cast picks one overload, and both are registered under the same name.
    builder.Method<static_cast<Corvane::Speck::LevelData* (Corvane::Speck::LevelDatabase::*)(ScriptString*)>(
        &Corvane::Speck::LevelDatabase::GetLevelData)>("GetLevelData");
    builder.Method<static_cast<Corvane::Speck::LevelData* (Corvane::Speck::LevelDatabase::*)(
        Corvane::Speck::WorldType, int32_t)>(&Corvane::Speck::LevelDatabase::GetLevelData)>("GetLevelData");
    SCRIPT_METHOD(GetAllLevelData);
    SCRIPT_METHOD(Sort);
}

SCRIPT_MEMBERS(Corvane::Speck::VillagerData)
{
    builder.Serializable();
    SCRIPT_FIELD(m_id).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_world).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_level).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_animationPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_isUnique).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_dialogueText).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_portraitId).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(get_id);
    SCRIPT_METHOD(get_world);
    SCRIPT_METHOD(get_level);
    SCRIPT_METHOD(get_animationPrefab);
    SCRIPT_METHOD(get_isUnique);
    SCRIPT_METHOD(get_dialogueText);
    SCRIPT_METHOD(get_portraitId);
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

SCRIPT_MEMBERS(Corvane::Speck::GameDataService)
{
    builder.Interface<AutoInitService>();
    SCRIPT_FIELD(m_levelDatabase).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_villagerDatabase).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(get_levelDatabase);
    SCRIPT_METHOD(get_villagerDatabase);
}

SCRIPT_MEMBERS(Corvane::Speck::GameDataServiceRegistration)
{
}
