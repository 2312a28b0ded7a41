/*
 * Turns the object's interface events into sounds: the handlers compare the trigger with their own
 * event and call Play, which checks nothing itself. Hover, press, click and selection ask
 * get_canPlay first, and selection is passed on as a hover. mIsOver serves hover and press alike,
 * since one trigger uses it at a time. The second class sets a slider from the interface volume,
 * then writes the slider's changes back.
 */
#include "Kits/InterfaceToolkit/Controls/UIPlaySound.h"

#include <cstring>

#include "Kits/InterfaceToolkit/Controls/UIButton.h"
#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "ScriptEngine/Attributes.h"

using RevazErevav::Object;

UIPlaySound::UIPlaySound() : trigger(Trigger::OnClick), volume(1.0f), pitch(1.0f), mIsOver(false)
{
}

bool UIPlaySound::get_canPlay()
{
    if (!get_enabled())
        return false;
    UIButton* button = GetComponent<UIButton>();
    return !Object::op_Implicit(button) || button->get_isEnabled();
}

void UIPlaySound::OnEnable()
{
    if (trigger == Trigger::OnEnable)
        Play();
}

void UIPlaySound::OnDisable()
{
    if (trigger == Trigger::OnDisable)
        Play();
}

void UIPlaySound::OnHover(bool isOver)
{
    if (trigger == Trigger::OnMouseOver)
    {
        if (mIsOver == isOver)
            return;
        // Recorded before get_canPlay is asked, so a hover that stays silent still counts as seen
        // and a repeated true does not sound later.
        mIsOver = isOver;
    }
    if (get_canPlay() && ((isOver && trigger == Trigger::OnMouseOver) || (!isOver && trigger == Trigger::OnMouseOut)))
        Play();
}

void UIPlaySound::OnPress(bool isPressed)
{
    if (trigger == Trigger::OnPress)
    {
        if (mIsOver == isPressed)
            return;
        mIsOver = isPressed;
    }
    if (get_canPlay() && ((isPressed && trigger == Trigger::OnPress) || (!isPressed && trigger == Trigger::OnRelease)))
        Play();
}

void UIPlaySound::OnClick()
{
    if (get_canPlay() && trigger == Trigger::OnClick)
        Play();
}

void UIPlaySound::OnSelect(bool isSelected)
{
    // Losing the selection counts as hovering out under every control scheme; gaining it counts as
    // hovering in only with a controller.
    if (get_canPlay() && (!isSelected || UICamera::currentScheme == UICamera::ControlScheme::Controller))
        OnHover(isSelected);
}

void UIPlaySound::Play()
{
    RIRITools::PlaySound(audioClip ? audioClip.Get() : nullptr, volume, pitch);
}

void UISoundVolume::Awake()
{
    mSlider = GetComponent<UISlider>();
    if (!mSlider)
        return;
    // The slider is set before the callback below is attached, so the stored volume is not written
    // straight back through it.
    mSlider->set_value(RIRITools::get_soundVolume());
    ScriptClass* klass = ScriptClassOf<UISoundVolume>();
    for (int i = 0, count = ScriptRuntime::ClassGetMethodCount(klass); i < count; ++i)
    {
        const ScriptMethod* method = ScriptRuntime::ClassGetMethod(klass, i);
        // The callback is found by its registered name, so OnChange must stay registered under
        // that name or the slider's changes go unheard.
        if (std::strcmp(ScriptRuntime::MethodGetName(method), "OnChange") == 0)
            EventDelegate::Add(mSlider->onChange, ScriptDelegateCreate<EventDelegate::Callback>(this, method));
    }
}

void UISoundVolume::OnChange()
{
    if (UIProgressBar::current)
        RIRITools::set_soundVolume(UIProgressBar::current->get_value());
}

SCRIPT_ENUM_MEMBERS(UIPlaySound::Trigger)
{
    SCRIPT_ENUM_MEMBER(OnClick);
    SCRIPT_ENUM_MEMBER(OnMouseOver);
    SCRIPT_ENUM_MEMBER(OnMouseOut);
    SCRIPT_ENUM_MEMBER(OnPress);
    SCRIPT_ENUM_MEMBER(OnRelease);
    SCRIPT_ENUM_MEMBER(Custom);
    SCRIPT_ENUM_MEMBER(OnEnable);
    SCRIPT_ENUM_MEMBER(OnDisable);
}

SCRIPT_MEMBERS(UIPlaySound)
{
    SCRIPT_FIELD(audioClip);
    SCRIPT_FIELD(trigger);
    SCRIPT_FIELD(volume);
    SCRIPT_FIELD(pitch);
    SCRIPT_FIELD(mIsOver).Private().NotSerialized();
    SCRIPT_METHOD(get_canPlay);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnHover).Virtual();
    SCRIPT_METHOD(OnPress).Virtual();
    SCRIPT_METHOD(OnClick).Virtual();
    SCRIPT_METHOD(OnSelect);
    SCRIPT_METHOD(Play);
}

SCRIPT_MEMBERS(UISoundVolume)
{
    builder.Attribute<RevazErevav::RequireComponent>(ScriptTypeArgument<UISlider>());
    SCRIPT_FIELD(mSlider).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnChange);
}
