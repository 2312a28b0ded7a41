/*
 * Plays, watches, stops, blends and switches named states of a legacy Animation component. Both
 * playing actions clear m_Anim and hand a name to StartClip on entry; WatchClip then polls that
 * state in each update to send the loop and finish events. m_Anim, m_PrevAnimtTime and m_LoopsSent
 * carry one visit from StartClip to WatchClip, so a start has to come before any watching.
 * Blending instead waits for a delayed event, and enabling finishes on entry but keeps its state
 * for the exit.
 */
#include "Kits/StateActions/Animation/AnimationPlaybackActions.h"

#include <cmath>

#include "Kits/StateKit/ActionHelpers.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
STATE_ACTION_INSTANCE(StopAnimation);
STATE_ACTION_INSTANCE(RewindAnimation);

namespace
{
constexpr float kShortestBlendTime = 0.001f;
}

// A failed check finishes the action and leaves m_Anim null, provided the caller cleared it first;
// a missing target or name does so without a warning.
void LegacyClipPlayer::StartClip(SE::GameObject* target, ScriptString* animationName, int32_t playMode,
                                 FsmFloat* blendTime)
{
    SE::ObjectRef<SE::GameObject> go = target;
    if (!go || KitIsNullOrEmpty(animationName))
    {
        Finish();
        return;
    }
    SE::Animation* animation = AnimationOf(go.Get());
    if (animation == nullptr)
    {
        LogWarning(KitString("Missing animation component!"));
        Finish();
        return;
    }
    m_Anim = animation->get_Item(animationName);
    if (m_Anim == nullptr)
    {
        LogWarning(KitString("Missing animation: " + KitText(animationName)));
        Finish();
        return;
    }
    const float fade = ReadValue(blendTime);
    // The test is strict: 0.0005 switches at once, while 0.001 itself and the 0.3 set by Reset
    // cross-fade.
    if (fade < kShortestBlendTime)
        animation->Play(animationName, static_cast<SE::PlayMode>(playMode));
    else
        animation->CrossFade(animationName, fade, static_cast<SE::PlayMode>(playMode));
    // WatchClip compares this start time with the clip's length, so it has to be read after the
    // clip was started. The loop count goes back to zero with it, or cycles of an earlier visit
    // would hold back this visit's loop events.
    m_PrevAnimtTime = m_Anim->get_time();
    m_LoopsSent = 0.0f;
}

void LegacyClipPlayer::WatchClip(SE::GameObject* target, FsmEvent* finishEvent, FsmEvent* loopEvent)
{
    // With the target or the state gone the action neither sends nor finishes; it stays active
    // until its state is left.
    if (!SE::ObjectRef<SE::GameObject>(target) || !IsLiveState(m_Anim))
        return;
    const SE::WrapMode wrapMode = m_Anim->get_wrapMode();
    const float time = m_Anim->get_time();
    const float length = m_Anim->get_length();
    // A state that stopped playing is no longer enabled; a ClampForever one stays enabled.
    if (!m_Anim->get_enabled() || (wrapMode == SE::WrapMode::ClampForever && time > length))
    {
        SendToOwnMachine(this, finishEvent);
        Finish();
        return;
    }
    // Loop events need a time past the length and a start below it. ClampForever is excluded
    // because its time runs on without the clip repeating.
    if (wrapMode == SE::WrapMode::ClampForever || !(time > length) || !(m_PrevAnimtTime < length))
        return;
    // Once per cycle: a frame that passes several multiples of the length sends once. Counted in
    // floats: a time far past the length has more cycles than an integer holds.
    const float cycles = std::floor(time / length);
    // With a length of 2 and a time of 5, 2.5 rounds down to 2: one event goes out and 2 is
    // stored. At 5.5 the result is 2 again and nothing is sent; the next event comes at 6.
    if (cycles > m_LoopsSent)
    {
        m_LoopsSent = cycles;
        SendToOwnMachine(this, loopEvent);
    }
}

void LegacyClipPlayer::StopClip(SE::GameObject* target, ScriptString* animationName)
{
    if (SE::Animation* animation = AnimationOf(target))
        animation->Stop(animationName);
}

void PlayAnimation::Reset()
{
    gameObject = nullptr;
    animName = nullptr;
    playMode = kPlayModeStopAll;
    blendTime = FsmFloat::op_Implicit(0.3f);
    finishEvent = nullptr;
    loopEvent = nullptr;
    stopOnExit = false;
}

void PlayAnimation::DoPlayAnimation()
{
    // StartClip can return before it assigns m_Anim, and WatchClip would then go on watching the
    // state of an earlier visit.
    m_Anim = nullptr;
    StartClip(get_Fsm()->GetOwnerDefaultTarget(gameObject), ReadValue(animName), playMode, blendTime);
}

void PlayAnimation::OnUpdate()
{
    WatchClip(get_Fsm()->GetOwnerDefaultTarget(gameObject), finishEvent, loopEvent);
}

void PlayAnimation::OnExit()
{
    if (stopOnExit)
        StopAnimation();
}

// Within this class the name means this method, not the action type of the same name. The clip's
// name is read again here, so a variable changed since entry stops the clip it names now.
void PlayAnimation::StopAnimation()
{
    StopClip(get_Fsm()->GetOwnerDefaultTarget(gameObject), ReadValue(animName));
}

void PlayRandomAnimation::Reset()
{
    gameObject = nullptr;
    animations = ScriptNewArray<FsmString*>(0);
    weights = ScriptNewArray<FsmFloat*>(0);
    playMode = kPlayModeStopAll;
    blendTime = FsmFloat::op_Implicit(0.3f);
    finishEvent = nullptr;
    loopEvent = nullptr;
    stopOnExit = false;
}

