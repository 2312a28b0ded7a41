// What the item screens read of their model: whether the shop sells permanent upgrades and whether
// a console tablet shows the descriptions. The pause menu opens the inventory with a plain model
// (both false); a shop's state-machine action passes a scene component set in the scene data.
#pragma once

#include "Game/Framework/DefaultModel.h"
#include "Game/Framework/FrameworkSupport.h"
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

class ItemMenuModel : public ScriptObject, public virtual IItemMenuModel
{
    SCRIPT_CLASS(ItemMenuModel, ScriptObject, kGameAssemblyName, "Corvane.Speck", "ItemMenuModel")
public:
    bool get_sellingPermaUpgrades() override { return false; }
    bool get_wiiGamepad() override { return false; }
};

class ItemMenuScriptBehaviourModel : public DefaultModel, public virtual IItemMenuModel
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ItemMenuScriptBehaviourModel, DefaultModel, kGameAssemblyName, "Corvane.Speck",
                                   "ItemMenuScriptBehaviourModel")
public:
    ItemMenuScriptBehaviourModel() = default;

    bool get_sellingPermaUpgrades() override { return m_permaUpgrades; }
    bool get_wiiGamepad() override { return m_isWiiGamepad; }

    bool m_permaUpgrades = true;
    bool m_isWiiGamepad = false;
};
}
