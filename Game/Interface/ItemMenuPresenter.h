// The item screens: the inventory (from the pause menu), the item shop and the blacksmith, one
// prefab layout in three modes chosen by the scene flag `m_shopNotInventory` and the model's
// `sellingPermaUpgrades`. The presenter fills the right display through a model of delegates,
// links the key navigation of both displays, runs the yes/no confirm panel (opened with "no"
// selected) and the purchase and use rules with their messages, and closes by going back
// through the GUI presenter. A console tablet's second screen (`wiiGamepad`) selects nothing by
// keys and shows descriptions instead.
#pragma once

#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/Model.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Interface/DisplayConsumables.h"
#include "Game/Interface/IItemMenuModel.h"
#include "Game/Interface/InventoryMenuView.h"
#include "Game/Interface/ItemMenuRightDisplay.h"
#include "Game/Items/ItemDatabase.h"
#include "ScriptEngine/Audio.h"

class CvUIBtn;
class CvUITxt;

namespace Corvane::Speck
{
class CvUIButtonKeys;
class InventoryItemButton;
class InventoryService;
class ItemDatabase;
class LifePresenter;
class SaveService;
class VillagerCounter;
}

class ItemMenuPresenter
    : public PresenterTypes<MBGenericViewComponentPresenter, Corvane::Speck::IItemMenuModel,
                                            Corvane::Speck::InventoryMenuView>
{
    SCRIPT_CLASS(ItemMenuPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "", "ItemMenuPresenter")
public:
    using InventoryItemButton = Corvane::Speck::InventoryItemButton;

    // A model made when none came, the pause announced (not on the tablet), the displays drawn and
    // linked, the confirm question chosen; a shop hides the HUD hearts and shows the description.
    void Go() override;
    void DoBind() override;
    void DoUnbind() override;
    // A message gives the line back once the light moves or after kMessageSeconds; every key acts
    // meanwhile. Cancel backs out of the confirm panel or closes the screen. Only the blacksmith
    // with nothing left to sell waits on its message for Ok or Cancel, which close it.
    void Update();
    // How long a message (thanks, a refusal) holds the description line, in real seconds.
    static constexpr float kMessageSeconds = 1.5f;

    void ShowStart(bool resetSlotSelection);
    void Refresh() { ShowStart(false); }
    void LinkButtons();
    void ShowConfirm(bool tf);
    void HandleLeftSideSelection(InventoryItemButton* item);
    void HandleRightSideSelection(InventoryItemButton* item);
    // Buys (coins at least the price, a free slot for a consumable that is no heart container)
    // or uses the selected item.
    void HandleConfirm();
    void HandleCancel();
    void HandleExitClicked();
    void ShowDescription();
    void StopShowingError();
    // Back to the screen before (or unpaused) under the screen's own name, then the IdEvent of that
    // name with "Close" appended ("BlacksmithMenuClose", "ItemShopMenuClose", ...).
    void Close();
    // "InventoryMenuPrefab", "ItemShopMenu" or "BlacksmithMenu", by mode.
    const char* ScreenName();
    void HideHearts(bool tf);
    void UnhighlightExcept(InventoryItemButton* button);
    void DisplayWiiGamepadInfo(InventoryItemButton* item);

    // The price the shop shows and the price it takes: the item database's, below 0 for an item
    // without one, which is not sold.
    int32_t PriceOf(ScriptString* id);
    Corvane::Speck::ItemMenuRightDisplay::Model* get_rightDisplayModel();
    bool get_isPermaUpgradeShop();
    bool get_confirmPanelVisible();
    void set_confirmPanelVisible(bool value);
    bool get_showingError() const { return m_showingError; }
    void set_showingError(bool value);

    Corvane::Speck::DisplayConsumables* m_consumables = nullptr;
    Corvane::Speck::ItemMenuRightDisplay* m_upgrades = nullptr;
    CvUITxt* m_itemDescription = nullptr;
    CvUIBtn* m_exitButton = nullptr;
    bool m_shopNotInventory = false;
    RevazErevav::AudioClip* m_useItemSfx = nullptr;
    RevazErevav::AudioClip* m_purchaseSfx = nullptr;
    CvUITxt* m_yesNoText = nullptr;
    bool m_enableLogging = false;
    RevazErevav::GameObject* m_tappableBuyButton = nullptr;
    RevazErevav::GameObject* m_clickToContinueThroughError = nullptr;
    bool m_showingError = false;
    InventoryItemButton* m_selectedItem = nullptr;
    // The lit button a message stands over, and when it came (real time).
    Corvane::Speck::CvUIButtonKeys* m_messageKeys = nullptr;
    float m_messageShownAt = 0.0f;
    Corvane::Speck::InventoryService* m_inventory = nullptr;
    Corvane::Speck::SaveService* m_saveService = nullptr;
    Corvane::Speck::ItemDatabase* m_itemDb = nullptr;
    Corvane::Speck::LifePresenter* m_heartPresenter = nullptr;
    // Held for the villager counter; nothing here uses it.
    Corvane::Speck::VillagerCounter* m_villagerPresenter = nullptr;

private:
    bool OnWiiGamepad();
    bool NothingLeftToSell();
    void ShowMessage(ScriptString* text);
    void EndMessage();
    void HoldDescriptionLine(bool held);
    void SetDescription(ScriptString* text);
    void Play(RevazErevav::AudioClip* clip);
};
