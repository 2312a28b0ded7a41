/*
 * Clicks travel upward through callbacks: a row's button raises the row's ItemSelected, then the
 * presenter marks that row, stores its item in the model and fills the description. A press of the
 * description's use button reaches the presenter with the displayed item, which is checked against
 * the model's selection before the model uses it. UpdateItemList reconciles the rows with the
 * items currently offered, working from the presenter's item-to-row entries. Model, view, prefab,
 * texts and row button go through Required, while grid, icon, description and use button may be
 * absent and are tested first.
 */
#include "Game/Interface/ItemList.h"

#include <algorithm>

#include "Game/Events/EventBus.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Items/LoaderPlacement.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Time/GameTime.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/Scrolling/UIGrid.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// The cast relies on registration: this function may only be put in a callback whose target is an
// ItemDescription, as Start does with this. The two event arguments are not used.
void UseClickHeard(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    static_cast<ItemDescription*>(callback.target)->HandleUseClicked();
}

void ListItemClickHeard(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    static_cast<ItemListItem*>(callback.target)->SelectItem();
}

void ListItemChosen(const CvCallback& callback, ItemListItem* listItem)
{
    static_cast<ItemListPresenter*>(callback.target)->HandleItemSelected(listItem);
}

// The item is whatever the description holds in m_item at the click, so it can be null when
// nothing has been shown yet; the presenter handles that case.
void UseRequested(const CvCallback& callback, Item* item)
{
    static_cast<ItemListPresenter*>(callback.target)->HandleUseItemRequest(item);
}

// The service is looked up on each call and not kept. Callers get null while there is no locator.
InventoryService* LocatedInventory()
{
    ServiceLocator* locator = ServiceLocator::get_Get();
    return locator != nullptr ? locator->GetService<InventoryService>() : nullptr;
}

// Lets log messages name an item without testing for null first.
std::string ItemIdOf(Item* item)
{
    return item != nullptr ? Framework::Utf8(item->get_id()) : "null";
}
}

// ---- ItemListModel ----

void ItemListModel::set_selectedItem(Item* value)
{
    // Stored before the event is raised, so a listener that reads get_selectedItem already sees
    // the new item. There is no test for equality: setting the same item again notifies again.
    m_selectedItem = value;
    RaiseEvent(ItemSelected, value);
}

InventoryService* ItemListModel::get_inventory()
{
    return LocatedInventory();
}

::EventBus* ItemListModel::get_eventBus()
{
    return EventBus::get_instance();
}

// ---- ItemDescription ----

void ItemDescription::Start()
{
    if (Framework::IsAlive(m_useButton))
        m_useButton->add_GotClicked(CvCallback::Make(&UseClickHeard, this));
}

void ItemDescription::OnDestroy()
{
    // The button may already be gone when this runs, hence the test. The callback is made anew
    // from the same function and target as in Start, and both must stay the same for the removal
    // to match.
    if (Framework::IsAlive(m_useButton))
        m_useButton->remove_GotClicked(CvCallback::Make(&UseClickHeard, this));
}

void ItemDescription::Show(Item* item)
{
    // HandleUseClicked passes on this pointer, so it has to follow the item whose texts are on
    // screen.
    m_item = item;
    Framework::Required(m_itemName)->set_text(item->get_name());
    Framework::Required(m_itemDescription)->set_text(item->get_description());
    // The icon is optional, unlike the two texts above.
    if (Framework::IsAlive(m_iconPlacement))
        m_iconPlacement->Load(item->get_icon());
}

// Leaves the button's text and enabled state as they were; only the overload with a button text
// changes them.
void ItemDescription::UpdateDescription(Item* itemToDisplay)
{
    // Checked before the log line, which already reads the item's name.
    Item* item = Framework::Required(itemToDisplay);
    Framework::LogInfo(Framework::GameTimePrefix(GameTime::get_gameTime()) + " Displaying description for " +
                       Framework::Utf8(item->get_name()) + ".");
    Show(item);
}

