/*
 * Lays out the owned upgrades in a grid of buttons, four to a row, and describes the one selected.
 * Init must come first: it stores the texts and the price mode, places and links the buttons, and
 * then fills them through Refresh, which does nothing before that. A click makes its button
 * current, moves the key selection to it and reports the item id to the ConsumableSelected
 * listeners. Two button lists are kept: one without gaps for filling, and one by anchor index for
 * linking neighbours.
 */
#include "Game/Interface/DisplayUpgrades.h"

#include <unordered_set>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Interface/InventoryItemButton.h"
#include "Game/Interface/ItemDisplaySupport.h"
#include "Game/Items/Consumable.h"
#include "Game/Presentation/Anim.h"
#include "Game/Progress/InventoryService.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
void UpgradeClickHeard(const CvCallback& callback, InventoryItemButton* sender)
{
    static_cast<DisplayUpgrades*>(callback.target)->ChangeSelectedConsumable(sender);
}
}

// Only the first call counts; later calls return before their description or price mode is stored.
void DisplayUpgrades::Init(ScriptString* emptySlotDescription, bool showPrices)
{
    if (m_initialized)
        return;
    m_emptyDescription = emptySlotDescription;
    m_showPrices = showPrices;
    m_inventory = Located<InventoryService>();
    InstantiateButtons();
    // Must be set before Refresh, which returns at once while it is false.
    m_initialized = true;
    Refresh();
}

void DisplayUpgrades::InstantiateButtons()
{
    // Gives null for an index outside the list, so the linking below can ask for a neighbour
    // without checking the range itself.
    const auto byAnchor = [this](int32_t index) {
        return index >= 0 && static_cast<size_t>(index) < m_buttonsByAnchor.size() ? m_buttonsByAnchor[index] : nullptr;
    };
    // An anchor named twice holds one slot: its later places stand empty, as a dead anchor's do.
    std::unordered_set<SE::Transform*> placed;
    for (int32_t a = 0; a < AnchorCount(m_itemIconParents); ++a)
    {
        SE::Transform* anchor = (*m_itemIconParents)[a];
        if (!Framework::IsAlive(anchor) || !placed.insert(anchor).second)
        {
            // The null keeps positions equal to anchor indexes. With anchor 2 dead, both the left
            // neighbour of 3 and the upper neighbour of 6 read as null rather than as some other
            // button.
            m_buttonsByAnchor.push_back(nullptr);
            continue;
        }
        InventoryItemButton* button = PlaceButton(m_itemButtonPrefab, anchor, get_gameObject()->get_layer());
        m_itemButtons.push_back(button);
        m_buttonsByAnchor.push_back(button);
        CvUIButtonKeys* keys = KeysOf(button);
        // Anchors 0 and 4 start the two rows, so they get no left neighbour; otherwise 4 would
        // link to 3, at the end of the row above. Anchors are visited in rising order, so the left
        // and upper buttons already exist and both directions can be set at once.
        if (a != 0 && a != 4 && keys != nullptr)
            if (CvUIButtonKeys* left = KeysOf(byAnchor(a - 1)))
            {
                keys->set_selectOnLeft(left);
                left->set_selectOnRight(keys);
            }
        // Four places back is the same column one row up: 6 links up to 2, and 2 links down to 6.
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

void DisplayUpgrades::Refresh()
{
    if (!m_initialized)
        return;
    IdTexts* ids = Framework::Required(m_inventory)->GetUpgrades();
    // Fills the gapless list in the inventory's order. With eight buttons and three upgrades,
    // buttons 0 to 2 show them and 3 to 7 are emptied; with ten upgrades the last two are not
    // shown.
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
    return m_itemButtons.size() > 4 ? KeysOf(m_itemButtons[4]) : nullptr;
}

// The list has four entries whatever the number of buttons, with null for a missing one. With six
// buttons it holds the keys of 4 and 5, then two nulls, so callers can go by column but must
// expect null.
ButtonKeysList DisplayUpgrades::get_linkExitToDownButtonkeys()
{
    ButtonKeysList keys;
    for (size_t i = 4; i < 8; ++i)
        keys.push_back(i < m_itemButtons.size() ? KeysOf(m_itemButtons[i]) : nullptr);
    return keys;
}

// The button must not be null, since its itemId is read first. The text for an empty slot is the
// one given to Init.
ScriptString* DisplayUpgrades::DescriptionOf(InventoryItemButton* button)
{
    if (Ids::Empty(button->itemId))
        return m_emptyDescription;
    return Framework::Required(m_inventory)->GetDescription(button->itemId);
}

// A null or dead button clears the choice but leaves the last description on screen.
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

void DisplayUpgrades::ChangeSelectedConsumable(InventoryItemButton* sender)
{
    if (!Framework::IsAlive(sender))
        return;
    set_currentlySelectedItemButton(sender);
    CvUIButtonKeys::set_selectedObject(KeysOf(sender));
    // The first click already raises the event, and it carries the item id rather than the button.
    // An empty slot can be selected and described, but is not reported.
    if (Filled(sender))
        RaiseEvent(ConsumableSelected, sender->itemId);
}

void DisplayUpgrades::Update()
{
    if (FollowSelection(*this))
        SetText(m_descriptionText, DescriptionOf(m_currentlySelectedItemButton));
}
}

SCRIPT_MEMBERS(Corvane::Speck::DisplayUpgrades)
{
    SCRIPT_FIELD(m_itemIconParents).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_itemButtonPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_descriptionText).Private().Attribute<RevazErevav::SerializeField>();
    // Not serialized, so the flag starts out false and Init has to run before the grid shows
    // anything.
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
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
