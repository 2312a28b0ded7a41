/*
 * Builds, fills and tracks the item button displays of the inventory and shop screens. Each
 * display's Init makes buttons from a prefab under its anchors, hooks their clicks back to the
 * display, and then runs a refresh that binds item ids to the buttons in order. After that a click
 * arrives through a small static handler and Update follows the global key selection, and both
 * paths meet in set_currentlySelectedItemButton, which also writes the description text. The
 * displays share no state with each other except that key selection, so Update acts only while the
 * selection rests on one of the display's own buttons.
 */
#include "Game/Interface/ItemDisplays.h"

#include <algorithm>

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Interface/InventoryItemButton.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/SaveParts.h"
#include "ScriptEngine/Attributes.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// A filled slot: a live button that is not `empty` and shows an id.
bool Filled(InventoryItemButton* button)
{
    return Framework::IsAlive(button) && !button->get_empty() && !Ids::Empty(button->itemId);
}

// Gives null when there is no locator, so callers that can't go on without the service wrap the
// result in Framework::Required.
template <class T>
T* Located()
{
    ServiceLocator* locator = ServiceLocator::get_Get();
    return locator != nullptr ? locator->GetService<T>() : nullptr;
}

// Label and object references may be unset or already destroyed. This helper and ShowIfAlive then
// do nothing, so a screen can leave out a label or a buy button.
void SetText(CvUITxt* label, ScriptString* text)
{
    if (Framework::IsAlive(label))
        label->set_text(text);
}

void ShowIfAlive(SE::GameObject* object, bool active)
{
    if (Framework::IsAlive(object))
        object->SetActive(active);
}

// Null for a missing or destroyed button, which lets callers chain it onto a lookup result without
// checking the button first.
CvUIButtonKeys* KeysOf(InventoryItemButton* button)
{
    return Framework::IsAlive(button) ? button->buttonKeys : nullptr;
}

// Null is never held. This matters because ButtonUnderSelection gives null when the selected
// object carries no item button.
bool Holds(const ItemButtonList& buttons, InventoryItemButton* button)
{
    return button != nullptr && std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

// The item button on the object that holds the key selection, or none.
InventoryItemButton* ButtonUnderSelection()
{
    CvUIButtonKeys* selected = CvUIButtonKeys::get_selectedObject();
    return Framework::IsAlive(selected) ? selected->GetComponent<InventoryItemButton>() : nullptr;
}

// Follows the key selection onto the display's own buttons: the one it moved to becomes the
// current button. True while the selection rests on one of them.
template <class Display>
bool FollowSelection(Display& display)
{
    // Before Init there are no buttons to match, and with nothing selected the current button
    // stays as it was.
    if (!display.m_initialized || CvUIButtonKeys::get_selectedObject() == nullptr)
        return false;
    InventoryItemButton* under = ButtonUnderSelection();
    const bool mine = Holds(display.get_itemButtons(), under);
    InventoryItemButton* current = display.get_currentlySelectedItemButton();
    // The setter runs only when the selection has really moved or no button is current. A true
    // result therefore means the current button is not null, and the Update methods that call this
    // use it without a check.
    if ((current == nullptr || CvUIButtonKeys::get_selectedObject() != KeysOf(current)) && mine)
        display.set_currentlySelectedItemButton(under);
    return mine;
}

// A copy of the prefab under the anchor, at its place, on the display's layer, filled.
InventoryItemButton* PlaceButton(InventoryItemButton* prefab, SE::Transform* anchor, int32_t layer)
{
    // The anchor is used directly, so callers must have checked that it is alive. The prefab is
    // required.
    auto* button = FrameworkViewAs<InventoryItemButton>(
        SE::Object::Instantiate(Framework::Required(prefab), anchor->get_position(), anchor->get_rotation()));
    SE::Transform* transform = Framework::Required(button)->get_transform();
    transform->set_parent(anchor);
    // Set after the parent, so the copy ends at local scale 1 whatever the change of parent did to
    // it.
    transform->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    TobbinLayers::SetAllChildrenToLayer(transform, layer);
    // Only a starting state: the refresh that follows in each Init decides which buttons are
    // really empty.
    button->set_empty(false);
    return button;
}

// A missing anchor array counts as zero, so the loops that build and fill buttons simply don't
// run.
int32_t AnchorCount(ScriptArrayOf<SE::Transform*>* anchors)
{
    return anchors != nullptr ? anchors->GetLength() : 0;
}

// The hero takes input (and exists).
bool HeroTakesInput()
{
    Tobbin* hero = Tobbin::get_instance();
    return Framework::IsAlive(hero) && Framework::IsAlive(hero->get_tobbinMovementController()) &&
           hero->get_tobbinMovementController()->get_allowInput();
}

// For log lines only, where the button may be null or destroyed.
std::string NameOf(InventoryItemButton* button)
{
    return Framework::IsAlive(button) ? Framework::Utf8(button->get_gameObject()->get_name()) : "null";
}

// The cast relies on InstantiateButtons having made the callback with the display itself as
// target. The other two click handlers rest on the same pairing, so a handler must be registered
// only by its own class.
void RightClickHeard(const CvCallback& callback, InventoryItemButton* sender)
{
    static_cast<ItemMenuRightDisplay*>(callback.target)->ChangeSelectedConsumable(sender);
}

void SlotClickHeard(const CvCallback& callback, InventoryItemButton* sender)
{
    static_cast<DisplayConsumables*>(callback.target)->OnItemButtonClicked(sender);
}

void UpgradeClickHeard(const CvCallback& callback, InventoryItemButton* sender)
{
    static_cast<DisplayUpgrades*>(callback.target)->ChangeSelectedConsumable(sender);
}
}

