// The model a shop's state-machine action passes: a scene component set in the scene data.
#pragma once

#include "Game/Framework/DefaultModel.h"
#include "Game/Interface/IItemMenuModel.h"

namespace Corvane::Speck
{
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