void ItemDescription::UpdateDescription(Item* itemToDisplay, ScriptString* buttonText)
{
    Item* item = Framework::Required(itemToDisplay);
    Framework::LogInfo(Framework::GameTimePrefix(GameTime::get_gameTime()) + " Displaying description for " +
                       Framework::Utf8(item->get_name()) + ". Button text: " + Framework::Utf8(buttonText));
    Show(item);
    // Without a button the item is still shown in full; only the button's update is left out.
    if (!Framework::IsAlive(m_useButton))
        return;
    Framework::LogWarning(Framework::GameTimePrefix(GameTime::get_gameTime()) +
                          " ItemDescription's button should be depreciated.");
    m_useButton->set_text(buttonText);
    // Undoes the disabling done by DisplayError. Whether the button is hidden is a separate state
    // and is not touched here.
    m_useButton->set_controlEnabled(true);
}

// Title and message are ids that go through Localization, but buttonText is put on the button as
// given, so the caller must pass the final text.
void ItemDescription::DisplayError(ScriptString* titleId, ScriptString* errorMessageId, ScriptString* buttonText)
{
    Framework::Required(m_itemName)->set_text(Localization::Get(titleId));
    Framework::Required(m_itemDescription)->set_text(Localization::Get(errorMessageId));
    if (Framework::IsAlive(m_useButton))
    {
        m_useButton->set_text(buttonText);
        m_useButton->set_controlEnabled(false);
    }
    if (Framework::IsAlive(m_iconPlacement))
        m_iconPlacement->Clear();
}

// With an object named Notice, hiding a missing button logs "setting Notice.buttonIsHidden = True
// does nothing because there is no button on this ItemDescription."
void ItemDescription::WarnWithoutButton(const std::string& member, bool value)
{
    Framework::LogWarning(Framework::GameTimePrefix(GameTime::get_gameTime()) + " setting " +
                          Framework::Utf8(get_gameObject()->get_name()) + "." + member + " = " +
                          (value ? "True" : "False") +
                          " does nothing because there is no button on this ItemDescription.");
}

// A missing button counts as hidden, so this stays true even after the setter was called with
// false.
bool ItemDescription::get_buttonIsHidden()
{
    return !Framework::IsAlive(m_useButton) || !m_useButton->get_gameObject()->get_activeSelf();
}

// The flag is the inverse of the object's active state: true calls SetActive(false).
void ItemDescription::set_buttonIsHidden(bool value)
{
    if (!Framework::IsAlive(m_useButton))
        WarnWithoutButton("buttonIsHidden", value);
    else
        m_useButton->get_gameObject()->SetActive(!value);
}

// As with hiding, a missing button reads as deactivated.
bool ItemDescription::get_buttonIsDeactive()
{
    return !Framework::IsAlive(m_useButton) || !m_useButton->get_controlEnabled();
}

void ItemDescription::set_buttonIsDeactive(bool value)
{
    if (!Framework::IsAlive(m_useButton))
        WarnWithoutButton("buttonIsDeactive", value);
    else
        m_useButton->set_controlEnabled(!value);
}

void ItemDescription::add_UseButtonClicked(CvCallback* callback)
{
    if (!Framework::IsAlive(m_useButton))
        Framework::LogWarning(Framework::GameTimePrefix(GameTime::get_gameTime()) + " Listening to event " +
                              Framework::Utf8(get_gameObject()->get_name()) +
                              ".UseButtonClicked does nothing because there is no button on this ItemDescription.");
    // Registered even without a button: the warning is only a hint, and HandleUseClicked called
    // directly still reaches the callback.
    m_UseButtonClicked.push_back(callback);
}

InventoryService* ItemDescription::get_inventory()
{
    return LocatedInventory();
}

// ---- ItemListItem ----

