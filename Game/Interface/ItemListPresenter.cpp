/*
 * Keeps the rows of a grid in step with the items the model offers and carries clicks back to the
 * model. Go and each use of an item end in UpdateItemList, which compares m_dictionaryOfListItems
 * with the offer, then makes, refreshes or destroys rows. A row's click reaches HandleItemSelected
 * through ListItemChosen, and the description's use button reaches HandleUseItemRequest through
 * UseRequested. The selection is held twice, as a row in m_selectedListItem and as an item in the
 * model, and a use request is accepted only for the model's item.
 */
#include "Game/Interface/ItemListPresenter.h"

#include <algorithm>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Interface/ItemDescription.h"
#include "Game/Items/Item.h"
#include "Game/Time/GameTime.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/Scrolling/UIGrid.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
void ListItemChosen(const CvCallback& callback, ItemListItem* listItem)
{
    static_cast<ItemListPresenter*>(callback.target)->HandleItemSelected(listItem);
}

void UseRequested(const CvCallback& callback, Item* item)
{
    static_cast<ItemListPresenter*>(callback.target)->HandleUseItemRequest(item);
}

std::string ItemIdOf(Item* item)
{
    return item != nullptr ? Framework::Utf8(item->get_id()) : "null";
}
}

// Compares pointers, not ids, so two objects with the same id get a row each. Null means the item
// has no row yet.
ItemListItem* ItemListPresenter::ListItemOf(Item* item)
{
    for (const Entry& entry : m_dictionaryOfListItems)
        if (entry.item == item)
            return entry.listItem;
    return nullptr;
}

void ItemListPresenter::Go()
{
    MBGenericViewComponentPresenter::Go();
    // With no entries known, UpdateItemList below finds no row for any offered item and makes each
    // one anew.
    m_dictionaryOfListItems.clear();
    ItemListModel* model = Framework::Required(TypedModel());
    bool keep = false;
    // The selection survives only if its row is alive, the model still names the same item and
    // that item is still offered. Otherwise it is dropped before the update, which then shows the
    // start texts.
    if (Framework::IsAlive(m_selectedListItem) && model->get_selectedItem() == m_selectedListItem->item)
    {
        ScriptArrayOf<Item*>* offered = model->get_availableItems();
        for (int32_t i = 0; offered != nullptr && i < offered->GetLength() && !keep; ++i)
            keep = (*offered)[i] == m_selectedListItem->item;
    }
    if (!keep)
        m_selectedListItem = nullptr;
    UpdateItemList();
}

void ItemListPresenter::DoBind()
{
    if (ItemDescription* description = Framework::Required(TypedView())->get_itemDescription())
    {
        // Removed before it is added, so that binding twice does not make one click request the
        // use twice.
        description->remove_UseButtonClicked(CvCallback::Make(&UseRequested, this));
        description->add_UseButtonClicked(CvCallback::Make(&UseRequested, this));
    }
}

void ItemListPresenter::DoUnbind()
{
    // The view or its description may already be gone when unbinding, so neither is required here
    // as it is in DoBind.
    ItemListView* view = TypedView();
    if (view != nullptr && Framework::IsAlive(view->get_itemDescription()))
        view->get_itemDescription()->remove_UseButtonClicked(CvCallback::Make(&UseRequested, this));
}

