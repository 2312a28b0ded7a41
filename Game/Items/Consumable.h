// A consumable item, and the ids of the consumables.
#pragma once

#include "Game/Items/Item.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
using IdTexts = System::Collections::Generic::List<ScriptString*>;

class Consumable : public Item
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Consumable, Item, kGameAssemblyName, "Corvane.Speck", "Consumable")
public:
    static constexpr const char* HealthPotion = "healthPotion";
    static constexpr const char* HyperPotion = "HyperPotion";
    static constexpr const char* AutoPotion = "AutoPotion";
    static constexpr const char* Sponge = "Sponge";
    static constexpr const char* SuperSponge = "SuperSponge";
    static constexpr const char* EscapeWarp = "EscapeWarp";
    static constexpr const char* VillagerDetector = "VillagerDetector";
    static constexpr const char* TreasureDetector = "TreasureDetector";
    static constexpr const char* BitForce = "BitForce";
    static constexpr const char* FireOrbs = "FireOrbs";
    static constexpr const char* FirstHeartContainer = "FirstHeartContainer";
    static constexpr const char* SecondHeartContainer = "SecondHeartContainer";
    static constexpr const char* ThirdHeartContainer = "ThirdHeartContainer";

    Consumable() = default;
    explicit Consumable(Consumable* other);

    int32_t get_quantity() const { return quantity; }
    void set_quantity(int32_t value) { quantity = value; }

    static IdTexts* AllConsumableIds();
    static bool IsConsumable(ScriptString* id);
    static bool IsNonHeartContainterConsumable(ScriptString* id);
    static bool IsHeartContainer(ScriptString* id);
    static bool HasBeenPurchased(ScriptString* id);
    static void MarkAsPurchased(ScriptString* id);
    // Every consumable with the heart containers that are not for sale left out: at most the
    // next one not bought stays.
    static IdTexts* AvailableConsumableIds();
    // Whether the item can be used here and now; `errorString` is the localized reason.
    static bool CurrentlyUsable(ScriptString* id, ScriptString** errorString);
    // Uses the item: empty when it was used, else the reason it could not be.
    static ScriptString* Use(ScriptString* id);
    // The escape warp: the level's progress kept and saved, the item menu closed, the hero carried
    // off as a bit stream and, 3 s of engine time later, the world map behind the GUI's room
    // transition. It needs the hero.
    static void Escape();

    int32_t quantity = 0;
};
}
