/*
 * Finds the clip events that an advance of a state's time passes and calls the script functions
 * they name. FireStateEvents turns the advance into one or two passes, depending on the wrap mode
 * and on whether an end of the range was crossed. A pass walks the cursor kept in the state and
 * hands events to FireAnimationEvent, which looks for the function on the game object's script
 * components. Cursor and mark outlive the update, so the next pass can go on without a search.
 * Callbacks may change speed, time, clip or objects in mid-pass, and a false result cancels the
 * rest of the advance.
 */
#include "Runtime/animation/AnimationEvents.h"

#include <cmath>

#include "Runtime/animation/Animation.h"
#include "Runtime/animation/AnimationState.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingWrapper.h"

// Writes the two times of a state the way the event firing needs (no wrap, no re-seek).
struct AnimationStateEvents
{
    // AnimationState::SetTime takes a float and wraps it again: in a loop over 0 to 2, an event at
    // 2 would land on 0. Here the double time and the event's own clip time are stored as given.
    static void SetTimes(AnimationState& state, double time, float wrapped)
    {
        state.m_Time = time;
        state.m_WrappedTime = wrapped;
    }
};

namespace
{
// Zero is a sign of its own, so a callback that pauses the state counts as a change of direction
// just like one that reverses it.
int SpeedSign(float speed)
{
    return speed < 0.0f ? -1 : (speed > 0.0f ? 1 : 0);
}

// Looked up on the first call and kept. A negative offset means the field was not found, and the
// callers then go without the binding.
int32_t ScriptEventPointerOffset()
{
    static const int32_t offset = ScriptingEngineFieldOffset("AnimationEvent", "m_Ptr");
    return offset;
}

// Restores the previous setting however the call ends.
class ForbidDestroyImmediateScope
{
public:
    // Scopes nest: if a callback leads to another event call, the inner scope saves true and puts
    // true back, so the outer call stays guarded.
    ForbidDestroyImmediateScope() : m_Previous(IsDestroyImmediateForbidden()) { SetDestroyImmediateForbidden(true); }
    ~ForbidDestroyImmediateScope() { SetDestroyImmediateForbidden(m_Previous); }
    ForbidDestroyImmediateScope(const ForbidDestroyImmediateScope&) = delete;
    ForbidDestroyImmediateScope& operator=(const ForbidDestroyImmediateScope&) = delete;

private:
    bool m_Previous;
};

enum class ParameterKind
{
    None,
    Float,
    Int,
    String,
    Event,
    Object,
    Unsupported,
};

// Maps the method's signature to the argument it will be given. The exact classes are compared
// first, then the object class with its subclasses, and enums last, which receive the event's int.
// Two or more parameters, or one whose class can't be found, give Unsupported.
ParameterKind KindOfParameters(ScriptingMethodHandle method)
{
    const int count = ScriptingMethodGetParamCount(method);
    if (count == 0)
        return ParameterKind::None;
    if (count != 1)
        return ParameterKind::Unsupported;
    ScriptingClassPtr parameter = ScriptingMethodGetParamClass(method, 0);
    if (parameter == nullptr)
        return ParameterKind::Unsupported;
    const CommonScriptingClasses& common = GetScriptingManager().GetCommonClasses();
    if (parameter == common.floatSingle)
        return ParameterKind::Float;
    if (parameter == common.int32)
        return ParameterKind::Int;
    if (parameter == common.systemString)
        return ParameterKind::String;
    if (parameter == common.animationEvent && parameter != nullptr)
        return ParameterKind::Event;
    if (common.revazErevavObject != nullptr &&
        (parameter == common.revazErevavObject || ScriptingClassIsSubclassOf(parameter, common.revazErevavObject)))
        return ParameterKind::Object;
    if (ScriptRuntime::ClassIsEnum(parameter))
        return ParameterKind::Int;
    return ParameterKind::Unsupported;
}

// One firing pass over the clip's events from the cursor towards the limit. An event's
// unwrapped time is d + (event time - c), or d - (event time - c) when reversed. True when the
// pass completed; false when a callback re-timed, stopped or reversed the state.
bool FireEvents(AnimationState& state, bool forward, Animation& owner, bool reversed, float limit, float c, double d)
{
    AnimationClip* clip = state.GetClip();
    if (clip == nullptr)
        return true;
    const AnimationClip::Events& events = clip->GetEvents();
    const int count = static_cast<int>(events.size());
    // After a jump in time the cursor is searched again from the wrapped time, which is still the
    // one before the advance. An event exactly at that time is included: with events at 0.2, 0.5
    // and 0.8 and a time of 0.5, both directions find index 1. The search and the walk rely on
    // events in ascending time order.
    if (state.m_EventMark == AnimationState::EventMark::Reseek)
    {
        const float from = state.GetWrappedTime();
        int found = -1;
        if (forward)
        {
            for (int i = 0; i < count && found < 0; ++i)
                if (events[i].time >= from)
                    found = i;
        }
        else
        {
            for (int i = count - 1; i >= 0 && found < 0; --i)
                if (events[i].time <= from)
                    found = i;
        }
        if (found < 0)
        {
            // Nothing lies ahead of the current time: the pass ends here rather than firing from
            // an old cursor, which could be behind the time.
            state.m_EventMark = AnimationState::EventMark::Exhausted;
            return true;
        }
        state.m_EventCursor = found;
        state.m_EventMark = AnimationState::EventMark::Valid;
    }
    // A negative cursor means a backward pass has gone beyond the first event.
    if (state.m_EventMark == AnimationState::EventMark::Exhausted || state.m_EventCursor < 0)
        return true;

    // The event list is fetched again in each round because a callback may have changed it; if it
    // shrank below the cursor, the pass ends.
    while (state.m_EventCursor < static_cast<int>(clip->GetEvents().size()))
    {
        const AnimationEvent& event = clip->GetEvents()[state.m_EventCursor];
        // The limit is inclusive, and an event beyond it stays under the cursor for the next
        // update. With events at 0.2 and 0.5 and a limit of 0.3, the first fires and the cursor
        // waits on index 1.
        if (forward ? event.time > limit : event.time < limit)
            return true;
        // Copied before the call, since the reference into the clip's list may no longer hold
        // afterwards, and the old speed and time are needed to tell what the callback did.
        const float eventTime = event.time;
        const int signBefore = SpeedSign(state.GetSpeed());
        const float wrappedBefore = state.GetWrappedTime();
        FireAnimationEvent(event, &state, owner);
        // The callback removed the clip or the state: nothing more fires for it.
        if (state.GetClip() != clip || state.IsMarkedForRemoval())
            return false;
        // No re-seek was requested, so the timing is intact and the cursor steps on. A change of
        // speed from 1 to 2 ends up here too, as SetSpeed keeps the mark when the sign stays the
        // same.
        if (state.m_EventMark != AnimationState::EventMark::Reseek)
        {
            state.m_EventCursor += forward ? 1 : -1;
            if (state.m_EventCursor < 0)
                return true;
            continue;
        }
        // A re-seek with the same sign comes from a new time or a stop, and a moved wrapped time
        // means the same even if the sign changed as well. The mark stays at Reseek, so the next
        // pass searches from the new time.
        if (SpeedSign(state.GetSpeed()) == signBefore || state.GetWrappedTime() != wrappedBefore)
            return false;
        // The callback only reversed the state: it goes on from the event, which is not fired again.
        const double unwrapped = reversed ? d - (eventTime - c) : d + (eventTime - c);
        // Puts the state back exactly on the event, dropping the rest of the advance. In a loop
        // over 0 to 2 whose lap starts at 4, an event at 0.5 gives 4.5; on a reversed lap with d =
        // 2 and c = 2 it gives 2 - (0.5 - 2) = 3.5.
        AnimationStateEvents::SetTimes(state, unwrapped, eventTime);
        // At speed zero the new direction is not known yet, so the cursor stays on the event and
        // SetSpeed moves it off when the state runs again.
        if (state.GetSpeed() == 0.0f)
            state.m_EventMark = AnimationState::EventMark::PausedOnEvent;
        else
        {
            state.m_EventCursor += forward ? -1 : 1;
            state.m_EventMark = AnimationState::EventMark::Valid;
        }
        return false;
    }
    return true;
}

// Gives -1 for a clip without events, which FireEvents takes as a finished pass.
int LastEventIndex(const AnimationClip& clip)
{
    return static_cast<int>(clip.GetEvents().size()) - 1;
}
}

