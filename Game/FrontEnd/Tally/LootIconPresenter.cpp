/*
 * Turns a loot list into a coin display and a row of icons that fly into a grid. Display only
 * stores its results and raises a flag; the next Update draws them and lowers it. Icons are laid
 * out by the grid first, then moved to the chest and tweened back to their places. The chest and
 * both cameras are looked up on demand and kept while they are alive.
 */
#include "Game/FrontEnd/Tally/LootIconPresenter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/FrontEnd/Tally/TallyLootSupport.h"
#include "Game/Interface/GameplayHUDView.h"
#include "Game/Items/Currency.h"
#include "Game/Items/Item.h"
#include "Game/Items/LoaderPlacement.h"
#include "Game/Items/PrefabLoader.h"
#include "Kits/InterfaceToolkit/Scrolling/UIGrid.h"
#include "Kits/InterfaceToolkit/Tweens/TweenPosition.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// The first camera whose culling mask holds the layer.
SE::Camera* CameraDrawingLayer(int32_t layer)
{
    // A null camera array skips the loop. The mask has one bit per layer, so layer 5 is tested
    // with 1 << 5, which is 32.
    ScriptArrayOf<SE::Camera*>* cameras = SE::Camera::get_allCameras();
    for (int32_t i = 0; cameras != nullptr && i < cameras->GetLength(); ++i)
        if (SE::Camera* camera = (*cameras)[i]; Framework::IsAlive(camera) && (camera->get_cullingMask() & (1 << layer)) != 0)
            return camera;
    return nullptr;
}
}

// The list is created here because Display clears it without a null check.
LootIconPresenter::LootIconPresenter()
    : m_equipmentAndConsumables(ScriptNew<System::Collections::Generic::List<Item*>>())
{
}

void LootIconPresenter::OnEnable()
{
    if (m_autoShow)
        Framework::LogWarning(Framework::RealTimeStamp() +
                              " LootIconPresenter currently does not work.");
}

void LootIconPresenter::Display(ScriptArrayOf<Item*>* items)
{
    m_equipmentAndConsumables->Clear();
    // Starting from 0 keeps an earlier list's coins out of the sum and makes a null list show 0.
    // Coin entries of 3 and 4 give 7; other items and other currencies add nothing.
    coinQuantity = 0;
    if (items != nullptr)
        for (Item* item : *items)
            if (auto* coins = ScriptCastTo<Currency>(item); coins != nullptr && Framework::Utf8(coins->get_id()) == Currency::Coin)
                coinQuantity += coins->tempQuantity;
    // Calling Display twice before an Update shows only the second total.
    m_display = true;
}

void LootIconPresenter::Update()
{
    if (!m_display)
        return;
    DisplayCoins(coinQuantity);
    DisplayItems(m_equipmentAndConsumables);
    m_display = false;
}

void LootIconPresenter::DisplayCoins(int32_t quantity)
{
    // The text and the counter are independent, so either may be absent. The text shows the final
    // number at once while the counter runs up to it.
    if (Framework::IsAlive(m_coinQuantity))
        m_coinQuantity->set_text(Framework::Text(std::to_string(quantity)));
    if (Framework::IsAlive(m_coinCounter))
        m_coinCounter->Count(0, quantity);
}

void LootIconPresenter::DisplayItems(System::Collections::Generic::List<Item*>* items)
{
    UIGrid* grid = Framework::Required(m_grid);
    SE::Transform* gridTransform = grid->get_transform();
    // DestroyImmediate removes a child at once and shifts those after it, so the loop runs from
    // the last index down. It also leaves no old slot for Reposition to place.
    for (int32_t i = gridTransform->get_childCount() - 1; i >= 0; --i)
        SE::Object::DestroyImmediate(gridTransform->GetChild(i)->get_gameObject());
    // The collector-aware allocator lets the garbage collector see the transforms held in this
    // vector.
    std::vector<SE::Transform*, gc_allocator<SE::Transform*>> slots;
    for (int32_t i = 0; i < CountOf(items); ++i)
    {
        // "D6" pads the index with zeros, so slot 12 is named "000012" and names sort as text in
        // index order.
        auto* slot = ScriptNew<SE::GameObject>(Framework::Text(ScriptRuntime::FormatInt64(i, "D6")));
        auto* placement = slot->AddComponent<LoaderPlacement>();
        SE::Transform* transform = slot->get_transform();
        // The parent is set before the scale and position below, so those local values are
        // relative to the grid.
        transform->set_parent(gridTransform);
        // Sharing the presenter's layer puts the slot in view of the camera that get_thisCamera
        // looks for.
        slot->set_layer(get_gameObject()->get_layer());
        transform->set_localScale(SE::Vector3::get_one());
        transform->set_localPosition(SE::Vector3(0.0f, 0.0f, -1.0f));
        placement->Load((*items)[i]->get_icon());
        slots.push_back(transform);
    }
    // The grid must place the slots before the next loop reads their positions as flight targets.
    grid->Reposition();
    const SE::Vector3 chest = get_treasureChestLocation();
    for (size_t i = 0; i < slots.size(); ++i)
    {
        // The resting place is read before the move to the chest overwrites it. It is a local
        // position, while the chest's is a world position.
        const SE::Vector3 place = slots[i]->get_localPosition();
        slots[i]->set_position(chest);
        TweenPosition* flight = TweenPosition::Begin(slots[i]->get_gameObject(), 1.0f, place);
        flight->method = UITweener::Method::EaseInOut;
        // With a stagger of 0.1 s, slot 2 waits 0.2 s and, after its 1 s flight, lands at 1.2 s.
        flight->delay = kFlightStagger * static_cast<float>(i);
    }
}

