/*
 * Makes one button per usable anchor, fills the buttons from the model's delegates and turns
 * clicks into the ShowDescriptionRequested and ItemSelected events. Init must come first, since
 * Refresh does nothing before it. Clicks reach ChangeSelectedConsumable, which updates the current
 * button, the key selection and m_mobileShopShowingDescription together; that flag decides whether
 * a tap describes or chooses. Refresh ends by sending the first button down the same path. With
 * disableDpadNavigation set, the key selection is left alone and a tap chooses at once.
 */
#include "Game/Interface/ItemMenuRightDisplay.h"

#include <unordered_set>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/Model.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Interface/InventoryItemButton.h"
#include "Game/Interface/ItemDisplaySupport.h"
#include "Game/Items/Consumable.h"
#include "Game/Items/ItemDatabase.h"
#include "Game/Items/PermaUpgrade.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Progress/InventoryService.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// The target is the display that InstantiateButtons handed to CvCallback::Make, the one place this
// function is registered, so the cast holds.
void RightClickHeard(const CvCallback& callback, InventoryItemButton* sender)
{
    static_cast<ItemMenuRightDisplay*>(callback.target)->ChangeSelectedConsumable(sender);
}
}

void ItemMenuRightDisplay::Init(Model* m)
{
    if (m_initialized)
        return;
    model = m;
    InstantiateButtons();
    // Set after the buttons exist and before Refresh, which returns at once while this is false.
    m_initialized = true;
    Refresh();
}

void ItemMenuRightDisplay::InstantiateButtons()
{
    // An anchor named twice holds one slot.
    std::unordered_set<SE::Transform*> placed;
    for (int32_t i = 0; i < AnchorCount(m_itemIconParents); ++i)
    {
        SE::Transform* anchor = (*m_itemIconParents)[i];
        if (!Framework::IsAlive(anchor) || !placed.insert(anchor).second)
            continue;
        InventoryItemButton* button = PlaceButton(m_itemButtonPrefab, anchor, get_gameObject()->get_layer());
        // Skipped anchors leave no gap: anchors A, A, B give two buttons, so an index into this
        // list is not an anchor index.
        m_itemButtons.push_back(button);
        button->add_Clicked(CvCallback::Make(&RightClickHeard, this));
    }
    if (model != nullptr && model->displayPrice && !get_onWiiGamepad())
        CvUIButtonKeys::set_selectedObject(KeysOfButton(0));
}

CvUIButtonKeys* ItemMenuRightDisplay::KeysOfButton(size_t index)
{
    // Null past the end, so get_bottomLeftButtonKey, which asks for index 4, gives null with four
    // buttons or fewer.
    return index < m_itemButtons.size() ? KeysOf(m_itemButtons[index]) : nullptr;
}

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

void ItemMenuRightDisplay::Refresh()
{
    if (!m_initialized)
        return;
    Framework::LogInfo(AnimSupport::FramePrefix() + " ItemMenuRightDisplay::Refresh() is running.");
    // The model and its list delegate must be set by now; a null list counts as an empty one.
    IdTexts* ids = Framework::Required(Framework::Required(model)->refreshItemListDelegate)->Call<IdTexts*>();
    const int32_t idCount = ids != nullptr ? ids->Count() : 0;
    for (int32_t i = 0; i < AnchorCount(m_itemIconParents) && static_cast<size_t>(i) < m_itemButtons.size(); ++i)
    {
        InventoryItemButton* button = m_itemButtons[static_cast<size_t>(i)];
        // Ids fill the buttons in list order: three ids on five buttons fill 0 to 2 and empty 3
        // and 4, while ids beyond the last button are not shown.
        if (i >= idCount)
        {
            button->set_empty(true);
            button->Display(nullptr);
            continue;
        }
        ScriptString* id = (*ids)[i];
        button->set_empty(false);
        // In a priced display an upgrade already held is drawn with its id plus "Sold" ("X" passes
        // "XSold") in place of a price; other ids, held consumables included, go through getPrice.
        if (!model->displayPrice || model->getPrice == nullptr)
            button->Display(id);
        else if (PermaUpgrade::IsPermaUpgrade(id) &&
                 Framework::Required(Located<InventoryService>())->GetQuantity(id) >= 1)
            button->Display(id, Framework::Text(Framework::Utf8(id) + "Sold"));
        else
            button->DisplayWithPrice(id, model->getPrice->Call<int32_t>(id));
    }
    if (!get_onWiiGamepad() && CvUIButtonKeys::get_selectedObject() == nullptr &&
        Framework::IsAlive(m_currentlySelectedItemButton))
        CvUIButtonKeys::set_selectedObject(KeysOf(m_currentlySelectedItemButton));
    RaiseEvent(ShowDescriptionRequested);
    m_mobileShopShowingDescription = false;
    // With no current button the call below counts as a first tap, so a redraw describes the first
    // item without choosing it, except on the tablet, where there is no describing tap.
    m_currentlySelectedItemButton = nullptr;
    ChangeSelectedConsumable(m_itemButtons.empty() ? nullptr : m_itemButtons[0]);
}

