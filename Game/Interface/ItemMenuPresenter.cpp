/*
 * Runs a menu with consumables on one side, upgrades or goods on the other and a confirm panel
 * below. Go finds the services and fills the displays; after that, clicks arrive through the
 * static callbacks, and Self leads them to a Handle method. A selection is stored in
 * m_selectedItem and raises the panel, and HandleConfirm acts on that item, ending in ShowStart or
 * ShowMessage. Update watches the Cancel key and decides when a message is over, from the light
 * and time that ShowMessage recorded. ShowStart is the common way back to browsing.
 */
#include "Game/Interface/ItemMenuPresenter.h"
#include "Game/Interface/InventoryMenuView.h"

#include <string>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/Model.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Game/Interface/DisplayConsumables.h"
#include "Game/Interface/IItemMenuModel.h"
#include "Game/Interface/InventoryItemButton.h"
#include "Game/Interface/ItemMenuModel.h"
#include "Game/Interface/ItemMenuRightDisplay.h"
#include "Game/Interface/LifePresenter.h"
#include "Game/Interface/VillagerCounter.h"
#include "Game/Items/Consumable.h"
#include "Game/Items/Currency.h"
#include "Game/Items/Ids.h"
#include "Game/Items/ItemDatabase.h"
#include "Game/Items/PermaUpgrade.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Progress/SaveService.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Time.h"

// One presenter, three screens, told apart by `m_shopNotInventory` and the model's
// `sellingPermaUpgrades` (`ScreenName` gives the name each goes by):
// - the inventory ("InventoryMenuPrefab", the flag off): uses the chosen consumable, lists the
//   upgrades owned;
// - the item shop ("ItemShopMenu", the flag on, no perma upgrades): buys a consumable on sale;
// - the blacksmith ("BlacksmithMenu", both on, `get_isPermaUpgradeShop`): buys a permanent
//   upgrade, and closes once none is left to buy.
// The sections below follow a screen from its opening to its closing; where the screens differ,
// the branch says which it serves.

using namespace Corvane::Speck;
namespace SE = RevazErevav;

