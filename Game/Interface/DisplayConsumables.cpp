/*
 * Shows the consumables held as a row of slot buttons and lets the player pick one and use it.
 * Init places one button per usable anchor and draws the slots; later redraws go through Refresh
 * or RefreshSelectNothing, which both end in FillSlots. Clicks come back through a static callback
 * into ChangeSelectedConsumable, which moves the current slot and, on a repeated choice, uses the
 * item or raises ConsumableSelected. Update makes the current slot follow the key selection. The
 * current button and the flag for a shown description are shared by these paths, so the order in
 * which they are read and written matters.
 */
#include "Game/Interface/DisplayConsumables.h"

#include <algorithm>
#include <unordered_set>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Interface/InventoryItemButton.h"
#include "Game/Interface/ItemDisplaySupport.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Presentation/Anim.h"
#include "Game/Progress/InventoryService.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// The cast relies on InstantiateButtons, which makes this callback with a DisplayConsumables as
// its target.
void SlotClickHeard(const CvCallback& callback, InventoryItemButton* sender)
{
    static_cast<DisplayConsumables*>(callback.target)->OnItemButtonClicked(sender);
}
}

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
    // Set before the first drawing because Refresh and RefreshSelectNothing both call Init again;
    // with the flag still false they would recurse and place the buttons anew.
    m_initialized = true;
    if (m_doNotAutoSelect)
        RefreshSelectNothing();
    else
        Refresh(true);
}