// ---- ItemMenuRightDisplay ----

void ItemMenuRightDisplay::Init(Model* m)
{
    // A second call is ignored whole, including its new model.
    if (m_initialized)
        return;
    // The model must be in place before the buttons are made, because InstantiateButtons reads it
    // to decide on the starting key selection.
    model = m;
    InstantiateButtons();
    // Set before Refresh, which returns at once on an uninitialized display.
    m_initialized = true;
    Refresh();
}

void ItemMenuRightDisplay::InstantiateButtons()
{
    for (int32_t i = 0; i < AnchorCount(m_itemIconParents); ++i)
    {
        SE::Transform* anchor = (*m_itemIconParents)[i];
        // A dead anchor yields no button and leaves no gap in m_itemButtons. With anchors 0, dead
        // and 2, the buttons are numbered 0 and 1, so a button index is not always an anchor
        // index.
        if (!Framework::IsAlive(anchor))
            continue;
        InventoryItemButton* button = PlaceButton(m_itemButtonPrefab, anchor, get_gameObject()->get_layer());
        m_itemButtons.push_back(button);
        button->add_Clicked(CvCallback::Make(&RightClickHeard, this));
    }
    // Only a priced list with dpad navigation enabled takes the key selection at this point. Other
    // lists leave it to Refresh.
    if (model != nullptr && model->displayPrice && !get_onWiiGamepad())
        CvUIButtonKeys::set_selectedObject(KeysOfButton(0));
}

// Null when the index is past the buttons made, so the top-left (0) and bottom-left (4) getters
// work on short lists too.
CvUIButtonKeys* ItemMenuRightDisplay::KeysOfButton(size_t index)
{
    return index < m_itemButtons.size() ? KeysOf(m_itemButtons[index]) : nullptr;
}

// Keeps one entry per button, null where a button has no keys, so positions match m_itemButtons.
ButtonKeysList ItemMenuRightDisplay::get_allButtonKeys()
{
    ButtonKeysList keys;
    for (InventoryItemButton* button : m_itemButtons)
        keys.push_back(KeysOf(button));
    return keys;
}

bool ItemMenuRightDisplay::get_gameIsPaused()
{
    return GameplayManager::IsGameplayPaused();
}