namespace
{
using RightModel = ItemMenuRightDisplay::Model;

// The cast is unchecked, so these functions may only be bound with an ItemMenuPresenter as the
// target.
ItemMenuPresenter* Self(const CvCallback& callback)
{
    return static_cast<ItemMenuPresenter*>(callback.target);
}

// The right display's delegates, one set per mode.
IdTexts* OwnedUpgrades(const CvCallback& callback)
{
    return Framework::Required(Self(callback)->m_inventory)->GetUpgrades();
}

// The goods do not depend on the presenter, so the callback is not read.
IdTexts* ConsumablesOnSale(const CvCallback&)
{
    return Consumable::AvailableConsumableIds();
}

IdTexts* EveryUpgrade(const CvCallback&)
{
    return PermaUpgrade::GetAllUpgradeIds();
}

// Goes through the same PriceOf that HandleConfirm charges, so the price shown and the price paid
// have one source.
int32_t ShownPrice(const CvCallback& callback, ScriptString* id)
{
    return Self(callback)->PriceOf(id);
}

ScriptString* DescriptionOf(const CvCallback& callback, ScriptString* id)
{
    return Framework::Required(Self(callback)->m_inventory)->GetDescription(id);
}

void ConfirmHeard(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    Self(callback)->HandleConfirm();
}

void CancelHeard(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    Self(callback)->HandleCancel();
}

void ExitHeard(const CvCallback& callback, ScriptObject*, ScriptObject*)
{
    Self(callback)->HandleExitClicked();
}

void LeftChosen(const CvCallback& callback, InventoryItemButton* item)
{
    Self(callback)->HandleLeftSideSelection(item);
}

void RightChosen(const CvCallback& callback, InventoryItemButton* item)
{
    Self(callback)->HandleRightSideSelection(item);
}

void DescriptionAsked(const CvCallback& callback)
{
    Self(callback)->ShowDescription();
}

ScriptString* Localized(const char* key)
{
    return Localization::Get(Framework::Text(key));
}

// Null when the component is gone or carries no keys. LinkButtons and Update both test for it.
CvUIButtonKeys* ButtonKeysOn(SE::Component* component)
{
    return Framework::IsAlive(component) ? component->GetComponent<CvUIButtonKeys>() : nullptr;
}

void ShowPart(SE::GameObject* object, bool active)
{
    if (Framework::IsAlive(object))
        object->SetActive(active);
}

// One row of a link table: each direction keeps its link, clears it, or names a button.
constexpr int kKeep = -1;
// kKeep leaves a link as the button has it, while kNone overwrites it with null.
constexpr int kNone = -2;
// Codes from 0 up to 99 are buttons of the right display, and those from 100 are consumable slots,
// so kLeft + 2 is 102, the third slot. The ranges must stay apart for the lookup in LinkButtons to
// work.
constexpr int kLeft = 100; // kLeft + i: the i-th consumable slot
constexpr int kExit = 200;
struct LinkRow
{
    int button;
    int up, down, left, right;
};

// The final links of each mode (R0.. are the right display's buttons in slot order).
constexpr LinkRow kInventoryLinks[] = {
    {kExit, kNone, kKeep, kKeep, kKeep},         {0, kKeep, 3, kLeft + 2, 1}, {1, kKeep, 4, 0, 2},
    {2, kKeep, 4, 1, kNone},                     {3, 0, kNone, kLeft + 2, 4}, {4, 1, kNone, 3, kNone},
    {kLeft + 2, kKeep, kNone, kKeep, 0},
};
// Buttons 0 to 2 form the upper row and 3 and 4 the lower one. Down from both 1 and 2 leads to 4,
// but up from 4 leads back to 1. Unlike in the inventory, left from 0 and 3 leads nowhere, as the
// consumable slots are not chosen from here.
constexpr LinkRow kBlacksmithLinks[] = {
    {kExit, kNone, kKeep, kKeep, kNone}, {0, kKeep, 3, kNone, 1}, {1, kKeep, 4, 0, 2},
    {2, kKeep, 4, 1, kNone},             {3, 0, kNone, kNone, 4}, {4, 1, kNone, 3, kNone},
};
// Seven buttons: 0 to 3 above, 4 to 6 below. Down from 2 and from 3 both lead to 6; from there up
// returns to 2 and right goes to 3.
constexpr LinkRow kItemShopLinks[] = {
    {kExit, kNone, kKeep, kKeep, kNone}, {0, kKeep, 4, kNone, 1}, {1, kKeep, 5, 0, 2},
    {2, kKeep, 6, 1, 3},                 {3, kKeep, 6, 2, kKeep}, {4, 0, kNone, kNone, 5},
    {5, 1, kKeep, 4, 6},                 {6, 2, kNone, 5, 3},
};
}

// ---------------------------------------------------------------------------------------------

// Which screen this is, and the sounds and description line every screen shares

bool ItemMenuPresenter::OnWiiGamepad()
{
    // A missing model counts as no tablet, so this can be asked before Go has supplied one.
    IItemMenuModel* model = TypedModel();
    return model != nullptr && model->get_wiiGamepad();
}

bool ItemMenuPresenter::get_isPermaUpgradeShop()
{
    IItemMenuModel* model = TypedModel();
    // The flag comes first: a model that sells upgrades does not turn the inventory into a shop.
    return m_shopNotInventory && model != nullptr && model->get_sellingPermaUpgrades();
}

void ItemMenuPresenter::Play(SE::AudioClip* clip)
{
    if (clip != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(clip);
}

// Whatever this presenter itself writes on the description line goes through here.
void ItemMenuPresenter::SetDescription(ScriptString* text)
{
    if (Framework::IsAlive(m_itemDescription))
        m_itemDescription->set_text(text);
}

// ---------------------------------------------------------------------------------------------

// Opening: the displays' contents and the key links of each screen

void ItemMenuPresenter::Go()
{
    // Replaced before the base class opens the screen, so the rest of Go has a model to ask. The
    // plain model answers false to both questions, so with it the screen is the inventory or the
    // item shop, not the blacksmith.
    if (TypedModel() == nullptr)
    {
        Framework::LogInfo(AnimSupport::FramePrefix() + " NULL ItemMenuModel error.");
        set_Model(ScriptNew<ItemMenuModel>());
    }
    MBGenericViewComponentPresenter::Go();
    if (!OnWiiGamepad())
        EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(true, true));
    ServiceLocator* locator = Framework::Required(ServiceLocator::get_Get());
    // The services have to be found before Init below, as the delegates given to the right display
    // read the inventory and the item database.
    m_inventory = locator->GetService<InventoryService>();
    m_itemDb = locator->GetService<ItemDatabase>();
    m_saveService = locator->GetService<SaveService>();
    // Only a warning, because HandleConfirm tests the save service before using it. The inventory
    // and the database are required where they are used.
    if (!Framework::IsAlive(m_saveService))
        Framework::LogWarning("ItemMenuPresenter was unable to find the SaveService.");
    Framework::Required(m_upgrades)->Init(get_rightDisplayModel());
    ShowStart(true);
    LinkButtons();
    if (Framework::IsAlive(m_yesNoText))
        m_yesNoText->set_text(Localized(m_shopNotInventory ? "UILabelBuyText" : "UILabelUseText"));
    set_showingError(false);
    if (m_shopNotInventory)
    {
        // The hearts stay hidden while the shop is open, until Close shows them again.
        if (!OnWiiGamepad())
            HideHearts(true);
        ShowDescription();
    }
}

