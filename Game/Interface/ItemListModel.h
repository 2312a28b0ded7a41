// The model of the vertical item list: the items it offers, their selection and their use. It is
// abstract and the game defines no concrete one.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/Model.h"
#include "Game/Items/Item.h"

class EventBus;

namespace Corvane::Speck
{
class InventoryService;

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
}