// Asks the model's delegate for the current ids, binds them to the buttons in order, then selects
// the first button afresh. A null list counts as empty: with 8 buttons and 3 ids, buttons 0 to 2
// are filled and 3 to 7 are emptied.
void ItemMenuRightDisplay::Refresh()
{
    if (!m_initialized)
        return;
    Framework::LogInfo(AnimSupport::FramePrefix() + " ItemMenuRightDisplay::Refresh() is running.");
    IdTexts* ids = Framework::Required(model)->refreshItemListDelegate->Call<IdTexts*>();
    const int32_t idCount = ids != nullptr ? ids->Count() : 0;
    // Bounded by the buttons as well as the anchors, since dead anchors make the button list
    // shorter.
    for (int32_t i = 0; i < AnchorCount(m_itemIconParents) && static_cast<size_t>(i) < m_itemButtons.size(); ++i)
    {
        InventoryItemButton* button = m_itemButtons[static_cast<size_t>(i)];
        if (i >= idCount)
        {
            button->set_empty(true);
            button->Display(nullptr);
            continue;
        }
        ScriptString* id = (*ids)[i];
        button->set_empty(false);
        if (!model->displayPrice || model->getPrice == nullptr)
            button->Display(id);
        else if (PermaUpgrade::IsPermaUpgrade(id) &&
                 Framework::Required(Located<InventoryService>())->GetQuantity(id) >= 1)
            button->Display(id, Framework::Text(Framework::Utf8(id) + "Sold"));
        else
            button->DisplayWithPrice(id, model->getPrice->Call<int32_t>(id));
    }
    // Has to come before the current button is cleared below, as it gives the key selection back
    // to that button when nothing else holds it.
    if (!get_onWiiGamepad() && CvUIButtonKeys::get_selectedObject() == nullptr &&
        Framework::IsAlive(m_currentlySelectedItemButton))
        CvUIButtonKeys::set_selectedObject(KeysOf(m_currentlySelectedItemButton));
    RaiseEvent(ShowDescriptionRequested);
    // The flag and the current button are both reset so that the reselection below counts as a
    // first tap. If they were kept and button 0 had been current with its description showing, the
    // call would raise ItemSelected without any tap.
    m_mobileShopShowingDescription = false;
    m_currentlySelectedItemButton = nullptr;
    // With no buttons this passes null, which ChangeSelectedConsumable ignores.
    ChangeSelectedConsumable(m_itemButtons.empty() ? nullptr : m_itemButtons[0]);
}

// Accepts null to clear the choice, and the last description then stays on the label. It changes
// neither the key selection nor the two-tap flag, which are left to ChangeSelectedConsumable.
void ItemMenuRightDisplay::set_currentlySelectedItemButton(InventoryItemButton* value)
{
    m_currentlySelectedItemButton = value;
    if (Framework::IsAlive(m_descriptionText) && Framework::IsAlive(value))
        ShowDescriptionOf(value);
}

void ItemMenuRightDisplay::ShowDescriptionOf(InventoryItemButton* button)
{
    SetText(m_descriptionText, GetDescription(button->itemId));
}

// Joins the database's name and the model's description as "name - description". An empty id gives
// empty text and needs neither service nor model.
ScriptString* ItemMenuRightDisplay::GetDescription(ScriptString* itemId)
{
    if (Ids::Empty(itemId))
        return Framework::Text("");
    ItemDatabase* items = Framework::Required(Located<ItemDatabase>());
    return Framework::Text(Framework::Utf8(items->GetName(itemId)) + " - " +
                           Framework::Utf8(Framework::Required(model)->getDescription->Call<ScriptString*>(itemId)));
}

void ItemMenuRightDisplay::SetTouchBuyButton(bool shown)
{
    ShowIfAlive(m_touchBuyButton, shown);
}