int32_t ItemMenuPresenter::PriceOf(ScriptString* id)
{
    // A negative result means that the item has no price, and HandleConfirm refuses to sell it.
    return Framework::Required(m_itemDb)->GetPrice(id);
}

RightModel* ItemMenuPresenter::get_rightDisplayModel()
{
    CvCallback* prices = CvCallback::Make(&ShownPrice, this);
    CvCallback* descriptions = CvCallback::Make(&DescriptionOf, this);
    // The inventory lists the upgrades owned; the blacksmith every upgrade; the item shop the
    // consumables on sale.
    if (!m_shopNotInventory)
        return ScriptNew<RightModel>(false, prices, descriptions, CvCallback::Make(&OwnedUpgrades, this),
                                     OnWiiGamepad());
    CvCallback* list = get_isPermaUpgradeShop() ? CvCallback::Make(&EveryUpgrade, this)
                                                : CvCallback::Make(&ConsumablesOnSale, this);
    return ScriptNew<RightModel>(true, prices, descriptions, list);
}

// Brings the screen back to browsing: message over, line empty, panel down, both displays redrawn.
// With false the item chosen last is lit again at the end, which is how a cancelled question or a
// message returns to its place. With true that step is left out and the consumables are told to
// start afresh. On a tablet neither happens, as it has no key selection.
void ItemMenuPresenter::ShowStart(bool resetSlotSelection)
{
    // Comes first, because it releases the hold on the description line before the displays are
    // refreshed.
    EndMessage();
    SetDescription(Framework::Text(""));
    const bool wii = OnWiiGamepad();
    const bool first = resetSlotSelection && !wii;
    ShowConfirm(false);
    DisplayConsumables* consumables = Framework::Required(m_consumables);
    ItemMenuRightDisplay* upgrades = Framework::Required(m_upgrades);
    if (m_shopNotInventory)
    {
        // The display that is chosen from is refreshed last: the right one in a shop, the
        // consumables in the inventory.
        consumables->Refresh(first);
        upgrades->Refresh();
        upgrades->UpdateButtonKeysWithSelectedObject();
        ShowDescription();
    }
    else
    {
        upgrades->Refresh();
        if (wii)
            consumables->RefreshSelectNothing();
        else
            consumables->Refresh(first);
    }
    if (!first && !wii && Framework::IsAlive(m_selectedItem))
    {
        CvUIButtonKeys::set_selectedObject(m_selectedItem->buttonKeys);
        // The refresh described the display's first button: the line follows the item lit again
        // now, not a frame later.
        if (m_shopNotInventory)
            upgrades->FollowKeySelection();
    }
}

