// UIToggle: the check box and radio button. A click flips it; toggles sharing a non-zero group
// form a radio group (switching one on switches the others off, each reporting its own change,
// the old member first). The "active" widget fades in or out, an animation plays forwards or
// backwards, and `onChange` runs under the class-wide `current` (a change made during another
// toggle's report is not reported). Start reports the start state once. UIToggledComponents and
// UIToggledObjects follow a toggle by enabling components or activating objects.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"
#include "Kits/InterfaceToolkit/Internal/BetterList.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/AnimationTypes.h"
#include "ScriptEngine/ObjectModel.h"

class UIToggle : public UIWidgetContainer
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIToggle, UIWidgetContainer, kInterfaceToolkitAssemblyName, "", "UIToggle")
public:
    UIToggle();

    // Every enabled toggle, in the order they were enabled.
    static inline BetterList<UIToggle*>* list = nullptr;
    // The toggle whose change is being reported.
    static inline RevazErevav::ObjectRef<UIToggle> current;

    // 0: no group.
    int32_t group;
    RevazErevav::ObjectRef<UIWidget> activeSprite;
    RevazErevav::ObjectRef<RevazErevav::Animation> activeAnimation;
    bool startsActive;
    bool instantTween;
    // A grouped toggle that is on may be switched off directly.
    bool optionCanBeNone;
    EventDelegate::List* onChange;
    // Older data, converted at Start.
    RevazErevav::ObjectRef<UISprite> checkSprite;
    RevazErevav::ObjectRef<RevazErevav::Animation> checkAnimation;
    RevazErevav::ObjectRef<RevazErevav::GameObject> eventReceiver;
    ScriptString* functionName;
    bool startsChecked;

private:
    bool mIsActive;
    bool mStarted;

public:
    bool get_value() { return mStarted ? mIsActive : startsActive; }
    void set_value(bool value);
    bool get_isChecked() { return get_value(); }
    void set_isChecked(bool value) { set_value(value); }

    // The first live toggle of the group that is on (one enabled but not started counts as on).
    static UIToggle* GetActiveToggle(int32_t group);

    void OnEnable();
    void OnDisable();
    void Start();
    void OnClick();

private:
    void Set(bool state);
};

class UIToggledComponents : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIToggledComponents, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName,
                                   "", "UIToggledComponents")
public:
    UIToggledComponents();

    System::Collections::Generic::List<RevazErevav::ScriptBehaviour*>* activate;
    System::Collections::Generic::List<RevazErevav::ScriptBehaviour*>* deactivate;

private:
    // Older single-target form.
    RevazErevav::ObjectRef<RevazErevav::ScriptBehaviour> target;
    bool inverse;

public:
    void Awake();
    void Toggle();
};

class UIToggledObjects : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIToggledObjects, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIToggledObjects")
public:
    UIToggledObjects();

    System::Collections::Generic::List<RevazErevav::GameObject*>* activate;
    System::Collections::Generic::List<RevazErevav::GameObject*>* deactivate;

private:
    RevazErevav::ObjectRef<RevazErevav::GameObject> target;
    bool inverse;

public:
    void Awake();
    void Toggle();

private:
    void Set(RevazErevav::GameObject* go, bool state);
};