// Works in two modes. With dpad navigation disabled, one click on a filled slot chooses it at
// once. Otherwise a tap on button 2 shows its description and the buy button, a second tap on 2
// raises ItemSelected, and a tap on 3 instead starts over with 3's description.
void ItemMenuRightDisplay::ChangeSelectedConsumable(InventoryItemButton* sender)
{
    Framework::LogInfo(AnimSupport::FramePrefix() + " ChangeSelectedConsumable " + NameOf(sender) + " is running.");
    const bool wii = get_onWiiGamepad();
    // In this mode a click is dropped before any state changes if the game is paused, the slot is
    // unfilled or the hero isn't taking input.
    if (wii && (get_gameIsPaused() || !Filled(sender) || !HeroTakesInput()))
        return;
    if (!Framework::IsAlive(sender))
        return;
    // The old button loses its highlight here because the setter below overwrites the only
    // reference to it.
    if (wii && Framework::IsAlive(KeysOf(m_currentlySelectedItemButton)))
        KeysOf(m_currentlySelectedItemButton)->set_highlighted(false);
    // Compared before the setter runs. Afterwards sender would always equal the current button,
    // and a first tap on another item would count as its second.
    if (sender != m_currentlySelectedItemButton)
        m_mobileShopShowingDescription = false;
    set_currentlySelectedItemButton(sender);
    if (wii)
    {
        if (CvUIButtonKeys* keys = KeysOf(sender))
        {
            keys->set_highlighted(true);
            if (keys->m_selectedSfx != nullptr)
                Corvane::Audio::AudioManager::PlayOneShot(keys->m_selectedSfx);
        }
        RaiseEvent(ItemSelected, sender);
        SetText(m_descriptionText, GetDescription(sender->itemId));
        return;
    }
    CvUIButtonKeys::set_selectedObject(KeysOf(sender));
    // An empty slot can be selected, but it raises no event and hides the buy button.
    if (!Filled(sender))
        SetTouchBuyButton(false);
    else
    {
        Framework::LogInfo(AnimSupport::FramePrefix() + " If this is false, then we will show the description and buy button.");
        // True only when this same button was already described, so this is the second tap.
        if (m_mobileShopShowingDescription)
            RaiseEvent(ItemSelected, sender);
        else
        {
            RaiseEvent(ShowDescriptionRequested);
            SetText(m_descriptionText, GetDescription(sender->itemId));
            m_mobileShopShowingDescription = true;
            SetTouchBuyButton(!m_inventoryNotStore);
        }
    }
    // Covers the second-tap branch, which doesn't touch the buy button. An inventory list never
    // ends up showing it.
    if (m_inventoryNotStore)
        SetTouchBuyButton(false);
}

// The buy button's route to the same event as a second tap. It needs a description to be showing
// and a current button with an id, otherwise nothing is raised.
void ItemMenuRightDisplay::BuyCurrentlySelectedItem()
{
    if (m_mobileShopShowingDescription && Framework::IsAlive(m_currentlySelectedItemButton) &&
        !Ids::Empty(m_currentlySelectedItemButton->itemId))
        RaiseEvent(ItemSelected, m_currentlySelectedItemButton);
}

// Rewrites the description on each update while the selection is on this display, not only when it
// moves.
void ItemMenuRightDisplay::Update()
{
    if (FollowSelection(*this))
        ShowDescriptionOf(m_currentlySelectedItemButton);
}

// Puts the key selection back on this display: on the current button if it has keys, otherwise on
// the first button, which then becomes current as well.
void ItemMenuRightDisplay::UpdateButtonKeysWithSelectedObject()
{
    if (get_onWiiGamepad())
        return;
    if (Framework::IsAlive(m_currentlySelectedItemButton) && KeysOf(m_currentlySelectedItemButton) != nullptr)
        CvUIButtonKeys::set_selectedObject(KeysOf(m_currentlySelectedItemButton));
    else if (KeysOfButton(0) != nullptr)
    {
        set_currentlySelectedItemButton(m_itemButtons[0]);
        CvUIButtonKeys::set_selectedObject(KeysOfButton(0));
    }
}

// ---- DisplayConsumables ----

DisplayConsumables::DisplayConsumables()
    : m_emptySlotDescription(
          Framework::Text("This slot is empty. Some villagers would love to sell you some goods. Buy local!"))
{
}

void DisplayConsumables::Init()
{
    if (m_initialized)
        return;
    m_inventory = Located<InventoryService>();
    InstantiateButtons();
    // Must be set before the calls below. Both refresh methods start by calling Init, so with the
    // flag still false they would build the buttons again and recurse without end.
    m_initialized = true;
    if (m_doNotAutoSelect)
        RefreshSelectNothing();
    else
        Refresh(true);
}