void ItemMenuPresenter::LinkButtons()
{
    // The tablet is not steered by key selection, so its buttons need no links.
    if (OnWiiGamepad())
        return;
    const ButtonKeysList left = Framework::Required(m_consumables)->get_allButtonKeys();
    const ButtonKeysList right = Framework::Required(m_upgrades)->get_allButtonKeys();
    CvUIButtonKeys* exit = ButtonKeysOn(m_exitButton);
    // Turns a code into a button, or null if the display has too few. With two consumable slots,
    // 102 becomes index 2, which is out of range, so the result is null. kExit is tested first
    // because 200 would also pass as a slot.
    auto keys = [&](int code) -> CvUIButtonKeys* {
        if (code == kExit)
            return exit;
        if (code >= kLeft)
            return static_cast<size_t>(code - kLeft) < left.size() ? left[code - kLeft] : nullptr;
        return code >= 0 && static_cast<size_t>(code) < right.size() ? right[code] : nullptr;
    };
    // A row whose own button is missing is skipped. A direction that names a missing button is
    // cleared rather than kept, since the lookup gives null.
    auto apply = [&](const LinkRow& row) {
        CvUIButtonKeys* button = keys(row.button);
        if (button == nullptr)
            return;
        auto link = [&](int code, void (CvUIButtonKeys::*set)(CvUIButtonKeys*)) {
            if (code != kKeep)
                (button->*set)(code == kNone ? nullptr : keys(code));
        };
        link(row.up, &CvUIButtonKeys::set_selectOnUp);
        link(row.down, &CvUIButtonKeys::set_selectOnDown);
        link(row.left, &CvUIButtonKeys::set_selectOnLeft);
        link(row.right, &CvUIButtonKeys::set_selectOnRight);
    };
    if (!m_shopNotInventory) // the inventory
    {
        // The table has a row for the third slot only, so the down links of all slots are cleared
        // here first.
        for (CvUIButtonKeys* slot : left)
            if (slot != nullptr)
                slot->set_selectOnDown(nullptr);
        for (const LinkRow& row : kInventoryLinks)
            apply(row);
    }
    else if (get_isPermaUpgradeShop())
        for (const LinkRow& row : kBlacksmithLinks)
            apply(row);
    else
        for (const LinkRow& row : kItemShopLinks)
            apply(row);
}

void ItemMenuPresenter::DoBind()
{
    // The cancel and confirm buttons must exist on every screen, while the exit button may be
    // absent.
    InventoryMenuView* view = Framework::Required(TypedView());
    Framework::Required(view->cancelButton)->add_GotClicked(CvCallback::Make(&CancelHeard, this));
    Framework::Required(view->confirmButton)->add_GotClicked(CvCallback::Make(&ConfirmHeard, this));
    // A shop listens to its goods on the right and the inventory to its consumables on the left.
    // The tablet's inventory listens to the right as well, where a tap only highlights the
    // upgrade.
    if (m_shopNotInventory)
    {
        Framework::Required(m_upgrades)->add_ItemSelected(CvCallback::Make(&RightChosen, this));
        m_upgrades->add_ShowDescriptionRequested(CvCallback::Make(&DescriptionAsked, this));
    }
    else
    {
        Framework::Required(m_consumables)->add_ConsumableSelected(CvCallback::Make(&LeftChosen, this));
        if (OnWiiGamepad())
            Framework::Required(m_upgrades)->add_ItemSelected(CvCallback::Make(&RightChosen, this));
    }
    if (Framework::IsAlive(m_exitButton))
        m_exitButton->add_GotClicked(CvCallback::Make(&ExitHeard, this));
}

void ItemMenuPresenter::DoUnbind()
{
    // Takes off the callbacks of every mode without asking which were added, so the result does
    // not depend on the model still being there or being the same as in DoBind. Each object may
    // already be gone, hence the tests.
    if (InventoryMenuView* view = TypedView())
    {
        if (Framework::IsAlive(view->cancelButton))
            view->cancelButton->remove_GotClicked(CvCallback::Make(&CancelHeard, this));
        if (Framework::IsAlive(view->confirmButton))
            view->confirmButton->remove_GotClicked(CvCallback::Make(&ConfirmHeard, this));
    }
    if (Framework::IsAlive(m_upgrades))
    {
        m_upgrades->remove_ItemSelected(CvCallback::Make(&RightChosen, this));
        m_upgrades->remove_ShowDescriptionRequested(CvCallback::Make(&DescriptionAsked, this));
    }
    if (Framework::IsAlive(m_consumables))
        m_consumables->remove_ConsumableSelected(CvCallback::Make(&LeftChosen, this));
    if (Framework::IsAlive(m_exitButton))
        m_exitButton->remove_GotClicked(CvCallback::Make(&ExitHeard, this));
}

// ---------------------------------------------------------------------------------------------

// The bottom panel: the yes/no question, messages and descriptions

