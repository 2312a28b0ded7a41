/*
 * Lists an entry's id, quantity and raffle tickets as script fields.
 */
#include "Game/World/LootTableItem.h"

SCRIPT_MEMBERS(Corvane::Speck::LootTableItem)
{
    SCRIPT_FIELD(id);
    SCRIPT_FIELD(quantity);
    SCRIPT_FIELD(raffleTickets);
}
