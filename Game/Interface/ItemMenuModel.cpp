/*
 * Registers the plain menu model, its interface and its two getters.
 */
#include "Game/Interface/ItemMenuModel.h"

SCRIPT_MEMBERS(Corvane::Speck::ItemMenuModel)
{
    builder.Interface<Corvane::Speck::IItemMenuModel>();
    SCRIPT_METHOD(get_sellingPermaUpgrades);
    SCRIPT_METHOD(get_wiiGamepad);
}