void ItemMenuPresenter::ShowConfirm(bool tf)
{
    set_confirmPanelVisible(tf);
    // The light starts on the cancel button, so accepting takes a deliberate move.
    if (tf && !OnWiiGamepad())
        CvUIButtonKeys::set_selectedObject(ButtonKeysOn(Framework::Required(TypedView())->cancelButton));
}

// The animator's parameter is the only record of the panel's state. It tells what was last asked
// for, not whether the animation has finished.
bool ItemMenuPresenter::get_confirmPanelVisible()
{
    return Framework::Required(Framework::Required(TypedView())->bottomPanelAnimator)->GetBool(Framework::Text("confirm"));
}

void ItemMenuPresenter::set_confirmPanelVisible(bool value)
{
    // Logged before the change, because the line reads the old state from the animator.
    if (m_enableLogging && SE::Debug::get_isDebugBuild())
        Framework::LogInfo(AnimSupport::FramePrefix() + " ItemMenuPresenter " + Framework::Utf8(get_gameObject()->get_name()) +
                           " is changing bottomPanel from " + (get_confirmPanelVisible() ? "True" : "False") +
                           " to " + (value ? "True" : "False") + ".");
    Framework::Required(Framework::Required(TypedView())->bottomPanelAnimator)
        ->SetBool(Framework::Text("confirm"), value);
}

// Only true changes the parts on screen. Going back is split: EndMessage hides the
// click-to-continue part and ShowDescription shows the buy button again.
void ItemMenuPresenter::set_showingError(bool value)
{
    m_showingError = value;
    if (!value)
        return;
    ShowPart(m_tappableBuyButton, false);
    ShowPart(m_clickToContinueThroughError, true);
}

// A message on the description line, over a screen that browses on at once: the displays drawn
// again (a purchase shows among the items held), the panel down and the chosen item lit again, so
// every key acts on it. The line stays the message's until the light moves or for kMessageSeconds.
// A blacksmith with nothing left to sell lights nothing: the next Ok or Cancel closes him.
void ItemMenuPresenter::ShowMessage(ScriptString* text)
{
    // Has to come before the rest, as it ends any message and empties the line; called later, it
    // would wipe out this one.
    ShowStart(false);
    set_showingError(true);
    SetDescription(text);
    // Neither the light nor the time is recorded in this case, because Update looks at neither
    // while nothing is left to sell.
    if (NothingLeftToSell())
    {
        CvUIButtonKeys::ClearSelection();
        return;
    }
    HoldDescriptionLine(true);
    // Read after ShowStart has lit the chosen item again. Taken earlier it could be the confirm
    // panel's button, and Update would see a moved light and end the message at once.
    m_messageKeys = CvUIButtonKeys::get_selectedObject();
    // Real time runs on even when the game's time scale is zero.
    m_messageShownAt = SE::Time::get_realtimeSinceStartup();
}

// May be called with no message up, as it only resets state. The text on the line stays until
// something else writes there.
void ItemMenuPresenter::EndMessage()
{
    m_showingError = false;
    m_messageKeys = nullptr;
    HoldDescriptionLine(false);
    ShowPart(m_clickToContinueThroughError, false);
}

// Both displays are told, since either could write a description over the message.
void ItemMenuPresenter::HoldDescriptionLine(bool held)
{
    if (Framework::IsAlive(m_upgrades))
        m_upgrades->set_descriptionHeld(held);
    if (Framework::IsAlive(m_consumables))
        m_consumables->set_descriptionHeld(held);
}

bool ItemMenuPresenter::NothingLeftToSell()
{
    // The shop test comes first, so on the other screens the inventory is not asked.
    return get_isPermaUpgradeShop() && Framework::Required(m_inventory)->GetUnpurchasedUpgrades()->Count() < 1;
}

void ItemMenuPresenter::ShowDescription()
{
    // Sets the panel and the two parts around the line, not the text itself.
    ShowConfirm(false);
    ShowPart(m_tappableBuyButton, true);
    ShowPart(m_clickToContinueThroughError, false);
}

// ---------------------------------------------------------------------------------------------

// Choosing and confirming: the inventory uses, the item shop and the blacksmith buy