// The state's unwrapped time has already moved when this runs, but its wrapped time has not. The
// state must have a clip, which UpdateAnimation checks before the call.
void FireStateEvents(AnimationState& state, Animation& owner, double previousTime, float previousWrapped, float advance,
                     float wrapped)
{
    const float s = state.GetRangeStart();
    const float e = state.GetRangeEnd();
    const float length = e - s;
    const double newTime = state.GetTimeDouble();
    const bool forward = state.GetEffectiveSpeed() >= 0.0f;
    AnimationClip& clip = *state.GetClip();

    switch (state.GetWrapMode())
    {
    case kWrapModeDefault:
        FireEvents(state, forward, owner, false, previousWrapped + advance, s, s);
        return;
    case kWrapModeOnce:
    case kWrapModeClampForever:
        // The limit is the unclamped time, so overshooting still fires an event at the very end:
        // for a range of 0 to 1 and a new time of 1.3, the event at 1 is passed.
        FireEvents(state, forward, owner, false, static_cast<float>(newTime), s, s);
        return;
    case kWrapModeLoop:
    {
        const float unwrapped = previousWrapped + advance;
        // The unwrapped time at which the current lap began. For a range of 0 to 2, a move from
        // 3.8 to 4.3 has the wrapped time 0.3 and the lap start 4.
        const double lapStart = newTime - (wrapped - s);
        if (unwrapped >= s && unwrapped < e)
            FireEvents(state, forward, owner, false, wrapped, s, lapStart);
        else if (unwrapped >= e)
        {
            // The old lap is finished up to the end first, with its origin one length earlier, and
            // then the new lap runs from event 0. If a callback re-timed the state, the second
            // pass must not run, as it would overwrite the cursor mark.
            if (FireEvents(state, true, owner, false, e, s, lapStart - length))
            {
                state.m_EventCursor = 0;
                state.m_EventMark = AnimationState::EventMark::Valid;
                FireEvents(state, true, owner, false, wrapped, s, lapStart);
            }
        }
        else
        {
            // Backward across the start: a move from 4.3 to 3.8 over the range 0 to 2 gives 4
            // here. The first pass runs down to 0 from that origin, the second from the last event
            // down to 1.8 with origin 2.
            const double upperLapStart = newTime + (e - wrapped);
            if (FireEvents(state, false, owner, false, s, s, upperLapStart))
            {
                state.m_EventCursor = LastEventIndex(clip);
                state.m_EventMark = AnimationState::EventMark::Valid;
                FireEvents(state, false, owner, false, wrapped, s, upperLapStart - length);
            }
        }
        return;
    }
    case kWrapModePingPong:
    {
        if (length <= 0.0f)
            return;
        // Laps count from the range start: for a range of 0 to 2, time 1.7 is in lap 0 and 2.4 in
        // lap 1. The zero length was turned away above because of this division.
        const double lapBefore = std::floor((previousTime - s) / length);
        const double lapAfter = std::floor((newTime - s) / length);
        // An event's unwrapped time within geometric lap k: rising in even laps, falling in odd ones.
        const auto passOnLap = [&](bool passForward, float limit, double lap) {
            const bool odd = IsOddPingPongLap(lap);
            const double lapOrigin = s + lap * length;
            return odd ? FireEvents(state, passForward, owner, true, limit, e, lapOrigin)
                       : FireEvents(state, passForward, owner, false, limit, s, lapOrigin);
        };
        // Direction along the clip, not along time: playing forward in an odd lap moves down the
        // clip, and playing backward in an odd lap moves up.
        const bool lapRunsForward = forward != IsOddPingPongLap(lapAfter);
        if (lapBefore == lapAfter)
        {
            passOnLap(lapRunsForward, wrapped, lapAfter);
            return;
        }
        const AnimationClip::Events& events = clip.GetEvents();
        if (lapRunsForward)
        {
            // Turned at the start.
            if (passOnLap(false, s, lapBefore) && !events.empty())
            {
                // An event exactly on the turning point was already fired by the first pass, so
                // the way back starts one further. The list is checked for being empty because a
                // callback may have cleared it.
                state.m_EventCursor = events.front().time == s ? 1 : 0;
                state.m_EventMark = AnimationState::EventMark::Valid;
                passOnLap(true, wrapped, lapAfter);
            }
        }
        else
        {
            // Turned at the end.
            if (passOnLap(true, e, lapBefore) && !events.empty())
            {
                const int last = LastEventIndex(clip);
                // With a single event at the end this gives -1, and the pass back fires nothing.
                state.m_EventCursor = events.back().time == e ? last - 1 : last;
                state.m_EventMark = AnimationState::EventMark::Valid;
                passOnLap(false, wrapped, lapAfter);
            }
        }
        return;
    }
    default:
        return;
    }
}

