// The tally's loot: TallyStatekitAction holds what the loot actions share (the inventory, and the
// icon slots, unidentified consumables and equipment, set by whoever prepares the reveal);
// TallyIdentifyLootAction reveals those items one at a time into the slots, each reveal at most the
// single-item time apart and all of them within the all-items time. LootIconPresenter shows a loot
// list's coins and item icons, the icons flying in from the HUD's treasure chest.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Presentation/Counter.h"
#include "Kits/InterfaceToolkit/Scrolling/UIGrid.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/NamedVariable.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
class Consumable;
class InventoryService;
class Item;
class LoaderPlacement;

class TallyStatekitAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(TallyStatekitAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "TallyStatekitAction")
public:
    // The located inventory, looked up once.
    InventoryService* get_inventory();

    InventoryService* m_inventory = nullptr;
    // Shared by every loot action; none is an empty list.
    static inline System::Collections::Generic::List<LoaderPlacement*>* icons = nullptr;
    static inline System::Collections::Generic::List<Consumable*>* unidentifiedConsumables = nullptr;
    static inline System::Collections::Generic::List<Item*>* unidentifiedEquipment = nullptr;
};

class TallyIdentifyLootAction : public TallyStatekitAction
{
    SCRIPT_CLASS(TallyIdentifyLootAction, TallyStatekitAction, kGameAssemblyName, "Corvane.Speck",
                 "TallyIdentifyLootAction")
public:
    // With nothing to reveal it finishes at once.
    void OnEnter() override;
    void OnUpdate() override;
    // Item number k over the consumables (each as many as its quantity), then the equipment; none
    // past both.
    Item* ItemAt(int32_t k);

    // How long a reveal's effect stays.
    static constexpr float kEffectSeconds = 5.0f;

    StateWorks::StateKit::FsmGameObject* m_revealEffectPrefab = nullptr;
    StateWorks::StateKit::FsmFloat* m_maxAllItemsRevealTime = nullptr;
    StateWorks::StateKit::FsmFloat* m_maxSingleItemRevealTime = nullptr;
    int32_t itemQuantity = 0;
    int32_t counter = 0;
    float elapsedTime = 0.0f;
    float timePerReveal = 0.0f;

private:
    // The slot of the reveal's number loads the item's icon, and the effect plays in front of it; a
    // number past the slots shows nothing.
    void Reveal(Item* item);
};

// Shows a loot list on the tally: its coins as a number (and counted up) and one icon slot per item
// in the grid, each slot flying in from where the HUD's treasure chest shows on this screen. The
// list is handed over by Display and shown at the next Update.
class LootIconPresenter : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LootIconPresenter, RevazErevav::ScriptBehaviour, kGameAssemblyName,
                                   "Corvane.Speck", "LootIconPresenter")
public:
    LootIconPresenter();
    // Showing by itself is not supported: the flag only logs.
    void OnEnable();
    void Update();
    // Takes the coins of the list ("coin" currencies); the items stay for the next list.
    void Display(ScriptArrayOf<Item*>* items);
    void DisplayCoins(int32_t quantity);
    void DisplayItems(System::Collections::Generic::List<Item*>* items);
    // The chest's place on this screen: its own position when it shares this camera's layer,
    // else through the viewport of the HUD's camera; the presenter's position (logged) without a
    // chest or HUD camera.
    RevazErevav::Vector3 get_treasureChestLocation();
    // The first camera that draws the presenter's layer, found once.
    RevazErevav::Camera* get_thisCamera();
    // The first camera that draws the chest's layer, found once.
    RevazErevav::Camera* get_hudCamera();
    // The HUD view's loot chest target, found once.
    RevazErevav::Transform* get_treasureChestTransform();
    int32_t get_coinQuantity() const { return coinQuantity; }

    // Each icon slot starts its flight this much after the one before.
    static constexpr float kFlightStagger = 0.1f;

    bool m_autoShow = false;
    CvUITxt* m_coinQuantity = nullptr;
    Counter* m_coinCounter = nullptr;
    CvUITxt* m_vaderQuantity = nullptr;
    UIGrid* m_grid = nullptr;
    RevazErevav::Transform* m_flyToTarget = nullptr;
    RevazErevav::Camera* m_thisCamera = nullptr;
    RevazErevav::Camera* m_hudCamera = nullptr;
    RevazErevav::Transform* m_treasureChestTransform = nullptr;
    bool m_display = false;
    System::Collections::Generic::List<Item*>* m_equipmentAndConsumables = nullptr;
    ScriptArrayOf<LoaderPlacement*>* m_iconPlacements = nullptr;
    RevazErevav::Vector3 m_itemPosition;
    int32_t coinQuantity = 0;
};
}
