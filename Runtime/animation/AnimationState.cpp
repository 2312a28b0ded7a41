/*
 * Plays one clip for an Animation component: it keeps the running time, its place within the
 * clip's range, the blend weight with its fades, and the link to the script-side object.
 * UpdateAnimation advances the time, wraps it, lets FireStateEvents call the events passed, and
 * then runs the fades, which may stop the state. Setters called between updates or from event
 * callbacks leave their traces in the event mark and the dirty mask. The state is linked into its
 * clip's list, through which OnClipChanged reaches it.
 */
#include "Runtime/animation/AnimationState.h"

#include <cmath>
#include <limits>

#include "Runtime/animation/AnimationEvents.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingStrings.h"

namespace
{
constexpr float kStateInfinity = std::numeric_limits<float>::infinity();

int SignOf(float value)
{
    return value < 0.0f ? -1 : (value > 0.0f ? 1 : 0);
}

// Reads 0 when there is no time manager.
double StateClockNow()
{
    TimeManager* time = GetTimeManagerPointer();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

int32_t ScriptStatePointerOffset()
{
    static const int32_t offset = ScriptingEngineFieldOffset("AnimationState", "m_Ptr");
    return offset;
}
}

AnimationState::~AnimationState()
{
    // Unlinked first, so that a later change of the clip doesn't reach a state that is gone.
    LeaveClip();
    m_MixingSet.clear();
    if (m_ScriptHandle != 0)
    {
        // Scripts may hold the wrapper longer than the state lives, so its pointer back to the
        // state is cleared.
        if (ScriptObject* wrapper = ScriptRuntime::GCHandleGetTarget(m_ScriptHandle))
        {
            const int32_t offset = ScriptStatePointerOffset();
            if (offset >= 0)
                ScriptingFieldAt<void*>(wrapper, offset) = nullptr;
        }
        ScriptRuntime::GCHandleFree(m_ScriptHandle);
        m_ScriptHandle = 0;
    }
    ForgetScriptName();
    ReleaseCurves();
}

void AnimationState::SetName(const std::string& name)
{
    // Compared before the assignment: setting the same name again keeps the cached script string.
    if (name != m_Name)
        ForgetScriptName();
    m_Name = name;
}

void AnimationState::ForgetScriptName()
{
    if (m_ScriptName != 0)
        ScriptRuntime::GCHandleFree(m_ScriptName);
    m_ScriptName = 0;
}

// Creates the script string on first use and returns the same one until the name changes, so
// repeated reads don't allocate. If creation fails, nothing is cached and the next call tries
// again.
ScriptString* AnimationState::GetScriptName()
{
    if (m_ScriptName != 0)
    {
        if (ScriptObject* kept = ScriptRuntime::GCHandleGetTarget(m_ScriptName))
            return static_cast<ScriptString*>(kept);
        ForgetScriptName();
    }
    ScriptString* name = ScriptingStringNewWithLength(m_Name.data(), m_Name.size());
    if (name != nullptr)
        m_ScriptName = ScriptRuntime::GCHandleNew(name, true);
    return name;
}

void AnimationState::LeaveClip()
{
    m_ClipLink.Unlink();
    m_Clip = nullptr;
}

void AnimationState::ReleaseCurves()
{
    if (m_OwnsCurves)
        delete m_Curves;
    m_Curves = nullptr;
    m_OwnsCurves = false;
}

// Takes ownership. The vector must not be the one the state already owns, since that is deleted
// first.
void AnimationState::SetOwnedCurves(std::vector<AnimationStateCurve>* curves)
{
    ReleaseCurves();
    m_Curves = curves;
    m_OwnsCurves = true;
}

// The lender keeps ownership, so the vector has to live until this state lets go of it.
void AnimationState::ShareCurves(std::vector<AnimationStateCurve>* curves)
{
    ReleaseCurves();
    m_Curves = curves;
    m_OwnsCurves = false;
}

void AnimationState::Init(const std::string& name, AnimationClip* clip, int wrapMode, bool isQueuedClone, double now)
{
    LeaveClip();
    m_Clip = clip;
    m_ClipHasEvents = false;
    if (clip != nullptr)
    {
        const std::pair<float, float> range = clip->GetTimeRange();
        m_RangeStart = range.first;
        m_RangeEnd = range.second;
        m_ClipLink.InsertBefore(clip->GetStateList());
        m_ClipHasEvents = clip->HasEvents();
    }
    SetName(name);
    m_Weight = 0.0f;
    m_BlendMode = kAnimationBlendModeBlend;
    m_FadeOutLength = 0.0f;
    m_WrappedTime = 0.0f;
    m_EventCursor = -1;
    m_Time = 0.0;
    // The first update measures its time step from here, not from zero.
    m_LastGlobalTime = now;
    m_Layer = 0;
    m_Speed = m_EffectiveSpeed = 1.0f;
    m_Enabled = m_Fading = m_StopWhenFadedOut = m_RemovableWhenStopped = false;
    m_AutoFadeOutStarted = m_MarkedForRemoval = false;
    m_IsClone = isQueuedClone;
    m_EventMark = EventMark::Reseek;
    // Comes after the range, time and speed are set, because it derives the wrapped time and the
    // stop time from them.
    SetWrapMode(wrapMode);
    m_Time = 0.0;
    // Not necessarily 0: a Once state with a range of 1 to 3 starts at 1.
    m_WrappedTime = WrapTime(0.0);
    m_DirtyMask = kAnimationRebuildBindings | kAnimationResortStates;
}

// Maps an unwrapped time into the range. Times from the start up to, but not including, the end
// pass unchanged; the end itself goes to the wrap mode, where Loop gives the start and Once the
// end. In Default mode a time outside the range stays as it is.
float AnimationState::WrapTime(double time) const
{
    const double s = m_RangeStart;
    const double e = m_RangeEnd;
    if (time >= s && time < e)
        return static_cast<float>(time);
    const double length = e - s;
    switch (m_WrapMode)
    {
    case kWrapModeOnce:
    case kWrapModeClampForever:
        return static_cast<float>(time < s ? s : e);
    case kWrapModeLoop:
        if (length <= 0.0)
            return static_cast<float>(s);
        // Flooring keeps negative times in range: for 0 to 2, time -0.5 gives -0.5 + 2 = 1.5.
        return static_cast<float>(s + (time - s) - length * std::floor((time - s) / length));
    case kWrapModePingPong:
    {
        if (length <= 0.0)
            return static_cast<float>(s);
        // The period is two lengths, up and back. For 0 to 2, time 2.5 gives local 2.5 and the
        // result 2 - 0.5 = 1.5.
        const double local = (time - s) - 2.0 * length * std::floor((time - s) / (2.0 * length));
        return static_cast<float>(s + (length - std::fabs(local - length)));
    }
    default:
        return static_cast<float>(time);
    }
}

// Default and Once states stop at the end they are heading for, with speed zero counted as
// forward; the other modes get an infinite stop time. SetWrapMode, SetSpeed and OnClipChanged call
// this after changing an input.
void AnimationState::UpdateStopTime()
{
    if (m_WrapMode == kWrapModeDefault || m_WrapMode == kWrapModeOnce)
        m_StopTime = m_Speed >= 0.0f ? m_RangeEnd : m_RangeStart;
    else
        m_StopTime = m_Speed >= 0.0f ? kStateInfinity : -kStateInfinity;
}

// The unwrapped time stays, but its place on the clip may jump: at time 2.5 over 0 to 2, Loop
// reads 0.5 and PingPong 1.5.
void AnimationState::SetWrapMode(int wrapMode)
{
    m_WrapMode = wrapMode;
    m_WrappedTime = WrapTime(m_Time);
    UpdateStopTime();
}

void AnimationState::SetEnabled(bool enabled)
{
    // Restarts the clock on the change from disabled to enabled, so the time spent disabled isn't
    // played at once: enabled at 15 and updated at 15.1, the state moves by 0.1. Enabling a
    // running state leaves its clock alone.
    if (enabled && !m_Enabled)
        m_LastGlobalTime = StateClockNow();
    m_Enabled = enabled;
}

// A NaN or infinite time, speed or weight has no place on the clip: it would carry into the
// wrapped time, the event seek, the stop time and every sampled transform, and no later finite
// value could bring the time back from infinity. Such a value leaves the state as it was.
void AnimationState::SetWeight(float weight)
{
    if (std::isfinite(weight))
        m_Weight = weight;
}

void AnimationState::SetTime(float time)
{
    if (!std::isfinite(time))
        return;
    m_Time = time;
    m_WrappedTime = WrapTime(time);
    // The cursor belongs to the old time, so the next event pass has to search again.
    m_EventMark = EventMark::Reseek;
}

void AnimationState::SetSpeed(float speed)
{
    if (!std::isfinite(speed))
        return;
    // The event under the cursor has already fired, so the cursor is moved one off it in the new
    // direction; a new search would find it again and fire it twice.
    if (m_EventMark == EventMark::PausedOnEvent && speed != 0.0f)
    {
        int direction = speed > 0.0f ? 1 : -1;
        const float length = m_RangeEnd - m_RangeStart;
        if (m_WrapMode == kWrapModePingPong && length > 0.0f)
        {
            const double lap = std::floor((m_Time - m_RangeStart) / length);
            // On odd laps the clip time runs against the speed: at time 2.5 over 0 to 2, a
            // positive speed moves the cursor down.
            if (IsOddPingPongLap(lap))
                direction = -direction;
        }
        m_EventMark = EventMark::Valid;
        m_EventCursor += direction;
    }
    else if (SignOf(speed) != SignOf(m_Speed))
        m_EventMark = EventMark::Reseek;
    // Stored after the sign check, which needs the old speed.
    m_Speed = m_EffectiveSpeed = speed;
    UpdateStopTime();
}

// With a NaN length the auto fade-out would never begin, so a Once state would never stop; with
// an infinite one it would stop the state in its first update. The cross-fade that passes the
// length switches at once for such a value, and the fade-out does the same: none, the state stops
// at its end.
void AnimationState::SetFadeOutLength(float length)
{
    m_FadeOutLength = std::isfinite(length) ? length : 0.0f;
}

void AnimationState::SetNormalizedSpeed(float value)
{
    const float speed = m_RangeEnd * value;
    if (std::isfinite(speed))
        m_Speed = m_EffectiveSpeed = speed;
}

// A state of zero length has no normalised measure (the division gives NaN or infinity): it
// reads 0, as it does at its start. Divided in double precision so that late in a long loop the
// time keeps its fraction.
float AnimationState::GetNormalizedTime() const
{
    // Measured against the range end, with whole laps counted: time 5 with an end at 2 reads 2.5.
    const float normalized = static_cast<float>(m_Time / static_cast<double>(m_RangeEnd));
    return std::isfinite(normalized) ? normalized : 0.0f;
}

float AnimationState::GetNormalizedSpeed() const
{
    const float normalized = m_Speed / m_RangeEnd;
    return std::isfinite(normalized) ? normalized : 0.0f;
}

void AnimationState::FadeTo(bool stopWhenDone, float target, float length)
{
    // A NaN or infinite target (Animation::Blend passes a script's) would make the weight the same:
    // no fade starts, as for the weight setter.
    if (!std::isfinite(target))
        return;
    // Weight per second: from 0.25 to 1 in 0.5 seconds gives 1.5. Very short lengths use a huge
    // rate, so the fade is over almost at once.
    float speed = length > 0.001f ? (target - m_Weight) / length : (target - m_Weight) * 100000.0f;
    // A faster fade to the same target keeps its rate. Otherwise a caller that repeats the request
    // in every frame would slow the fade down as the remaining distance shrinks: halfway through a
    // one-second fade from 0 to 1, the rate would drop from 1 to 0.5.
    if (m_Fading && std::fabs(m_FadeTarget - target) < 0.0001f && std::fabs(m_FadeSpeed) > std::fabs(speed))
        speed = m_FadeSpeed;
    // A weight already on its target gives rate zero, and such a fade would not end. The large
    // rate overshoots in the next step, so the fade finishes and a requested stop takes place.
    if (std::fabs(speed) < 0.0001f)
        speed = 100000.0f;
    m_FadeSpeed = speed;
    m_FadeTarget = target;
    m_Fading = true;
    m_StopWhenFadedOut = stopWhenDone;
    m_AutoFadeOutStarted = false;
}

void AnimationState::SetWeightImmediate(bool stopWhenDone, float weight)
{
    m_Weight = weight;
    m_Fading = false;
    m_AutoFadeOutStarted = false;
    m_StopWhenFadedOut = stopWhenDone;
}

// Returns true if the end of the fade stopped the state. A fade ends once the weight goes past the
// target, and it is then set to the target: 0.9 at rate 2 for 0.1 seconds gives 1.1, which becomes
// 1.
bool AnimationState::AdvanceFade(bool instant, float seconds)
{
    m_Weight += m_FadeSpeed * seconds;
    const bool ended = instant || (m_FadeSpeed > 0.0f && m_Weight > m_FadeTarget) ||
                       (m_FadeSpeed <= 0.0f && m_Weight < m_FadeTarget);
    if (!ended)
        return false;
    m_Weight = m_FadeTarget;
    m_Fading = false;
    m_AutoFadeOutStarted = false;
    if (!m_StopWhenFadedOut)
        return false;
    // Saved before Stop resets the time, so that the last pose can still be sampled afterwards.
    m_StopWrappedTime = m_WrappedTime;
    Stop();
    return true;
}

void AnimationState::Stop()
{
    // Tested before the state is disabled: a second Stop on a stopped state doesn't mark it for
    // removal.
    if (m_Enabled && m_RemovableWhenStopped)
        m_MarkedForRemoval = true;
    m_Enabled = false;
    m_Time = 0.0;
    m_WrappedTime = WrapTime(0.0);
    m_Fading = false;
    m_StopWhenFadedOut = false;
    m_EventMark = EventMark::Reseek;
}

bool AnimationState::UpdateAnimation(double now, Animation& owner)
{
    // Subtracted in double and narrowed afterwards, so a small step survives a large clock value.
    const float dt = static_cast<float>(now - m_LastGlobalTime);
    m_LastGlobalTime = now;
    const float advance = m_EffectiveSpeed * dt;
    bool stopped = false;

    // Without an advance no events fire, but the fades below still run on the time step.
    if (advance != 0.0f)
    {
        const double previousTime = m_Time;
        const float previousWrapped = m_WrappedTime;
        m_Time += advance;
        const float s = m_RangeStart;
        const float e = m_RangeEnd;
        float wrapped;
        bool knownMode = true;
        switch (m_WrapMode)
        {
        case kWrapModeDefault:
            wrapped = previousWrapped + advance;
            break;
        case kWrapModeOnce:
        case kWrapModeClampForever:
            // Clamps just the wrapped time; the unwrapped time runs on past the range.
            wrapped = static_cast<float>(m_Time < s ? s : (m_Time > e ? e : m_Time));
            break;
        case kWrapModeLoop:
        {
            const float u = previousWrapped + advance;
            // Inside the range the step is simply added; on leaving it, the place is computed from
            // the double time.
            wrapped = (u >= s && u < e) ? u : WrapTime(m_Time);
            break;
        }
        case kWrapModePingPong:
            wrapped = WrapTime(m_Time);
            break;
        default:
            LogError("Unknown wrapMode");
            wrapped = previousWrapped + advance;
            knownMode = false;
            break;
        }
        if (m_ClipHasEvents && knownMode && m_Clip != nullptr)
            FireStateEvents(*this, owner, previousTime, previousWrapped, advance, wrapped);
        // The new wrapped time is stored after the events, and only if it still has its old value.
        // A different value set by a callback, through SetTime for example, is kept.
        if (m_WrappedTime == previousWrapped)
            m_WrappedTime = wrapped;
    }

    if (!m_AutoFadeOutStarted && (m_WrapMode == kWrapModeDefault || m_WrapMode == kWrapModeOnce))
    {
        const float fadeLength = m_FadeOutLength;
        // How far the time has gone into the fade-out window: with the stop time 2, fade length
        // 0.5 and time 1.7, it is 0.2. The fade is advanced by that amount straight away. With
        // length zero the window opens past the stop time and the state stops at once.
        const double over = m_Speed >= 0.0f ? m_Time - (m_StopTime - fadeLength) : (m_StopTime + fadeLength) - m_Time;
        if (over > 0.0)
        {
            FadeTo(true, 0.0f, fadeLength);
            // Set after FadeTo, which clears it. Without the flag the fade-out would be started
            // anew in later updates.
            m_AutoFadeOutStarted = true;
            stopped = AdvanceFade(fadeLength == 0.0f, static_cast<float>(over));
        }
    }
    // A fade that ended just above has cleared this flag, so its result is not overwritten.
    if (m_Fading)
        stopped = AdvanceFade(false, dt);
    return stopped;
}

// Prepares a stopped state for one more sample at the time saved by AdvanceFade, with a tiny
// weight. CleanupLastFrameSample has to follow, as the second swap undoes the first. The enabled
// flag is written directly, so the state's clock is not restarted.
void AnimationState::SetupLastFrameSample()
{
    std::swap(m_WrappedTime, m_StopWrappedTime);
    m_SavedWeight = m_Weight;
    m_Weight = 0.0001001f;
    m_Enabled = true;
}

void AnimationState::CleanupLastFrameSample()
{
    std::swap(m_WrappedTime, m_StopWrappedTime);
    m_Weight = m_SavedWeight;
    m_Enabled = false;
}

void AnimationState::AddMixingTransform(Transform& transform, bool recursive)
{
    // Kept by instance id, not by pointer, so the transform is looked up again when it is needed.
    m_MixingSet.emplace(transform.GetInstanceID(), recursive);
    m_DirtyMask |= kAnimationRebuildBindings;
}

void AnimationState::RemoveMixingTransform(Transform& transform)
{
    if (m_MixingSet.erase(transform.GetInstanceID()) == 0)
        LogError(std::string("RemoveMixingTransform couldn't find transform '") + transform.GetName() +
                 "' in a list of mixing transforms. You can only remove transforms that have been added through "
                 "AddMixingTransform");
    m_DirtyMask |= kAnimationRebuildBindings;
}

// An empty set means no restriction. A recursive entry whose transform can't be found matches
// nothing, yet it keeps the set from being empty, so the restriction stays.
bool AnimationState::ShouldMixTransform(Transform& transform) const
{
    if (m_MixingSet.empty())
        return true;
    for (const auto& [instanceID, recursive] : m_MixingSet)
    {
        if (recursive)
        {
            Transform* mixing = DereferencePPtr<Transform>(instanceID);
            if (mixing != nullptr && transform.IsChildOf(*mixing))
                return true;
        }
        else if (transform.GetInstanceID() == instanceID)
            return true;
    }
    return false;
}

void AnimationState::OnClipChanged(AnimationClip* clip, AnimationClipStateList& states)
{
    // The list is circular with its head as the end mark. Links are not removed during this walk,
    // as it needs their next pointers; for a null clip they are taken off afterwards.
    for (AnimationClipStateLink* link = states.next; link != &states; link = link->next)
    {
        AnimationState& state = *link->state;
        if (clip != nullptr)
        {
            const std::pair<float, float> range = clip->GetTimeRange();
            state.m_RangeStart = range.first;
            state.m_RangeEnd = range.second;
            state.m_ClipHasEvents = clip->HasEvents();
            state.UpdateStopTime();
        }
        else
        {
            state.m_Clip = nullptr;
            state.m_ClipHasEvents = false;
        }
        state.m_DirtyMask |= kAnimationRebuildBindings;
    }
    if (clip == nullptr)
    {
        while (states.next != &states)
            states.next->Unlink();
    }
}

// Returns the same script object as long as it is alive. Null is returned if the script class or
// its pointer field is missing, or if the object can't be created.
ScriptObject* AnimationState::GetOrCreateScriptingObject()
{
    if (m_ScriptHandle != 0)
    {
        if (ScriptObject* live = ScriptRuntime::GCHandleGetTarget(m_ScriptHandle))
            return live;
        // The handle is weak: once scripts dropped the object, the next request makes another.
        ScriptRuntime::GCHandleFree(m_ScriptHandle);
        m_ScriptHandle = 0;
    }
    ScriptingClassPtr klass = GetScriptingManager().GetCommonClasses().animationState;
    const int32_t offset = ScriptStatePointerOffset();
    if (klass == nullptr || offset < 0)
        return nullptr;
    ScriptObject* wrapper = ScriptingObjectNew(klass);
    if (wrapper == nullptr)
        return nullptr;
    // A bare pointer that doesn't keep the state alive; the destructor clears it through the
    // handle stored next.
    ScriptingFieldAt<void*>(wrapper, offset) = this;
    m_ScriptHandle = ScriptRuntime::GCHandleNew(wrapper, false);
    return wrapper;
}
