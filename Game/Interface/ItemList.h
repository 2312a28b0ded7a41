// The vertical-list variant of the item screens: ItemListPresenter fills a grid with one
// ItemListItem per item its model offers, keeps the selection, shows the selected item in an
// ItemDescription and forwards "use" to the model. The model is abstract and the game defines no
// concrete one; ItemDescription also serves on its own (the consumable notice).
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/MBView.h"
#include "Game/Framework/Model.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Items/Items.h"
#include "ScriptEngine/ObjectModel.h"

class CvUIBtn;
class CvUITxt;
class EventBus;
class UIGrid;

namespace Corvane::Speck
{
class InventoryService;
class LoaderPlacement;

class ItemListModel : public ScriptObject, public virtual Model
{
    SCRIPT_CLASS(ItemListModel, ScriptObject, kGameAssemblyName, "Corvane.Speck", "ItemListModel")
public:
    virtual void add_ItemSelected(CvCallback* callback) { ItemSelected.push_back(callback); }
    virtual void remove_ItemSelected(CvCallback* callback) { RemoveLastSame(ItemSelected, callback); }
    virtual ScriptString* get_startTitle() { return Framework::Text(""); }
    virtual ScriptString* get_startDescription() { return Framework::Text(""); }
    virtual Item* get_selectedItem() { return m_selectedItem; }
    // Stores the item and tells the listeners.
    virtual void set_selectedItem(Item* value);
    virtual void UseItem() {}
    virtual ScriptArrayOf<Item*>* get_availableItems() = 0;
    virtual ScriptString* get_descriptionButtonText() { return Framework::Text(""); }
    InventoryService* get_inventory();
    ::EventBus* get_eventBus();

    Item* m_selectedItem = nullptr;
    // Callbacks void(const CvCallback&, Item*).
    CvCallbackList ItemSelected;
};

class ItemDescription : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ItemDescription, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "ItemDescription")
public:
    void Start();
    void OnDestroy();
    void UpdateDescription(Item* itemToDisplay);
    // The same, with the use button's text; the button is enabled.
    void UpdateDescription(Item* itemToDisplay, ScriptString* buttonText);
    // A localized title and message, the icon cleared and the button disabled.
    void DisplayError(ScriptString* titleId, ScriptString* errorMessageId, ScriptString* buttonText);
    void HandleUseClicked() { RaiseEvent(m_UseButtonClicked, m_item); }

    bool get_buttonIsHidden();
    void set_buttonIsHidden(bool value);
    bool get_buttonIsDeactive();
    void set_buttonIsDeactive(bool value);
    void add_UseButtonClicked(CvCallback* callback);
    void remove_UseButtonClicked(CvCallback* callback) { RemoveLastSame(m_UseButtonClicked, callback); }
    CvUITxt* get_itemName() const { return m_itemName; }
    CvUITxt* get_itemDescription() const { return m_itemDescription; }
    CvUIBtn* get_useButton() const { return m_useButton; }
    LoaderPlacement* get_iconPlacement() const { return m_iconPlacement; }
    InventoryService* get_inventory();

    CvUITxt* m_itemName = nullptr;
    CvUITxt* m_itemDescription = nullptr;
    CvUIBtn* m_useButton = nullptr;
    LoaderPlacement* m_iconPlacement = nullptr;
    Item* m_item = nullptr;
    // Callbacks void(const CvCallback&, Item*).
    CvCallbackList m_UseButtonClicked;

private:
    void Show(Item* item);
    void WarnWithoutButton(const std::string& member, bool value);
};

class ItemListItem : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ItemListItem, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "ItemListItem")
public:
    // The first call listens to the button; a different item is shown.
    void Init(Item* listedItem);
    void Init() { Init(nullptr); }
    void UpdateDisplay(Item* i);
    void SelectItem() { RaiseEvent(ItemSelected, this); }
    void OnDestroy();

    bool get_selected() const { return m_selected; }
    void set_selected(bool value);
    bool get_inactive() const { return m_inactive; }
    void set_inactive(bool value);
    CvUIBtn* get_button() const { return m_button; }
    void add_ItemSelected(CvCallback* callback) { ItemSelected.push_back(callback); }
    void remove_ItemSelected(CvCallback* callback) { RemoveLastSame(ItemSelected, callback); }

    CvUITxt* m_label = nullptr;
    CvUIBtn* m_button = nullptr;
    RevazErevav::GameObject* m_highlightedObject = nullptr;
    RevazErevav::GameObject* m_normalObject = nullptr;
    RevazErevav::GameObject* m_disabledObject = nullptr;
    bool m_inactive = false;
    bool m_selected = false;
    // Callbacks void(const CvCallback&, ItemListItem*).
    CvCallbackList ItemSelected;
    Item* item = nullptr;
    bool initialized = false;

private:
    // Exactly one of the three looks is active.
    void ShowOnly(RevazErevav::GameObject* shown);
};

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
