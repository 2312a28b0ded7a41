// A currency item, and the ids of the currencies.
#pragma once

#include "Game/Items/Item.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class Currency : public Item
{
    SCRIPT_CLASS(Currency, Item, kGameAssemblyName, "Corvane.Speck", "Currency")
public:
    static constexpr const char* Coin = "coin";
    static constexpr const char* Vader = "coin";
    static constexpr const char* HeartPiece = "heartPiece";

    static bool IsCurrency(ScriptString* id);
    // Wraps past the int range as the script side's sum does.
    int32_t get_totalQuantity() const
    {
        return static_cast<int32_t>(static_cast<uint32_t>(tempQuantity) + static_cast<uint32_t>(lockedInQuantity));
    }

    int32_t tempQuantity = 0;
    int32_t lockedInQuantity = 0;
};
}