void ItemMenuPresenter::HandleLeftSideSelection(InventoryItemButton* item)
{
    EndMessage();
    Play(Framework::Required(TypedView())->get_menuSelectedSfx());
    // Stored even if the slot is empty or the item is gone; HandleConfirm tests for a living item,
    // and the panel stays down without an id.
    m_selectedItem = item;
    // A tap on the tablet describes the item and ends here, so no question is asked.
    if (OnWiiGamepad())
    {
        UnhighlightExcept(item);
        DisplayWiiGamepadInfo(item);
        if (Framework::IsAlive(item) && item->buttonKeys != nullptr)
            item->buttonKeys->set_highlighted(true);
        return;
    }
    ShowConfirm(Framework::IsAlive(item) && !Ids::Empty(item->itemId));
}

void ItemMenuPresenter::HandleRightSideSelection(InventoryItemButton* item)
{
    // The tablet's upgrades cannot be used, so m_selectedItem keeps its value. The error state set
    // here has no time limit, as Update leaves the tablet alone; it lasts until EndMessage next
    // runs, for instance on a tap on a consumable.
    if (OnWiiGamepad())
    {
        UnhighlightExcept(item);
        ShowConfirm(false);
        set_showingError(true);
        Framework::Required(m_consumables)->ClearSelection();
        return;
    }
    EndMessage();
    Play(Framework::Required(TypedView())->get_menuSelectedSfx());
    m_selectedItem = item;
    ScriptString* id = Framework::IsAlive(item) ? item->itemId : nullptr;
    // The blacksmith lists every upgrade, including those owned, so an owned one can be picked. A
    // quantity of 1 is enough to refuse it.
    if (PermaUpgrade::IsPermaUpgrade(id) && Framework::Required(m_inventory)->GetQuantity(id) >= 1)
    {
        ShowMessage(Localized("ItemShopAlreadyPurchased"));
        return;
    }
    // With every item slot taken the shop says so before it asks to buy.
    if (m_shopNotInventory && Consumable::IsNonHeartContainterConsumable(id) &&
        Framework::Required(m_inventory)->get_availableConsumableSlots() < 1)
    {
        ShowMessage(Localized("ItemShopNotEnoughSpace"));
        return;
    }
    // Without an id no question is asked, and the panel is left as it is.
    if (!Ids::Empty(id))
        ShowConfirm(true);
}

// Acts on the item stored by the last selection. A purchase must pass three tests, a price, enough
// coins and a free slot, before anything changes hands, so a refusal leaves the inventory
// untouched.
void ItemMenuPresenter::HandleConfirm()
{
    if (!Framework::IsAlive(m_selectedItem))
        return;
    ScriptString* id = m_selectedItem->itemId;
    InventoryService* inventory = Framework::Required(m_inventory);
    if (!m_shopNotInventory) // the inventory: use it
    {
        // The result is the reason for refusing; an empty one means the item was used. Success
        // starts the selection afresh, while a refusal goes through ShowMessage, which lights the
        // same item again.
        ScriptString* refusal = inventory->UseItem(id);
        if (Ids::Empty(refusal))
        {
            Play(m_useItemSfx);
            ShowStart(true);
            return;
        }
        ShowMessage(refusal);
        return;
    }
    // The item shop and the blacksmith: buy it.
    const int32_t price = PriceOf(id);
    if (price < 0)
    {
        // Without a price the coins taken would be a gift: the item is not sold.
        Framework::LogError("ItemMenuPresenter cannot sell " + Framework::Utf8(id) + ": it has no price.");
        ShowMessage(Localized("ItemShopNotForSale"));
        return;
    }
    // Exactly enough is enough: at a price of 30, a player with 30 coins buys and keeps 0, and one
    // with 29 is refused.
    if (inventory->GetQuantity(Framework::Text(Currency::Coin)) < price)
    {
        ShowMessage(Localized("ItemShopNotEnoughPixels"));
        return;
    }
    // Selecting the item tested this already, but here it is tested against the inventory as it
    // stands just before the purchase. Upgrades and heart containers do not pass this test, as
    // they are not limited by the slots.
    if (Consumable::IsNonHeartContainterConsumable(id) && inventory->get_availableConsumableSlots() < 1)
    {
        ShowMessage(Localized("ItemShopNotEnoughSpace"));
        return;
    }
    inventory->AddItem(id, 1, true);
    inventory->RemoveItem(Framework::Text(Currency::Coin), price);
    // Saved after both changes, so the save never holds the item without the payment or the
    // payment without the item.
    if (Framework::IsAlive(m_saveService))
        m_saveService->Save();
    // Comes after the item is added, so the displays are redrawn with it. If it was the
    // blacksmith's last upgrade, ShowMessage finds nothing left to sell, and the next Ok or Cancel
    // closes the screen.
    ShowMessage(Localized("UILabelShopThankYouText"));
    Play(m_purchaseSfx);
}

