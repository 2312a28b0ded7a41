// Members of the legacy animation's script types: forwards to the animation module's internal
// calls, the Animation defaults, its enumerator and GetClip, the event record's life cycle.
#include "ScriptEngine/AnimationTypes.h"

#include "Platform/ScriptRuntime/InternalCalls/AnimationCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/AnimationClipCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/AnimationEventCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/AnimationStateCalls.h"
#include "ScriptEngine/AnimationCurve.h"
#include "ScriptEngine/InternalCalls.h"
#include "ScriptEngine/Transform.h"

namespace RevazErevav
{
// ---------------------------------------------------------------------------------------------
// AnimationClip

AnimationClip::AnimationClip()
{
    // The object itself is passed, and the engine binds the new clip to it, so there is no result
    // to store. Unlike AnimationCurve and AnimationEvent, this constructor registers no finalizer.
    Internal_CreateAnimationClip(this);
}

void AnimationClip::Internal_CreateAnimationClip(AnimationClip* self)
{
    CallEngine<InternalCalls::AnimationClip::Internal_CreateAnimationClip>(self);
}

float AnimationClip::get_length()
{
    return CallEngine<InternalCalls::AnimationClip::get_length>(this);
}

void AnimationClip::SetCurve(ScriptString* relativePath, System::Type* type, ScriptString* propertyName,
                             AnimationCurve* curve)
{
    // The arguments go on untested. A null curve in particular must get through, since it is the
    // request to remove the property's curve.
    CallEngine<InternalCalls::AnimationClip::SetCurve>(this, relativePath, type, propertyName, curve);
}

// ---------------------------------------------------------------------------------------------
// AnimationState

bool AnimationState::get_enabled()
{
    // No state value is cached on the script side: each getter and setter of this class crosses
    // into the engine, so two reads in a row can differ if the animation advanced between them.
    return CallEngine<InternalCalls::AnimationState::get_enabled>(this);
}

void AnimationState::set_enabled(bool value)
{
    CallEngine<InternalCalls::AnimationState::set_enabled>(this, value);
}

float AnimationState::get_weight()
{
    return CallEngine<InternalCalls::AnimationState::get_weight>(this);
}

void AnimationState::set_weight(float value)
{
    // The weight is passed as given; no clamping to a range happens at this level.
    CallEngine<InternalCalls::AnimationState::set_weight>(this, value);
}

WrapMode AnimationState::get_wrapMode()
{
    // The second template argument gives the call the script enum as its result type. A result of
    // 1 equals both Once and Clamp, so a caller cannot tell which of the two names was used to set
    // it.
    return CallEngine<InternalCalls::AnimationState::get_wrapMode, WrapMode>(this);
}

void AnimationState::set_wrapMode(WrapMode value)
{
    CallEngine<InternalCalls::AnimationState::set_wrapMode>(this, value);
}

float AnimationState::get_time()
{
    return CallEngine<InternalCalls::AnimationState::get_time>(this);
}

void AnimationState::set_time(float value)
{
    CallEngine<InternalCalls::AnimationState::set_time>(this, value);
}

float AnimationState::get_normalizedTime()
{
    return CallEngine<InternalCalls::AnimationState::get_normalizedTime>(this);
}

void AnimationState::set_normalizedTime(float value)
{
    CallEngine<InternalCalls::AnimationState::set_normalizedTime>(this, value);
}

float AnimationState::get_speed()
{
    return CallEngine<InternalCalls::AnimationState::get_speed>(this);
}

void AnimationState::set_speed(float value)
{
    CallEngine<InternalCalls::AnimationState::set_speed>(this, value);
}

float AnimationState::get_normalizedSpeed()
{
    return CallEngine<InternalCalls::AnimationState::get_normalizedSpeed>(this);
}

void AnimationState::set_normalizedSpeed(float value)
{
    CallEngine<InternalCalls::AnimationState::set_normalizedSpeed>(this, value);
}

float AnimationState::get_length()
{
    return CallEngine<InternalCalls::AnimationState::get_length>(this);
}

int32_t AnimationState::get_layer()
{
    return CallEngine<InternalCalls::AnimationState::get_layer>(this);
}

void AnimationState::set_layer(int32_t value)
{
    // The layer number is not range-checked before it reaches the engine.
    CallEngine<InternalCalls::AnimationState::set_layer>(this, value);
}

AnimationClip* AnimationState::get_clip()
{
    // Animation::GetClip ends in this call, after it has tested that the state exists.
    return CallEngine<InternalCalls::AnimationState::get_clip, AnimationClip*>(this);
}

void AnimationState::AddMixingTransform(Transform* mix, bool recursive)
{
    // The one-argument overload arrives here with recursive set to true, so leaving the flag out
    // includes the children of mix.
    CallEngine<InternalCalls::AnimationState::AddMixingTransform>(this, mix, recursive);
}

void AnimationState::RemoveMixingTransform(Transform* mix)
{
    CallEngine<InternalCalls::AnimationState::RemoveMixingTransform>(this, mix);
}

ScriptString* AnimationState::get_name()
{
    return CallEngine<InternalCalls::AnimationState::get_name>(this);
}

void AnimationState::set_name(ScriptString* value)
{
    CallEngine<InternalCalls::AnimationState::set_name>(this, value);
}

AnimationBlendMode AnimationState::get_blendMode()
{
    return CallEngine<InternalCalls::AnimationState::get_blendMode, AnimationBlendMode>(this);
}

void AnimationState::set_blendMode(AnimationBlendMode value)
{
    CallEngine<InternalCalls::AnimationState::set_blendMode>(this, value);
}

// ---------------------------------------------------------------------------------------------
// AnimationEvent

// The finalizer is registered after Create: should Create raise, nothing is owned.
AnimationEvent::AnimationEvent() : m_Ptr(nullptr), m_OwnsData(1)
{
    // The member initializers have already run, so Create starts from a null m_Ptr with the
    // ownership flag set to 1.
    Create();
    ScriptRuntime::RegisterFinalizer(this, &AnimationEvent::Finalize);
}

void AnimationEvent::Create()
{
    // Nothing on this side assigns m_Ptr after the constructor's null; the engine call receives
    // the object and fills the field itself.
    CallEngine<InternalCalls::AnimationEvent::Create>(this);
}

void AnimationEvent::Destroy()
{
    // Does not look at m_OwnsData. A caller has to test the flag first, as Finalize does.
    CallEngine<InternalCalls::AnimationEvent::Destroy>(this);
}

void AnimationEvent::Finalize(ScriptObject* object)
{
    AnimationEvent* event = static_cast<AnimationEvent*>(object);
    // An event with the flag at 0 refers to a record the engine made for one call, and destroying
    // it here would free storage the event does not own. The constructor's value of 1 leads to
    // Destroy.
    if (event->m_OwnsData != 0)
        event->Destroy();
}

ScriptString* AnimationEvent::get_data()
{
    // Data and the string parameter are forwarded through separate engine calls; this layer makes
    // no link between them.
    return CallEngine<InternalCalls::AnimationEvent::get_data>(this);
}

void AnimationEvent::set_data(ScriptString* value)
{
    CallEngine<InternalCalls::AnimationEvent::set_data>(this, value);
}

ScriptString* AnimationEvent::get_stringParameter()
{
    return CallEngine<InternalCalls::AnimationEvent::get_stringParameter>(this);
}

void AnimationEvent::set_stringParameter(ScriptString* value)
{
    CallEngine<InternalCalls::AnimationEvent::set_stringParameter>(this, value);
}

float AnimationEvent::get_floatParameter()
{
    return CallEngine<InternalCalls::AnimationEvent::get_floatParameter>(this);
}

void AnimationEvent::set_floatParameter(float value)
{
    CallEngine<InternalCalls::AnimationEvent::set_floatParameter>(this, value);
}

int32_t AnimationEvent::get_intParameter()
{
    return CallEngine<InternalCalls::AnimationEvent::get_intParameter>(this);
}

void AnimationEvent::set_intParameter(int32_t value)
{
    CallEngine<InternalCalls::AnimationEvent::set_intParameter>(this, value);
}

Object* AnimationEvent::get_objectReferenceParameter()
{
    // The result is typed as the base Object, so a caller that stored a more specific type has to
    // cast it back.
    return CallEngine<InternalCalls::AnimationEvent::get_objectReferenceParameter, Object*>(this);
}

void AnimationEvent::set_objectReferenceParameter(Object* value)
{
    CallEngine<InternalCalls::AnimationEvent::set_objectReferenceParameter>(this, value);
}

ScriptString* AnimationEvent::get_functionName()
{
    return CallEngine<InternalCalls::AnimationEvent::get_functionName>(this);
}

void AnimationEvent::set_functionName(ScriptString* value)
{
    CallEngine<InternalCalls::AnimationEvent::set_functionName>(this, value);
}

float AnimationEvent::get_time()
{
    return CallEngine<InternalCalls::AnimationEvent::get_time>(this);
}

void AnimationEvent::set_time(float value)
{
    CallEngine<InternalCalls::AnimationEvent::set_time>(this, value);
}

SendMessageOptions AnimationEvent::get_messageOptions()
{
    return CallEngine<InternalCalls::AnimationEvent::get_messageOptions, SendMessageOptions>(this);
}

void AnimationEvent::set_messageOptions(SendMessageOptions value)
{
    CallEngine<InternalCalls::AnimationEvent::set_messageOptions>(this, value);
}

AnimationState* AnimationEvent::get_animationState()
{
    // The class offers no setter for this value, so a script can read the state but not attach one
    // to an event it made.
    return CallEngine<InternalCalls::AnimationEvent::get_animationState, AnimationState*>(this);
}

// ---------------------------------------------------------------------------------------------
// Animation

AnimationClip* Animation::get_clip()
{
    return CallEngine<InternalCalls::Animation::get_clip, AnimationClip*>(this);
}

void Animation::set_clip(AnimationClip* value)
{
    CallEngine<InternalCalls::Animation::set_clip>(this, value);
}

bool Animation::get_playAutomatically()
{
    return CallEngine<InternalCalls::Animation::get_playAutomatically>(this);
}

void Animation::set_playAutomatically(bool value)
{
    CallEngine<InternalCalls::Animation::set_playAutomatically>(this, value);
}

WrapMode Animation::get_wrapMode()
{
    return CallEngine<InternalCalls::Animation::get_wrapMode, WrapMode>(this);
}

void Animation::set_wrapMode(WrapMode value)
{
    CallEngine<InternalCalls::Animation::set_wrapMode>(this, value);
}

bool Animation::get_animatePhysics()
{
    return CallEngine<InternalCalls::Animation::get_animatePhysics>(this);
}

void Animation::set_animatePhysics(bool value)
{
    CallEngine<InternalCalls::Animation::set_animatePhysics>(this, value);
}

AnimationCullingType Animation::get_cullingType()
{
    return CallEngine<InternalCalls::Animation::get_cullingType, AnimationCullingType>(this);
}

void Animation::set_cullingType(AnimationCullingType value)
{
    CallEngine<InternalCalls::Animation::set_cullingType>(this, value);
}

Bounds Animation::get_localBounds()
{
    // The struct comes back through a pointer argument, not as a return value. Starting from a
    // value-initialized Bounds means that the engine is handed a constructed object to write into.
    Bounds value{};
    CallEngine<InternalCalls::Animation::INTERNAL_get_localBounds>(this, &value);
    return value;
}

void Animation::set_localBounds(Bounds value)
{
    // The address is that of the by-value parameter and is valid only until this method returns,
    // so the engine side must not keep it.
    CallEngine<InternalCalls::Animation::INTERNAL_set_localBounds>(this, &value);
}

bool Animation::get_isPlaying()
{
    return CallEngine<InternalCalls::Animation::get_isPlaying>(this);
}

void Animation::Stop()
{
    // The form without a name goes through a static helper and the named form through a member
    // helper, each with its own engine call. A change to one path does not reach the other.
    INTERNAL_CALL_Stop(this);
}

void Animation::Stop(ScriptString* name)
{
    // The name is handed on as it came; null and unknown names are not filtered out here.
    Internal_StopByName(name);
}

void Animation::Rewind()
{
    // Split like Stop: this form takes the static helper, and the named one takes
    // Internal_RewindByName.
    INTERNAL_CALL_Rewind(this);
}

void Animation::Rewind(ScriptString* name)
{
    Internal_RewindByName(name);
}

void Animation::Sample()
{
    INTERNAL_CALL_Sample(this);
}

void Animation::INTERNAL_CALL_Stop(Animation* self)
{
    // Being static, the helper gets the component as self and passes it where the member forwards
    // pass this, so the engine call still receives the instance first.
    CallEngine<InternalCalls::Animation::INTERNAL_CALL_Stop>(self);
}

void Animation::INTERNAL_CALL_Rewind(Animation* self)
{
    CallEngine<InternalCalls::Animation::INTERNAL_CALL_Rewind>(self);
}

void Animation::INTERNAL_CALL_Sample(Animation* self)
{
    CallEngine<InternalCalls::Animation::INTERNAL_CALL_Sample>(self);
}

void Animation::INTERNAL_CALL_SyncLayer(Animation* self, int32_t layer)
{
    // Only SyncLayer calls this helper, and neither of them checks the layer number.
    CallEngine<InternalCalls::Animation::INTERNAL_CALL_SyncLayer>(self, layer);
}

void Animation::Internal_StopByName(ScriptString* name)
{
    CallEngine<InternalCalls::Animation::Internal_StopByName>(this, name);
}

void Animation::Internal_RewindByName(ScriptString* name)
{
    CallEngine<InternalCalls::Animation::Internal_RewindByName>(this, name);
}

bool Animation::IsPlaying(ScriptString* name)
{
    return CallEngine<InternalCalls::Animation::IsPlaying>(this, name);
}

bool Animation::Play(ScriptString* animation, PlayMode mode)
{
    // The named overloads end here. Play("walk") arrives as Play("walk", StopSameLayer), that is
    // with mode 0.
    return CallEngine<InternalCalls::Animation::Play>(this, animation, mode);
}

bool Animation::PlayDefaultAnimation(PlayMode mode)
{
    // Both Play overloads without a name end here, the one without arguments supplying
    // StopSameLayer.
    return CallEngine<InternalCalls::Animation::PlayDefaultAnimation>(this, mode);
}

void Animation::CrossFade(ScriptString* animation, float fadeLength, PlayMode mode)
{
    // The shorter overloads fill in the missing values: CrossFade("run") arrives with a fade
    // length of 0.3 and StopSameLayer, while CrossFade("run", 1.0f) keeps its own length and gets
    // only the mode.
    CallEngine<InternalCalls::Animation::CrossFade>(this, animation, fadeLength, mode);
}

void Animation::Blend(ScriptString* animation, float targetWeight, float fadeLength)
{
    // Blend("run") arrives with target weight 1.0 and fade length 0.3; Blend("run", 0.5f) replaces
    // just the weight. Unlike CrossFade, there is no PlayMode to choose.
    CallEngine<InternalCalls::Animation::Blend>(this, animation, targetWeight, fadeLength);
}

AnimationState* Animation::CrossFadeQueued(ScriptString* animation, float fadeLength, QueueMode queue, PlayMode mode)
{
    // CrossFadeQueued("jump") arrives with 0.3, CompleteOthers and StopSameLayer. The queue
    // argument comes before the mode, and because both are scoped enums, a caller that swaps them
    // gets a compile error instead of a wrong value.
    return CallEngine<InternalCalls::Animation::CrossFadeQueued, AnimationState*>(this, animation, fadeLength, queue,
                                                                                  mode);
}

AnimationState* Animation::PlayQueued(ScriptString* animation, QueueMode queue, PlayMode mode)
{
    // Takes no fade length, so the queue mode is already the second argument here, where
    // CrossFadeQueued has it third.
    return CallEngine<InternalCalls::Animation::PlayQueued, AnimationState*>(this, animation, queue, mode);
}

void Animation::AddClip(AnimationClip* clip, ScriptString* newName, int32_t firstFrame, int32_t lastFrame,
                        bool addLoopFrame)
{
    // AddClip(clip, "walk") arrives with the frame range -2147483648 to 2147483647, which stands
    // for the whole clip, and AddClip(clip, "walk", 10, 20) with 10 to 20; both leave addLoopFrame
    // false. A check for negative frames added here would therefore reject the two-argument form.
    CallEngine<InternalCalls::Animation::AddClip>(this, clip, newName, firstFrame, lastFrame, addLoopFrame);
}

void Animation::RemoveClip(AnimationClip* clip)
{
    // Removal goes by the clip object, not by the name that AddClip gave it.
    CallEngine<InternalCalls::Animation::RemoveClip>(this, clip);
}

int32_t Animation::GetClipCount()
{
    // This is a separate engine count from GetStateCount. A loop over GetStateAtIndex needs the
    // state count, as the enumerator uses.
    return CallEngine<InternalCalls::Animation::GetClipCount>(this);
}

AnimationClip* Animation::GetClip(ScriptString* name)
{
    // The lookup is by state name, which AddClip lets the caller choose, so it need not equal the
    // name of the clip asset.
    AnimationState* state = GetState(name);
    // The test uses TrackedReference's own conversion. A plain pointer comparison would not notice
    // a handle object whose m_Ptr the engine has already cleared, and get_clip would then be
    // called on a state that is gone.
    if (!TrackedReference::op_Implicit(state))
        return nullptr;
    return state->get_clip();
}

void Animation::SyncLayer(int32_t layer)
{
    INTERNAL_CALL_SyncLayer(this, layer);
}

AnimationState* Animation::GetState(ScriptString* name)
{
    // The script indexer get_Item is this call under another name, and GetClip starts from it too,
    // so a change in how names are looked up affects all three.
    return CallEngine<InternalCalls::Animation::GetState, AnimationState*>(this, name);
}

AnimationState* Animation::GetStateAtIndex(int32_t index)
{
    // The index is not checked here. The enumerator treats 0 to GetStateCount() - 1 as the valid
    // range, and that range can change whenever states are added or removed.
    return CallEngine<InternalCalls::Animation::GetStateAtIndex, AnimationState*>(this, index);
}

int32_t Animation::GetStateCount()
{
    return CallEngine<InternalCalls::Animation::GetStateCount>(this);
}

bool Animation::Enumerator::MoveNext()
{
    // The constructor stores the component without testing it, so a null one shows up here, at the
    // first step, and not when the enumerator is made.
    if (m_Outer == nullptr)
        ScriptRuntime::RaiseNullReference();
    // The count is read before the index moves, so if the engine call raises, the enumerator keeps
    // its position.
    const int32_t count = m_Outer->GetStateCount();
    // The index starts at -1 and is raised before the comparison. With two states the calls give 0
    // < 2 and 1 < 2, both true, then 2 < 2, false. The index has moved even when the answer is
    // false, and only Reset takes it back to -1.
    return ++m_CurrentIndex < count;
}

ScriptObject* Animation::Enumerator::get_Current()
{
    if (m_Outer == nullptr)
        ScriptRuntime::RaiseNullReference();
    // Read this only after MoveNext has returned true: the index is passed on as it stands, -1
    // before the first step and past the last state after the end. The state is fetched anew at
    // each read, so removing states between two reads can change the result.
    return m_Outer->GetStateAtIndex(m_CurrentIndex);
}

// ---------------------------------------------------------------------------------------------
// Members

SCRIPT_ENUM_MEMBERS(WrapMode)
{
    // The values are 0, 1, 1, 2, 4 and 8, so a position in this list is not a value. Once and
    // Clamp are two names for 1, and code that turns a value back into a name cannot tell them
    // apart.
    SCRIPT_ENUM_MEMBER(Default);
    SCRIPT_ENUM_MEMBER(Once);
    SCRIPT_ENUM_MEMBER(Clamp);
    SCRIPT_ENUM_MEMBER(Loop);
    SCRIPT_ENUM_MEMBER(PingPong);
    SCRIPT_ENUM_MEMBER(ClampForever);
}

SCRIPT_ENUM_MEMBERS(AnimationBlendMode)
{
    SCRIPT_ENUM_MEMBER(Blend);
    SCRIPT_ENUM_MEMBER(Additive);
}

SCRIPT_ENUM_MEMBERS(PlayMode)
{
    // The values are 0 and 4, not 0 and 1, so an integer from outside must not be taken as a
    // position in the list.
    SCRIPT_ENUM_MEMBER(StopSameLayer);
    SCRIPT_ENUM_MEMBER(StopAll);
}

SCRIPT_ENUM_MEMBERS(QueueMode)
{
    // Here too there is a gap: PlayNow is 2, and 1 has no name.
    SCRIPT_ENUM_MEMBER(CompleteOthers);
    SCRIPT_ENUM_MEMBER(PlayNow);
}

SCRIPT_ENUM_MEMBERS(AnimationCullingType)
{
    SCRIPT_ENUM_MEMBER(AlwaysAnimate);
    SCRIPT_ENUM_MEMBER(BasedOnRenderers);
    SCRIPT_ENUM_MEMBER(BasedOnClipBounds);
    SCRIPT_ENUM_MEMBER(BasedOnUserBounds);
}

// Motion adds no members to Object; it is the base class that AnimationClip names.
SCRIPT_MEMBERS(Motion) {}

SCRIPT_MEMBERS(AnimationClip)
{
    SCRIPT_METHOD(get_length);
    SCRIPT_METHOD(SetCurve);
    SCRIPT_METHOD(Internal_CreateAnimationClip).Private();
}

SCRIPT_MEMBERS(AnimationState)
{
    SCRIPT_METHOD(get_enabled);
    SCRIPT_METHOD(set_enabled);
    SCRIPT_METHOD(get_weight);
    SCRIPT_METHOD(set_weight);
    SCRIPT_METHOD(get_wrapMode);
    SCRIPT_METHOD(set_wrapMode);
    SCRIPT_METHOD(get_time);
    SCRIPT_METHOD(set_time);
    SCRIPT_METHOD(get_normalizedTime);
    SCRIPT_METHOD(set_normalizedTime);
    SCRIPT_METHOD(get_speed);
    SCRIPT_METHOD(set_speed);
    SCRIPT_METHOD(get_normalizedSpeed);
    SCRIPT_METHOD(set_normalizedSpeed);
    SCRIPT_METHOD(get_length);
    SCRIPT_METHOD(get_layer);
    SCRIPT_METHOD(set_layer);
    SCRIPT_METHOD(get_clip);
    // The name is overloaded, so its plain address would be ambiguous. The cast picks one
    // signature, and the script name is given as a string because two entries share it.
    builder.Method<static_cast<void (AnimationState::*)(Transform*, bool)>(&AnimationState::AddMixingTransform)>(
        "AddMixingTransform");
    builder.Method<static_cast<void (AnimationState::*)(Transform*)>(&AnimationState::AddMixingTransform)>(
        "AddMixingTransform");
    SCRIPT_METHOD(RemoveMixingTransform);
    SCRIPT_METHOD(get_name);
    SCRIPT_METHOD(set_name);
    SCRIPT_METHOD(get_blendMode);
    SCRIPT_METHOD(set_blendMode);
}

SCRIPT_MEMBERS(AnimationEvent)
{
    // Both fields are public in C++ but private to scripts. A script that could change m_OwnsData
    // would decide whether Finalize frees the record.
    SCRIPT_FIELD(m_Ptr).Private();
    SCRIPT_FIELD(m_OwnsData).Private();
    SCRIPT_METHOD(get_data);
    SCRIPT_METHOD(set_data);
    SCRIPT_METHOD(get_stringParameter);
    SCRIPT_METHOD(set_stringParameter);
    SCRIPT_METHOD(get_floatParameter);
    SCRIPT_METHOD(set_floatParameter);
    SCRIPT_METHOD(get_intParameter);
    SCRIPT_METHOD(set_intParameter);
    SCRIPT_METHOD(get_objectReferenceParameter);
    SCRIPT_METHOD(set_objectReferenceParameter);
    SCRIPT_METHOD(get_functionName);
    SCRIPT_METHOD(set_functionName);
    SCRIPT_METHOD(get_time);
    SCRIPT_METHOD(set_time);
    SCRIPT_METHOD(get_messageOptions);
    SCRIPT_METHOD(set_messageOptions);
    SCRIPT_METHOD(get_animationState);
    SCRIPT_METHOD(Create).Private();
    SCRIPT_METHOD(Destroy).Private();
}

SCRIPT_MEMBERS(Animation::Enumerator)
{
    // System.Collections.IEnumerator consists of MoveNext, Current and Reset, so these three
    // methods have to stay registered under these names.
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(m_Outer).Private();
    SCRIPT_FIELD(m_CurrentIndex).Private();
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
    SCRIPT_METHOD(Reset);
}

SCRIPT_MEMBERS(Animation)
{
    // The interface's one method is GetEnumerator, registered further down. With it, a script can
    // run foreach over the component and receive its animation states.
    builder.Interface<System::Collections::IEnumerable>();
    SCRIPT_METHOD(get_clip);
    SCRIPT_METHOD(set_clip);
    SCRIPT_METHOD(get_playAutomatically);
    SCRIPT_METHOD(set_playAutomatically);
    SCRIPT_METHOD(get_wrapMode);
    SCRIPT_METHOD(set_wrapMode);
    SCRIPT_METHOD(get_animatePhysics);
    SCRIPT_METHOD(set_animatePhysics);
    SCRIPT_METHOD(get_cullingType);
    SCRIPT_METHOD(set_cullingType);
    SCRIPT_METHOD(get_localBounds);
    SCRIPT_METHOD(set_localBounds);
    SCRIPT_METHOD(get_isPlaying);
    // Stop and Rewind each have a form with and without a name, and the casts tell them apart by
    // parameter list alone.
    builder.Method<static_cast<void (Animation::*)()>(&Animation::Stop)>("Stop");
    builder.Method<static_cast<void (Animation::*)(ScriptString*)>(&Animation::Stop)>("Stop");
    builder.Method<static_cast<void (Animation::*)()>(&Animation::Rewind)>("Rewind");
    builder.Method<static_cast<void (Animation::*)(ScriptString*)>(&Animation::Rewind)>("Rewind");
    SCRIPT_METHOD(Sample);
    SCRIPT_METHOD(IsPlaying);
    // A pointer to a member function carries no default arguments, which is why the shorter forms
    // are real overloads, each with its own entry. A new overload in the header needs an entry
    // here as well.
    builder.Method<static_cast<bool (Animation::*)()>(&Animation::Play)>("Play");
    builder.Method<static_cast<bool (Animation::*)(PlayMode)>(&Animation::Play)>("Play");
    builder.Method<static_cast<bool (Animation::*)(ScriptString*)>(&Animation::Play)>("Play");
    builder.Method<static_cast<bool (Animation::*)(ScriptString*, PlayMode)>(&Animation::Play)>("Play");
    SCRIPT_METHOD(PlayDefaultAnimation);
    builder.Method<static_cast<void (Animation::*)(ScriptString*)>(&Animation::CrossFade)>("CrossFade");
    builder.Method<static_cast<void (Animation::*)(ScriptString*, float)>(&Animation::CrossFade)>("CrossFade");
    builder.Method<static_cast<void (Animation::*)(ScriptString*, float, PlayMode)>(&Animation::CrossFade)>(
        "CrossFade");
    builder.Method<static_cast<void (Animation::*)(ScriptString*)>(&Animation::Blend)>("Blend");
    builder.Method<static_cast<void (Animation::*)(ScriptString*, float)>(&Animation::Blend)>("Blend");
    builder.Method<static_cast<void (Animation::*)(ScriptString*, float, float)>(&Animation::Blend)>("Blend");
    using Queued1 = AnimationState* (Animation::*)(ScriptString*);
    using Queued2 = AnimationState* (Animation::*)(ScriptString*, float);
    using Queued3 = AnimationState* (Animation::*)(ScriptString*, float, QueueMode);
    using Queued4 = AnimationState* (Animation::*)(ScriptString*, float, QueueMode, PlayMode);
    // Each alias has to match its overload exactly, return type included, or the cast does not
    // compile. The digit is the number of arguments.
    builder.Method<static_cast<Queued1>(&Animation::CrossFadeQueued)>("CrossFadeQueued");
    builder.Method<static_cast<Queued2>(&Animation::CrossFadeQueued)>("CrossFadeQueued");
    builder.Method<static_cast<Queued3>(&Animation::CrossFadeQueued)>("CrossFadeQueued");
    builder.Method<static_cast<Queued4>(&Animation::CrossFadeQueued)>("CrossFadeQueued");
    using PlayQueued1 = AnimationState* (Animation::*)(ScriptString*);
    using PlayQueued2 = AnimationState* (Animation::*)(ScriptString*, QueueMode);
    using PlayQueued3 = AnimationState* (Animation::*)(ScriptString*, QueueMode, PlayMode);
    builder.Method<static_cast<PlayQueued1>(&Animation::PlayQueued)>("PlayQueued");
    builder.Method<static_cast<PlayQueued2>(&Animation::PlayQueued)>("PlayQueued");
    builder.Method<static_cast<PlayQueued3>(&Animation::PlayQueued)>("PlayQueued");
    using AddClip2 = void (Animation::*)(AnimationClip*, ScriptString*);
    using AddClip4 = void (Animation::*)(AnimationClip*, ScriptString*, int32_t, int32_t);
    using AddClip5 = void (Animation::*)(AnimationClip*, ScriptString*, int32_t, int32_t, bool);
    // There are forms with two, four and five arguments but none with three: a first frame cannot
    // be given without a last one.
    builder.Method<static_cast<AddClip2>(&Animation::AddClip)>("AddClip");
    builder.Method<static_cast<AddClip4>(&Animation::AddClip)>("AddClip");
    builder.Method<static_cast<AddClip5>(&Animation::AddClip)>("AddClip");
    SCRIPT_METHOD(RemoveClip);
    SCRIPT_METHOD(GetClipCount);
    SCRIPT_METHOD(GetClip);
    SCRIPT_METHOD(SyncLayer);
    // Item is the default name of an indexer in .NET, so this getter is what a script reaches when
    // it writes animation["walk"].
    SCRIPT_METHOD(get_Item);
    SCRIPT_METHOD(GetState);
    SCRIPT_METHOD(GetStateAtIndex);
    SCRIPT_METHOD(GetStateCount);
    SCRIPT_METHOD(GetEnumerator);
    // These helpers are private to scripts as they are in C++; the public methods above them are
    // the way in.
    SCRIPT_METHOD(INTERNAL_CALL_Stop).Private();
    SCRIPT_METHOD(INTERNAL_CALL_Rewind).Private();
    SCRIPT_METHOD(INTERNAL_CALL_Sample).Private();
    SCRIPT_METHOD(INTERNAL_CALL_SyncLayer).Private();
    SCRIPT_METHOD(Internal_StopByName).Private();
    SCRIPT_METHOD(Internal_RewindByName).Private();
}
}