void DisplayConsumables::InstantiateButtons()
{
    for (int32_t i = 0; i < AnchorCount(m_itemIconParents); ++i)
    {
        SE::Transform* anchor = (*m_itemIconParents)[i];
        if (!Framework::IsAlive(anchor))
            continue;
        InventoryItemButton* button = PlaceButton(m_itemButtonPrefab, anchor, get_gameObject()->get_layer());
        // Links each button to the last one made rather than to the previous anchor, so a dead
        // anchor leaves no break in the row. Three buttons link as 0-1-2, and the outer sides of 0
        // and 2 are left alone.
        if (!m_itemButtons.empty())
        {
            CvUIButtonKeys* previous = KeysOf(m_itemButtons.back());
            if (CvUIButtonKeys* keys = KeysOf(button))
                keys->set_selectOnLeft(previous);
            if (previous != nullptr)
                previous->set_selectOnRight(KeysOf(button));
        }
        m_itemButtons.push_back(button);
        button->add_Clicked(CvCallback::Make(&SlotClickHeard, this));
    }
}

// Spreads quantities out to one slot per unit. With 2 of A, 1 of B and 4 slots, the slots show A,
// A, B and empty. Units beyond the last slot are not shown.
void DisplayConsumables::FillSlots(bool select, bool forceSelectFirstItem)
{
    QuantityMap* quantities = Framework::Required(m_inventory)->GetConsumableQuantities();
    const size_t slots = std::min(static_cast<size_t>(AnchorCount(m_itemIconParents)), m_itemButtons.size());
    // Stays true until the first slot has been handled, so a forced selection lands on slot 0 even
    // if another slot is current.
    bool first = forceSelectFirstItem;
    size_t slot = 0;
    auto clearLook = [&](InventoryItemButton* button) {
        button->set_selected(false);
        // When nothing is to be selected, the key highlights are cleared too, along with the
        // selected look.
        if (!select)
            if (CvUIButtonKeys* keys = KeysOf(button))
            {
                keys->set_highlightOverride(false);
                keys->set_highlighted(false);
            }
    };
    for (int32_t i = 0; i < quantities->get_Count(); ++i)
    {
        ScriptString* id = quantities->KeyAt(i);
        for (int32_t unit = 0; unit < quantities->ValueAt(i) && slot < slots; ++unit, ++slot)
        {
            InventoryItemButton* button = m_itemButtons[slot];
            // The slot is reset and drawn before it may be selected, because selecting reads its
            // empty state and id and then sets the selected look that clearLook removes.
            button->set_empty(false);
            clearLook(button);
            button->Display(id);
            if (!select)
                continue;
            if (first)
            {
                Framework::LogInfo("Making first time selected " + Framework::Utf8(id));
                ChangeSelectedConsumable(button, false);
            }
            else if (m_currentlySelectedItemButton == nullptr)
                ChangeSelectedConsumable(button, false);
            first = false;
        }
    }
    for (; slot < slots; ++slot)
    {
        InventoryItemButton* button = m_itemButtons[slot];
        button->Display(nullptr);
        button->set_empty(true);
        clearLook(button);
        // Reached with `first` still true only when no unit filled a slot, so an empty inventory
        // selects slot 0.
        if (select && first)
        {
            Framework::LogInfo("Making first time selected ");
            ChangeSelectedConsumable(button, false);
            first = false;
        }
        else if (m_currentlySelectedItemButton == nullptr)
            set_currentlySelectedItemButton(button);
    }
}

// On a display not yet set up, Init draws the slots itself and this fill then runs over them. On
// later calls Init returns at once.
void DisplayConsumables::Refresh(bool forceSelectFirstItem)
{
    Init();
    FillSlots(true, forceSelectFirstItem);
    if (Framework::IsAlive(m_currentlySelectedItemButton))
        CvUIButtonKeys::set_selectedObject(KeysOf(m_currentlySelectedItemButton));
}

void DisplayConsumables::RefreshSelectNothing()
{
    Init();
    Framework::LogInfo(AnimSupport::FramePrefix() + " Found " +
                       std::to_string(Framework::Required(m_inventory)->GetConsumableQuantities()->get_Count()) +
                       " consumables in the inventory.");
    FillSlots(false, false);
}

void DisplayConsumables::set_currentlySelectedItemButton(InventoryItemButton* value)
{
    m_currentlySelectedItemButton = value;
    if (Framework::IsAlive(value))
        SetText(m_descriptionText, GetDescription(value->itemId));
}

