// The item screens' displays, each a row or grid of InventoryItemButtons made under its anchors:
// ItemMenuRightDisplay (the ids a model's delegates give, priced in the shops, a two-tap choice
// for touch), DisplayConsumables (one slot per consumable unit held, empty slots after them, a
// use on the second choice of a slot) and DisplayUpgrades (the upgrades owned, four to a row;
// the game never initialises it). Each shows the description of the button under the key
// selection.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Items/Items.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

class CvUITxt;

namespace Corvane::Speck
{
class CvUIButtonKeys;
class InventoryItemButton;
class InventoryService;

using ItemButtonList = ScriptVector<InventoryItemButton*>;
using ButtonKeysList = ScriptVector<CvUIButtonKeys*>;

class ItemMenuRightDisplay : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ItemMenuRightDisplay, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ItemMenuRightDisplay")
public:
    // What the display shows, as delegates its presenter supplies: descriptions
    // ScriptString*(const CvCallback&, ScriptString* id), the id list IdTexts*(const CvCallback&),
    // prices int32_t(const CvCallback&, ScriptString* id).
    class Model : public ScriptObject
    {
        SCRIPT_CLASS_WITH_CONSTRUCTORS(Model, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                       "ItemMenuRightDisplay/Model")
    public:
        Model() = default;
        Model(bool showPrices, CvCallback* prices, CvCallback* descriptions, CvCallback* itemListDelegate,
              bool disableDpad = false)
            : getDescription(descriptions), refreshItemListDelegate(itemListDelegate), getPrice(prices),
              displayPrice(showPrices), disableDpadNavigation(disableDpad)
        {
        }

        CvCallback* getDescription = nullptr;
        CvCallback* refreshItemListDelegate = nullptr;
        CvCallback* getPrice = nullptr;
        bool displayPrice = false;
        bool disableDpadNavigation = false;
    };

    void Awake() {}
    void Update();
    // Once: the buttons made, then drawn from the model.
    void Init(Model* m);
    void Refresh();
    void UpdateButtonKeysWithSelectedObject();
    // Every button's click: a first tap describes, a second tap on the same button chooses it.
    void ChangeSelectedConsumable(InventoryItemButton* sender);
    void BuyCurrentlySelectedItem();
    ScriptString* GetDescription(ScriptString* itemId);

    InventoryItemButton* get_currentlySelectedItemButton() const { return m_currentlySelectedItemButton; }
    void set_currentlySelectedItemButton(InventoryItemButton* value);
    CvUIButtonKeys* get_topLeftButtonKey() { return KeysOfButton(0); }
    CvUIButtonKeys* get_bottomLeftButtonKey() { return KeysOfButton(4); }
    ButtonKeysList get_allButtonKeys();
    bool get_onWiiGamepad() const { return model != nullptr && model->disableDpadNavigation; }
    bool get_gameIsPaused();
    const ItemButtonList& get_itemButtons() const { return m_itemButtons; }

    void add_ItemSelected(CvCallback* callback) { ItemSelected.push_back(callback); }
    void remove_ItemSelected(CvCallback* callback) { RemoveLastSame(ItemSelected, callback); }
    void add_ShowDescriptionRequested(CvCallback* callback) { ShowDescriptionRequested.push_back(callback); }
    void remove_ShowDescriptionRequested(CvCallback* callback) { RemoveLastSame(ShowDescriptionRequested, callback); }

    ScriptArrayOf<RevazErevav::Transform*>* m_itemIconParents = nullptr;
    InventoryItemButton* m_itemButtonPrefab = nullptr;
    CvUITxt* m_descriptionText = nullptr;
    RevazErevav::GameObject* m_touchBuyButton = nullptr;
    bool m_inventoryNotStore = false;
    bool m_initialized = false;
    InventoryItemButton* m_currentlySelectedItemButton = nullptr;
    ItemButtonList m_itemButtons;
    bool m_mobileShopShowingDescription = false;
    Model* model = nullptr;
    // Callbacks void(const CvCallback&, InventoryItemButton*).
    CvCallbackList ItemSelected;
    // Callbacks void(const CvCallback&).
    CvCallbackList ShowDescriptionRequested;

private:
    void InstantiateButtons();
    CvUIButtonKeys* KeysOfButton(size_t index);
    void SetTouchBuyButton(bool shown);
    void ShowDescriptionOf(InventoryItemButton* button);
};

