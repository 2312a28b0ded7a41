/*
 * Turns controller and keyboard state into ButtonCode bits, and fits labels and prefabs to the
 * device kind in use. Both sources register with ButtonInput while enabled; their GetButtons calls
 * UpdateButtons, which reads the hardware at most once a frame and caches the bits beside the
 * frame number. The label and the placement work the other way round: they ask ButtonInput for the
 * device kind once, in Start and Awake, and choose a text or a prefab by it. WiiInputSource only
 * removes its own object.
 */
#include "Game/Input/InputSources.h"

#include <string>

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Physics/TobbinLayers.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Kits/InterfaceToolkit/UI/UILocalize.h"
#include "Platform/InputDeviceKit/InputDeviceKit.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace
{
using InputDeviceKit::InputControlType;

bool Pressed(const InputDeviceKit::InputDevice& device, InputControlType type)
{
    return device.GetControl(type).isPressed;
}

float Value(const InputDeviceKit::InputDevice& device, InputControlType type)
{
    return device.GetControl(type).value;
}

// True as soon as one key in the list is down. A null or empty list counts as an unbound action
// and is never held.
bool AnyHeld(const KeyboardInputSource::KeyList* keys)
{
    if (keys == nullptr)
        return false;
    for (RevazErevav::KeyCode key : *keys)
    {
        if (RevazErevav::Input::GetKey(key))
            return true;
    }
    return false;
}
}

void InControlInputSource::OnEnable()
{
    ButtonInput::RegisterInputSource(this);
}

// Mirrors OnEnable, so ButtonInput does not keep a pointer to a disabled source.
void InControlInputSource::OnDisable()
{
    ButtonInput::UnregisterInputSource(this);
}

ButtonCode InControlInputSource::GetButtons()
{
    // Refreshing first means the caller gets this frame's bits even if nothing else has updated
    // the source yet.
    UpdateButtons();
    return m_currentButtonCodes;
}

void InControlInputSource::UpdateButtons()
{
    // If the bits were worked out in frame 300, each further call in frame 300 returns here and
    // the device is read again in frame 301.
    if (m_lastFrameUpdated >= RevazErevav::Time::get_frameCount())
        return;
    const InputDeviceKit::InputDevice& device = InputDeviceKit::ActiveDevice();
    using T = InputControlType;
    // Run is the controller's own (a controller always runs): with no controller in hand the source
    // holds nothing, so a menu that waits for no button at all (the title's idle) still sees none.
    ButtonCode buttons = device.IsNullDevice() ? ButtonCode::None : ButtonCode::Run;
    // The horizontal threshold is the same on both sides: -0.25 gives Left, 0.25 gives Right, and
    // anything from -0.2 to 0.2 gives neither unless the pad is pressed.
    if (Pressed(device, T::DPadLeft) || Value(device, T::LeftStickX) < -0.2f)
        buttons |= ButtonCode::Left;
    if (Pressed(device, T::DPadRight) || Value(device, T::LeftStickX) > 0.2f)
        buttons |= ButtonCode::Right;
    // The stick must go past -0.75 for Down but only past 0.2 for Up, so a sideways push that sags
    // to -0.4 does not count as Down.
    if (Pressed(device, T::DPadDown) || Value(device, T::LeftStickY) < -0.75f)
        buttons |= ButtonCode::Down;
    if (Pressed(device, T::DPadUp) || Value(device, T::LeftStickY) > 0.2f)
        buttons |= ButtonCode::Up;
    // The trigger is analogue and counts from beyond half travel. Action2 gives the same bit, and
    // Cancel further down as well.
    if (Value(device, T::LeftTrigger) > 0.5f || Pressed(device, T::Action2))
        buttons |= ButtonCode::Devo;
    // Action4 reports Evo here and Option below, so a press on it yields two bits; the right
    // trigger yields one.
    if (Value(device, T::RightTrigger) > 0.5f || Pressed(device, T::Action4))
        buttons |= ButtonCode::Evo;
    if (Pressed(device, T::Action3))
        buttons |= ButtonCode::Action;
    // Jump and Ok come from the same button, so code reading either bit sees the press.
    if (Pressed(device, T::Action1))
        buttons |= ButtonCode::Jump | ButtonCode::Ok;
    if (Pressed(device, T::Start) || Pressed(device, T::Menu) || Pressed(device, T::Pause))
        buttons |= ButtonCode::Start;
    if (Pressed(device, T::Action2) || Pressed(device, T::Back) || Pressed(device, T::Select))
        buttons |= ButtonCode::Cancel;
    if (Pressed(device, T::Action4))
        buttons |= ButtonCode::Option;
    // The bits are built in a local and stored once complete; the stamp then closes the frame for
    // further reads.
    m_currentButtonCodes = buttons;
    m_lastFrameUpdated = RevazErevav::Time::get_frameCount();
}

void KeyboardInputSource::OnEnable()
{
    ButtonInput::RegisterInputSource(this);
}

void KeyboardInputSource::OnDisable()
{
    ButtonInput::UnregisterInputSource(this);
}

