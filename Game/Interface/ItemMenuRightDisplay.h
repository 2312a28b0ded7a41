// The right display of the item screens, a row of InventoryItemButtons made under its anchors: the
// ids a model's delegates give, priced in the shops, a two-tap choice for touch; it shows the
// description of the button under the key selection.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/ScriptVector.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

class CvUITxt;

namespace Corvane::Speck
{
class CvUIButtonKeys;
class InventoryItemButton;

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
    void Update() { FollowKeySelection(); }
    // A button of this display holding the key selection becomes the current one, and the
    // description line shows the current button's item; every frame, and at once when the
    // presenter has just put the selection back. While the line is held for a message, only a
    // move to another button describes it.
    void FollowKeySelection();
    void set_descriptionHeld(bool held) { m_descriptionHeld = held; }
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
    // The presenter's message holds the line the displays share.
    bool m_descriptionHeld = false;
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
}
