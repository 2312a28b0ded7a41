// The small parts of a save slot that the save service keeps: the marker every part carries, the
// hero's form levels, the level in play, the lasting script keys, the item counts and the play
// totals. The id-list helpers the parts share are in Game/Items/Ids.h.
#pragma once

#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/FrameworkSupport.h"
#include "Game/Items/Ids.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"

namespace Corvane::Speck
{
using ItemQuantities = System::Collections::Generic::Dictionary<ScriptString*, int32_t>;

// An event-bus handler calling a member of the component: BusHandler<&C::OnSomething>(this).
template <auto Method>
struct BusCall;
template <class C, void (C::*Method)(ScriptObject*)>
struct BusCall<Method>
{
    static void Body(ScriptObject* target, ScriptObject* record) { (static_cast<C*>(target)->*Method)(record); }
};
template <auto Method, class C>
EventBusHandler* BusHandler(C* self)
{
    return EventBusHandler::Make(&BusCall<Method>::Body, self);
}

// The marker of a save part.
struct ISaveable
{
    SCRIPT_VIRTUAL_INTERFACE(ISaveable, kGameAssemblyName, "Corvane.Speck", "ISaveable")
public:
    virtual ~ISaveable() = default;
};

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

// The slot's play totals, saved as "gameStats".
class GameStatsService : public ScriptObject, public virtual ISaveable
{
    SCRIPT_CLASS(GameStatsService, ScriptObject, kGameAssemblyName, "Corvane.Speck", "GameStatsService")
public:
    GameStatsService* GetSavedData() { return this; }
    void LoadData(GameStatsService* loadedData);

    float timeSpent = 0.0f;
    int32_t deathCount = 0;
    int32_t enemiesKilled = 0;
    int32_t pixelsCollected = 0;
};
}
