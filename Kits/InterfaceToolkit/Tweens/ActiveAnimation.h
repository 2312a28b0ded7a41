// ActiveAnimation: plays a legacy animation or an animator state forwards or backwards on
// unscaled time, driving the animation component by hand, and reports the end of each play once:
// its completion list under the class-wide `current`, an optional message, and optionally
// deactivating its object after a play in a given direction. The class-wide Play operations
// add it to the animated object on demand.
#pragma once

#include "Kits/InterfaceToolkit/Controls/EventDelegate.h"
#include "Kits/InterfaceToolkit/Tweens/AnimationOrTween.h"
#include "ScriptEngine/AnimationTypes.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/ObjectModel.h"

class ActiveAnimation : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ActiveAnimation, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "ActiveAnimation")
public:
    using Direction = AnimationOrTween::Direction;
    using EnableCondition = AnimationOrTween::EnableCondition;
    using DisableCondition = AnimationOrTween::DisableCondition;

    ActiveAnimation();

    // The player whose completion is being reported.
    static inline RevazErevav::ObjectRef<ActiveAnimation> current;

    EventDelegate::List* onFinished;
    RevazErevav::ObjectRef<RevazErevav::GameObject> eventReceiver;
    ScriptString* callWhenFinished;

private:
    RevazErevav::ObjectRef<RevazErevav::Animation> mAnim;
    Direction mLastDirection;
    Direction mDisableDirection;
    bool mNotify;
    RevazErevav::ObjectRef<RevazErevav::Animator> mAnimator;
    ScriptString* mClip;

public:
    float get_playbackTime();
    bool get_isPlaying();

    void Finish();
    void Reset();
    void Start();
    void Update();
    void Play(ScriptString* clipName, Direction playDirection);

    static ActiveAnimation* Play(RevazErevav::Animation* anim, ScriptString* clipName, Direction playDirection,
                                 EnableCondition enableBeforePlay, DisableCondition disableCondition);
    static ActiveAnimation* Play(RevazErevav::Animation* anim, ScriptString* clipName, Direction playDirection)
    {
        return Play(anim, clipName, playDirection, EnableCondition::DoNothing, DisableCondition::DoNotDisable);
    }
    static ActiveAnimation* Play(RevazErevav::Animation* anim, Direction playDirection)
    {
        return Play(anim, nullptr, playDirection);
    }
    static ActiveAnimation* Play(RevazErevav::Animator* anim, ScriptString* clipName, Direction playDirection,
                                 EnableCondition enableBeforePlay, DisableCondition disableCondition);
};
