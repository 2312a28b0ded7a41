/*
 * Keeps consumables in two maps by id, one for temporary amounts and one for locked-in amounts,
 * and moves quantities between them. Changes reach the maps through two getters that load on first
 * use, and mark the bag dirty. Adding makes a missing entry, while using up or clearing sets the
 * quantity to 0 and leaves the entry in its map, so the lists handed out filter by quantity.
 * LockInTempConsumables turns temporary amounts into locked-in ones; Remove draws on the temporary
 * amount before the locked-in one.
 */
#include "Game/Progress/SavedConsumableBag.h"

#include <ctime>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Items/Consumable.h"
#include "Game/Items/Ids.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Progress/ISaveable.h"
#include "Game/Progress/SavePartSupport.h"
#include "ScriptEngine/PlayerPrefs.h"

namespace Corvane::Speck
{
namespace
{
// The list is new, but its elements are the map's own objects: changing a quantity through the
// list changes the bag. Entries at 0 are left out, since they stay in the map after being used up.
ConsumableList* Held(ConsumableMap* map)
{
    auto* list = ScriptNew<ConsumableList>();
    for (int32_t i = 0; i < map->get_Count(); ++i)
        if (map->ValueAt(i)->quantity >= 1)
            list->Add(map->ValueAt(i));
    return list;
}

// Adds to the entry under the id, or has the factory make one first. Add raises on a key already
// present, so it runs only after the lookup has failed.
void AddTo(ConsumableMap* map, ScriptString* id, int32_t quantity)
{
    Consumable* consumable = nullptr;
    if (!map->TryGetValue(id, &consumable))
    {
        consumable = ItemFactory::CreateConsumable(id);
        map->Add(id, consumable);
    }
    consumable->quantity = Plus(consumable->quantity, quantity);
}

// Deletes the two preference keys when the map holds nothing; otherwise the warning that the bag
// has no store of its own.
void SaveMap(ConsumableMap* map, const char* idsKey, const char* quantitiesKey)
{
    // Entries count here, not quantities: a map whose entries are all at 0 is not empty.
    if (map->get_Count() == 0)
    {
        RevazErevav::PlayerPrefs::DeleteKey(Key(idsKey));
        RevazErevav::PlayerPrefs::DeleteKey(Key(quantitiesKey));
    }
    else
        Framework::LogWarning(Framework::RealTimeStamp() + " SavedConsumableBag saving is probably broken.");
}
}

// Load creates both maps, so the first call of either getter readies the other one too.
ConsumableMap* SavedConsumableBag::get_cachedTempConsumables()
{
    if (m_cachedTempConsumables == nullptr)
        Load();
    return m_cachedTempConsumables;
}

ConsumableMap* SavedConsumableBag::get_cachedLockedInConsumables()
{
    if (m_cachedLockedInConsumables == nullptr)
        Load();
    return m_cachedLockedInConsumables;
}

ConsumableList* SavedConsumableBag::get_temp()
{
    return Held(get_cachedTempConsumables());
}

ConsumableList* SavedConsumableBag::get_identified()
{
    return Held(get_cachedLockedInConsumables());
}

void SavedConsumableBag::AddTemp(ScriptString* id, int32_t quantity)
{
    AddTo(get_cachedTempConsumables(), id, quantity);
    // Set after the getter has run: its first call loads the bag, and Load clears the flag.
    m_isDirty = true;
}

void SavedConsumableBag::AddPermanent(ScriptString* id, int32_t quantity)
{
    AddTo(get_cachedLockedInConsumables(), id, quantity);
    m_isDirty = true;
}

// Tries three sources in order: the temporary amount alone, both together, then the locked-in
// amount when there is no temporary entry. Without enough it returns false and leaves both
// quantities and the dirty flag as they were.
bool SavedConsumableBag::Remove(ScriptString* id, int32_t quantity)
{
    ConsumableMap* temp = get_cachedTempConsumables();
    ConsumableMap* lockedIn = get_cachedLockedInConsumables();
    const std::string prefix = "[" + Ids::GameTimeText() + "] ";
    Consumable* t = nullptr;
    Consumable* l = nullptr;
    // A null id skips both lookups, as a dictionary raises on a null key, and so ends in the false
    // return.
    const bool hasTemp = id != nullptr && temp->TryGetValue(id, &t);
    const bool hasLockedIn = id != nullptr && lockedIn->TryGetValue(id, &l);
    Framework::LogInfo(prefix + "attmtping to remove " + std::to_string(quantity) + " " + Framework::Utf8(id) + ".");
    Framework::LogInfo(prefix + "cachedTempConsumables.ContainsKey(" + Framework::Utf8(id) +
                       "): " + (hasTemp ? "True" : "False"));
    Framework::LogInfo(prefix + "cachedLockedInConsumables.ContainsKey(" + Framework::Utf8(id) +
                       "): " + (hasLockedIn ? "True" : "False"));
    if (hasTemp && t->quantity >= quantity)
        t->quantity = Minus(t->quantity, quantity);
    // The sum in 64 bits: it cannot wrap, and what is left of it after a removal fits again.
    else if (hasTemp && hasLockedIn && int64_t{t->quantity} + l->quantity >= quantity)
    {
        // With 2 temporary and 5 locked in, removing 4 leaves 2 + 5 - 4 = 3 locked in and 0
        // temporary. This line reads the temporary amount, so it has to come before the one that
        // zeroes it.
        l->quantity = static_cast<int32_t>(int64_t{t->quantity} + l->quantity - quantity);
        t->quantity = 0;
    }
    else if (hasLockedIn && l->quantity >= quantity)
        l->quantity = Minus(l->quantity, quantity);
    else
        return false;
    m_isDirty = true;
    return true;
}

// Moves the temporary amounts over and returns one new object per temporary entry, those at 0
// included. With 3 temporary and 2 locked in, the entry ends at 0 and 5.
ConsumableList* SavedConsumableBag::LockInTempConsumables()
{
    ConsumableMap* temp = get_cachedTempConsumables();
    ConsumableMap* lockedIn = get_cachedLockedInConsumables();
    auto* copies = ScriptNew<ConsumableList>();
    for (int32_t i = 0; i < temp->get_Count(); ++i)
    {
        Consumable* consumable = temp->ValueAt(i);
        // Made before the quantity is zeroed below, so that it is built from the amount being
        // moved.
        copies->Add(ScriptNew<Consumable>(consumable));
        // Adds to the other map, so the indices of the one being walked do not shift.
        AddTo(lockedIn, temp->KeyAt(i), consumable->quantity);
        consumable->quantity = 0;
    }
    m_isDirty = true;
    return copies;
}

// Zeroes the quantities and keeps the entries, so a later AddTemp of the same id finds its object
// again. Locked-in amounts stay.
void SavedConsumableBag::ClearTemp()
{
    ConsumableMap* temp = get_cachedTempConsumables();
    for (int32_t i = 0; i < temp->get_Count(); ++i)
        temp->ValueAt(i)->quantity = 0;
    m_isDirty = true;
}

void SavedConsumableBag::Save()
{
    SaveMap(get_cachedTempConsumables(), "CoNsUmAbLeSTeMpIds", "CoNsUmAbLeSTeMpQuants");
    SaveMap(get_cachedLockedInConsumables(), "CoNsUmAbLeSSoLockedInIds", "CoNsUmAbLeSSoLockedInQuants");
    m_isDirty = false;
}

// The maps are emptied in place, so a holder of one sees it empty too.
void SavedConsumableBag::Load()
{
    // Loops over the addresses of the two fields, so that a map made here is stored in the field
    // itself.
    for (ConsumableMap** map : {&m_cachedTempConsumables, &m_cachedLockedInConsumables})
    {
        if (*map == nullptr)
            *map = ScriptNew<ConsumableMap>();
        else
            (*map)->Clear();
    }
    Framework::LogWarning(Framework::RealTimeStamp() + " SavedConsumableBag saving is probably broken.");
    m_isDirty = false;
}

ScriptObject* SavedConsumableBag::GetSaveData()
{
    Framework::LogWarning(Framework::RealTimeStamp() + " Saves for SavedConsumableBag is not implemented!");
    return nullptr;
}

void SavedConsumableBag::LoadData(ScriptObject* loadedObject)
{
    LogLoadNotImplemented("SavedConsumableBag", loadedObject);
}
}

SCRIPT_MEMBERS(Corvane::Speck::SavedConsumableBag)
{
    builder.Interface<Corvane::Speck::IConsumableBag>();
    builder.Interface<Corvane::Speck::ISaveable>();
    SCRIPT_FIELD(m_cachedTempConsumables).Private();
    SCRIPT_FIELD(m_cachedLockedInConsumables).Private();
    SCRIPT_FIELD(m_isDirty).Private();
    SCRIPT_METHOD(get_temp);
    SCRIPT_METHOD(get_identified);
    SCRIPT_METHOD(AddTemp);
    SCRIPT_METHOD(AddPermanent);
    SCRIPT_METHOD(Remove);
    SCRIPT_METHOD(LockInTempConsumables);
    SCRIPT_METHOD(ClearTemp);
    SCRIPT_METHOD(Save);
    SCRIPT_METHOD(Load);
    SCRIPT_METHOD(get_isDirty);
    SCRIPT_METHOD(GetSaveData);
    SCRIPT_METHOD(LoadData);
}