ScriptString* DisplayConsumables::GetDescription(ScriptString* itemId)
{
    if (Ids::Empty(itemId))
        return Framework::Text("");
    InventoryService* inventory = Framework::Required(m_inventory);
    return Framework::Text(Framework::Utf8(inventory->GetName(itemId)) + " - " +
                           Framework::Utf8(inventory->GetDescription(itemId)));
}

// Leaves out buttons without keys, so positions in this list need not match slot numbers, unlike
// the list from ItemMenuRightDisplay.
ButtonKeysList DisplayConsumables::get_allButtonKeys()
{
    ButtonKeysList keys;
    for (InventoryItemButton* button : m_itemButtons)
        if (CvUIButtonKeys* buttonKeys = KeysOf(button))
            keys.push_back(buttonKeys);
    return keys;
}

// The `clicked` argument separates a player's click from the selection FillSlots makes. Only a
// click may raise ConsumableSelected, so refreshing onto the current slot never chooses it.
void DisplayConsumables::ChangeSelectedConsumable(InventoryItemButton* sender, bool clicked)
{
    // Taken before the setter below makes sender the current button.
    const bool same = sender == m_currentlySelectedItemButton;
    // In this mode the item is used here directly through the inventory service: the first click
    // on a filled slot makes it current, the next one on the same slot uses it. No event is
    // raised, and clicks while paused or while the hero takes no input are dropped.
    if (m_doNotAutoSelect)
    {
        if (!Filled(sender) || GameplayManager::IsGameplayPaused() || !HeroTakesInput())
            return;
        if (same)
        {
            Framework::Required(Located<InventoryService>())->UseItem(sender->itemId);
            return;
        }
    }
    if (!Framework::IsAlive(sender))
        return;
    set_currentlySelectedItemButton(sender);
    sender->set_selected(true);
    if (CvUIButtonKeys* keys = KeysOf(sender))
    {
        keys->set_highlighted(true);
        // With auto-select off, the global key selection is left where it is.
        if (!m_doNotAutoSelect)
            CvUIButtonKeys::set_selectedObject(keys);
    }
    // The first selection only shows the description and the use button. As a refresh normally
    // makes it, with `clicked` false, a later click on that same slot raises the event, while a
    // click on another slot just moves the choice.
    if (!m_showingTouchDescription)
    {
        ShowIfAlive(m_useButton, Filled(sender));
        ShowIfAlive(m_tapToContinue, false);
        m_showingTouchDescription = true;
    }
    else if (clicked && same)
        RaiseEvent(ConsumableSelected, sender);
}

// Same event as a click on the current slot, but only for a filled slot once a description has
// been shown.
void DisplayConsumables::UseCurrentlySelectedItem()
{
    if (Framework::IsAlive(m_currentlySelectedItemButton) && m_showingTouchDescription &&
        Filled(m_currentlySelectedItemButton))
        RaiseEvent(ConsumableSelected, m_currentlySelectedItemButton);
}

// Moves the current button along with the key selection. The description and the use button are
// then refreshed only in auto-select mode.
void DisplayConsumables::Update()
{
    if (!m_initialized || CvUIButtonKeys::get_selectedObject() == nullptr)
        return;
    InventoryItemButton* under = ButtonUnderSelection();
    const bool mine = Holds(m_itemButtons, under);
    if (m_currentlySelectedItemButton != nullptr &&
        CvUIButtonKeys::get_selectedObject() != KeysOf(m_currentlySelectedItemButton) && mine)
        set_currentlySelectedItemButton(under);
    if (!m_doNotAutoSelect && mine)
    {
        SetText(m_descriptionText, GetDescription(Framework::Required(m_currentlySelectedItemButton)->itemId));
        ShowIfAlive(m_useButton, true);
        ShowIfAlive(m_tapToContinue, false);
    }
}

// ---- DisplayUpgrades ----

void DisplayUpgrades::Init(ScriptString* emptySlotDescription, bool showPrices)
{
    if (m_initialized)
        return;
    // The text, price setting and inventory are stored first because the Refresh at the end reads
    // them. A later call with other values is ignored.
    m_emptyDescription = emptySlotDescription;
    m_showPrices = showPrices;
    m_inventory = Located<InventoryService>();
    InstantiateButtons();
    m_initialized = true;
    Refresh();
}

