#include "Game/Input/VirtualGamepad.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Game/Events/EventRecords.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Handheld.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "ScriptEngine/Screen.h"

namespace
{
using RevazErevav::Vector2;
using RevazErevav::Vector3;

constexpr float kDirectionThreshold = 0.8f;

void SetActive(RevazErevav::GameObject* object, bool active)
{
    if (object != nullptr && Framework::IsAlive(object))
        object->SetActive(active);
}

void OnLevelEndReached(ScriptObject* target, ScriptObject*)
{
    static_cast<Corvane::Speck::VirtualGamepad*>(target)->HandleLevelEndReached();
}
}

float VirtualAnalogStick::GetHorizontalAxis()
{
    return Direction().x;
}

float VirtualAnalogStick::GetVerticalAxis()
{
    return Direction().y;
}

Vector2 VirtualAnalogStick::Direction()
{
    const Vector3 centre = get_transform()->get_position();
    const Vector3 at = knob->get_transform()->get_position();
    const Vector2 offset(at.x - centre.x, at.y - centre.y);
    return offset.get_magnitude() > 0.0f ? offset.get_normalized() : Vector2(0.0f, 0.0f);
}

void VirtualAnalogStick::Reset()
{
    fingerId = -1;
    m_dragging = false;
}

bool VirtualAnalogStick::FindStartingTouch()
{
    const int32_t half = RevazErevav::Screen::get_width() / 2;
    for (const RevazErevav::Touch& touch : *RevazErevav::Input::get_touches())
    {
        if (touch.get_phase() != RevazErevav::TouchPhase::Began || touch.get_position().x >= static_cast<float>(half))
            continue;
        const Vector3 centre = get_transform()->get_position();
        const Vector3 world = m_camera->ScreenToWorldPoint(Vector3(touch.get_position().x, touch.get_position().y, centre.z));
        get_transform()->set_position(Vector3(world.x, world.y, centre.z));
        fingerId = touch.get_fingerId();
        return true;
    }
    return false;
}

void VirtualAnalogStick::HandleInput()
{
    if (!m_dragging)
    {
        m_dragging = FindStartingTouch();
        if (!m_dragging)
            return;
    }
    for (const RevazErevav::Touch& touch : *RevazErevav::Input::get_touches())
    {
        if (touch.get_fingerId() != fingerId)
            continue;
        if (touch.get_phase() == RevazErevav::TouchPhase::Ended || touch.get_phase() == RevazErevav::TouchPhase::Canceled)
            m_dragging = false;
        return;
    }
    // The driving touch is gone without ending (the view lost it): the drag ends rather than
    // leaving the hero walking on its own.
    m_dragging = false;
}

void VirtualAnalogStick::Update()
{
    HandleInput();
    RevazErevav::Transform* knobTransform = knob->get_transform();
    const Vector3 centre = get_transform()->get_position();
    if (!m_dragging)
    {
        SetActive(background, false);
        SetActive(knob, false);
        knobTransform->set_position(centre);
        return;
    }
    SetActive(background, true);
    SetActive(knob, true);
    Vector2 screen(0.0f, 0.0f);
    for (const RevazErevav::Touch& touch : *RevazErevav::Input::get_touches())
    {
        if (touch.get_fingerId() == fingerId)
            screen = touch.get_position();
    }
    Vector3 at = m_camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f));
    const Vector3 offset = at - centre;
    if (offset.get_magnitude() > m_radius)
        at = centre + offset.get_normalized() * m_radius;
    knobTransform->set_position(at);
}

