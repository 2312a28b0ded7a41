/*
 * Registers the view's description, grid and row prefab as private serialized fields, so that they
 * are assigned in the scene or prefab data, with a getter for each.
 */
#include "Game/Interface/ItemListView.h"

#include "Kits/InterfaceToolkit/Scrolling/UIGrid.h"
#include "ScriptEngine/Attributes.h"

SCRIPT_MEMBERS(Corvane::Speck::ItemListView)
{
    SCRIPT_FIELD(m_itemDescription).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_itemGrid).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_listItemPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(get_itemDescription);
    SCRIPT_METHOD(get_itemGrid);
    SCRIPT_METHOD(get_listItemPrefab);
}