void DisplayUpgrades::InstantiateButtons()
{
    // Gives null for an index outside the anchors handled so far, which KeysOf turns into no link.
    const auto byAnchor = [this](int32_t index) {
        return index >= 0 && static_cast<size_t>(index) < m_buttonsByAnchor.size() ? m_buttonsByAnchor[index] : nullptr;
    };
    for (int32_t a = 0; a < AnchorCount(m_itemIconParents); ++a)
    {
        SE::Transform* anchor = (*m_itemIconParents)[a];
        if (!Framework::IsAlive(anchor))
        {
            // The null entry keeps this list in step with the anchors, so the index arithmetic for
            // the links below holds. m_itemButtons gets no entry and stays dense.
            m_buttonsByAnchor.push_back(nullptr);
            continue;
        }
        InventoryItemButton* button = PlaceButton(m_itemButtonPrefab, anchor, get_gameObject()->get_layer());
        m_itemButtons.push_back(button);
        m_buttonsByAnchor.push_back(button);
        CvUIButtonKeys* keys = KeysOf(button);
        // Anchors 0 and 4 start the rows and get no left neighbour, so 4 isn't joined to the end
        // of the row above. Anchor 5, for example, links left to 4 and up to 1. Each link is set
        // from both sides.
        if (a != 0 && a != 4 && keys != nullptr)
            if (CvUIButtonKeys* left = KeysOf(byAnchor(a - 1)))
            {
                keys->set_selectOnLeft(left);
                left->set_selectOnRight(keys);
            }
        if (a >= 4 && keys != nullptr)
            if (CvUIButtonKeys* up = KeysOf(byAnchor(a - 4)))
            {
                keys->set_selectOnUp(up);
                up->set_selectOnDown(keys);
            }
        Framework::LogInfo(AnimSupport::FramePrefix() + "DisplayUpgrades is adding a delegate to " + NameOf(button) + ".Clicked.");
        button->add_Clicked(CvCallback::Make(&UpgradeClickHeard, this));
    }
}

// Fills buttons in the order they were made, so a dead anchor shifts later ids to the next live
// button. The current button and key selection are left as they are.
void DisplayUpgrades::Refresh()
{
    if (!m_initialized)
        return;
    IdTexts* ids = Framework::Required(m_inventory)->GetUpgrades();
    for (int32_t i = 0; i < AnchorCount(m_itemIconParents) && static_cast<size_t>(i) < m_itemButtons.size(); ++i)
    {
        InventoryItemButton* button = m_itemButtons[static_cast<size_t>(i)];
        if (i >= ids->Count())
        {
            button->set_empty(true);
            button->Display(nullptr);
            continue;
        }
        ScriptString* id = (*ids)[i];
        button->set_empty(false);
        if (m_showPrices)
            button->DisplayWithPrice(id, m_inventory->GetPrice(id));
        else
            button->Display(id);
    }
}

CvUIButtonKeys* DisplayUpgrades::get_topLeftButtonKey()
{
    return m_itemButtons.empty() ? nullptr : KeysOf(m_itemButtons[0]);
}

CvUIButtonKeys* DisplayUpgrades::get_bottomLeftButtonKey()
{
    // Index 4 counts buttons made, not anchors, so it is the second row's start when the first
    // four anchors all gave a button.
    return m_itemButtons.size() > 4 ? KeysOf(m_itemButtons[4]) : nullptr;
}

// Always returns four entries, with null where a button is missing, so a caller can pair them by
// column.
ButtonKeysList DisplayUpgrades::get_linkExitToDownButtonkeys()
{
    ButtonKeysList keys;
    for (size_t i = 4; i < 8; ++i)
        keys.push_back(i < m_itemButtons.size() ? KeysOf(m_itemButtons[i]) : nullptr);
    return keys;
}

// Reads the button directly, so callers must pass one that exists. A slot without an id gets the
// text handed to Init.
ScriptString* DisplayUpgrades::DescriptionOf(InventoryItemButton* button)
{
    if (Ids::Empty(button->itemId))
        return m_emptyDescription;
    return Framework::Required(m_inventory)->GetDescription(button->itemId);
}

