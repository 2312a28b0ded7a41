/*
 * Registers the item menu's model interface and two implementations with the script runtime: a
 * plain one with fixed answers and a component that answers from its own fields.
 */
#include "Game/Interface/ItemMenuModels.h"

SCRIPT_MEMBERS(Corvane::Speck::IItemMenuModel)
{
    builder.Interface<Model>();
    builder.AbstractMethod<bool()>("get_sellingPermaUpgrades");
    builder.AbstractMethod<bool()>("get_wiiGamepad");
}

SCRIPT_MEMBERS(Corvane::Speck::ItemMenuModel)
{
    builder.Interface<Corvane::Speck::IItemMenuModel>();
    SCRIPT_METHOD(get_sellingPermaUpgrades);
    SCRIPT_METHOD(get_wiiGamepad);
}

SCRIPT_MEMBERS(Corvane::Speck::ItemMenuScriptBehaviourModel)
{
    builder.Interface<Corvane::Speck::IItemMenuModel>();
    // Both flags are serialized, so values in the scene data replace the defaults of the header.
    SCRIPT_FIELD(m_permaUpgrades).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_isWiiGamepad).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(get_sellingPermaUpgrades);
    SCRIPT_METHOD(get_wiiGamepad);
}
