/*
 * Holds the on/off state of a toggle and passes each change on to its group, its visuals and its
 * listeners. Enabled toggles register in a shared list, which the group logic walks. Values set
 * before Start are only stored; Start then pushes the start state through Set, the one place where
 * a change takes effect. The two follower classes hook themselves to the change list in Awake and
 * read the new state from `current` when called.
 */
#include "Kits/InterfaceToolkit/Controls/UIToggle.h"

#include <string>

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Tweens/ActiveAnimation.h"
#include "Kits/InterfaceToolkit/Tweens/TweenAlpha.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Debug.h"

using RevazErevav::GameObject;
using RevazErevav::Object;
using RevazErevav::ScriptBehaviour;

namespace
{
// The list is made on first use, so go through this function rather than reading the static field,
// which may still be null.
BetterList<UIToggle*>* ToggleToggles()
{
    if (UIToggle::list == nullptr)
        UIToggle::list = ScriptNew<BetterList<UIToggle*>>();
    return UIToggle::list;
}

// Hooks the follower's Toggle onto the change list of the toggle on its object. Scene data can
// hold a follower without a toggle (the required component is added only by AddComponent): that
// is logged and the follower stays unhooked, rather than the whole Awake failing on it.
void FollowToggle(ScriptBehaviour* follower, const char* kind)
{
    UIToggle* toggle = follower->GetComponent<UIToggle>();
    if (!Object::op_Implicit(toggle))
    {
        const std::string text = std::string(kind) + " needs a UIToggle on the same game object";
        RevazErevav::Debug::LogError(ScriptRuntime::StringNewUTF8(text.c_str()), follower);
        return;
    }
    // The method is given by name, so every follower class has to keep a registered Toggle method.
    // Hooking happens in Awake, ahead of the toggle's Start, so the first report reaches the
    // follower too.
    EventDelegate::Add(toggle->onChange, ScriptNew<EventDelegate>(follower, ScriptRuntime::StringNewUTF8("Toggle")));
}
}

UIToggle::UIToggle()
    : group(0), startsActive(false), instantTween(false), optionCanBeNone(false),
      onChange(ScriptNew<EventDelegate::List>()), functionName(ScriptRuntime::StringNewUTF8("OnActivate")),
      startsChecked(false), mIsActive(true), mStarted(false)
{
}

// Group 0 is not special here: it finds an ungrouped toggle that is on.
UIToggle* UIToggle::GetActiveToggle(int32_t group)
{
    BetterList<UIToggle*>* toggles = ToggleToggles();
    for (int32_t i = 0; i < toggles->size; ++i)
    {
        UIToggle* toggle = (*toggles->buffer)[i];
        if (Object::op_Implicit(toggle) && toggle->group == group && toggle->mIsActive)
            return toggle;
    }
    return nullptr;
}

void UIToggle::OnEnable()
{
    ToggleToggles()->Add(this);
}

void UIToggle::OnDisable()
{
    ToggleToggles()->Remove(this);
}

void UIToggle::Start()
{
    if (startsChecked)
    {
        startsChecked = false;
        startsActive = true;
    }
    if (RevazErevav::Application::get_isPlaying())
    {
        // Set returns early when the state is unchanged, so the opposite is stored first. That way
        // the visuals are brought in line and listeners are told even when the start state is off.
        mIsActive = !startsActive;
        // Must be set before Set is called, or Set would only store the state and report nothing.
        mStarted = true;
        const bool instant = instantTween;
        // The start state appears at once rather than fading in; the configured setting is put
        // back afterwards.
        instantTween = true;
        Set(startsActive);
        instantTween = instant;
        return;
    }
    // Reached only outside play mode. The older fields are moved only into empty new ones, so a
    // sprite or animation already assigned wins.
    if (!activeSprite && checkSprite)
    {
        activeSprite = checkSprite.Get();
        checkSprite = nullptr;
    }
    if (!activeAnimation && checkAnimation)
    {
        activeAnimation = checkAnimation.Get();
        checkAnimation = nullptr;
    }
    // Set prefers a valid onChange to the receiver, so the older receiver would not be called any
    // more and is dropped.
    if (EventDelegate::IsValid(onChange))
    {
        eventReceiver = nullptr;
        functionName = nullptr;
    }
}