const AnimationEvent* GetBoundAnimationEvent(ScriptObject* scriptEvent)
{
    const int32_t offset = ScriptEventPointerOffset();
    if (scriptEvent == nullptr || offset < 0)
        return nullptr;
    return static_cast<const AnimationEvent*>(ScriptingFieldAt<void*>(scriptEvent, offset));
}

void FireAnimationEvent(const AnimationEvent& source, AnimationState* state, Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    // The callbacks may change or free the clip; the call works on its own copy of the event.
    AnimationEvent event = source;
    event.state = state;
    // Kept because the pointer may be stale after a callback. The walk goes on as long as the
    // object map still returns this same object under the id.
    const InstanceID gameObjectID = gameObject->GetInstanceID();

    // Walks by index and asks for the count again each time, since callbacks can add or remove
    // components.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        if (gameObject->GetComponentClassIDAtIndex(i) != ::ScriptBehaviour::kClassID)
            continue;
        ::ScriptBehaviour* behaviour = static_cast<::ScriptBehaviour*>(gameObject->GetComponentAtIndex(i));
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr)
            continue;
        ScriptingMethodHandle method =
            FindScriptMethodInClassHierarchy(behaviour->GetScriptClass(), event.functionName.c_str(), 0);
        if (method.IsEmpty())
            continue;

        ScriptingInvocation invocation(method);
        invocation.object = behaviour->GetInstance();
        invocation.objectInstanceIDContextForException = behaviour->GetInstanceID();
        ScriptObject* scriptEvent = nullptr;
        switch (KindOfParameters(method))
        {
        case ParameterKind::None:
            break;
        case ParameterKind::Float:
            invocation.arguments.AddFloat(event.floatParameter);
            break;
        case ParameterKind::Int:
            invocation.arguments.AddInt(event.intParameter);
            break;
        case ParameterKind::String:
            invocation.arguments.AddString(event.data.c_str());
            break;
        case ParameterKind::Event:
        {
            const int32_t offset = ScriptEventPointerOffset();
            // The script object carries the address of the local copy, so it is valid just for the
            // duration of the call. Without the field no object is made and the function receives
            // null.
            scriptEvent = offset >= 0 ? ScriptingObjectNew(GetScriptingManager().GetCommonClasses().animationEvent)
                                      : nullptr;
            if (scriptEvent != nullptr)
                ScriptingFieldAt<void*>(scriptEvent, offset) = &event;
            invocation.arguments.AddObject(scriptEvent);
            break;
        }
        case ParameterKind::Object:
            invocation.arguments.AddObject(GetScriptingWrapper(DereferencePPtr(event.objectReferenceParameter)));
            break;
        case ParameterKind::Unsupported:
            LogError("Failed to call AnimationEvent " + event.functionName + " of class " +
                         behaviour->GetScriptClassName() +
                         ".\nThe function must have either 0 or 1 parameters and the parameter can only be: string, "
                         "float, int, enum, Object and AnimationEvent.",
                     behaviour->GetInstanceID());
            // Goes on with the next component, not just out of the switch: this behaviour is not
            // called, but later ones still can be.
            continue;
        }

        // Read before the call, as the callback may destroy the behaviour.
        const InstanceID behaviourID = behaviour->GetInstanceID();
        ScriptingObjectPtr result = nullptr;
        {
            // The inner block lifts the guard right after the call, before a returned enumerator
            // is started as a coroutine.
            ForbidDestroyImmediateScope forbid;
            result = invocation.Invoke();
        }
        // Scripts may keep the object, so its pointer is cleared before the copy goes out of
        // scope; GetBoundAnimationEvent then returns null for it.
        if (scriptEvent != nullptr)
            ScriptingFieldAt<void*>(scriptEvent, ScriptEventPointerOffset()) = nullptr;
        // The behaviour is still ours unless it was replaced under its id.
        if (result != nullptr && FindObjectInMap(behaviourID) == behaviour)
            behaviour->StartCoroutineIfEnumerator(method, result);
        // A callback that deactivated or emptied the game object ends the walk.
        if (FindObjectInMap(gameObjectID) != gameObject)
            return;
    }
}
