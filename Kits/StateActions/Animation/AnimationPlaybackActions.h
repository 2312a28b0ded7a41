// Actions that play, blend, stop, rewind and switch the legacy animations of a game object's
// Animation component, named by their state names. The playing actions keep running while
// their clip plays: a stopped state (or a ClampForever one past its length) sends the finish
// event and finishes; a clip that keeps playing sends the loop event once per cycle, in the
// first update after the state's time passes each multiple of the clip's length.
#pragma once

#include "Kits/StateActions/Animation/AnimationActionSupport.h"
#include "Kits/StateKit/FsmEventing.h"

namespace StateWorks::StateKit::Actions
{
// What the two playing actions share: starting a clip with its messages, watching it every
// update, and stopping it by name. Not a script class: each action derives from FsmStateAction
// as scripts see it.
class LegacyClipPlayer : public FsmStateAction
{
    SCRIPT_CLASS_HELPER(LegacyClipPlayer, FsmStateAction)

protected:
    // Plays (blendTime below 0.001) or cross-fades to the named state; finishes the action when
    // there is no target, name, component or state.
    void StartClip(RevazErevav::GameObject* go, ScriptString* animationName, int32_t playMode, FsmFloat* blendTime);
    void WatchClip(RevazErevav::GameObject* go, FsmEvent* finishEvent, FsmEvent* loopEvent);
    static void StopClip(RevazErevav::GameObject* go, ScriptString* animationName);

    // The state started this visit, none before or without one.
    RevazErevav::AnimationState* m_Anim = nullptr;
    // The state's time right after it was started.
    float m_PrevAnimtTime = 0.0f;
    // Cycles of the clip the loop event was sent for.
    float m_LoopsSent = 0.0f;
};

class PlayAnimation : public LegacyClipPlayer
{
    STATE_ACTION_CLASS(PlayAnimation)
public:
    FsmOwnerDefault* gameObject;
    FsmString* animName;
    int32_t playMode;
    FsmFloat* blendTime;
    FsmEvent* finishEvent;
    FsmEvent* loopEvent;
    bool stopOnExit;

    void Reset() override;
    void OnEnter() override { DoPlayAnimation(); }
    void OnUpdate() override;
    void OnExit() override;

private:
    void DoPlayAnimation();
    void StopAnimation();
};

// One of the animations by the weights beside it (an index without a name plays nothing);
// nothing at all, and no finishing, without animations.
class PlayRandomAnimation : public LegacyClipPlayer
{
    STATE_ACTION_CLASS(PlayRandomAnimation)
public:
    FsmOwnerDefault* gameObject;
    ScriptArrayOf<FsmString*>* animations;
    ScriptArrayOf<FsmFloat*>* weights;
    int32_t playMode;
    FsmFloat* blendTime;
    FsmEvent* finishEvent;
    FsmEvent* loopEvent;
    bool stopOnExit;

    void Reset() override;
    void OnEnter() override { DoPlayRandomAnimation(); }
    void OnUpdate() override;
    void OnExit() override;

private:
    void DoPlayRandomAnimation();
    void DoPlayAnimation(ScriptString* animationName);
    void StopAnimation();
};

// Blends toward the weight; with a finish event it waits the clip's whole length, whatever the
// blend time, then sends it and finishes.
class BlendAnimation : public FsmStateAction
{
    STATE_ACTION_CLASS(BlendAnimation)
public:
    FsmOwnerDefault* gameObject;
    FsmString* animName;
    FsmFloat* targetWeight;
    FsmFloat* time;
    FsmEvent* finishEvent;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override;

private:
    void DoBlendAnimation(RevazErevav::GameObject* go);

    DelayedEvent* m_DelayedFinishEvent = nullptr;
};

// StopAnimation and RewindAnimation: one operation on the named state; the kind's traits give the
// class name, the operation and whether an empty name does nothing.
template <class Traits>
class AnimationByName : public FsmStateAction
{
    STATE_ACTION_TEMPLATE_CLASS(AnimationByName, Traits)
public:
    FsmOwnerDefault* gameObject;
    FsmString* animName;

    void Reset() override
    {
        gameObject = nullptr;
        animName = nullptr;
    }
    void OnEnter() override
    {
        DoAnimationByName();
        Finish();
    }

private:
    void DoAnimationByName()
    {
        if (Traits::kEmptyNameDoesNothing && KitIsNullOrEmpty(ReadValue(animName)))
            return;
        RevazErevav::ObjectRef<RevazErevav::GameObject> go = get_Fsm()->GetOwnerDefaultTarget(gameObject);
        if (!go)
            return;
        RevazErevav::Animation* animation = AnimationOf(go.Get());
        if (animation == nullptr)
        {
            LogWarning(KitString("Missing animation component: " + KitText(go->get_name())));
            return;
        }
        Traits::Apply(animation, ReadValue(animName));
    }
};

template <class Traits>
void AnimationByName<Traits>::DeclareScriptMembers(ScriptClassBuilder<AnimationByName<Traits>>& builder)
{
    ACTION_FIELD_NAMED(gameObject, "gameObject");
    ACTION_FIELD_NAMED(animName, "animName");
}

struct StopAnimationKind
{
    static constexpr const char* kClassName = "StopAnimation";
    static constexpr bool kEmptyNameDoesNothing = false;
    static void Apply(RevazErevav::Animation* animation, ScriptString* name) { animation->Stop(name); }
};

struct RewindAnimationKind
{
    static constexpr const char* kClassName = "RewindAnimation";
    static constexpr bool kEmptyNameDoesNothing = true;
    static void Apply(RevazErevav::Animation* animation, ScriptString* name) { animation->Rewind(name); }
};

using StopAnimation = AnimationByName<StopAnimationKind>;
using RewindAnimation = AnimationByName<RewindAnimationKind>;

// Switches the named state on or off; resetOnExit switches it back when the state is left.
class EnableAnimation : public FsmStateAction
{
    STATE_ACTION_CLASS(EnableAnimation)
public:
    FsmOwnerDefault* gameObject;
    FsmString* animName;
    FsmBool* enable;
    FsmBool* resetOnExit;

    void Reset() override;
    void OnEnter() override;
    void OnExit() override;

private:
    void DoEnableAnimation(RevazErevav::GameObject* go);

    RevazErevav::AnimationState* m_Anim = nullptr;
};
}
