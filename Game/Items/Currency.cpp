/*
 * Recognises the coin and the heart piece as currencies, and registers the two quantities and
 * their sum for scripts.
 */
#include "Game/Items/Currency.h"

#include "Game/Items/ItemSupport.h"

namespace Corvane::Speck
{
bool Currency::IsCurrency(ScriptString* id)
{
    return Is(id, Coin) || Is(id, HeartPiece);
}
}

SCRIPT_MEMBERS(Corvane::Speck::Currency)
{
    SCRIPT_FIELD(tempQuantity);
    SCRIPT_FIELD(lockedInQuantity);
    SCRIPT_METHOD(IsCurrency);
    SCRIPT_METHOD(get_totalQuantity);
}