// Refreshes the bits each frame even when nobody asks for them. Whichever of Update and GetButtons
// runs first does the work, and the other finds the frame already stamped.
void KeyboardInputSource::Update()
{
    UpdateButtons();
}

ButtonCode KeyboardInputSource::GetButtons()
{
    UpdateButtons();
    return m_currentButtonCodes;
}

void KeyboardInputSource::UpdateButtons()
{
    if (m_lastFrameUpdated >= RevazErevav::Time::get_frameCount())
        return;
    // Pairs each key list with the bit it sets. The table is rebuilt on every refresh, so a list
    // replaced at run time takes effect in the next one. m_runKey is left out because it works in
    // reverse, as handled below the loop.
    const struct
    {
        const KeyList* keys;
        ButtonCode button;
    } lists[] = {
        {m_leftKey, ButtonCode::Left},     {m_rightKey, ButtonCode::Right},   {m_upKey, ButtonCode::Up},
        {m_downKey, ButtonCode::Down},     {m_devoKey, ButtonCode::Devo},     {m_evoKeys, ButtonCode::Evo},
        {m_actionKey, ButtonCode::Action}, {m_jumpKey, ButtonCode::Jump},     {m_startKey, ButtonCode::Start},
        {m_okKey, ButtonCode::Ok},         {m_cancelKey, ButtonCode::Cancel}, {m_optionKey, ButtonCode::Option},
    };
    ButtonCode buttons = ButtonCode::None;
    // Lists are tested independently, so a key that appears in both m_jumpKey and m_okKey sets
    // both bits, and opposite directions can be set together.
    for (const auto& list : lists)
    {
        if (AnyHeld(list.keys))
            buttons |= list.button;
    }
    // Running is the default and m_runKey suppresses it. Left alone gives Left and Run, Left with
    // the run key gives Left only, and the run key by itself gives nothing. With no run key bound,
    // moving sideways always runs.
    if ((buttons & (ButtonCode::Left | ButtonCode::Right)) != ButtonCode::None && !AnyHeld(m_runKey))
        buttons |= ButtonCode::Run;
    m_currentButtonCodes = buttons;
    m_lastFrameUpdated = RevazErevav::Time::get_frameCount();
}

// Looks up the key for the current device kind, passes it to the localization component if there
// is one, and shows the translated text straight away.
void InputSourceLabel::Start()
{
    ScriptString* key = nullptr;
    switch (ButtonInput::get_inputSource())
    {
    case InputType::Xbox: key = m_xboxText; break;
    case InputType::Playstation: key = m_playstationText; break;
    case InputType::Keyboard: key = m_keyboardText; break;
    case InputType::WiiU: key = m_wiiText; break;
    case InputType::Touch: key = m_touchText; break;
    }
    // An unset text and a kind without a case both end up here, so the key is non-null from this
    // point on.
    if (key == nullptr)
        key = Framework::Text("");
    if (auto* localize = get_gameObject()->GetComponent<UILocalize>())
        localize->key = key;
    Framework::Required(get_gameObject()->GetComponent<CvUITxt>())->set_text(Localization::Get(key));
}

// The one place that ties a device kind to its parent field. It hands out the field's address so
// callers can read or assign it; null means the kind has no field.
RevazErevav::Transform** InputSourcePlacement::ParentField(InputType kind)
{
    switch (kind)
    {
    case InputType::Xbox: return &m_xboxParent;
    case InputType::Playstation: return &m_playstationParent;
    case InputType::Keyboard: return &m_keyboardParent;
    case InputType::WiiU: return &m_wiiParent;
    case InputType::Touch: return &m_touchParent;
    }
    return nullptr;
}

RevazErevav::GameObject* InputSourcePlacement::PickPrefab(InputType kind)
{
    // A known kind returns its field as it is, possibly null, and Awake then places nothing. The
    // warning below is kept for values outside the five cases, and prints the number.
    switch (kind)
    {
    case InputType::Xbox: return m_xboxPrefab;
    case InputType::Playstation: return m_playstationPrefab;
    case InputType::Keyboard: return m_keyboardPrefab;
    case InputType::WiiU: return m_wiiPrefab;
    case InputType::Touch: return m_touchPrefab;
    }
    RevazErevav::Debug::LogWarning(Framework::Text("InputSourcePlacement " + Framework::Utf8(get_gameObject()->get_name()) +
                                                   " does not recognize platform " +
                                                   std::to_string(static_cast<int32_t>(kind))));
    return nullptr;
}

RevazErevav::Transform* InputSourcePlacement::PickParent(InputType kind)
{
    RevazErevav::Transform** field = ParentField(kind);
    // The field pointer is tested before it is followed, and a parent that is set but no longer
    // alive is treated like an unset one.
    if (field == nullptr || *field == nullptr || !Framework::IsAlive(*field))
        return get_transform();
    return *field;
}

