// UIButtonColor: tints an object by the pointer's dealings with this object (normal, hovered,
// pressed, disabled), with a short colour tween between the looks. The tinted object is this one
// unless `tweenTarget` names another; its widget, renderer material or light gives the normal
// colour. Reads the event camera's current touch and input scheme.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "ScriptEngine/Values/Color.h"

class UIButtonColor : public UIWidgetContainer
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIButtonColor, UIWidgetContainer, kInterfaceToolkitAssemblyName, "",
                                   "UIButtonColor")
public:
    using Color = RevazErevav::Color;

    enum class State : int32_t
    {
        Normal = 0,
        Hover = 1,
        Pressed = 2,
        Disabled = 3,
    };

    UIButtonColor();

    RevazErevav::ObjectRef<RevazErevav::GameObject> tweenTarget;
    Color hover;
    Color pressed;
    Color disabledColor;
    // Seconds of each colour tween.
    float duration;

protected:
    Color mStartingColor;
    Color mDefaultColor;
    bool mInitDone;
    RevazErevav::ObjectRef<UIWidget> mWidget;
    State mState;

public:
    State get_state() const { return mState; }
    void set_state(State value) { SetState(value, false); }
    // Setting it tweens the current state's colour again at once (the new default in Normal).
    Color get_defaultColor();
    void set_defaultColor(Color value);
    virtual bool get_isEnabled() { return get_enabled(); }
    virtual void set_isEnabled(bool value) { set_enabled(value); }
    void ResetDefaultColor() { set_defaultColor(mStartingColor); }

    // The engine's and the event camera's messages.
    void Awake();
    void Start();
    virtual void OnEnable();
    virtual void OnDisable();
    virtual void OnHover(bool isOver);
    virtual void OnPress(bool isPressed);
    virtual void OnDragOver();
    virtual void OnDragOut();
    virtual void OnSelect(bool isSelected);

    // The same state again changes nothing.
    virtual void SetState(State state, bool instant);
    void UpdateColor(bool instant);

protected:
    // Without a widget, renderer or light on the target the component stays uninitialised.
    virtual void OnInit();
};
SCRIPT_ENUM(UIButtonColor::State, kInterfaceToolkitAssemblyName, "", "UIButtonColor/State");