namespace Corvane::Speck
{
float VirtualGamepad::get_GamepadOpacityPercent()
{
    return RevazErevav::PlayerPrefs::GetFloat(Framework::Text(kGamepadOpacityKey), 0.5f);
}

void VirtualGamepad::set_GamepadOpacityPercent(float value)
{
    RevazErevav::PlayerPrefs::SetFloat(Framework::Text(kGamepadOpacityKey), value);
    ApplyOpacity(value);
}

bool VirtualGamepad::get_UsingJoystickControls()
{
    return RevazErevav::PlayerPrefs::GetInt(Framework::Text(kJoystickEnabledKey), 1) == 1;
}

void VirtualGamepad::set_UsingJoystickControls(bool value)
{
    RevazErevav::PlayerPrefs::SetInt(Framework::Text(kJoystickEnabledKey), value ? 1 : 0);
    SelectControlLayout();
}

void VirtualGamepad::ApplyOpacity(float opacity)
{
    panel->set_alpha(std::clamp(opacity, 0.0f, 1.0f) * 0.9f + 0.1f);
}

void VirtualGamepad::SelectControlLayout()
{
    RevazErevav::iPhoneGeneration generation = RevazErevav::iPhone::get_generation();
    const std::string name = ScriptRuntime::ObjectToStringUTF8(
        ScriptRuntime::BoxValue(ScriptClassOf<RevazErevav::iPhoneGeneration>(), &generation), "");
    const bool tablet = name.find("iPad") != std::string::npos;
    const bool joystick = get_UsingJoystickControls();
    SetActive(iPhoneControls, !tablet && !joystick);
    SetActive(iPadControls, tablet && !joystick);
    SetActive(virtualJoystick, joystick);
}

void VirtualGamepad::Awake()
{
    instance = this;
    ApplyOpacity(get_GamepadOpacityPercent());
    SelectControlLayout();
}

void VirtualGamepad::OnEnable()
{
    ButtonInput::RegisterInputSource(this);
    EventBus::get_instance()->AddListener<LevelEndReachedEvent>(EventBusHandler::Make(&OnLevelEndReached, this));
}

void VirtualGamepad::OnDisable()
{
    ButtonInput::UnregisterInputSource(this);
    EventBus::get_instance()->RemoveListener<LevelEndReachedEvent>(EventBusHandler::Make(&OnLevelEndReached, this));
}

void VirtualGamepad::Release(ButtonCode bits)
{
    m_currentButtonCodes = m_currentButtonCodes & static_cast<ButtonCode>(~static_cast<int32_t>(bits));
}

void VirtualGamepad::Update()
{
    if (virtualJoystick == nullptr || !virtualJoystick->get_activeSelf())
        return;
    Release(ButtonCode::Up | ButtonCode::Down | ButtonCode::Left | ButtonCode::Right);
    const float h = analogStick->GetHorizontalAxis();
    const float v = analogStick->GetVerticalAxis();
    if (h < -kDirectionThreshold)
        Hold(ButtonCode::Left);
    if (h > kDirectionThreshold)
        Hold(ButtonCode::Right);
    if (v < -kDirectionThreshold)
        Hold(ButtonCode::Down);
    if (v > kDirectionThreshold)
        Hold(ButtonCode::Up);
}

void VirtualGamepad::OnCinematicShown(bool shown)
{
    if (shown)
    {
        SetActive(iPhoneControls, false);
        SetActive(iPadControls, false);
        SetActive(virtualJoystick, false);
        return;
    }
    analogStick->Reset();
    SelectControlLayout();
}

void VirtualGamepad::HandleLevelEndReached()
{
    get_gameObject()->SetActive(false);
}

void VirtualGamepadTouchDetector::Awake()
{
    m_cachedColliders = get_gameObject()->GetComponentsInChildren<RevazErevav::Collider>();
}

bool VirtualGamepadTouchDetector::HitsAny(Vector3 screenPoint)
{
    // A detector in a prefab cannot name the scene's camera: it takes the one that draws its
    // layer, looked up at its first touch, once the scene's cameras are all awake.
    if (!Framework::IsAlive(m_touchCamera))
        m_touchCamera = RIRITools::FindCameraForLayer(get_gameObject()->get_layer());
    if (!Framework::IsAlive(m_touchCamera))
        return false;
    const RevazErevav::Ray ray = m_touchCamera->ScreenPointToRay(screenPoint);
    for (RevazErevav::Collider* collider : *m_cachedColliders)
    {
        RevazErevav::RaycastHit hit{};
        if (collider->Raycast(ray, hit, std::numeric_limits<float>::infinity()))
            return true;
    }
    return false;
}

void VirtualGamepadTouchDetector::Update()
{
    bool touched = RevazErevav::Input::GetMouseButton(0) && HitsAny(RevazErevav::Input::get_mousePosition());
    for (const RevazErevav::Touch& touch : *RevazErevav::Input::get_touches())
    {
        if (touched)
            break;
        touched = HitsAny(Vector3(touch.get_position().x, touch.get_position().y, 0.0f));
    }
    if (touched == m_touchedLastFrame)
        return;
    m_touchedLastFrame = touched;
    EventDelegate::Execute(touched ? m_onStartTouchDelegate : m_onStopTouchDelegate);
    get_gameObject()->SendMessage(Framework::Text("OnPress"), Framework::BoxBool(touched),
                                  RevazErevav::SendMessageOptions::DontRequireReceiver);
}

void VirtualControllerOpacityBar::Awake()
{
    m_opacityBar = get_gameObject()->GetComponent<CvUIProgBar>();
}

void VirtualControllerOpacityBar::Start()
{
    m_opacityBar->set_pctFull(VirtualGamepad::get_GamepadOpacityPercent());
}

void VirtualControllerOpacityBar::Update()
{
    const float stored = VirtualGamepad::get_GamepadOpacityPercent();
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    const float fill = m_opacityBar->get_pctFull();
    if (std::fabs(fill - stored) <= 0.1f)
        return;
    RevazErevav::PlayerPrefs::SetFloat(Framework::Text(VirtualGamepad::kGamepadOpacityKey), fill);
    if (VirtualGamepad::instance != nullptr && Framework::IsAlive(VirtualGamepad::instance))
        VirtualGamepad::instance->set_GamepadOpacityPercent(fill);
}
}