void DisplayConsumables::InstantiateButtons()
{
    // An anchor named twice holds one slot.
    std::unordered_set<SE::Transform*> placed;
    for (int32_t i = 0; i < AnchorCount(m_itemIconParents); ++i)
    {
        SE::Transform* anchor = (*m_itemIconParents)[i];
        if (!Framework::IsAlive(anchor) || !placed.insert(anchor).second)
            continue;
        InventoryItemButton* button = PlaceButton(m_itemButtonPrefab, anchor, get_gameObject()->get_layer());
        // Links each button with the one placed before it, in both directions. The previous button
        // comes from m_itemButtons, which has no entry for a skipped anchor, so the chain closes
        // over the gap: with anchor 1 dead, the buttons of anchors 0 and 2 become neighbours.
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

// Lays the inventory out one unit per slot, in the map's order. With five slots and quantities A =
// 2 and B = 1, slots 0 and 1 show A, slot 2 shows B, and slots 3 and 4 are emptied. Units beyond
// the last slot are not shown.
void DisplayConsumables::FillSlots(bool select, bool forceSelectFirstItem)
{
    QuantityMap* quantities = Framework::Required(m_inventory)->GetConsumableQuantities();
    // Skipped anchors make fewer buttons than anchors, so the smaller count keeps the index inside
    // m_itemButtons.
    const size_t slots = std::min(static_cast<size_t>(AnchorCount(m_itemIconParents)), m_itemButtons.size());
    bool first = forceSelectFirstItem;
    size_t slot = 0;
    // Clears the selected look in both modes, but the key highlight only when nothing is to be
    // selected; a selecting pass leaves the highlight to ChangeSelectedConsumable and the key
    // selection.
    auto clearLook = [&](InventoryItemButton* button) {
        button->set_selected(false);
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
            button->set_empty(false);
            clearLook(button);
            button->Display(id);
            if (!select)
                continue;
            // Only the first slot drawn can be forced. After it, a slot is chosen here only while
            // there is no current button, so a plain refresh keeps the slot the player was on.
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
    // Runs on from where the filled slots ended. If nothing is held and a first selection is
    // forced, slot 0 is selected although empty. Otherwise a missing current button is set through
    // the setter alone, which writes the description but gives no selected look and does not move
    // the key selection.
    for (; slot < slots; ++slot)
    {
        InventoryItemButton* button = m_itemButtons[slot];
        button->Display(nullptr);
        button->set_empty(true);
        clearLook(button);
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

void DisplayConsumables::Refresh(bool forceSelectFirstItem)
{
    // On a first call Init has already drawn the slots, and the line below draws them again.
    // Unless m_doNotAutoSelect is set, that first drawing forces slot 0, even when this call
    // passes false.
    Init();
    FillSlots(true, forceSelectFirstItem);
    if (Framework::IsAlive(m_currentlySelectedItemButton))
        CvUIButtonKeys::set_selectedObject(KeysOf(m_currentlySelectedItemButton));
}

void DisplayConsumables::RefreshSelectNothing()
{
    Init();
    // The number logged is of different items, not units: three of one consumable count as 1.
    Framework::LogInfo(AnimSupport::FramePrefix() + " Found " +
                       std::to_string(Framework::Required(m_inventory)->GetConsumableQuantities()->get_Count()) +
                       " consumables in the inventory.");
    FillSlots(false, false);
}

// A null or dead button still becomes the current value, but the description on screen stays as it
// was.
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

// Buttons without keys are left out, so an index in this list need not match one in m_itemButtons.
ButtonKeysList DisplayConsumables::get_allButtonKeys()
{
    ButtonKeysList keys;
    for (InventoryItemButton* button : m_itemButtons)
        if (CvUIButtonKeys* buttonKeys = KeysOf(button))
            keys.push_back(buttonKeys);
    return keys;
}

void DisplayConsumables::ChangeSelectedConsumable(InventoryItemButton* sender, bool clicked)
{
    // Taken before the setter below changes the current button; read afterwards, each choice would
    // look like a repeated one.
    const bool same = sender == m_currentlySelectedItemButton;
    // In this mode empty slots, a paused game and a hero who takes no input stop the choice before
    // anything changes. A repeated choice uses the item directly through the inventory and
    // returns, so ConsumableSelected is not raised from here.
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
        if (!m_doNotAutoSelect)
            CvUIButtonKeys::set_selectedObject(keys);
    }
    // The first choice to arrive only reveals the description and, for a filled slot, the use
    // button. After that a click on the current slot raises the event. A forced selection counts
    // as that first choice: after Refresh(true) selects slot 0, one click on it is enough.
    if (!m_showingTouchDescription)
    {
        ShowIfAlive(m_useButton, Filled(sender));
        ShowIfAlive(m_tapToContinue, false);
        m_showingTouchDescription = true;
    }
    else if (clicked && same)
        RaiseEvent(ConsumableSelected, sender);
}

// Raises the event for a filled slot whose description is showing; using the item is left to the
// listeners.
void DisplayConsumables::UseCurrentlySelectedItem()
{
    if (Framework::IsAlive(m_currentlySelectedItemButton) && m_showingTouchDescription &&
        Filled(m_currentlySelectedItemButton))
        RaiseEvent(ConsumableSelected, m_currentlySelectedItemButton);
}

void DisplayConsumables::Update()
{
    if (!m_initialized || CvUIButtonKeys::get_selectedObject() == nullptr)
        return;
    InventoryItemButton* under = ButtonUnderSelection();
    const bool mine = Holds(m_itemButtons, under);
    if (m_currentlySelectedItemButton != nullptr &&
        CvUIButtonKeys::get_selectedObject() != KeysOf(m_currentlySelectedItemButton) && mine)
        set_currentlySelectedItemButton(under);
    // The description is written again on every such frame, so other text put on that line lasts
    // only while m_descriptionHeld is set.
    if (!m_doNotAutoSelect && mine)
    {
        if (!m_descriptionHeld)
            SetText(m_descriptionText, GetDescription(Framework::Required(m_currentlySelectedItemButton)->itemId));
        ShowIfAlive(m_useButton, true);
        ShowIfAlive(m_tapToContinue, false);
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::DisplayConsumables)
{
    SCRIPT_FIELD(m_useButton).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_tapToContinue).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_itemIconParents).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_itemButtonPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_descriptionText).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_emptySlotDescription).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_doNotAutoSelect).Private().Attribute<RevazErevav::SerializeField>();
    // State from here on is built by Init and by selection, so it is kept out of serialization,
    // unlike the references and the mode above.
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_FIELD(m_showingTouchDescription).Private().NotSerialized();
    SCRIPT_FIELD(m_descriptionHeld).Private().NotSerialized();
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
