// Shows a loot list on the tally: its coins as a number (and counted up) and one icon slot per item
// in the grid, each slot flying in from where the HUD's treasure chest shows on this screen. The
// list is handed over by Display and shown at the next Update.
#pragma once

#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Presentation/Counter.h"
#include "Kits/InterfaceToolkit/Scrolling/UIGrid.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
class Item;
class LoaderPlacement;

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
