// A record of the item database: the item's id, name and description keys, price and kind.
#pragma once

#include "Game/Items/ItemType.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class ItemData : public ScriptObject
{
    SCRIPT_CLASS(ItemData, ScriptObject, kGameAssemblyName, "Corvane.Speck", "ItemData")
public:
    ScriptString* id = nullptr;
    ScriptString* name = nullptr;
    ScriptString* description = nullptr;
    int32_t coinCost = 0;
    ItemType type = ItemType::Consumable;
};
}
