// The internal calls of RevazErevav.AnimationClip and RevazErevav.AnimationEvent. A script event
// made by script owns a heap event record through m_Ptr (freed by Destroy from its finalizer);
// one the engine passes to an event function points at the firing event only during the call.
#include "Runtime/animation/AnimationBindings.h"

#include "Platform/ScriptRuntime/InternalCalls/AnimationClipCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/AnimationEventCalls.h"
#include "Runtime/animation/AnimationClip.h"
#include "Runtime/animation/AnimationClipScripting.h"
#include "Runtime/animation/AnimationState.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

namespace
{
// ---------------------------------------------------------------------------------------------
// AnimationClip

int32_t CurvePointerOffset()
{
    // The name lookup runs on the first call only; the static keeps its result for the later ones.
    static const int32_t offset = ScriptingEngineFieldOffset("AnimationCurve", "m_Ptr");
    return offset;
}

void AnimationClip_Internal_CreateAnimationClip(ScriptingObjectPtr self)
{
    // A clip that gets made is already bound to self inside this call, so the returned pointer is
    // not needed.
    CreateAnimationClipForScript(self);
}

float AnimationClip_get_length(ScriptingObjectPtr self)
{
    // This is the end of the time range, not the span between the keys: a curve with keys from 1
    // to 3 seconds gives 3, not 2.
    return ScriptingObjectToAnimationClipOrThrow(self).GetLength();
}

void AnimationClip_SetCurve(ScriptingObjectPtr self, ScriptString* relativePath, ScriptingObjectPtr type,
                            ScriptString* propertyName, ScriptingObjectPtr curve)
{
    // The type is checked before the clip is looked up, so a call with a null type stops here and
    // leaves the clip alone.
    ScriptingClassPtr klass = ScriptingClassFromSystemTypeThunk(RequireNotNull(type));
    AnimationClip& clip = ScriptingObjectToAnimationClipOrThrow(self);
    // A script curve whose engine curve was already freed raises rather than removing the
    // clip's curve, which a null curve asks for.
    const AnimationCurve<float>* engineCurve =
        curve != nullptr ? static_cast<const AnimationCurve<float>*>(ScriptingRawPointerOrThrow(curve, CurvePointerOffset()))
                         : nullptr;
    // The converted strings are temporaries that live until this statement ends: the callee can
    // use the two char pointers during the call but must not keep them.
    SetCurveFromScript(clip, ScriptingStringToUTF8(relativePath).c_str(), klass,
                       ScriptingStringToUTF8(propertyName).c_str(), engineCurve);
}

// ---------------------------------------------------------------------------------------------
// AnimationEvent

int32_t EventPointerOffset()
{
    // Kept in a static like the curve's offset, since it is needed for each access to an event's
    // record.
    static const int32_t offset = ScriptingEngineFieldOffset("AnimationEvent", "m_Ptr");
    return offset;
}

// Turns the script object into its engine record for the accessors below. A null object and one
// whose field is null (after Destroy, for example) end the same way, with an exception in the
// script. The reference is good only while the record lives, so callers use it at once and do not
// store it.
AnimationEvent& Event(ScriptingObjectPtr self)
{
    // self is tested first because the field can only be read from an existing script object.
    void* record = self != nullptr ? ScriptingFieldAt<void*>(self, EventPointerOffset()) : nullptr;
    // The raise has to leave this function, because the return below dereferences record without
    // another test.
    if (record == nullptr)
        RaiseNullReferenceException("Animation Event is out of scope");
    return *static_cast<AnimationEvent*>(record);
}

ScriptString* NewString(const std::string& text)
{
    // The length is passed along, so the text does not have to end at its first zero byte.
    return ScriptingStringNewWithLength(text.data(), text.size());
}

void AnimationEvent_Create(ScriptingObjectPtr self)
{
    // The record starts from the defaults of AnimationEvent: time 0, empty strings, no object and
    // no state.
    AnimationEvent* record = new AnimationEvent();
    // Freed from the script object's finalizer, out of the leak checker's sight.
    ScriptRuntime::MarkOwnedByCollectedObject(record);
    // The old value is overwritten without being freed, so this is meant for a new script object
    // whose field holds no record yet.
    ScriptingFieldAt<void*>(self, EventPointerOffset()) = record;
}

void AnimationEvent_Destroy(ScriptingObjectPtr self)
{
    // Unlike the accessors, a null object is accepted quietly here.
    if (self == nullptr)
        return;
    // Taken by reference, so that clearing it below changes the script object's own field and not
    // a copy.
    void*& field = ScriptingFieldAt<void*>(self, EventPointerOffset());
    // Deleting null does nothing, so a second Destroy on the same object has no effect.
    delete static_cast<AnimationEvent*>(field);
    // With the field null, a later access raises in Event instead of reaching freed memory.
    field = nullptr;
}

ScriptString* AnimationEvent_get_data(ScriptingObjectPtr self)
{
    return NewString(Event(self).data);
}

void AnimationEvent_set_data(ScriptingObjectPtr self, ScriptString* value)
{
    Event(self).data = ScriptingStringToUTF8(value);
}

// stringParameter is the script side's second name of data.
ScriptString* AnimationEvent_get_stringParameter(ScriptingObjectPtr self)
{
    return AnimationEvent_get_data(self);
}

void AnimationEvent_set_stringParameter(ScriptingObjectPtr self, ScriptString* value)
{
    AnimationEvent_set_data(self, value);
}

float AnimationEvent_get_floatParameter(ScriptingObjectPtr self)
{
    return Event(self).floatParameter;
}

void AnimationEvent_set_floatParameter(ScriptingObjectPtr self, float value)
{
    // Stored as given; only the event's time is checked for being finite.
    Event(self).floatParameter = value;
}

int32_t AnimationEvent_get_intParameter(ScriptingObjectPtr self)
{
    return Event(self).intParameter;
}

void AnimationEvent_set_intParameter(ScriptingObjectPtr self, int32_t value)
{
    Event(self).intParameter = value;
}

ScriptingObjectPtr AnimationEvent_get_objectReferenceParameter(ScriptingObjectPtr self)
{
    // The record keeps an id and not a pointer, so the object is looked up again on each read; 0
    // means none and skips the lookup.
    const InstanceID id = Event(self).objectReferenceParameter;
    return id != 0 ? GetScriptingWrapper(DereferencePPtr(id)) : nullptr;
}

// A destroyed object is stored as none, like null.
void AnimationEvent_set_objectReferenceParameter(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    // The event is resolved before the value, so an event out of scope raises whatever object was
    // passed.
    AnimationEvent& event = Event(self);
    Object* object = ScriptingObjectToObject(value);
    event.objectReferenceParameter = object != nullptr ? object->GetInstanceID() : 0;
}

ScriptString* AnimationEvent_get_functionName(ScriptingObjectPtr self)
{
    return NewString(Event(self).functionName);
}

void AnimationEvent_set_functionName(ScriptingObjectPtr self, ScriptString* value)
{
    Event(self).functionName = ScriptingStringToUTF8(value);
}

float AnimationEvent_get_time(ScriptingObjectPtr self)
{
    return Event(self).time;
}

// An event's time that is not finite would never come, or sort the clip's events wrongly: it is
// refused where it enters.
void AnimationEvent_set_time(ScriptingObjectPtr self, float value)
{
    // Resolved first, so an event out of scope raises before the value is judged. A refused value
    // leaves the previous time in place.
    auto& event = Event(self);
    if (FiniteScriptValueOrRefuse("AnimationEvent.time", {value}))
        event.time = value;
}

int32_t AnimationEvent_get_messageOptions(ScriptingObjectPtr self)
{
    return Event(self).messageOptions;
}

void AnimationEvent_set_messageOptions(ScriptingObjectPtr self, int32_t value)
{
    Event(self).messageOptions = value;
}

ScriptingObjectPtr AnimationEvent_get_animationState(ScriptingObjectPtr self)
{
    // An event made by script starts with no state and has no setter for it here, so it reads as
    // null.
    AnimationState* state = Event(self).state;
    return state != nullptr ? state->GetOrCreateScriptingObject() : nullptr;
}

// Each row joins a class and a method into the name of a function above: AnimationClip and
// get_length stand for AnimationClip_get_length. A renamed function needs its row changed too.
const InternalCallEntry kAnimationClipCalls[] = {
    INTERNAL_CALL_ENTRY(AnimationClip, Internal_CreateAnimationClip),
    INTERNAL_CALL_ENTRY(AnimationClip, get_length),
    INTERNAL_CALL_ENTRY(AnimationClip, SetCurve),
};

// A new accessor needs a row here as well as its function; both stringParameter names have rows of
// their own although they share the data field.
const InternalCallEntry kAnimationEventCalls[] = {
    INTERNAL_CALL_ENTRY(AnimationEvent, Create),
    INTERNAL_CALL_ENTRY(AnimationEvent, Destroy),
    INTERNAL_CALL_ENTRY(AnimationEvent, get_data),
    INTERNAL_CALL_ENTRY(AnimationEvent, set_data),
    INTERNAL_CALL_ENTRY(AnimationEvent, get_stringParameter),
    INTERNAL_CALL_ENTRY(AnimationEvent, set_stringParameter),
    INTERNAL_CALL_ENTRY(AnimationEvent, get_floatParameter),
    INTERNAL_CALL_ENTRY(AnimationEvent, set_floatParameter),
    INTERNAL_CALL_ENTRY(AnimationEvent, get_intParameter),
    INTERNAL_CALL_ENTRY(AnimationEvent, set_intParameter),
    INTERNAL_CALL_ENTRY(AnimationEvent, get_objectReferenceParameter),
    INTERNAL_CALL_ENTRY(AnimationEvent, set_objectReferenceParameter),
    INTERNAL_CALL_ENTRY(AnimationEvent, get_functionName),
    INTERNAL_CALL_ENTRY(AnimationEvent, set_functionName),
    INTERNAL_CALL_ENTRY(AnimationEvent, get_time),
    INTERNAL_CALL_ENTRY(AnimationEvent, set_time),
    INTERNAL_CALL_ENTRY(AnimationEvent, get_messageOptions),
    INTERNAL_CALL_ENTRY(AnimationEvent, set_messageOptions),
    INTERNAL_CALL_ENTRY(AnimationEvent, get_animationState),
};

// Pairs each script class, by its full name with namespace, with its table of calls.
const InternalCallGroup kAnimationClipBindingGroups[] = {
    {"RevazErevav.AnimationClip", kAnimationClipCalls},
    {"RevazErevav.AnimationEvent", kAnimationEventCalls},
};
}

std::span<const InternalCallGroup> GetAnimationClipBindingGroups()
{
    // The span only views the constant array, which has static storage, so callers can keep it
    // without copying.
    return kAnimationClipBindingGroups;
}