void InputSourcePlacement::InstantiateAndAttach(RevazErevav::GameObject* prefab)
{
    // Asks for the device kind again instead of taking it as an argument, so prefab and parent
    // match only while get_inputSource gives the same answer as in Awake.
    RevazErevav::Transform* parent = PickParent(ButtonInput::get_inputSource());
    RevazErevav::Object* made = Instantiate(prefab, parent->get_position(), parent->get_rotation());
    auto* instance = FrameworkViewAs<RevazErevav::GameObject>(made);
    // A result that is null or not a GameObject is logged with the frame number and the object's
    // name, and nothing is attached.
    if (instance == nullptr)
    {
        RevazErevav::Debug::LogWarning(Framework::Text(
            std::to_string(RevazErevav::Time::get_frameCount()) + " InputSourcePlacement " +
            Framework::Utf8(get_gameObject()->get_name()) +
            " received a null instante when attempting to instantiate a prefab."));
        return;
    }
    // The parent's layer is applied to the instance before it is attached, so only the new objects
    // are touched and not the parent's other children.
    TobbinLayers::SetAllChildrenToLayer(instance->get_transform(), parent->get_gameObject()->get_layer());
    instance->get_transform()->set_parent(parent);
    // Comes last so that attaching cannot leave another local scale behind; the size then depends
    // on the parent alone.
    instance->get_transform()->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
}

void InputSourcePlacement::Awake()
{
    if (RevazErevav::GameObject* prefab = PickPrefab(ButtonInput::get_inputSource()))
        InstantiateAndAttach(prefab);
}

void InputSourcePlacement::Reset()
{
    // Safe to dereference only because all five listed kinds have a case in ParentField.
    for (InputType kind : {InputType::Xbox, InputType::Playstation, InputType::Keyboard, InputType::WiiU, InputType::Touch})
        *ParentField(kind) = get_transform();
}

void InputSourcePlacement::OnValidate()
{
    for (InputType kind : {InputType::Xbox, InputType::Playstation, InputType::Keyboard, InputType::WiiU, InputType::Touch})
    {
        RevazErevav::Transform** field = ParentField(kind);
        // Compares with null only, so a parent chosen by hand is kept.
        if (*field == nullptr)
            *field = get_transform();
    }
}

// Destroys the whole object and not just this component, so everything else attached to it goes
// too.
void WiiInputSource::Awake()
{
    Destroy(get_gameObject());
}
}

SCRIPT_MEMBERS(Corvane::Speck::InControlInputSource)
{
    // Makes the source known to the script runtime as an IInputSource, the type through which its
    // GetButtons is shared.
    builder.Interface<Corvane::Speck::IInputSource>();
    SCRIPT_FIELD(m_lastFrameUpdated).Private().NotSerialized();
    SCRIPT_FIELD(m_currentButtonCodes).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(GetButtons);
}

SCRIPT_MEMBERS(Corvane::Speck::KeyboardInputSource)
{
    builder.Interface<Corvane::Speck::IInputSource>();
    SCRIPT_FIELD(m_leftKey);
    SCRIPT_FIELD(m_rightKey);
    SCRIPT_FIELD(m_upKey);
    SCRIPT_FIELD(m_downKey);
    SCRIPT_FIELD(m_devoKey);
    SCRIPT_FIELD(m_evoKeys);
    SCRIPT_FIELD(m_runKey);
    SCRIPT_FIELD(m_actionKey);
    SCRIPT_FIELD(m_jumpKey);
    SCRIPT_FIELD(m_startKey);
    SCRIPT_FIELD(m_okKey);
    SCRIPT_FIELD(m_cancelKey);
    SCRIPT_FIELD(m_optionKey);
    // The cached bits and their frame stamp are working state, so they are kept out of serialized
    // data, unlike the key lists above.
    SCRIPT_FIELD(m_currentButtonCodes).Private().NotSerialized();
    SCRIPT_FIELD(m_lastFrameUpdated).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(GetButtons);
}

SCRIPT_MEMBERS(Corvane::Speck::InputSourceLabel)
{
    SCRIPT_FIELD(m_xboxText);
    SCRIPT_FIELD(m_playstationText);
    SCRIPT_FIELD(m_keyboardText);
    SCRIPT_FIELD(m_wiiText);
    SCRIPT_FIELD(m_touchText);
    SCRIPT_METHOD(Start);
}

SCRIPT_MEMBERS(Corvane::Speck::InputSourcePlacement)
{
    SCRIPT_FIELD(m_xboxPrefab);
    SCRIPT_FIELD(m_xboxParent);
    SCRIPT_FIELD(m_playstationPrefab);
    SCRIPT_FIELD(m_playstationParent);
    SCRIPT_FIELD(m_keyboardPrefab);
    SCRIPT_FIELD(m_keyboardParent);
    SCRIPT_FIELD(m_wiiPrefab);
    SCRIPT_FIELD(m_wiiParent);
    SCRIPT_FIELD(m_touchPrefab);
    SCRIPT_FIELD(m_touchParent);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(OnValidate);
}

SCRIPT_MEMBERS(Corvane::Speck::WiiInputSource)
{
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(GetButtons);
}
