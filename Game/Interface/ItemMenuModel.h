// The plain model the pause menu opens the inventory with (both false).
#pragma once

#include "Game/Interface/IItemMenuModel.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class ItemMenuModel : public ScriptObject, public virtual IItemMenuModel
{
    SCRIPT_CLASS(ItemMenuModel, ScriptObject, kGameAssemblyName, "Corvane.Speck", "ItemMenuModel")
public:
    bool get_sellingPermaUpgrades() override { return false; }
    bool get_wiiGamepad() override { return false; }
};
}