void ItemListItem::Init(Item* listedItem)
{
    // Init runs again on each list update for a row that stays, so the flag keeps one click from
    // being reported several times.
    if (!initialized)
    {
        Framework::Required(m_button)->add_GotClicked(CvCallback::Make(&ListItemClickHeard, this));
        initialized = true;
    }
    // Compares pointers, so an unchanged item is not redrawn. If its name or cost has changed,
    // UpdateDisplay has to be called directly. Null keeps the current item, which is how Init()
    // only hooks up the button.
    if (listedItem != nullptr && listedItem != item)
    {
        item = listedItem;
        UpdateDisplay(listedItem);
    }
}

void ItemListItem::OnDestroy()
{
    // A row that never went through Init has no callback to take back.
    if (initialized && Framework::IsAlive(m_button))
        m_button->remove_GotClicked(CvCallback::Make(&ListItemClickHeard, this));
}

void ItemListItem::UpdateDisplay(Item* i)
{
    // An item named Rope that costs 50 is shown as "Rope - 50 Coins". The item must not be null.
    Framework::Required(m_label)->set_text(Framework::Text(Framework::Utf8(i->get_name()) + " - " +
                                                           std::to_string(i->get_coinCost()) + " Coins"));
}

void ItemListItem::ShowOnly(SE::GameObject* shown)
{
    // Looks that are not assigned are skipped. Passing a null look switches off the ones that
    // exist.
    for (SE::GameObject* look : {m_highlightedObject, m_normalObject, m_disabledObject})
        if (Framework::IsAlive(look))
            look->SetActive(look == shown);
}

// Selecting an inactive row only records the flag and leaves the look alone. Deselecting always
// redraws, to the disabled look if the row is inactive and to the normal one otherwise.
void ItemListItem::set_selected(bool value)
{
    m_selected = value;
    if (value && !m_inactive)
        ShowOnly(m_highlightedObject);
    else if (!value)
        ShowOnly(m_inactive ? m_disabledObject : m_normalObject);
}

void ItemListItem::set_inactive(bool value)
{
    m_inactive = value;
    // Disabled wins over highlighted, and highlighted over normal. Since m_selected is kept, a
    // selected row that is made inactive and then active again returns to the highlighted look.
    ShowOnly(value ? m_disabledObject : m_selected ? m_highlightedObject : m_normalObject);
}

// ---- ItemListPresenter ----

ItemListItem* ItemListPresenter::ListItemOf(Item* item)
{
    // Finds a row by the identity of its item. Rows are only created when this returns null, which
    // keeps one entry per item.
    for (const Entry& entry : m_dictionaryOfListItems)
        if (entry.item == item)
            return entry.listItem;
    return nullptr;
}

void ItemListPresenter::Go()
{
    MBGenericViewComponentPresenter::Go();
    m_dictionaryOfListItems.clear();
    ItemListModel* model = Framework::Required(TypedModel());
    bool keep = false;
    // The old selection survives only if the model still has the same item selected and still
    // offers it; the loop stops at the first match. A null array offers nothing.
    if (Framework::IsAlive(m_selectedListItem) && model->get_selectedItem() == m_selectedListItem->item)
    {
        ScriptArrayOf<Item*>* offered = model->get_availableItems();
        for (int32_t i = 0; offered != nullptr && i < offered->GetLength() && !keep; ++i)
            keep = (*offered)[i] == m_selectedListItem->item;
    }
    // Must be settled before UpdateItemList, which shows the start texts when no row is selected.
    if (!keep)
        m_selectedListItem = nullptr;
    UpdateItemList();
}

void ItemListPresenter::DoBind()
{
    if (ItemDescription* description = Framework::Required(TypedView())->get_itemDescription())
    {
        // Removing first keeps a repeated bind from registering the handler twice, which would use
        // an item twice per click.
        description->remove_UseButtonClicked(CvCallback::Make(&UseRequested, this));
        description->add_UseButtonClicked(CvCallback::Make(&UseRequested, this));
    }
}

