#include "Game/Interface/AutoUpdateCurrencyQuantity.h"

#include <cmath>
#include <numbers>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkSupport.h"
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
        const float distance = static_cast<float>(std::abs(realQuantity - displayedQuantity));
        const float step = std::trunc(std::max(distance * (SE::Time::get_deltaTime() * 5.0f), 1.0f));
        displayedQuantity = static_cast<int32_t>(
            SE::Mathf::MoveTowards(static_cast<float>(displayedQuantity), static_cast<float>(realQuantity), step));
        Show();
    }
    if (realQuantity == displayedQuantity)
        set_enabled(false);
}

void AutoUpdateCurrencyQuantity::OnDestroy()
{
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