SCRIPT_MEMBERS(VirtualAnalogStick)
{
    SCRIPT_FIELD(m_radius);
    SCRIPT_FIELD(m_camera);
    SCRIPT_FIELD(m_buttonCollider);
    SCRIPT_FIELD(background);
    SCRIPT_FIELD(knob);
    SCRIPT_FIELD(fingerId).Private().NotSerialized();
    SCRIPT_FIELD(m_dragging).Private().NotSerialized();
    SCRIPT_METHOD(GetHorizontalAxis);
    SCRIPT_METHOD(GetVerticalAxis);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(Corvane::Speck::VirtualGamepad)
{
    builder.Interface<Corvane::Speck::IInputSource>();
    SCRIPT_STATIC_FIELD(instance);
    SCRIPT_FIELD(analogStick);
    SCRIPT_FIELD(iPhoneControls);
    SCRIPT_FIELD(iPadControls);
    SCRIPT_FIELD(virtualJoystick);
    SCRIPT_FIELD(panel);
    SCRIPT_FIELD(m_currentButtonCodes).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(GetButtons);
    SCRIPT_METHOD(OnDirectionalLeftPressed);
    SCRIPT_METHOD(OnDirectionalLeftReleased);
    SCRIPT_METHOD(OnDirectionalRightPressed);
    SCRIPT_METHOD(OnDirectionalRightReleased);
    SCRIPT_METHOD(OnDirectionalUpPressed);
    SCRIPT_METHOD(OnDirectionalUpReleased);
    SCRIPT_METHOD(OnDirectionalDownPressed);
    SCRIPT_METHOD(OnDirectionalDownReleased);
    SCRIPT_METHOD(OnActionPressed);
    SCRIPT_METHOD(OnActionReleased);
    SCRIPT_METHOD(OnDevoPressed);
    SCRIPT_METHOD(OnDevoReleased);
    SCRIPT_METHOD(OnJumpPressed);
    SCRIPT_METHOD(OnJumpReleased);
    SCRIPT_METHOD(get_GamepadOpacityPercent);
    SCRIPT_METHOD(set_GamepadOpacityPercent);
    SCRIPT_METHOD(get_UsingJoystickControls);
    SCRIPT_METHOD(set_UsingJoystickControls);
    SCRIPT_METHOD(SelectControlLayout);
    SCRIPT_METHOD(OnCinematicShown);
    SCRIPT_METHOD(HandleLevelEndReached);
}

SCRIPT_MEMBERS(Corvane::Speck::VirtualGamepadTouchDetector)
{
    SCRIPT_FIELD(m_touchCamera);
    SCRIPT_FIELD(m_onStartTouchDelegate);
    SCRIPT_FIELD(m_onStopTouchDelegate);
    SCRIPT_FIELD(m_cachedColliders).Private().NotSerialized();
    SCRIPT_FIELD(m_touchedLastFrame).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
}

SCRIPT_MEMBERS(Corvane::Speck::VirtualControllerOpacityBar)
{
    SCRIPT_FIELD(m_opacityBar).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