void ItemListPresenter::DoUnbind()
{
    ItemListView* view = TypedView();
    // Unbinding can happen while the view is going away, so a missing view or description is
    // accepted here, whereas DoBind requires the view.
    if (view != nullptr && Framework::IsAlive(view->get_itemDescription()))
        view->get_itemDescription()->remove_UseButtonClicked(CvCallback::Make(&UseRequested, this));
}

void ItemListPresenter::UpdateItemList()
{
    ItemListModel* model = Framework::Required(TypedModel());
    ItemListView* view = Framework::Required(TypedView());
    // A copy of the entries from before the update; what remains in it after the loop is no longer
    // offered. With rows for A, B, C and an offer of B, D, row B is refreshed, D is created, and A
    // and C remain to be destroyed, leaving entries B and D.
    ListItems left = m_dictionaryOfListItems;
    ScriptArrayOf<Item*>* offered = model->get_availableItems();
    for (int32_t i = 0; offered != nullptr && i < offered->GetLength(); ++i)
    {
        Item* item = (*offered)[i];
        ItemListItem* listItem = ListItemOf(item);
        if (listItem == nullptr)
        {
            // The new entry goes into m_dictionaryOfListItems and not into the copy, so it is not
            // destroyed below. An item offered twice finds the row made the first time and gets no
            // second one.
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
        // Dropped before the object is destroyed, so the selection never points to a destroyed
        // row.
        if (it->listItem == m_selectedListItem)
            m_selectedListItem = nullptr;
        if (Framework::IsAlive(it->listItem))
            SE::Object::DestroyImmediate(it->listItem->get_gameObject());
    }
    // Only the item pointers are read here, as the rows themselves are destroyed by now. The
    // search runs on the live entries because iterators of the copy cannot be used to erase from
    // them.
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
    // Set after rows were added and removed, so the grid lays out the final set.
    if (Framework::IsAlive(view->get_itemGrid()))
        view->get_itemGrid()->set_repositionNow(true);
    // Also reached after an item was used up and its row removed: the description falls back to
    // the start texts with its button disabled.
    if (m_selectedListItem == nullptr && Framework::IsAlive(view->get_itemDescription()))
        view->get_itemDescription()->DisplayError(model->get_startTitle(), model->get_startDescription(),
                                                  model->get_descriptionButtonText());
}

void ItemListPresenter::CreateNewListItem(Item* item)
{
    ItemListView* view = Framework::Required(TypedView());
    auto* listItem = FrameworkViewAs<ItemListItem>(SE::Object::Instantiate(Framework::Required(view->get_listItemPrefab())));
    SE::Transform* transform = Framework::Required(listItem)->get_transform();
    // The parent is set before the local position and scale, which are relative to it.
    if (Framework::IsAlive(view->get_itemGrid()))
        transform->set_parent(view->get_itemGrid()->get_transform());
    if (auto* panel = listItem->GetComponent<UIPanel>(); Framework::IsAlive(panel))
        SE::Object::DestroyImmediate(panel);
    transform->set_localPosition(SE::Vector3(0.0f, 0.0f, 0.0f));
    transform->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    listItem->get_gameObject()->SetActive(true);
    listItem->Init(item);
    // The presenter listens to the row, not to its button, so the handler receives the row and
    // through it the item.
    listItem->add_ItemSelected(CvCallback::Make(&ListItemChosen, this));
    m_dictionaryOfListItems.push_back({item, listItem});
    // Brings the looks in line with the flags whatever the prefab had switched on: normal, or
    // disabled if the prefab is inactive.
    listItem->set_selected(false);
}

void ItemListPresenter::HandleItemSelected(ItemListItem* listItem)
{
    // The old row is reset before the new one is marked, so choosing the same row again ends with
    // it highlighted.
    if (Framework::IsAlive(m_selectedListItem))
        m_selectedListItem->set_selected(false);
    m_selectedListItem = listItem;
    listItem->set_selected(true);
    ItemListModel* model = Framework::Required(TypedModel());
    // The model's listeners run here, before the description is updated; the presenter's own
    // ItemSelected listeners come last and find model and description up to date.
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
    // Guards against a description that shows something other than the model's selection; in that
    // case nothing is used and both ids are logged.
    if (model->get_selectedItem() == item)
    {
        model->UseItem();
        // Using an item can change what the model offers, so the rows are compared again at once.
        UpdateItemList();
        return;
    }
    Framework::LogError(Framework::GameTimePrefix(GameTime::get_gameTime()) +
                        " How were we able to request using an item that wasn't selected? item: " + ItemIdOf(item) +
                        ", selectedItem: " + ItemIdOf(model->get_selectedItem()));
}
}

