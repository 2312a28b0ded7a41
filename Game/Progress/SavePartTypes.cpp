/*
 * Implements the loading and key editing of the save parts, then registers their members with the
 * script runtime. Form levels and item counts are copied into the existing part, while
 * KeyActionData adopts the list it is given. CurrentLevelData's save and load only log; its id
 * passes through the accessors instead.
 */
#include "Game/Progress/SavePartTypes.h"

#include <gc/gc_allocator.h>
#include <utility>
#include <vector>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Items/Ids.h"

namespace Corvane::Speck
{
void TobbinData::LoadData(TobbinData* loadedData)
{
    if (loadedData == nullptr)
        return;
    level = loadedData->level;
    maxLevel = loadedData->maxLevel;
}

ScriptObject* CurrentLevelData::GetSaveData()
{
    Framework::LogWarning(Framework::RealTimeStamp() + " Saves for CurrentLevelData is not implemented!");
    return nullptr;
}

void CurrentLevelData::LoadData(ScriptObject* loadedObject)
{
    // A null object is logged with an empty type name, which keeps null out of TypeNameOf.
    Framework::LogInfo(Framework::RealTimeStamp() + " Load not implemented for CurrentLevelData data. We got object " +
                       (loadedObject != nullptr ? Framework::TypeNameOf(loadedObject) : std::string()));
}

void KeyActionData::SetKey(ScriptString* key, bool active)
{
    // Only adding starts a list; removing a key from a part without one leaves m_savedKeys null.
    if (active && m_savedKeys == nullptr)
        m_savedKeys = Ids::NewList();
    Ids::SetPresent(m_savedKeys, key, active);
}

void InventoryData::LoadData(ItemQuantities* loadedData)
{
    if (loadedData == nullptr)
        return;
    // The map object stays the one handed out; the entries are taken first, as the given map may
    // be this very one.
    std::vector<std::pair<ScriptString*, int32_t>, traceable_allocator<std::pair<ScriptString*, int32_t>>> entries;
    for (int32_t i = 0; i < loadedData->get_Count(); ++i)
        entries.emplace_back(loadedData->KeyAt(i), loadedData->ValueAt(i));
    // The map can be null here, since set_itemQuantities stores whatever it is given.
    if (m_itemQuantities == nullptr)
        m_itemQuantities = ScriptNew<ItemQuantities>();
    // Once the map is emptied, the id strings may be held only by `entries`; its traceable
    // allocator lets the garbage collector find them there.
    while (m_itemQuantities->get_Count() > 0)
        m_itemQuantities->Remove(m_itemQuantities->KeyAt(m_itemQuantities->get_Count() - 1));
    // Ids missing from the given map are gone afterwards: loading {a: 2} over {a: 5, c: 1} leaves
    // just a at 2.
    for (const auto& [id, count] : entries)
        m_itemQuantities->set_Item(id, count);
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinData)
{
    builder.Interface<Corvane::Speck::ISaveable>();
    SCRIPT_FIELD(level);
    SCRIPT_FIELD(maxLevel);
    SCRIPT_METHOD(GetSavedData);
    SCRIPT_METHOD(LoadData);
}

SCRIPT_MEMBERS(Corvane::Speck::CurrentLevelData)
{
    builder.Interface<Corvane::Speck::ISaveable>();
    SCRIPT_FIELD(m_currentLevelId).Private();
    SCRIPT_METHOD(get_currentLevelId);
    SCRIPT_METHOD(set_currentLevelId);
    SCRIPT_METHOD(GetSaveData);
    SCRIPT_METHOD(LoadData);
}

// Unlike the other types registered here, MapData does not carry the ISaveable interface.
SCRIPT_MEMBERS(Corvane::Speck::MapData)
{
    SCRIPT_FIELD(currentLevelId);
}

SCRIPT_MEMBERS(Corvane::Speck::KeyActionData)
{
    builder.Interface<Corvane::Speck::ISaveable>();
    SCRIPT_FIELD(m_savedKeys).Private();
    SCRIPT_METHOD(KeyIsSet);
    SCRIPT_METHOD(SetKey);
    SCRIPT_METHOD(GetSavedData);
    SCRIPT_METHOD(LoadData);
}

SCRIPT_MEMBERS(Corvane::Speck::InventoryData)
{
    builder.Interface<Corvane::Speck::ISaveable>();
    SCRIPT_FIELD(m_itemQuantities).Private();
    SCRIPT_METHOD(get_itemQuantities);
    SCRIPT_METHOD(set_itemQuantities);
    // Returns the live map, not a copy, so passing the result back to LoadData is the case where
    // both maps are the same.
    SCRIPT_METHOD(GetSavedData);
    SCRIPT_METHOD(LoadData);
}
