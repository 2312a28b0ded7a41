// The display of the consumables held, InventoryItemButtons made under its anchors: one slot per
// consumable unit held, empty slots after them, a use on the second choice of a slot; it shows the
// description of the button under the key selection.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Interface/ItemMenuRightDisplay.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

class CvUITxt;

namespace Corvane::Speck
{
class InventoryItemButton;
class InventoryService;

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
    // While the presenter's message holds the line the displays share, only a move to another slot
    // describes it.
    void set_descriptionHeld(bool held) { m_descriptionHeld = held; }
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
    bool m_descriptionHeld = false;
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
}
