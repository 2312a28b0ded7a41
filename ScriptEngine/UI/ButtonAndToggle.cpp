#include "ScriptEngine/UI/ButtonAndToggle.h"

#include <string>

#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/RectTransform.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/UI/Graphic.h"
#include "ScriptEngine/UI/ListEdits.h"

namespace RevazErevav::UI
{
Button::Button() : m_OnClick(ScriptNew<ButtonClickedEvent>()) {}

void Button::Press()
{
    // A script may set the event list to none: there is nothing to call.
    if (!IsActive() || !IsInteractable() || m_OnClick == nullptr)
        return;
    m_OnClick->Invoke();
}

void Button::OnPointerClick(EventSystems::PointerEventData* eventData)
{
    if (eventData->button != EventSystems::PointerInputButton::Left)
        return;
    Press();
}

void Button::OnSubmit(EventSystems::BaseEventData*)
{
    Press();
    if (!IsActive() || !IsInteractable())
        return;
    DoStateTransition(SelectionState::Pressed, false);
    auto* routine = ScriptNew<ButtonFinishSubmitRoutine>();
    routine->button = this;
    routine->fadeTime = m_Colors.m_FadeDuration;
    StartCoroutine(static_cast<ScriptObject*>(routine));
}

bool ButtonFinishSubmitRoutine::MoveNext()
{
    if (finished)
        return false;
    if (elapsedTime < fadeTime)
    {
        elapsedTime += Time::get_unscaledDeltaTime();
        return true;
    }
    finished = true;
    button->DoStateTransition(button->get_currentSelectionState(), false);
    return false;
}

Toggle::Toggle() : onValueChanged(ScriptNew<ToggleEvent>()) {}

void Toggle::set_group(ToggleGroup* value)
{
    SetToggleGroup(value, true);
    PlayEffect(true);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    SetToggleGroup(m_Group.Get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable()
{
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue)
{
    ToggleGroup* oldGroup = m_Group.Get();
    if (m_Group)
        m_Group->UnregisterToggle(this);
    if (setMemberValue)
        m_Group = newGroup;
    if (m_Group && IsActive())
        m_Group->RegisterToggle(this);
    if (Object::op_Implicit(newGroup) && !Object::op_Equality(newGroup, oldGroup) && get_isOn() && IsActive())
        m_Group->NotifyToggleOn(this);
}

void Toggle::Set(bool value, bool sendCallback)
{
    if (m_IsOn == value)
        return;
    m_IsOn = value;
    if (m_Group && IsActive())
    {
        if (m_IsOn || (!m_Group->AnyTogglesOn() && !m_Group->get_allowSwitchOff()))
        {
            m_IsOn = true;
            m_Group->NotifyToggleOn(this);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    // An event list set to none has nothing to call; the value and its effect stand.
    if (sendCallback && onValueChanged != nullptr)
        onValueChanged->Invoke(m_IsOn);
}

void Toggle::PlayEffect(bool instant)
{
    if (!graphic)
        return;
    graphic->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::InternalToggle()
{
    if (!IsActive() || !IsInteractable())
        return;
    set_isOn(!get_isOn());
}

void Toggle::OnPointerClick(EventSystems::PointerEventData* eventData)
{
    if (eventData->button != EventSystems::PointerInputButton::Left)
        return;
    InternalToggle();
}

void Toggle::OnSubmit(EventSystems::BaseEventData*)
{
    InternalToggle();
}

ToggleGroup::ToggleGroup() : m_Toggles(ScriptNew<System::Collections::Generic::List<Toggle*>>()) {}

void ToggleGroup::ValidateToggleIsInGroup(Toggle* toggle)
{
    if (!Object::op_Implicit(toggle) || ListIndexOf(m_Toggles, toggle) < 0)
    {
        const std::string message = "Toggle " + ScriptRuntime::ObjectToStringUTF8(toggle, "") +
                                    " is not part of ToggleGroup " + ScriptRuntime::ObjectToStringUTF8(this, "");
        ScriptRuntime::RaiseNew("System", "ArgumentException", message.c_str());
    }
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle)
{
    ValidateToggleIsInGroup(toggle);
    for (int32_t i = 0; i < m_Toggles->Count(); ++i)
    {
        Toggle* other = (*m_Toggles)[i];
        if (Object::op_Equality(other, toggle))
            continue;
        other->set_isOn(false);
    }
}

void ToggleGroup::UnregisterToggle(Toggle* toggle)
{
    ListRemove(m_Toggles, toggle);
}

void ToggleGroup::RegisterToggle(Toggle* toggle)
{
    // The group reads every toggle it lists: none is not listed.
    if (!Object::op_Implicit(toggle))
        return;
    if (ListIndexOf(m_Toggles, toggle) < 0)
        m_Toggles->Add(toggle);
}

bool ToggleGroup::AnyTogglesOn()
{
    for (int32_t i = 0; i < m_Toggles->Count(); ++i)
    {
        if ((*m_Toggles)[i]->get_isOn())
            return true;
    }
    return false;
}

ScriptObject* ToggleGroup::ActiveToggles()
{
    auto* sequence = ScriptNew<ActiveTogglesSequence>();
    sequence->m_Group = this;
    return sequence;
}

void ToggleGroup::SetAllTogglesOff()
{
    const bool oldAllowSwitchOff = m_AllowSwitchOff;
    m_AllowSwitchOff = true;
    for (int32_t i = 0; i < m_Toggles->Count(); ++i)
        (*m_Toggles)[i]->set_isOn(false);
    m_AllowSwitchOff = oldAllowSwitchOff;
}

bool ActiveTogglesEnumerator::MoveNext()
{
    auto* toggles = m_Group->m_Toggles;
    while (++m_Index < toggles->Count())
    {
        if ((*toggles)[m_Index]->get_isOn())
        {
            m_Current = (*toggles)[m_Index];
            return true;
        }
    }
    m_Current = nullptr;
    return false;
}

ScriptObject* ActiveTogglesSequence::GetEnumerator()
{
    auto* enumerator = ScriptNew<ActiveTogglesEnumerator>();
    enumerator->m_Group = m_Group;
    return enumerator;
}
}

using namespace RevazErevav;
using namespace RevazErevav::UI;

SCRIPT_MEMBERS(Button::ButtonClickedEvent)
{
    builder.Serializable();
}

SCRIPT_MEMBERS(Button)
{
    builder.Interface<EventSystems::IPointerClickHandler>();
    builder.Interface<EventSystems::ISubmitHandler>();
    SCRIPT_FIELD(m_OnClick).Private().Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("onClick");
    SCRIPT_METHOD(get_onClick);
    SCRIPT_METHOD(set_onClick);
    SCRIPT_METHOD(OnPointerClick).Virtual();
    SCRIPT_METHOD(OnSubmit).Virtual();
}

SCRIPT_MEMBERS(ButtonFinishSubmitRoutine)
{
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(button).NotSerialized();
    SCRIPT_FIELD(fadeTime).NotSerialized();
    SCRIPT_FIELD(elapsedTime).NotSerialized();
    SCRIPT_FIELD(finished).NotSerialized();
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
}

SCRIPT_ENUM_MEMBERS(ToggleTransition)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(Fade);
}

SCRIPT_MEMBERS(Toggle::ToggleEvent)
{
    builder.Serializable();
}

SCRIPT_MEMBERS(Toggle)
{
    builder.Attribute<RequireComponent>(ScriptTypeArgument<RectTransform>());
    builder.Interface<EventSystems::IPointerClickHandler>();
    builder.Interface<EventSystems::ISubmitHandler>();
    builder.Interface<ICanvasElement>();
    SCRIPT_FIELD(toggleTransition);
    SCRIPT_FIELD(graphic);
    SCRIPT_FIELD(m_Group).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(onValueChanged);
    SCRIPT_FIELD(m_IsOn)
        .Private()
        .Attribute<TooltipAttribute>("Is the toggle currently on or off?")
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("m_IsActive");
    SCRIPT_METHOD(get_group);
    SCRIPT_METHOD(set_group);
    SCRIPT_METHOD(get_isOn);
    SCRIPT_METHOD(set_isOn);
    builder.Method<static_cast<void (Toggle::*)(bool)>(&Toggle::Set)>("Set");
    builder.Method<static_cast<void (Toggle::*)(bool, bool)>(&Toggle::Set)>("Set");
    SCRIPT_METHOD(OnEnable).Virtual();
    SCRIPT_METHOD(Start).Virtual();
    SCRIPT_METHOD(OnDisable).Virtual();
    SCRIPT_METHOD(OnPointerClick).Virtual();
    SCRIPT_METHOD(OnSubmit).Virtual();
    SCRIPT_METHOD(Rebuild).Virtual();
}

SCRIPT_MEMBERS(ToggleGroup)
{
    builder.Attribute<DisallowMultipleComponent>();
    SCRIPT_FIELD(m_AllowSwitchOff).Private().Attribute<SerializeField>();
    SCRIPT_FIELD(m_Toggles).Private().NotSerialized();
    SCRIPT_METHOD(get_allowSwitchOff);
    SCRIPT_METHOD(set_allowSwitchOff);
    SCRIPT_METHOD(NotifyToggleOn);
    SCRIPT_METHOD(UnregisterToggle);
    SCRIPT_METHOD(RegisterToggle);
    SCRIPT_METHOD(AnyTogglesOn);
    SCRIPT_METHOD(ActiveToggles);
    SCRIPT_METHOD(SetAllTogglesOff);
}

SCRIPT_MEMBERS(ActiveTogglesEnumerator)
{
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(m_Group).Private();
    SCRIPT_FIELD(m_Index).Private();
    SCRIPT_FIELD(m_Current).Private();
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
    SCRIPT_METHOD(Reset);
}

SCRIPT_MEMBERS(ActiveTogglesSequence)
{
    builder.Interface<System::Collections::IEnumerable>();
    SCRIPT_FIELD(m_Group).Private();
    SCRIPT_METHOD(GetEnumerator);
}