void ItemListPresenter::UpdateItemList()
{
    ItemListModel* model = Framework::Required(TypedModel());
    ItemListView* view = Framework::Required(TypedView());
    // Starts as all the known entries and loses each one that is still offered; what remains has
    // to go. With rows for A, B and C and an offer of B and D, B is refreshed, D gets a new row,
    // and A and C are left to be destroyed.
    ListItems left = m_dictionaryOfListItems;
    ScriptArrayOf<Item*>* offered = model->get_availableItems();
    for (int32_t i = 0; offered != nullptr && i < offered->GetLength(); ++i)
    {
        Item* item = (*offered)[i];
        ItemListItem* listItem = ListItemOf(item);
        // A new row enters the dictionary at once, so an item offered twice finds it the second
        // time and gets no second row.
        if (listItem == nullptr)
        {
            CreateNewListItem(item);
            continue;
        }
        listItem->Init(item);
        listItem->set_selected(listItem == m_selectedListItem);
        left.erase(std::remove_if(left.begin(), left.end(), [&](const Entry& entry) { return entry.item == item; }),
                   left.end());
    }
    for (auto it = left.rbegin(); it != left.rend(); ++it)
    {
        // Cleared before the row is destroyed, so the test at the end sees that nothing is
        // selected and shows the start texts.
        if (it->listItem == m_selectedListItem)
            m_selectedListItem = nullptr;
        if (Framework::IsAlive(it->listItem))
            SE::Object::DestroyImmediate(it->listItem->get_gameObject());
    }
    // The entries leave the dictionary in a pass of their own, after the rows are destroyed. The
    // entry's item is still needed here, for the search and for the warning.
    for (auto it = left.rbegin(); it != left.rend(); ++it)
    {
        const auto held = std::find_if(m_dictionaryOfListItems.begin(), m_dictionaryOfListItems.end(),
                                       [&](const Entry& entry) { return entry.item == it->item; });
        if (held != m_dictionaryOfListItems.end())
            m_dictionaryOfListItems.erase(held);
        else
            Framework::LogWarning(Framework::GameTimePrefix(GameTime::get_gameTime()) +
                                  " Error in logic! Could not find item " + ItemIdOf(it->item) +
                                  " in the dictionaryOfListItems.");
    }
    // Rows may have come or gone, so the grid is asked to lay out its children again.
    if (Framework::IsAlive(view->get_itemGrid()))
        view->get_itemGrid()->set_repositionNow(true);
    if (m_selectedListItem == nullptr && Framework::IsAlive(view->get_itemDescription()))
        view->get_itemDescription()->DisplayError(model->get_startTitle(), model->get_startDescription(),
                                                  model->get_descriptionButtonText());
}

void ItemListPresenter::CreateNewListItem(Item* item)
{
    ItemListView* view = Framework::Required(TypedView());
    auto* listItem = FrameworkViewAs<ItemListItem>(SE::Object::Instantiate(Framework::Required(view->get_listItemPrefab())));
    // The cast result is required before its first use, so a prefab that yields no ItemListItem
    // stops here.
    SE::Transform* transform = Framework::Required(listItem)->get_transform();
    if (Framework::IsAlive(view->get_itemGrid()))
        transform->set_parent(view->get_itemGrid()->get_transform());
    if (auto* panel = listItem->GetComponent<UIPanel>(); Framework::IsAlive(panel))
        SE::Object::DestroyImmediate(panel);
    // Position and scale are local, so they are set after the parent: the row then starts at the
    // grid's origin at its natural size.
    transform->set_localPosition(SE::Vector3(0.0f, 0.0f, 0.0f));
    transform->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    listItem->get_gameObject()->SetActive(true);
    listItem->Init(item);
    listItem->add_ItemSelected(CvCallback::Make(&ListItemChosen, this));
    m_dictionaryOfListItems.push_back({item, listItem});
    listItem->set_selected(false);
}

void ItemListPresenter::HandleItemSelected(ItemListItem* listItem)
{
    // The old row is put out before the new one is lit, so choosing the same row twice leaves it
    // lit. The row passed in must not be null.
    if (Framework::IsAlive(m_selectedListItem))
        m_selectedListItem->set_selected(false);
    m_selectedListItem = listItem;
    listItem->set_selected(true);
    ItemListModel* model = Framework::Required(TypedModel());
    // The model learns of the choice before the description and the listeners do, so both find it
    // up to date.
    model->set_selectedItem(listItem->item);
    if (ItemDescription* description = Framework::Required(TypedView())->get_itemDescription())
        description->UpdateDescription(listItem->item, model->get_descriptionButtonText());
    RaiseEvent(ItemSelected, listItem->item);
}

void ItemListPresenter::HandleUseItemRequest(Item* item)
{
    if (item == nullptr)
    {
        Framework::LogInfo("No item was selected. No item was used.");
        return;
    }
    ItemListModel* model = Framework::Required(TypedModel());
    // The description could ask for an item that is no longer the model's choice. UseItem takes no
    // argument and acts on the model's own selection, so a mismatch is logged and nothing is used.
    if (model->get_selectedItem() == item)
    {
        model->UseItem();
        // Using an item can change what the model offers, so the rows are compared again.
        UpdateItemList();
        return;
    }
    Framework::LogError(Framework::GameTimePrefix(GameTime::get_gameTime()) +
                        " How were we able to request using an item that wasn't selected? item: " + ItemIdOf(item) +
                        ", selectedItem: " + ItemIdOf(model->get_selectedItem()));
}
}

SCRIPT_MEMBERS(Corvane::Speck::ItemListPresenter)
{
    SCRIPT_FIELD(m_selectedListItem).Private().NotSerialized();
    SCRIPT_METHOD(UpdateItemList);
    SCRIPT_METHOD(HandleItemSelected);
    SCRIPT_METHOD(HandleUseItemRequest);
}
