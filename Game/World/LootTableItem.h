// An entry of a loot table: an item, "noLoot" or another table, drawn by its raffle tickets and
// resolved `quantity` times.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class LootTableItem : public ScriptObject
{
    SCRIPT_CLASS(LootTableItem, ScriptObject, kGameAssemblyName, "Corvane.Speck", "LootTableItem")
public:
    ScriptString* id = nullptr;
    int32_t quantity = 1;
    int32_t raffleTickets = 0;
};
}