void PlayRandomAnimation::DoPlayRandomAnimation()
{
    // Cleared before the early returns below, so that OnUpdate and OnExit find no state when
    // nothing was chosen.
    m_Anim = nullptr;
    if (KitArrayLength(animations) == 0)
        return;
    const int32_t index = ActionHelpers::GetRandomWeightedIndex(weights);
    // More weights than animations: an index past them plays nothing.
    if (index < 0 || index >= KitArrayLength(animations))
        return;
    // An entry without a name reaches StartClip and finishes the action, unlike the returns above,
    // which leave it running.
    DoPlayAnimation(ReadValue((*animations)[index]));
}

void PlayRandomAnimation::DoPlayAnimation(ScriptString* animationName)
{
    StartClip(get_Fsm()->GetOwnerDefaultTarget(gameObject), animationName, playMode, blendTime);
}

void PlayRandomAnimation::OnUpdate()
{
    WatchClip(get_Fsm()->GetOwnerDefaultTarget(gameObject), finishEvent, loopEvent);
}

void PlayRandomAnimation::OnExit()
{
    if (stopOnExit)
        StopAnimation();
}

void PlayRandomAnimation::StopAnimation()
{
    // The chosen index is not kept, so the name comes from the state itself, which must still be
    // live to be read.
    if (IsLiveState(m_Anim))
        StopClip(get_Fsm()->GetOwnerDefaultTarget(gameObject), m_Anim->get_name());
}

void BlendAnimation::Reset()
{
    gameObject = nullptr;
    animName = nullptr;
    targetWeight = FsmFloat::op_Implicit(1.0f);
    time = FsmFloat::op_Implicit(0.3f);
    finishEvent = nullptr;
}

void BlendAnimation::OnEnter()
{
    // Without this, an event already sent in an earlier visit would make the first OnUpdate finish
    // at once.
    m_DelayedFinishEvent = nullptr;
    DoBlendAnimation(OwnerOptionTarget(this, gameObject).Get());
}

void BlendAnimation::DoBlendAnimation(SE::GameObject* target)
{
    // Without a target nothing happens now; the first update finishes.
    SE::ObjectRef<SE::GameObject> go = target;
    if (!go)
        return;
    SE::Animation* animation = AnimationOf(go.Get());
    if (animation == nullptr)
    {
        LogWarning(KitString("Missing Animation component on GameObject: " + KitText(go->get_name())));
        Finish();
        return;
    }
    ScriptString* name = ReadValue(animName);
    SE::AnimationState* state = animation->get_Item(name);
    if (state == nullptr)
    {
        LogWarning(KitString("Missing animation: " + KitText(name)));
        Finish();
        return;
    }
    animation->Blend(name, ReadValue(targetWeight), ReadValue(time));
    // The component carries the blend on by itself, so without an event there is nothing left to
    // wait for.
    if (FsmEvent::IsNullOrEmpty(finishEvent))
    {
        Finish();
        return;
    }
    // The handle is kept for OnUpdate to poll. A clip of 2 s blended over 0.3 s sends its event
    // after 2 s.
    m_DelayedFinishEvent = get_Fsm()->DelayedEvent(finishEvent, state->get_length());
}

void BlendAnimation::OnUpdate()
{
    if (DelayedEvent::WasSent(m_DelayedFinishEvent))
        Finish();
}

void EnableAnimation::Reset()
{
    gameObject = nullptr;
    animName = nullptr;
    enable = FsmBool::op_Implicit(true);
    resetOnExit = FsmBool::op_Implicit(false);
}

void EnableAnimation::OnEnter()
{
    DoEnableAnimation(get_Fsm()->GetOwnerDefaultTarget(gameObject));
    Finish();
}

void EnableAnimation::DoEnableAnimation(SE::GameObject* target)
{
    // Cleared so that an entry that finds no target or component leaves OnExit no state from an
    // earlier visit to switch.
    m_Anim = nullptr;
    SE::ObjectRef<SE::GameObject> go = target;
    if (!go)
        return;
    SE::Animation* animation = AnimationOf(go.Get());
    if (animation == nullptr)
    {
        LogError(KitString("Missing animation component!"));
        return;
    }
    m_Anim = animation->get_Item(ReadValue(animName));
    if (m_Anim != nullptr)
        m_Anim->set_enabled(ReadValue(enable));
}

// Writes the opposite of what enable reads at exit, not a remembered setting: with enable true the
// state ends switched off, whatever it was before entry.
void EnableAnimation::OnExit()
{
    if (ReadValue(resetOnExit) && IsLiveState(m_Anim))
        m_Anim->set_enabled(!ReadValue(enable));
}

SCRIPT_MEMBERS(PlayAnimation)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(animName);
    SCRIPT_FIELD(playMode);
    SCRIPT_FIELD(blendTime);
    SCRIPT_FIELD(finishEvent);
    SCRIPT_FIELD(loopEvent);
    SCRIPT_FIELD(stopOnExit);
}

SCRIPT_MEMBERS(PlayRandomAnimation)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(animations);
    SCRIPT_FIELD(weights);
    SCRIPT_FIELD(playMode);
    SCRIPT_FIELD(blendTime);
    SCRIPT_FIELD(finishEvent);
    SCRIPT_FIELD(loopEvent);
    SCRIPT_FIELD(stopOnExit);
}

SCRIPT_MEMBERS(BlendAnimation)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(animName);
    SCRIPT_FIELD(targetWeight);
    SCRIPT_FIELD(time);
    SCRIPT_FIELD(finishEvent);
}

SCRIPT_MEMBERS(EnableAnimation)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(animName);
    SCRIPT_FIELD(enable);
    SCRIPT_FIELD(resetOnExit);
}
}