class DisplayConsumables : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(DisplayConsumables, RevazErevav::ScriptBehaviour, kGameAssemblyName,
                                   "Corvane.Speck", "DisplayConsumables")
public:
    DisplayConsumables();

    void Awake() {}
    void Start() { Init(); }
    void Update();
    // Once: the inventory found, the slots made and drawn (selecting none on the tablet).
    void Init();
    void Refresh(bool forceSelectFirstItem);
    void RefreshSelectNothing();
    void OnItemButtonClicked(InventoryItemButton* button) { ChangeSelectedConsumable(button, true); }
    void ChangeSelectedConsumable(InventoryItemButton* sender, bool clicked);
    void UseCurrentlySelectedItem();
    void ClearSelection() { m_currentlySelectedItemButton = nullptr; }
    ScriptString* GetDescription(ScriptString* itemId);

    InventoryItemButton* get_currentlySelectedItemButton() const { return m_currentlySelectedItemButton; }
    void set_currentlySelectedItemButton(InventoryItemButton* value);
    ButtonKeysList get_allButtonKeys();
    bool get_onWiiGamepad() const { return m_doNotAutoSelect; }
    const ItemButtonList& get_itemButtons() const { return m_itemButtons; }

    void add_ConsumableSelected(CvCallback* callback) { ConsumableSelected.push_back(callback); }
    void remove_ConsumableSelected(CvCallback* callback) { RemoveLastSame(ConsumableSelected, callback); }

    RevazErevav::GameObject* m_useButton = nullptr;
    RevazErevav::GameObject* m_tapToContinue = nullptr;
    ScriptArrayOf<RevazErevav::Transform*>* m_itemIconParents = nullptr;
    InventoryItemButton* m_itemButtonPrefab = nullptr;
    CvUITxt* m_descriptionText = nullptr;
    // Meant for empty slots; nothing reads it, and an empty slot describes itself as empty text.
    ScriptString* m_emptySlotDescription = nullptr;
    bool m_doNotAutoSelect = false;
    bool m_initialized = false;
    bool m_showingTouchDescription = false;
    InventoryItemButton* m_currentlySelectedItemButton = nullptr;
    ItemButtonList m_itemButtons;
    InventoryService* m_inventory = nullptr;
    // Callbacks void(const CvCallback&, InventoryItemButton*).
    CvCallbackList ConsumableSelected;

private:
    void InstantiateButtons();
    // The slots filled from the inventory's consumables; `select` picks the current slot.
    void FillSlots(bool select, bool forceSelectFirstItem);
};

class DisplayUpgrades : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DisplayUpgrades, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "DisplayUpgrades")
public:
    void Awake() {}
    void Update();
    // Once; nothing in the game calls it, so until a screen does the grid stays bare.
    void Init(ScriptString* emptySlotDescription, bool showPrices);
    void Refresh();
    void ChangeSelectedConsumable(InventoryItemButton* sender);

    InventoryItemButton* get_currentlySelectedItemButton() const { return m_currentlySelectedItemButton; }
    void set_currentlySelectedItemButton(InventoryItemButton* value);
    CvUIButtonKeys* get_topLeftButtonKey();
    CvUIButtonKeys* get_bottomLeftButtonKey();
    // The second row's keys (buttons 4 to 7).
    ButtonKeysList get_linkExitToDownButtonkeys();
    const ItemButtonList& get_itemButtons() const { return m_itemButtons; }

    void add_ConsumableSelected(CvCallback* callback) { ConsumableSelected.push_back(callback); }
    void remove_ConsumableSelected(CvCallback* callback) { RemoveLastSame(ConsumableSelected, callback); }

    // Callbacks void(const CvCallback&, ScriptString* itemId).
    CvCallbackList ConsumableSelected;
    ScriptArrayOf<RevazErevav::Transform*>* m_itemIconParents = nullptr;
    InventoryItemButton* m_itemButtonPrefab = nullptr;
    CvUITxt* m_descriptionText = nullptr;
    bool m_initialized = false;
    bool m_showPrices = false;
    InventoryItemButton* m_currentlySelectedItemButton = nullptr;
    ItemButtonList m_itemButtons;
    InventoryService* m_inventory = nullptr;
    ScriptString* m_emptyDescription = nullptr;

private:
    void InstantiateButtons();
    ScriptString* DescriptionOf(InventoryItemButton* button);
    // The button made under each anchor, none for an empty anchor: the links go by anchor index.
    ItemButtonList m_buttonsByAnchor;
};
}
