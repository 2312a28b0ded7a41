// The small parts of a save slot that the save service keeps: the hero's form levels, the level in
// play, the map's current level, the lasting script keys and the item counts. The id-list helpers
// the parts share are in Game/Time/Ids.h.
//
// Holds TobbinData, CurrentLevelData, MapData, KeyActionData and InventoryData.
#pragma once

#include "Game/Items/Ids.h"
#include "Game/Progress/ISaveable.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"

namespace Corvane::Speck
{
using ItemQuantities = System::Collections::Generic::Dictionary<ScriptString*, int32_t>;

// The hero's current and highest form level.
class TobbinData : public ScriptObject, public virtual ISaveable
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TobbinData, ScriptObject, kGameAssemblyName, "Corvane.Speck", "TobbinData")
public:
    TobbinData() = default;
    TobbinData* GetSavedData() { return this; }
    // Takes both levels from a part that is there; null changes nothing.
    void LoadData(TobbinData* loadedData);

    int32_t level = 1;
    int32_t maxLevel = 1;
};

// The id of the level last entered or chosen on the world map.
class CurrentLevelData : public ScriptObject, public virtual ISaveable
{
    SCRIPT_CLASS(CurrentLevelData, ScriptObject, kGameAssemblyName, "Corvane.Speck", "CurrentLevelData")
public:
    ScriptString* get_currentLevelId() const { return m_currentLevelId; }
    void set_currentLevelId(ScriptString* value) { m_currentLevelId = value; }
    // Never called by the save service: they only report.
    ScriptObject* GetSaveData();
    void LoadData(ScriptObject* loadedObject);

    ScriptString* m_currentLevelId = nullptr;
};

class MapData : public ScriptObject
{
    SCRIPT_CLASS(MapData, ScriptObject, kGameAssemblyName, "Corvane.Speck", "MapData")
public:
    ScriptString* currentLevelId = nullptr;
};

// The script keys that last beyond a level, saved as "keyActionSavedKeys".
class KeyActionData : public ScriptObject, public virtual ISaveable
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(KeyActionData, ScriptObject, kGameAssemblyName, "Corvane.Speck", "KeyActionData")
public:
    KeyActionData() : m_savedKeys(Ids::NewList()) {}
    bool KeyIsSet(ScriptString* key) { return Ids::Contains(m_savedKeys, key); }
    // Adds the key once, or removes it. A part loaded without a list starts one.
    void SetKey(ScriptString* key, bool active);
    IdList* GetSavedData() { return m_savedKeys; }
    // The given list becomes the part's own (not a copy); null leaves no list.
    void LoadData(IdList* savedKeyList) { m_savedKeys = savedKeyList; }

    IdList* m_savedKeys = nullptr;
};

// Every item count of the slot, saved as "inventory". Counts that fall to 0 stay.
class InventoryData : public ScriptObject, public virtual ISaveable
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(InventoryData, ScriptObject, kGameAssemblyName, "Corvane.Speck", "InventoryData")
public:
    InventoryData() : m_itemQuantities(ScriptNew<ItemQuantities>()) {}
    ItemQuantities* get_itemQuantities() const { return m_itemQuantities; }
    void set_itemQuantities(ItemQuantities* value) { m_itemQuantities = value; }
    ItemQuantities* GetSavedData() { return m_itemQuantities; }
    // Replaces the counts by those given, in their order; null keeps them.
    void LoadData(ItemQuantities* loadedData);

    ItemQuantities* m_itemQuantities = nullptr;
};
}