SE::Camera* LootIconPresenter::get_thisCamera()
{
    // A failed search is not remembered: the next call looks again, as it does once a found camera
    // is destroyed.
    if (!Framework::IsAlive(m_thisCamera))
        m_thisCamera = CameraDrawingLayer(get_gameObject()->get_layer());
    return m_thisCamera;
}

SE::Camera* LootIconPresenter::get_hudCamera()
{
    if (!Framework::IsAlive(m_hudCamera))
    {
        SE::Transform* chest = get_treasureChestTransform();
        // The chest's layer picks the camera, so without a living chest there is no HUD camera
        // either.
        m_hudCamera = Framework::IsAlive(chest) ? CameraDrawingLayer(chest->get_gameObject()->get_layer()) : nullptr;
        if (Framework::IsAlive(m_hudCamera))
            Framework::LogInfo(Framework::RealTimeInBrackets() + "Found HudCamera: " + Framework::Utf8(m_hudCamera->get_gameObject()->get_name()));
    }
    return m_hudCamera;
}

SE::Transform* LootIconPresenter::get_treasureChestTransform()
{
    if (!Framework::IsAlive(m_treasureChestTransform))
        if (auto* hud = CvUtils::FindObjectOfType<GameplayHUDView>(); Framework::IsAlive(hud))
            m_treasureChestTransform = hud->get_lootChestTarget();
    return m_treasureChestTransform;
}

SE::Vector3 LootIconPresenter::get_treasureChestLocation()
{
    SE::Camera* camera = get_thisCamera();
    SE::Transform* chest = get_treasureChestTransform();
    // This compares the layer of the camera's own object, not its culling mask.
    if (Framework::IsAlive(chest) && Framework::IsAlive(camera) &&
        chest->get_gameObject()->get_layer() == camera->get_gameObject()->get_layer())
        return chest->get_position();
    SE::Camera* hudCamera = get_hudCamera();
    if (!Framework::IsAlive(hudCamera) || !Framework::IsAlive(chest) || !Framework::IsAlive(camera))
    {
        Framework::LogInfo(Framework::RealTimeInBrackets() + "Cannot find treasure chest.");
        return get_transform()->get_position();
    }
    // Viewport coordinates are fractions of a camera's view, so a chest at (0.9, 0.1) for the HUD
    // camera gets the world point that this camera shows at (0.9, 0.1).
    return camera->ViewportToWorldPoint(hudCamera->WorldToViewportPoint(chest->get_position()));
}
}

SCRIPT_MEMBERS(Corvane::Speck::LootIconPresenter)
{
    SCRIPT_FIELD(m_autoShow);
    SCRIPT_FIELD(m_coinQuantity);
    SCRIPT_FIELD(m_coinCounter);
    SCRIPT_FIELD(m_vaderQuantity);
    SCRIPT_FIELD(m_grid);
    SCRIPT_FIELD(m_flyToTarget);
    SCRIPT_FIELD(m_thisCamera);
    SCRIPT_FIELD(m_hudCamera);
    SCRIPT_FIELD(m_treasureChestTransform);
    // The fields from here on are run-time state and are kept out of serialization.
    SCRIPT_FIELD(m_display).NotSerialized();
    SCRIPT_FIELD(m_equipmentAndConsumables).NotSerialized();
    SCRIPT_FIELD(m_iconPlacements).NotSerialized();
    SCRIPT_FIELD(m_itemPosition).NotSerialized();
    SCRIPT_FIELD(coinQuantity).NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Display);
    SCRIPT_METHOD(DisplayCoins);
    SCRIPT_METHOD(DisplayItems);
    SCRIPT_METHOD(get_treasureChestLocation);
    SCRIPT_METHOD(get_coinQuantity);
}