// A click on the radio button that is on asks for false, which set_value ignores unless
// optionCanBeNone is set.
void UIToggle::OnClick()
{
    if (get_enabled())
        set_value(!get_value());
}

void UIToggle::set_value(bool value)
{
    // Before Start the wish is only noted, and the last one set wins. Afterwards a grouped toggle
    // refuses to be switched off directly, so that the group is not left empty.
    if (!mStarted)
        startsActive = value;
    else if (group == 0 || value || optionCanBeNone)
        Set(value);
}

void UIToggle::Set(bool state)
{
    // Reached when a group member switches on while this one has not started. Both fields are
    // written so that this toggle's own Start keeps it off; nothing is reported yet.
    if (!mStarted)
    {
        mIsActive = state;
        startsActive = state;
        if (activeSprite)
            activeSprite->set_alpha(state ? 1.0f : 0.0f);
        return;
    }
    if (mIsActive == state)
        return;
    // The others go off before this toggle changes or sets `current`. Each can therefore make its
    // own report, during which this toggle still reads as off. Their calls pass false and so skip
    // this block.
    if (group != 0 && state)
    {
        BetterList<UIToggle*>* toggles = ToggleToggles();
        for (int32_t i = 0, imax = toggles->size; i < imax;)
        {
            UIToggle* other = (*toggles->buffer)[i];
            if (other != this && Object::op_Implicit(other) && other->group == group)
                other->Set(false);
            // A listener may enable or disable toggles and so shift the list. When the size
            // changes, the walk starts over; members already off return from Set at once, so
            // visiting them again does no harm.
            if (toggles->size != imax)
            {
                imax = toggles->size;
                i = 0;
            }
            else
                ++i;
        }
    }
    mIsActive = state;
    if (activeSprite)
    {
        // An inactive object gets no updates to run a fade, so the alpha is set directly.
        if (instantTween || !RIRITools::GetActive(this))
            activeSprite->set_alpha(state ? 1.0f : 0.0f);
        else
            TweenAlpha::Begin(activeSprite->get_gameObject(), 0.15f, state ? 1.0f : 0.0f);
    }
    // If a listener sets another toggle, that toggle still changes state and visuals but makes no
    // report, so two toggles that set each other do not call back and forth forever.
    if (!current)
    {
        current = this;
        // Only one way is used: the receiver gets its message only when onChange holds no valid
        // entry.
        if (EventDelegate::IsValid(onChange))
            EventDelegate::Execute(onChange);
        else if (eventReceiver && !ScriptRuntime::StringIsNullOrEmpty(functionName))
            eventReceiver->SendMessage(functionName, UICameraMessages::Box(state),
                                       RevazErevav::SendMessageOptions::DontRequireReceiver);
        current = nullptr;
    }
    if (activeAnimation)
    {
        ActiveAnimation* aa =
            ActiveAnimation::Play(activeAnimation.Get(), nullptr,
                                  state ? AnimationOrTween::Direction::Forward : AnimationOrTween::Direction::Reverse,
                                  AnimationOrTween::EnableCondition::IgnoreDisabledState,
                                  AnimationOrTween::DisableCondition::DoNotDisable);
        // Play may return null. Otherwise the animation jumps to its end in the same cases in
        // which the sprite skips its fade.
        if (aa != nullptr && (instantTween || !RIRITools::GetActive(this)))
            aa->Finish();
    }
}

UIToggledComponents::UIToggledComponents()
    : activate(ScriptNew<System::Collections::Generic::List<ScriptBehaviour*>>()),
      deactivate(ScriptNew<System::Collections::Generic::List<ScriptBehaviour*>>()), inverse(false)
{
}

void UIToggledComponents::Awake()
{
    // The older single target becomes a list entry, in deactivate when inverse is set. It counts
    // only if both lists are empty; otherwise the lists win and it is cleared.
    if (target)
    {
        if (activate->Count() == 0 && deactivate->Count() == 0)
        {
            if (inverse)
                deactivate->Add(target.Get());
            else
                activate->Add(target.Get());
        }
        else
            target = nullptr;
    }
    FollowToggle(this, "UIToggledComponents");
}

