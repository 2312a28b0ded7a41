// Builds the item objects from their records: consumables and currencies.
#pragma once

#include "Game/Items/Consumable.h"
#include "Game/Items/Currency.h"
#include "Game/Items/Item.h"
#include "Game/Items/ItemDatabase.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class ItemFactory : public ScriptObject
{
    SCRIPT_CLASS(ItemFactory, ScriptObject, kGameAssemblyName, "Corvane.Speck", "ItemFactory")
public:
    static Consumable* CreateConsumable(ScriptString* id);
    static Currency* CreateCurrency(ScriptString* id);
    // A consumable or a currency; anything else warns and gives null.
    static Item* Create(ScriptString* id);
    // The locator's item database when the locator is enabled.
    static ItemDatabase* Database();
};
}
