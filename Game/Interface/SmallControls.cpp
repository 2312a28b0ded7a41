/*
 * Runs three independent controls. The currency label re-reads the coin count on inventory events
 * and enables itself when the shown number differs; Update then rolls the number and switches the
 * component off on arrival. The colour control answers a press or release with a coroutine that
 * eases the sprite from its present colour to the new one. The placement control copies an
 * animator prefab in Awake, sets one controller bool on the copy when enabled and clears all four
 * when disabled.
 */
#include "Game/Interface/SmallControls.h"

#include <cmath>
#include <numbers>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventRecords.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Framework/UI/SpriteFaces.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Progress/InventoryService.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/YieldInstructions.h"

namespace SE = RevazErevav;

namespace Corvane::Speck
{
// A press fade's ends and its time gone.
struct ColorFade : ScriptObject
{
    // Passed as the routine's argument, so the fade's state lasts from frame to frame after
    // OnPress has returned.
    SCRIPT_CLASS(ColorFade, ScriptObject, kGameAssemblyName, "Corvane.Speck", "ChangeColorOnPressFade")
public:
    SE::Color start;
    SE::Color target;
    float elapsed = 0.0f;
};

namespace
{
// Both casts are unchecked: register this only for InventoryEvent and with an
// AutoUpdateCurrencyQuantity as target, as Start does.
void InventoryHeard(ScriptObject* target, ScriptObject* record)
{
    static_cast<AutoUpdateCurrencyQuantity*>(target)->HandleInventoryEvent(static_cast<InventoryEvent*>(record));
}

bool TweenToColor(FrameworkRoutine& routine)
{
    auto* self = static_cast<ChangeColorOnPress*>(routine.self);
    auto* fade = static_cast<ColorFade*>(routine.argument);
    UISprite* sprite = Framework::Required(self->m_spriteToChangeColor);
    // The last step sets the exact target colour and ends the routine.
    if (fade->elapsed > ChangeColorOnPress::kFadeSeconds)
    {
        sprite->set_color(fade->target);
        return false;
    }
    // Sine ease-in-out over the fade.
    const float t = -0.5f * (std::cos(std::numbers::pi_v<float> * std::min(fade->elapsed, ChangeColorOnPress::kFadeSeconds) /
                                      ChangeColorOnPress::kFadeSeconds) -
                             1.0f);
    // With the 0.25 s fade, 0 s gives t = 0, 0.125 s gives -0.5 * (0 - 1) = 0.5 and 0.25 s gives
    // 1. Time is added after drawing, so the first step shows the start colour.
    sprite->set_color(SE::Color::Lerp(fade->start, fade->target, t));
    fade->elapsed += SE::Time::get_deltaTime();
    return routine.Yield(0, nullptr);
}
}

void AutoUpdateCurrencyQuantity::Awake()
{
    // CoinCount requires an inventory, which get_inventory cannot give while the locator is
    // disabled.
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
    // Both numbers start equal, so the first count appears at once instead of rolling up from 0.
    realQuantity = displayedQuantity = CoinCount();
    Show();
}

void AutoUpdateCurrencyQuantity::UpdateRealQuantity()
{
    realQuantity = CoinCount();
    // The bus listener is not removed when the component is disabled, which lets a changed count
    // wake the roll again.
    if (realQuantity != displayedQuantity)
        set_enabled(true);
}

void AutoUpdateCurrencyQuantity::Update()
{
    if (realQuantity != displayedQuantity)
    {
        const float distance = static_cast<float>(std::abs(realQuantity - displayedQuantity));
        // At 0.02 s a frame the factor is 0.1: a distance of 105 gives 10.5, cut to 10, and a
        // distance of 3 gives 0.3, raised to 1. The minimum keeps the roll from stalling near its
        // end, and whole steps suit the integer label.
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
    // The bus is used only while a locator exists; function and target match those given in Start.
    if (ServiceLocator::get_Get() != nullptr)
        EventBus::get_instance()->RemoveListener<InventoryEvent>(EventBusHandler::Make(&InventoryHeard, this));
}

ControllerBasedPlacement::ControllerBasedPlacement()
    : m_xboxParameter(Framework::Text("xbox")),
      m_playstationParameter(Framework::Text("playstation")),
      m_keyboardParameter(Framework::Text("keyboard")),
      m_wiiParameter(Framework::Text("wii"))
{
}

void ControllerBasedPlacement::Awake()
{
    SE::Transform* self = get_transform();
    SE::Object* made = m_buttonIconPrefab != nullptr
                           ? Instantiate(m_buttonIconPrefab, self->get_position(), self->get_rotation())
                           : nullptr;
    m_instance = ScriptCastTo<SE::Animator>(made);
    if (m_instance == nullptr)
    {
        Framework::LogWarning("ControllerBasedPlacement " + Framework::Utf8(get_gameObject()->get_name()) +
                              " had a problem instantiating it's Animator prefab.");
        return;
    }
    m_instance->get_transform()->set_parent(self);
    // Set after parenting because this scale is relative to the parent: the icon takes on the
    // parent's scale.
    m_instance->get_transform()->set_localScale(SE::Vector3{1.0f, 1.0f, 1.0f});
}

void ControllerBasedPlacement::OnEnable()
{
    // Stands for every input source without a case below.
    ScriptString* parameter = m_playstationParameter;
    switch (ButtonInput::get_inputSource())
    {
    case InputType::Xbox:
        parameter = m_xboxParameter;
        break;
    case InputType::WiiU:
        parameter = m_wiiParameter;
        break;
    case InputType::Keyboard:
        parameter = m_keyboardParameter;
        break;
    default:
        break;
    }
    Framework::Required(m_instance)->SetBool(parameter, true);
}

void ControllerBasedPlacement::OnDisable()
{
    if (!Framework::IsAlive(m_instance))
        return;
    // The input source may have changed since OnEnable, and the parameter chosen there is not
    // stored, so all four are cleared.
    for (ScriptString* parameter : {m_keyboardParameter, m_xboxParameter, m_playstationParameter, m_wiiParameter})
        m_instance->SetBool(parameter, false);
}
}

// By default both colours are white and differ only in alpha: 0.5 at rest, 1 when pressed.
ChangeColorOnPress::ChangeColorOnPress() : m_normalColor{1.0f, 1.0f, 1.0f, 0.5f}, m_pressedColor{1.0f, 1.0f, 1.0f, 1.0f}
{
}

void ChangeColorOnPress::Reset()
{
    if (m_spriteToChangeColor == nullptr)
        m_spriteToChangeColor = GetComponentInChildren<UISprite>();
}

void ChangeColorOnPress::OnPress(bool pressed)
{
    // Ends an unfinished fade, or two routines would both be setting the sprite's colour.
    StopAllCoroutines();
    if (!Framework::IsAlive(m_spriteToChangeColor))
        return;
    auto* fade = ScriptNew<Corvane::Speck::ColorFade>();
    // With the default colours, a release halfway through the press fade starts at alpha 0.75 and
    // still takes the full 0.25 s to reach 0.5.
    fade->start = m_spriteToChangeColor->get_color();
    fade->target = pressed ? m_pressedColor : m_normalColor;
    StartCoroutine(FrameworkRoutine::Make(&Corvane::Speck::TweenToColor, this, fade));
}

SCRIPT_MEMBERS(Corvane::Speck::ColorFade)
{
}

SCRIPT_MEMBERS(Corvane::Speck::AutoUpdateCurrencyQuantity)
{
    SCRIPT_FIELD(m_premium).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_quantityText).Private().Attribute<RevazErevav::SerializeField>();
    // Neither number is saved, as Start reads the count afresh.
    SCRIPT_FIELD(displayedQuantity).Private().NotSerialized();
    SCRIPT_FIELD(realQuantity).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnDestroy);
}

SCRIPT_MEMBERS(ChangeColorOnPress)
{
    SCRIPT_FIELD(m_spriteToChangeColor).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_normalColor).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_pressedColor).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(OnPress);
}

SCRIPT_MEMBERS(Corvane::Speck::ControllerBasedPlacement)
{
    SCRIPT_FIELD(m_buttonIconPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_xboxParameter).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_playstationParameter).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_keyboardParameter).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_wiiParameter).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_instance).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
}
