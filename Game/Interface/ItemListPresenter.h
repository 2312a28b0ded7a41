// The vertical-list variant of the item screens: fills a grid with one ItemListItem per item its
// model offers, keeps the selection, shows the selected item in an ItemDescription and forwards
// "use" to the model.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Interface/ItemListItem.h"
#include "Game/Interface/ItemListModel.h"
#include "Game/Interface/ItemListView.h"
#include "Game/Items/Item.h"

namespace Corvane::Speck
{
class ItemListPresenter : public PresenterTypes<MBGenericViewComponentPresenter, ItemListModel, ItemListView>
{
    SCRIPT_CLASS(ItemListPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "Corvane.Speck",
                 "ItemListPresenter")
public:
    struct Entry
    {
        Item* item;
        ItemListItem* listItem;
    };
    using ListItems = ScriptVector<Entry>;

    // The selection kept while its item is still offered; the list brought up to date.
    void Go() override;
    void DoBind() override;
    void DoUnbind() override;
    void UpdateItemList();
    void HandleItemSelected(ItemListItem* listItem);
    void HandleUseItemRequest(Item* item);

    const ListItems& get_dictionaryOfListItems() const { return m_dictionaryOfListItems; }
    void add_ItemSelected(CvCallback* callback) { ItemSelected.push_back(callback); }
    void remove_ItemSelected(CvCallback* callback) { RemoveLastSame(ItemSelected, callback); }

    ItemListItem* m_selectedListItem = nullptr;
    ListItems m_dictionaryOfListItems;
    // Callbacks void(const CvCallback&, Item*).
    CvCallbackList ItemSelected;

private:
    void CreateNewListItem(Item* item);
    ItemListItem* ListItemOf(Item* item);
};
}
