// Three controls over the selectable: the button (a left click or a submit invokes its event; a
// submit shows the pressed state for one fade), the toggle (on or off, its check mark faded in
// and out) and the toggle group that keeps at most one of its toggles on, and exactly one once
// any is unless switching off is allowed.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Events/DarevEvent.h"
#include "ScriptEngine/UI/CanvasUpdateRegistry.h"
#include "ScriptEngine/UI/Selectable.h"

namespace RevazErevav::UI
{
class Button : public Selectable, public virtual EventSystems::IPointerClickHandler, public virtual EventSystems::ISubmitHandler
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Button, Selectable, kEngineAssemblyName, "RevazErevav.UI", "Button")
public:
    class ButtonClickedEvent : public Events::DarevEvent<>
    {
        SCRIPT_CLASS(ButtonClickedEvent, Events::DarevEvent<>, kEngineAssemblyName, "RevazErevav.UI",
                     "Button/ButtonClickedEvent")
    };

    Button();

    ButtonClickedEvent* get_onClick() { return m_OnClick; }
    void set_onClick(ButtonClickedEvent* value) { m_OnClick = value; }
    virtual void OnPointerClick(EventSystems::PointerEventData* eventData) override;
    virtual void OnSubmit(EventSystems::BaseEventData* eventData) override;

    ButtonClickedEvent* m_OnClick;

private:
    void Press();
};

// Shows the stored state again once the submit's fade has passed, in unscaled time.
class ButtonFinishSubmitRoutine : public ScriptObject
{
    SCRIPT_CLASS(ButtonFinishSubmitRoutine, ScriptObject, kEngineAssemblyName, "RevazErevav.UI",
                 "Button/OnFinishSubmit")
public:
    bool MoveNext();
    ScriptObject* get_Current() { return nullptr; }

    Button* button = nullptr;
    float fadeTime = 0;
    float elapsedTime = 0;
    bool finished = false;
};

class ToggleGroup;

enum class ToggleTransition : int32_t
{
    None = 0,
    Fade = 1,
};
}
SCRIPT_ENUM(RevazErevav::UI::ToggleTransition, kEngineAssemblyName, "RevazErevav.UI", "Toggle/ToggleTransition");

namespace RevazErevav::UI
{
class Toggle : public Selectable,
               public virtual EventSystems::IPointerClickHandler,
               public virtual EventSystems::ISubmitHandler,
               public virtual ICanvasElement
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(Toggle, Selectable, kEngineAssemblyName, "RevazErevav.UI", "Toggle")
public:
    class ToggleEvent : public Events::DarevEvent<bool>
    {
        SCRIPT_CLASS(ToggleEvent, Events::DarevEvent<bool>, kEngineAssemblyName, "RevazErevav.UI", "Toggle/ToggleEvent")
    };

    Toggle();

    ToggleGroup* get_group() { return m_Group.Get(); }
    void set_group(ToggleGroup* value);
    bool get_isOn() { return m_IsOn; }
    void set_isOn(bool value) { Set(value, true); }
    void Set(bool value) { Set(value, true); }
    void Set(bool value, bool sendCallback);

    void OnEnable() override;
    void Start() override { PlayEffect(true); }
    void OnDisable() override;
    virtual void OnPointerClick(EventSystems::PointerEventData* eventData) override;
    virtual void OnSubmit(EventSystems::BaseEventData* eventData) override;
    void Rebuild(CanvasUpdate) override {}
    Transform* get_transform() override { return Component::get_transform(); }
    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }
    Object* ElementObject() override { return this; }

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    ObjectRef<Graphic> graphic;
    ObjectRef<ToggleGroup> m_Group;
    ToggleEvent* onValueChanged;
    bool m_IsOn = false;

private:
    void SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue);
    void PlayEffect(bool instant);
    void InternalToggle();
};

class ToggleGroup : public EventSystems::UIBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ToggleGroup, EventSystems::UIBehaviour, kEngineAssemblyName, "RevazErevav.UI",
                                   "ToggleGroup")
public:
    ToggleGroup();

    bool get_allowSwitchOff() { return m_AllowSwitchOff; }
    void set_allowSwitchOff(bool value) { m_AllowSwitchOff = value; }
    // Turns every other registered toggle off; a toggle that is none or not registered raises.
    void NotifyToggleOn(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    void RegisterToggle(Toggle* toggle);
    bool AnyTogglesOn();
    // The registered toggles that are on, read when walked.
    ScriptObject* ActiveToggles();
    void SetAllTogglesOff();

    bool m_AllowSwitchOff = false;
    System::Collections::Generic::List<Toggle*>* m_Toggles;

private:
    void ValidateToggleIsInGroup(Toggle* toggle);
};

// The walk of a group's toggles that are on.
class ActiveTogglesEnumerator : public ScriptObject
{
    SCRIPT_CLASS(ActiveTogglesEnumerator, ScriptObject, kEngineAssemblyName, "RevazErevav.UI",
                 "ToggleGroup/ActiveTogglesEnumerator")
public:
    bool MoveNext();
    ScriptObject* get_Current() { return m_Current; }
    void Reset()
    {
        m_Index = -1;
        m_Current = nullptr;
    }

    ToggleGroup* m_Group = nullptr;
    int32_t m_Index = -1;
    Toggle* m_Current = nullptr;
};

class ActiveTogglesSequence : public ScriptObject
{
    SCRIPT_CLASS(ActiveTogglesSequence, ScriptObject, kEngineAssemblyName, "RevazErevav.UI", "ToggleGroup/ActiveToggles")
public:
    ScriptObject* GetEnumerator();

    ToggleGroup* m_Group = nullptr;
};
}
