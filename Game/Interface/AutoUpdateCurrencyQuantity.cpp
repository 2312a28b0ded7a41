/*
 * Keeps a coin label in step with the inventory by rolling the shown number toward the real one
 * over several frames. Start subscribes to InventoryEvent and shows the present count without a
 * roll. Each event and each enabling rereads the count through UpdateRealQuantity, which enables
 * the component when the numbers differ. Update moves the number and disables the component once
 * they match, so an idle label has no per-frame work.
 */
#include "Game/Interface/AutoUpdateCurrencyQuantity.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Progress/InventoryService.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Time.h"

namespace SE = RevazErevav;

namespace Corvane::Speck
{
namespace
{
void InventoryHeard(ScriptObject* target, ScriptObject* record)
{
    static_cast<AutoUpdateCurrencyQuantity*>(target)->HandleInventoryEvent(static_cast<InventoryEvent*>(record));
}
}

void AutoUpdateCurrencyQuantity::Awake()
{
    // Reading the count needs the inventory service, so without a locator the component is
    // switched off before it starts.
    set_enabled(ServiceLocator::get_isEnabled());
}

InventoryService* AutoUpdateCurrencyQuantity::get_inventory()
{
    return ServiceLocator::get_isEnabled() ? ServiceLocator::get_Get()->GetService<InventoryService>() : nullptr;
}

int32_t AutoUpdateCurrencyQuantity::CoinCount()
{
    return Framework::Required(get_inventory())->GetQuantity(Framework::Text("coin"));
}

void AutoUpdateCurrencyQuantity::Show()
{
    Framework::Required(m_quantityText)->set_text(Framework::Text(std::to_string(displayedQuantity)));
}

void AutoUpdateCurrencyQuantity::Start()
{
    EventBus::get_instance()->AddListener<InventoryEvent>(EventBusHandler::Make(&InventoryHeard, this));
    realQuantity = displayedQuantity = CoinCount();
    Show();
}

void AutoUpdateCurrencyQuantity::UpdateRealQuantity()
{
    realQuantity = CoinCount();
    if (realQuantity != displayedQuantity)
        set_enabled(true);
}

void AutoUpdateCurrencyQuantity::Update()
{
    if (realQuantity != displayedQuantity)
    {
        // In doubles, which hold every count exactly: a float rounds counts past 2^24, so the roll
        // could never land on a large total, and the difference of two ints can pass their range.
        const double real = realQuantity;
        const double shown = displayedQuantity;
        const double distance = std::fabs(real - shown);
        // Truncation keeps the shown number whole, and the floor of 1 keeps short distances
        // moving. In a frame of 1/32 s, a distance of 640 gives a step of 100, while a distance of
        // 3 gives 0.47, raised to 1.
        const double step = std::trunc(std::max(distance * (static_cast<double>(SE::Time::get_deltaTime()) * 5.0), 1.0));
        // The clamp prevents overshoot in long frames: at 0.5 s a distance of 10 gives a step of
        // 25, yet the number moves by 10.
        displayedQuantity = static_cast<int32_t>(shown + std::clamp(real - shown, -step, step));
        Show();
    }
    // Tested again after the roll, so the frame that lands on the count also ends the updates.
    if (realQuantity == displayedQuantity)
        set_enabled(false);
}

void AutoUpdateCurrencyQuantity::OnDestroy()
{
    // Names the same function and target that Start registered.
    if (ServiceLocator::get_Get() != nullptr)
        EventBus::get_instance()->RemoveListener<InventoryEvent>(EventBusHandler::Make(&InventoryHeard, this));
}
}

SCRIPT_MEMBERS(Corvane::Speck::AutoUpdateCurrencyQuantity)
{
    SCRIPT_FIELD(m_premium).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_quantityText).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(displayedQuantity).Private().NotSerialized();
    SCRIPT_FIELD(realQuantity).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnDestroy);
}
