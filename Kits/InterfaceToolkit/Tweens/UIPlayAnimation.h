// UIPlayAnimation: plays a legacy animation or an animator state through ActiveAnimation when its
// object receives an interface event (click, double click, hover, press, select, a toggle
// change, drag over or out, drop), forwards on the "on" half of an event and backwards on the
// other; a two-state event repeated in the same direction does nothing. Presses and clicks of
// the second and third mouse buttons are ignored.
#pragma once

#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"
#include "Kits/InterfaceToolkit/Tweens/AnimationOrTween.h"
#include "ScriptEngine/AnimationTypes.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/ObjectModel.h"

class UIPlayAnimation : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIPlayAnimation, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIPlayAnimation")
public:
    UIPlayAnimation();

    static inline RevazErevav::ObjectRef<UIPlayAnimation> current;

    RevazErevav::ObjectRef<RevazErevav::Animation> target;
    RevazErevav::ObjectRef<RevazErevav::Animator> animator;
    // Empty: every clip of the target.
    ScriptString* clipName;
    AnimationOrTween::Trigger trigger;
    AnimationOrTween::Direction playDirection;
    bool resetOnPlay;
    bool clearSelection;
    AnimationOrTween::EnableCondition ifDisabledOnPlay;
    AnimationOrTween::DisableCondition disableWhenFinished;
    EventDelegate::List* onFinished;
    RevazErevav::ObjectRef<RevazErevav::GameObject> eventReceiver;
    ScriptString* callWhenFinished;

private:
    bool mStarted;
    bool mActivated;
    bool dragHighlight;

public:
    bool get_dualState();

    void Awake();
    void Start();
    void OnEnable();
    void OnDisable();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnClick();
    void OnDoubleClick();
    void OnSelect(bool isSelected);
    void OnToggle();
    void OnDragOver();
    void OnDragOut();
    void OnDrop(RevazErevav::GameObject* go);
    void Play(bool forward) { Play(forward, true); }
    void Play(bool forward, bool onlyIfDifferent);

private:
    void OnFinished();
};
