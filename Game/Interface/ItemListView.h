// The view of the vertical item list: the description, the grid and the entry prefab.
#pragma once

#include "Game/Framework/MBView.h"
#include "Game/Interface/ItemDescription.h"
#include "Game/Interface/ItemListItem.h"

class UIGrid;

namespace Corvane::Speck
{
class ItemListView : public MBView
{
    SCRIPT_CLASS(ItemListView, MBView, kGameAssemblyName, "Corvane.Speck", "ItemListView")
public:
    ItemDescription* get_itemDescription() const { return m_itemDescription; }
    UIGrid* get_itemGrid() const { return m_itemGrid; }
    ItemListItem* get_listItemPrefab() const { return m_listItemPrefab; }

    ItemDescription* m_itemDescription = nullptr;
    UIGrid* m_itemGrid = nullptr;
    ItemListItem* m_listItemPrefab = nullptr;
};
}
