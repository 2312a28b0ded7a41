// UITweener: the base of the interface's tweens. It owns the clock (unscaled by default), the
// start delay, the progress factor with its signed speed, the play styles, the easing and the
// optional shaping curve, and the completion report; a kind only turns the shaped factor into its
// value in `OnUpdate`. `Begin<T>` finds or adds a kind on an object and restarts it. Uses the
// callback lists of Events/EventDelegate.
#pragma once

#include <cstdint>

#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"
#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Kits/InterfaceToolkit/Tweens/AnimationOrTween.h"
#include "ScriptEngine/AnimationCurve.h"
#include "ScriptEngine/ObjectModel.h"

class UITweener : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UITweener, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "UITweener")
public:
    enum class Method : int32_t
    {
        Linear = 0,
        EaseIn = 1,
        EaseOut = 2,
        EaseInOut = 3,
        BounceIn = 4,
        BounceOut = 5,
    };
    enum class Style : int32_t
    {
        Once = 0,
        Loop = 1,
        PingPong = 2,
    };

    UITweener();

    // The tweener whose completion is being reported; absent at every other time.
    static inline RevazErevav::ObjectRef<UITweener> current;

    Method method;
    Style style;
    // Applied after the easing; a curve leaving 0..1 carries the value past its ends.
    RevazErevav::AnimationCurve* animationCurve;
    bool ignoreTimeScale;
    float delay;
    // 0 makes the tween jump to its end.
    float duration;
    bool steeperCurves;
    int32_t tweenGroup;
    EventDelegate::List* onFinished;
    RevazErevav::ObjectRef<RevazErevav::GameObject> eventReceiver;
    ScriptString* callWhenFinished;

protected:
    bool mStarted;
    float mStartTime;
    float mDuration;
    // Never 0: its magnitude is 1 / duration (1000 for no duration), its sign the direction.
    float mAmountPerDelta;
    float mFactor;
    EventDelegate::List* mTemp;

public:
    // Recomputed when the duration changed; the sign survives.
    float get_amountPerDelta();
    float get_tweenFactor() const { return mFactor; }
    // Clamped to 0..1; nothing is sampled.
    void set_tweenFactor(float value);
    AnimationOrTween::Direction get_direction();

    // The engine's messages.
    void Reset();
    virtual void Start();
    void Update();
    void OnDisable();

    // Replaces the whole completion list by the one callback or entry.
    void SetOnFinished(EventDelegate::Callback* del);
    void SetOnFinished(EventDelegate* del);
    // A callback is kept for every completion; an entry keeps its own one-shot flag.
    void AddOnFinished(EventDelegate::Callback* del);
    void AddOnFinished(EventDelegate* del);
    // Also from the list being reported, so a callback can take itself or another one out.
    void RemoveOnFinished(EventDelegate* del);

    // Eases and shapes the factor, then hands it to the kind.
    void Sample(float factor, bool isFinished);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play() { Play(true); }
    // Runs one update step inside the call, so a tween of no duration ends before it returns.
    void Play(bool forward);
    // Turns the direction round (forward from the start end); no step inside the call.
    void Toggle();
    // Back to the end it plays from, sampled there; the delay counts again.
    void ResetToBeginning();

    virtual void OnUpdate(float factor, bool isFinished) = 0;
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

    // The first T of group 0 on go, else a new one, restarted forward from 0; absent when none
    // can be added (logged). The kind's own Begin sets its ends afterwards.
    template <class T>
    static T* Begin(RevazErevav::GameObject* go, float duration)
    {
        T* comp = go->GetComponent<T>();
        if (RevazErevav::Object::op_Implicit(comp) && comp->tweenGroup != 0)
        {
            comp = nullptr;
            ScriptArrayOf<T*>* comps = go->GetComponents<T>();
            for (int32_t i = 0; i < comps->GetLength(); ++i)
            {
                T* candidate = (*comps)[i];
                if (RevazErevav::Object::op_Implicit(candidate) && candidate->tweenGroup == 0)
                {
                    comp = candidate;
                    break;
                }
            }
        }
        if (!RevazErevav::Object::op_Implicit(comp))
        {
            comp = go->AddComponent<T>();
            if (!RevazErevav::Object::op_Implicit(comp))
            {
                LogUnableToAdd(ScriptClassOf<T>(), go);
                return nullptr;
            }
        }
        comp->Restart(duration);
        return comp;
    }

protected:
    float BounceLogic(float val);

private:
    void UpdateStep();
    void Finish();
    // The state Begin gives a found or added tween.
    void Restart(float duration);
    static void LogUnableToAdd(ScriptClass* kind, RevazErevav::GameObject* go);
    static RevazErevav::AnimationCurve* DefaultCurve();
};
SCRIPT_ENUM(UITweener::Method, kInterfaceToolkitAssemblyName, "", "UITweener/Method");
SCRIPT_ENUM(UITweener::Style, kInterfaceToolkitAssemblyName, "", "UITweener/Style");
