// What the item screens read of their model: whether the shop sells permanent upgrades and whether
// a console tablet shows the descriptions.
#pragma once

#include "Game/Framework/Model.h"

namespace Corvane::Speck
{
struct IItemMenuModel : virtual Model
{
    SCRIPT_VIRTUAL_INTERFACE(IItemMenuModel, kGameAssemblyName, "Corvane.Speck", "IItemMenuModel")
public:
    virtual bool get_sellingPermaUpgrades() = 0;
    virtual bool get_wiiGamepad() = 0;
};
}