SCRIPT_MEMBERS(Corvane::Speck::ItemListModel)
{
    builder.Interface<Model>();
    SCRIPT_FIELD(m_selectedItem).Private().NotSerialized();
    SCRIPT_METHOD(get_startTitle);
    SCRIPT_METHOD(get_startDescription);
    SCRIPT_METHOD(get_selectedItem);
    SCRIPT_METHOD(set_selectedItem);
    SCRIPT_METHOD(UseItem);
    SCRIPT_METHOD(get_descriptionButtonText);
}

SCRIPT_MEMBERS(Corvane::Speck::ItemDescription)
{
    SCRIPT_FIELD(m_itemName).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_itemDescription).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_useButton).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_iconPlacement).Private().Attribute<RevazErevav::SerializeField>();
    // Runtime state, set by Show and kept out of the serialized data.
    SCRIPT_FIELD(m_item).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
    // The cast picks one of the two overloads, since the bare member name would be ambiguous. Both
    // are registered under the same script name and differ by their parameters.
    builder.Method<static_cast<void (Corvane::Speck::ItemDescription::*)(Corvane::Speck::Item*)>(
        &Corvane::Speck::ItemDescription::UpdateDescription)>("UpdateDescription");
    builder.Method<static_cast<void (Corvane::Speck::ItemDescription::*)(Corvane::Speck::Item*, ScriptString*)>(
        &Corvane::Speck::ItemDescription::UpdateDescription)>("UpdateDescription");
    SCRIPT_METHOD(DisplayError);
    SCRIPT_METHOD(get_buttonIsHidden);
    SCRIPT_METHOD(set_buttonIsHidden);
    SCRIPT_METHOD(get_buttonIsDeactive);
    SCRIPT_METHOD(set_buttonIsDeactive);
}

SCRIPT_MEMBERS(Corvane::Speck::ItemListItem)
{
    SCRIPT_FIELD(m_label).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_button).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_highlightedObject).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_normalObject).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_disabledObject).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_inactive).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_selected).Private().Attribute<RevazErevav::SerializeField>();
    // The item and the initialized flag belong to the running row; a row that started with the
    // flag set would never listen to its button.
    SCRIPT_FIELD(item).NotSerialized();
    SCRIPT_FIELD(initialized).NotSerialized();
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(UpdateDisplay);
    SCRIPT_METHOD(SelectItem);
    SCRIPT_METHOD(get_selected);
    SCRIPT_METHOD(set_selected);
    SCRIPT_METHOD(get_inactive);
    SCRIPT_METHOD(set_inactive);
}

SCRIPT_MEMBERS(Corvane::Speck::ItemListView)
{
    // These references come from serialized data; the presenter only reads them through the
    // getters.
    SCRIPT_FIELD(m_itemDescription).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_itemGrid).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_listItemPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(get_itemDescription);
    SCRIPT_METHOD(get_itemGrid);
    SCRIPT_METHOD(get_listItemPrefab);
}

SCRIPT_MEMBERS(Corvane::Speck::ItemListPresenter)
{
    SCRIPT_FIELD(m_selectedListItem).Private().NotSerialized();
    SCRIPT_METHOD(UpdateItemList);
    SCRIPT_METHOD(HandleItemSelected);
    SCRIPT_METHOD(HandleUseItemRequest);
}
