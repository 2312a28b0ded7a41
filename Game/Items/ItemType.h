// The kinds of item: consumables, currencies, permanent upgrades and items used on pick-up.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
enum class ItemType : int32_t
{
    Consumable = 0,
    Currency = 1,
    PermaUpgrade = 2,
};
}
SCRIPT_ENUM(Corvane::Speck::ItemType, kGameAssemblyName, "Corvane.Speck", "ItemType");