// ---------------------------------------------------------------------------------------------

// The keys while a screen is up, and leaving it: back, exit, the blacksmith closing once
// everything is bought, and the name the screen goes by

void ItemMenuPresenter::HandleCancel()
{
    Play(Framework::Required(TypedView())->get_menuBackSfx());
    // The cancel button answers the question only: the item asked about is lit again and the
    // screen stays open.
    ShowStart(false);
}

void ItemMenuPresenter::HandleExitClicked()
{
    Play(Framework::Required(TypedView())->get_menuBackSfx());
    Close();
}

void ItemMenuPresenter::StopShowingError()
{
    if (TypedModel() == nullptr || OnWiiGamepad() || !m_showingError)
        return;
    // With goods left this merely returns to browsing. Update calls it only when nothing is left
    // to sell, and then it closes the screen.
    if (!NothingLeftToSell())
    {
        ShowStart(false);
        return;
    }
    EndMessage();
    Close();
    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text(std::string(ScreenName()) + "Close")));
}

void ItemMenuPresenter::Update()
{
    // No model means Go has not prepared the screen yet.
    if (TypedModel() == nullptr || OnWiiGamepad())
        return;
    if (m_showingError)
    {
        if (NothingLeftToSell())
        {
            if (ButtonInput::GetButtonDown(ButtonCode::Cancel) || ButtonInput::GetButtonDown(ButtonCode::Ok))
                StopShowingError();
            // Returning here keeps the press that closed the screen from being handled again as a
            // Cancel below.
            return;
        }
        // The light moved, or the moment passed: the line describes the lit item again.
        if (CvUIButtonKeys::get_selectedObject() != m_messageKeys ||
            SE::Time::get_realtimeSinceStartup() - m_messageShownAt >= kMessageSeconds)
            EndMessage();
    }
    // Also reached while a message is shown, so Cancel need not wait for it. With the panel up it
    // takes back the question, otherwise it leaves the screen.
    if (ButtonInput::GetButtonDown(ButtonCode::Cancel))
    {
        Play(Framework::Required(TypedView())->get_menuBackSfx());
        if (get_confirmPanelVisible())
            ShowStart(false);
        else
            Close();
        return;
    }
    // The exit button belongs to neither display, so its text is written here for as long as it is
    // lit; in the inventory the line is emptied instead.
    CvUIButtonKeys* exit = ButtonKeysOn(m_exitButton);
    if (exit != nullptr && CvUIButtonKeys::get_selectedObject() == exit)
        SetDescription(m_shopNotInventory ? Localized("UILabelExitShopText") : Framework::Text(""));
}

void ItemMenuPresenter::Close()
{
    if (m_shopNotInventory)
        HideHearts(false);
    EventBus* bus = EventBus::get_instance();
    // Both events carry the name worked out from the flag and the model, so the model must still
    // be the one the screen was opened with.
    bus->Raise(ScriptNew<GuiEvent>(Framework::Text(ScreenName()), GuiEvent::Command::GOBACK, true));
    bus->Raise(ScriptNew<IdEvent>(Framework::Text(std::string(ScreenName()) + "Close")));
}

// The name the screen was opened under: the GUI presenter's log, the HUD and the pause button go
// by it on the way back, and the keeper's machine waits for it with "Close" appended.
const char* ItemMenuPresenter::ScreenName()
{
    if (!m_shopNotInventory)
        return GuiEvent::Names::InventoryMenu;
    return get_isPermaUpgradeShop() ? GuiEvent::Names::Blacksmith : GuiEvent::Names::Merchant;
}

void ItemMenuPresenter::HideHearts(bool tf)
{
    // Searched for once and then kept, and again only if the one found has been destroyed. If the
    // scene has none, nothing happens.
    if (!Framework::IsAlive(m_heartPresenter))
        m_heartPresenter = CvUtils::FindObjectOfType<LifePresenter>();
    if (Framework::IsAlive(m_heartPresenter))
        m_heartPresenter->Hide(tf);
}