// Leaves the tap flag as it was: a filled button made current here while the flag is set is chosen
// by its next click, with no describing tap first. It does not look at m_descriptionHeld either,
// so a move replaces a held message.
void ItemMenuRightDisplay::set_currentlySelectedItemButton(InventoryItemButton* value)
{
    m_currentlySelectedItemButton = value;
    if (Framework::IsAlive(value))
        ShowDescriptionOf(value);
}

// Without a model or a description line the line is left as it is.
void ItemMenuRightDisplay::ShowDescriptionOf(InventoryItemButton* button)
{
    if (model != nullptr && Framework::IsAlive(m_descriptionText))
        SetText(m_descriptionText, GetDescription(button->itemId));
}

// Gives "name - description", or empty text for an empty slot, which never reaches the database or
// the delegate.
ScriptString* ItemMenuRightDisplay::GetDescription(ScriptString* itemId)
{
    if (Ids::Empty(itemId))
        return Framework::Text("");
    ItemDatabase* items = Framework::Required(Located<ItemDatabase>());
    return Framework::Text(Framework::Utf8(items->GetName(itemId)) + " - " +
                           Framework::Utf8(Framework::Required(Framework::Required(model)->getDescription)
                                               ->Call<ScriptString*>(itemId)));
}

void ItemMenuRightDisplay::SetTouchBuyButton(bool shown)
{
    ShowIfAlive(m_touchBuyButton, shown);
}

void ItemMenuRightDisplay::ChangeSelectedConsumable(InventoryItemButton* sender)
{
    Framework::LogInfo(AnimSupport::FramePrefix() + " ChangeSelectedConsumable " + NameOf(sender) + " is running.");
    const bool wii = get_onWiiGamepad();
    if (wii && (get_gameIsPaused() || !Filled(sender) || !HeroTakesInput()))
        return;
    if (!Framework::IsAlive(sender))
        return;
    if (wii && Framework::IsAlive(KeysOf(m_currentlySelectedItemButton)))
        KeysOf(m_currentlySelectedItemButton)->set_highlighted(false);
    // Compared before the setter below overwrites the current button. Tapping A describes it and
    // sets the flag, and A again chooses it; A, then B, then A describes three times.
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
        // Handlers run first and the description is written again after them, so it stands even if
        // they changed the line.
        RaiseEvent(ItemSelected, sender);
        ShowDescriptionOf(sender);
        return;
    }
    // The key selection has to move too, or FollowKeySelection would make the button still holding
    // it current again.
    CvUIButtonKeys::set_selectedObject(KeysOf(sender));
    // An empty slot still becomes current, but neither event is raised for it.
    if (!Filled(sender))
        SetTouchBuyButton(false);
    else
    {
        Framework::LogInfo(AnimSupport::FramePrefix() + " If this is false, then we will show the description and buy button.");
        if (m_mobileShopShowingDescription)
            RaiseEvent(ItemSelected, sender);
        else
        {
            RaiseEvent(ShowDescriptionRequested);
            ShowDescriptionOf(sender);
            m_mobileShopShowingDescription = true;
            SetTouchBuyButton(!m_inventoryNotStore);
        }
    }
    // Covers the second tap as well, where the branch above does not touch the buy button.
    if (m_inventoryNotStore)
        SetTouchBuyButton(false);
}

// Raises the same event as a second tap, so the item must have been described and the slot filled;
// the flag is not cleared here.
void ItemMenuRightDisplay::BuyCurrentlySelectedItem()
{
    if (m_mobileShopShowingDescription && Framework::IsAlive(m_currentlySelectedItemButton) &&
        !Ids::Empty(m_currentlySelectedItemButton->itemId))
        RaiseEvent(ItemSelected, m_currentlySelectedItemButton);
}

void ItemMenuRightDisplay::FollowKeySelection()
{
    // FollowSelection is called first so that keys are still followed while the line is held; the
    // hold stops only the rewriting of the current description.
    if (FollowSelection(*this) && !m_descriptionHeld)
        ShowDescriptionOf(m_currentlySelectedItemButton);
}

void ItemMenuRightDisplay::UpdateButtonKeysWithSelectedObject()
{
    if (get_onWiiGamepad())
        return;
    // Puts the key selection back on the current button, or on the first when there is none; with
    // no buttons it stays where it is.
    if (Framework::IsAlive(m_currentlySelectedItemButton) && KeysOf(m_currentlySelectedItemButton) != nullptr)
        CvUIButtonKeys::set_selectedObject(KeysOf(m_currentlySelectedItemButton));
    else if (KeysOfButton(0) != nullptr)
    {
        set_currentlySelectedItemButton(m_itemButtons[0]);
        CvUIButtonKeys::set_selectedObject(KeysOfButton(0));
    }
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

SCRIPT_MEMBERS(Corvane::Speck::ItemMenuRightDisplay)
{
    // The five SerializeField entries are set in the prefab; the NotSerialized ones keep their
    // defaults until Init, clicks or the presenter set them.
    SCRIPT_FIELD(m_itemIconParents).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_itemButtonPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_descriptionText).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_touchBuyButton).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_inventoryNotStore).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_FIELD(m_currentlySelectedItemButton).Private().NotSerialized();
    SCRIPT_FIELD(m_mobileShopShowingDescription).Private().NotSerialized();
    SCRIPT_FIELD(m_descriptionHeld).Private().NotSerialized();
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