void DisplayUpgrades::set_currentlySelectedItemButton(InventoryItemButton* value)
{
    m_currentlySelectedItemButton = value;
    if (!Framework::IsAlive(value))
        return;
    ScriptString* text = DescriptionOf(value);
    SetText(m_descriptionText, text);
    Framework::LogInfo("Describing item " + Framework::Utf8(value->itemId) + " with description " +
                       Framework::Utf8(text));
}

// One click is enough here: each choice of a filled slot raises the event, and listeners get the
// item id rather than the button. Empty slots are only selected and described.
void DisplayUpgrades::ChangeSelectedConsumable(InventoryItemButton* sender)
{
    if (!Framework::IsAlive(sender))
        return;
    set_currentlySelectedItemButton(sender);
    CvUIButtonKeys::set_selectedObject(KeysOf(sender));
    if (Filled(sender))
        RaiseEvent(ConsumableSelected, sender->itemId);
}

void DisplayUpgrades::Update()
{
    if (FollowSelection(*this))
        SetText(m_descriptionText, DescriptionOf(m_currentlySelectedItemButton));
}
}

SCRIPT_MEMBERS(Corvane::Speck::ItemMenuRightDisplay::Model)
{
    SCRIPT_FIELD(getDescription).NotSerialized();
    SCRIPT_FIELD(refreshItemListDelegate).NotSerialized();
    SCRIPT_FIELD(getPrice).NotSerialized();
    SCRIPT_FIELD(displayPrice).NotSerialized();
    SCRIPT_FIELD(disableDpadNavigation).NotSerialized();
}

// The serialized fields are the ones the class only reads, so their values come from outside its
// code. The rest is state that Init and the selection rebuild. Fields are registered as private
// although the C++ class declares them public.
SCRIPT_MEMBERS(Corvane::Speck::ItemMenuRightDisplay)
{
    SCRIPT_FIELD(m_itemIconParents).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_itemButtonPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_descriptionText).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_touchBuyButton).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_inventoryNotStore).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_FIELD(m_currentlySelectedItemButton).Private().NotSerialized();
    SCRIPT_FIELD(m_mobileShopShowingDescription).Private().NotSerialized();
    SCRIPT_FIELD(model).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(Refresh);
    SCRIPT_METHOD(UpdateButtonKeysWithSelectedObject);
    SCRIPT_METHOD(ChangeSelectedConsumable);
    SCRIPT_METHOD(BuyCurrentlySelectedItem);
    SCRIPT_METHOD(GetDescription);
}

SCRIPT_MEMBERS(Corvane::Speck::DisplayConsumables)
{
    SCRIPT_FIELD(m_useButton).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_tapToContinue).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_itemIconParents).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_itemButtonPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_descriptionText).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_emptySlotDescription).Private().Attribute<RevazErevav::SerializeField>();
    // Picks between the two click modes and decides whether Init selects a slot.
    SCRIPT_FIELD(m_doNotAutoSelect).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_FIELD(m_showingTouchDescription).Private().NotSerialized();
    SCRIPT_FIELD(m_currentlySelectedItemButton).Private().NotSerialized();
    SCRIPT_FIELD(m_inventory).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(Refresh);
    SCRIPT_METHOD(RefreshSelectNothing);
    SCRIPT_METHOD(OnItemButtonClicked);
    SCRIPT_METHOD(ChangeSelectedConsumable);
    SCRIPT_METHOD(UseCurrentlySelectedItem);
    SCRIPT_METHOD(ClearSelection);
    SCRIPT_METHOD(GetDescription);
}

SCRIPT_MEMBERS(Corvane::Speck::DisplayUpgrades)
{
    SCRIPT_FIELD(m_itemIconParents).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_itemButtonPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_descriptionText).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    // Not serialized because Init supplies it, as it does the text for empty slots.
    SCRIPT_FIELD(m_showPrices).Private().NotSerialized();
    SCRIPT_FIELD(m_currentlySelectedItemButton).Private().NotSerialized();
    SCRIPT_FIELD(m_inventory).Private().NotSerialized();
    SCRIPT_FIELD(m_emptyDescription).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(Refresh);
    SCRIPT_METHOD(ChangeSelectedConsumable);
}
