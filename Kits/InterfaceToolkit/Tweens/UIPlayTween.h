// UIPlayTween: plays the tweens of one group on a target (and optionally its descendants) when
// its object receives an interface event, forwards or backwards by the event or toggling each
// time; it can rewind them first, activate an inactive target, deactivate it once they have all
// finished in a given direction, and reports once when every tween it started has finished.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"
#include "Kits/InterfaceToolkit/Tweens/AnimationOrTween.h"
#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "ScriptEngine/ObjectModel.h"

class UIPlayTween : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIPlayTween, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UIPlayTween")
public:
    UIPlayTween();

    static inline RevazErevav::ObjectRef<UIPlayTween> current;

    // None: this object, from Start.
    RevazErevav::ObjectRef<RevazErevav::GameObject> tweenTarget;
    int32_t tweenGroup;
    AnimationOrTween::Trigger trigger;
    AnimationOrTween::Direction playDirection;
    bool resetOnPlay;
    bool resetIfDisabled;
    AnimationOrTween::EnableCondition ifDisabledOnPlay;
    AnimationOrTween::DisableCondition disableWhenFinished;
    bool includeChildren;
    EventDelegate::List* onFinished;
    RevazErevav::ObjectRef<RevazErevav::GameObject> eventReceiver;
    ScriptString* callWhenFinished;

private:
    ScriptArrayOf<UITweener*>* mTweens;
    bool mStarted;
    int32_t mActive;
    bool mActivated;

public:
    void Awake();
    void Start();
    void OnEnable();
    void OnDisable();
    void Update();
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnClick();
    void OnDoubleClick();
    void OnSelect(bool isSelected);
    void OnToggle();
    void OnDragOver();
    void OnDragOut();
    void Play(bool forward);

private:
    void OnFinished();
};
