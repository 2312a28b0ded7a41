// An item, built from its record of the item database; counts live in the inventory
// (InventoryService).
#pragma once

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Items/ItemData.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class InventoryService;
class PrefabLoader;

class Item : public ScriptObject
{
    SCRIPT_CLASS(Item, ScriptObject, kGameAssemblyName, "Corvane.Speck", "Item")
public:
    ItemData* get_data() const { return m_data; }
    ScriptString* get_id() const { return Framework::Required(m_data)->id; }
    int32_t get_coinCost() const { return Framework::Required(m_data)->coinCost; }
    // The localized id + "Name" (id + "Description"), kept once read.
    ScriptString* get_name();
    ScriptString* get_description();
    // Half the price, rounded up.
    int32_t get_salePrice() const;
    PrefabLoader* get_icon() const;
    // The inventory service of the locator; without a locator, the scene's first one.
    static InventoryService* get_inventory();

    ItemData* m_data = nullptr;
    ScriptString* m_name = nullptr;
    ScriptString* m_description = nullptr;
};
}