// ---------------------------------------------------------------------------------------------

// A console tablet's second screen: descriptions instead of key selection

void ItemMenuPresenter::UnhighlightExcept(InventoryItemButton* button)
{
    // Passing null puts out every button, since none of them equals it. The button passed in is
    // not lit here; that is left to the caller.
    ScriptArrayOf<InventoryItemButton*>* buttons = GetComponentsInChildren<InventoryItemButton>();
    for (int32_t i = 0; buttons != nullptr && i < buttons->GetLength(); ++i)
    {
        InventoryItemButton* other = (*buttons)[i];
        if (other == button || other->buttonKeys == nullptr)
            continue;
        other->buttonKeys->set_highlightOverride(false);
        other->buttonKeys->set_highlighted(false);
    }
}

void ItemMenuPresenter::DisplayWiiGamepadInfo(InventoryItemButton* item)
{
    set_confirmPanelVisible(false);
    if (Framework::IsAlive(item) && item->buttonKeys != nullptr)
        item->buttonKeys->set_highlighted(true);
    UnhighlightExcept(item);
    ScriptString* id = Framework::IsAlive(item) ? item->itemId : nullptr;
    // An empty slot clears the line, so the text of the item tapped before does not stay.
    if (Ids::Empty(id))
    {
        SetDescription(Framework::Text(""));
        return;
    }
    InventoryService* inventory = Framework::Required(m_inventory);
    // A name of Potion and a description of Heals give "Potion - Heals " followed by the localized
    // text on using it.
    SetDescription(Framework::Text(Framework::Utf8(inventory->GetName(id)) + " - " +
                                   Framework::Utf8(inventory->GetDescription(id)) + " " +
                                   Framework::Utf8(Localized("UILabelWiiGamepadConsumableUse"))));
}

SCRIPT_MEMBERS(ItemMenuPresenter)
{
    // Serialized fields are assigned in the scene or prefab data. This includes
    // m_shopNotInventory, so whether a screen is a shop is settled there and not by its model.
    SCRIPT_FIELD(m_consumables).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_upgrades).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_itemDescription).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_exitButton).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_shopNotInventory).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_useItemSfx).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_purchaseSfx).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_yesNoText).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_enableLogging).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_tappableBuyButton).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_clickToContinueThroughError).Private().Attribute<RevazErevav::SerializeField>();
    // From here to m_heartPresenter the fields hold the state of an open screen and the services
    // Go found. None is stored, so Go has to run before they are used.
    SCRIPT_FIELD(m_showingError).Private().NotSerialized();
    SCRIPT_FIELD(m_selectedItem).Private().NotSerialized();
    SCRIPT_FIELD(m_messageKeys).Private().NotSerialized();
    SCRIPT_FIELD(m_messageShownAt).Private().NotSerialized();
    SCRIPT_FIELD(m_inventory).Private().NotSerialized();
    SCRIPT_FIELD(m_saveService).Private().NotSerialized();
    SCRIPT_FIELD(m_itemDb).Private().NotSerialized();
    SCRIPT_FIELD(m_heartPresenter).Private().NotSerialized();
    SCRIPT_FIELD(m_villagerPresenter).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(ShowStart);
    SCRIPT_METHOD(Refresh);
    SCRIPT_METHOD(LinkButtons);
    SCRIPT_METHOD(ShowConfirm);
    SCRIPT_METHOD(HandleLeftSideSelection);
    SCRIPT_METHOD(HandleRightSideSelection);
    SCRIPT_METHOD(HandleConfirm);
    SCRIPT_METHOD(HandleCancel);
    SCRIPT_METHOD(HandleExitClicked);
    SCRIPT_METHOD(ShowDescription);
    SCRIPT_METHOD(StopShowingError);
    SCRIPT_METHOD(Close);
    SCRIPT_METHOD(HideHearts);
    SCRIPT_METHOD(UnhighlightExcept);
    SCRIPT_METHOD(DisplayWiiGamepadInfo);
    SCRIPT_METHOD(get_isPermaUpgradeShop);
    SCRIPT_METHOD(get_confirmPanelVisible);
    SCRIPT_METHOD(set_confirmPanelVisible);
    SCRIPT_METHOD(get_showingError);
    SCRIPT_METHOD(set_showingError);
}
