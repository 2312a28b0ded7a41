/*
 * Registers the item menu contract over Model, with two abstract bool getters.
 */
#include "Game/Interface/IItemMenuModel.h"

#include "Game/Framework/Model.h"

SCRIPT_MEMBERS(Corvane::Speck::IItemMenuModel)
{
    builder.Interface<Model>();
    builder.AbstractMethod<bool()>("get_sellingPermaUpgrades");
    builder.AbstractMethod<bool()>("get_wiiGamepad");
}
