// The display of the upgrades owned, four to a row of InventoryItemButtons (the game never
// initialises it); it shows the description of the button under the key selection.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Interface/ItemMenuRightDisplay.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

class CvUITxt;

namespace Corvane::Speck
{
class CvUIButtonKeys;
class InventoryItemButton;
class InventoryService;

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