// Runs from the toggle's change list. A disabled follower ignores the change and does not catch up
// when enabled again; empty or destroyed entries are skipped.
void UIToggledComponents::Toggle()
{
    if (!get_enabled() || !UIToggle::current)
        return;
    const bool value = UIToggle::current->get_value();
    for (int32_t i = 0; i < activate->Count(); ++i)
        if (Object::op_Implicit((*activate)[i]))
            (*activate)[i]->set_enabled(value);
    for (int32_t i = 0; i < deactivate->Count(); ++i)
        if (Object::op_Implicit((*deactivate)[i]))
            (*deactivate)[i]->set_enabled(!value);
}

UIToggledObjects::UIToggledObjects()
    : activate(ScriptNew<System::Collections::Generic::List<GameObject*>>()),
      deactivate(ScriptNew<System::Collections::Generic::List<GameObject*>>()), inverse(false)
{
}

void UIToggledObjects::Awake()
{
    // Same rule as in UIToggledComponents: the single target is used only when both lists are
    // empty.
    if (target)
    {
        if (activate->Count() == 0 && deactivate->Count() == 0)
        {
            if (inverse)
                deactivate->Add(target.Get());
            else
                activate->Add(target.Get());
        }
        else
            target = nullptr;
    }
    FollowToggle(this, "UIToggledObjects");
}

void UIToggledObjects::Toggle()
{
    if (!UIToggle::current)
        return;
    // Read once for both loops, so the two lists stay opposite even if activating an object
    // changes the toggle on the way.
    const bool value = UIToggle::current->get_value();
    if (!get_enabled())
        return;
    for (int32_t i = 0; i < activate->Count(); ++i)
        Set((*activate)[i], value);
    for (int32_t i = 0; i < deactivate->Count(); ++i)
        Set((*deactivate)[i], !value);
}

void UIToggledObjects::Set(GameObject* go, bool state)
{
    if (Object::op_Implicit(go))
        RIRITools::SetActive(go, state);
}

SCRIPT_MEMBERS(UIToggle)
{
    using RevazErevav::HideInInspector;
    SCRIPT_STATIC_FIELD(list);
    SCRIPT_STATIC_FIELD(current);
    SCRIPT_FIELD(group);
    SCRIPT_FIELD(activeSprite);
    SCRIPT_FIELD(activeAnimation);
    SCRIPT_FIELD(startsActive);
    SCRIPT_FIELD(instantTween);
    SCRIPT_FIELD(optionCanBeNone);
    SCRIPT_FIELD(onChange);
    SCRIPT_FIELD(checkSprite).Attribute<HideInInspector>();
    SCRIPT_FIELD(checkAnimation).Attribute<HideInInspector>();
    SCRIPT_FIELD(eventReceiver).Attribute<HideInInspector>();
    SCRIPT_FIELD(functionName).Attribute<HideInInspector>();
    SCRIPT_FIELD(startsChecked).Attribute<HideInInspector>();
    // Neither flag is stored, so a loaded toggle begins as not started and takes its state from
    // startsActive.
    SCRIPT_FIELD(mIsActive).Private().NotSerialized();
    SCRIPT_FIELD(mStarted).Private().NotSerialized();
    SCRIPT_METHOD(get_value);
    SCRIPT_METHOD(set_value);
    SCRIPT_METHOD(get_isChecked);
    SCRIPT_METHOD(set_isChecked);
    SCRIPT_METHOD(GetActiveToggle);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnClick);
    SCRIPT_METHOD(Set).Private();
}

SCRIPT_MEMBERS(UIToggledComponents)
{
    builder.Attribute<RevazErevav::RequireComponent>(ScriptTypeArgument<UIToggle>());
    using RevazErevav::HideInInspector;
    using RevazErevav::SerializeField;
    SCRIPT_FIELD(activate);
    SCRIPT_FIELD(deactivate);
    SCRIPT_FIELD(target).Private().Attribute<SerializeField>().Attribute<HideInInspector>();
    SCRIPT_FIELD(inverse).Private().Attribute<SerializeField>().Attribute<HideInInspector>();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Toggle);
}

SCRIPT_MEMBERS(UIToggledObjects)
{
    using RevazErevav::HideInInspector;
    using RevazErevav::SerializeField;
    SCRIPT_FIELD(activate);
    SCRIPT_FIELD(deactivate);
    SCRIPT_FIELD(target).Private().Attribute<SerializeField>().Attribute<HideInInspector>();
    SCRIPT_FIELD(inverse).Private().Attribute<SerializeField>().Attribute<HideInInspector>();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Toggle);
    SCRIPT_METHOD(Set).Private();
}
