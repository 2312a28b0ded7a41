// A permanent upgrade, and the ids of the upgrades.
#pragma once

#include "Game/Items/Consumable.h"
#include "Game/Items/Item.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
// Both queries are static and go by id alone, so asking about an upgrade needs no PermaUpgrade
// object.
class PermaUpgrade : public Item
{
    SCRIPT_CLASS(PermaUpgrade, Item, kGameAssemblyName, "Corvane.Speck", "PermaUpgrade")
public:
    // These constants are plain C text, while IsPermaUpgrade takes a ScriptString. A name listed
    // here counts as an upgrade only if the database holds it as a key.
    static constexpr const char* Midas = "Midas";
    static constexpr const char* Cerberus = "Cerberus";
    static constexpr const char* WindSaber = "WindSaber";
    static constexpr const char* SpeedGloves = "SpeedGloves";
    static constexpr const char* Bat = "Bat";
    static constexpr const char* MagnetBracelet = "MagnetBracelet";
    static constexpr const char* PowerRing = "PowerRing";
    static constexpr const char* HeavyGloves = "HeavyGloves";

    static bool IsPermaUpgrade(ScriptString* id);
    static IdTexts* GetAllUpgradeIds();
};
}
