/*
 * Registers the model as an IItemMenuModel whose two answers, what is sold and whether this is the
 * tablet, are serialized fields.
 */
#include "Game/Interface/ItemMenuScriptBehaviourModel.h"

#include "ScriptEngine/Attributes.h"

SCRIPT_MEMBERS(Corvane::Speck::ItemMenuScriptBehaviourModel)
{
    builder.Interface<Corvane::Speck::IItemMenuModel>();
    SCRIPT_FIELD(m_permaUpgrades).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_isWiiGamepad).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(get_sellingPermaUpgrades);
    SCRIPT_METHOD(get_wiiGamepad);
}
