// What the items ask of the progress when they are shown, bought and used: the inventory service
// with its icons, the heart containers' purchase marks in the slot, whether the level in play is a
// town, and the escape's keeping of the level's progress. The items stand below the progress, so
// the progress answers through one set of records (Game/Progress/ProgressItemRecords.cpp), which the
// game's start-up tells how they are found (Game/FrontEnd/GameFaces.cpp); without records there is
// no inventory, nothing is bought and no level is a town.
#pragma once

#include <utility>

#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class InventoryService;
class PrefabLoader;

class ItemRecords
{
public:
    using Finder = ItemRecords* (*)();

    virtual ~ItemRecords() = default;
    // The inventory service from the service locator; without a locator, logs and finds it in the
    // scene the slow way.
    virtual InventoryService* get_inventory() = 0;
    // The inventory service when the service locator is enabled, or null.
    virtual InventoryService* FindInventory() = 0;
    // The inventory's icon for the id; the inventory must be there.
    virtual PrefabLoader* GetIcon(InventoryService* inventory, ScriptString* itemId) = 0;
    // The slot's lasting key for the id: read, or set; false and nothing without a save service.
    virtual bool IsPurchased(ScriptString* id) = 0;
    virtual void MarkPurchased(ScriptString* id) = 0;
    // Whether the level in play is known and a town.
    virtual bool IsInTown() = 0;
    // The escape keeps what was reached: the rescued villagers are locked in and the slot saved.
    virtual void KeepProgress() = 0;

    // The records; null before the progress tells how they are found.
    static ItemRecords* get_current() { return s_finder != nullptr ? s_finder() : nullptr; }
    // Installs how the records are found (null takes them back) and returns the finder it replaces.
    static Finder set_finder(Finder finder) { return std::exchange(s_finder, finder); }

private:
    static inline Finder s_finder = nullptr;
};
}
