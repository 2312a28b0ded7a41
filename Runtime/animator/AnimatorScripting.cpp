/*
 * Turns script calls into Animator operations and publishes them as tables of named entries. A
 * call first resolves its script object to a native Animator, hashes a string name if it has one,
 * runs the operation, and passes any resulting ParameterStatus to the reporting helpers. Those
 * return normally for a parameter failure, so a script call goes on as if nothing had happened.
 * The functions keep no state between calls. GetAnimatorBindingGroups is the way in for the
 * registering code, which reaches the functions through the tables.
 */
#include "Runtime/animator/AnimatorScripting.h"

#include <cstring>

#include "Platform/ScriptRuntime/InternalCalls/AnimationInfoCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/AnimatorCalls.h"
#include "Runtime/animation/AnimationClip.h"
#include "Runtime/animator/Animator.h"
#include "Runtime/animator/RuntimeAnimatorController.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/bindings/BindingSupport.h"

Animator* ScriptingObjectToAnimator(ScriptingObjectPtr scriptObject)
{
    return ScriptingObjectToObject<Animator>(scriptObject);
}

Animator& ScriptingObjectToAnimatorOrThrow(ScriptingObjectPtr scriptObject)
{
    return ScriptingObjectToObjectOrThrow<Animator>(scriptObject);
}

namespace
{
// The bytes up to the first zero byte; null and "" hash to 0.
uint32_t HashOfScriptString(const ScriptString* name)
{
    if (name == nullptr)
        return 0;
    // The length comes from strlen rather than the string's size, so a name holding "ab", a zero
    // byte and "cd" hashes the same as "ab".
    const std::string text = ScriptingStringToUTF8(name);
    return AnimatorStringToHash(text.c_str(), std::strlen(text.c_str()));
}

// Formed for a failed access and dropped: nothing is logged.
void ReportParameterError(ParameterStatus status, const std::string& name)
{
    const std::string message = Animator::FormatParameterError(status, name);
    (void)message;
}

void ReportParameterError(ParameterStatus status, ScriptingObjectPtr self, ScriptString* name)
{
    if (status == kParameterOK)
        return;
    // Reached only on failure, after the access has run; the conversion is made for its throw
    // alone, and its result is not used.
    ScriptingObjectToAnimatorOrThrow(self);
    ReportParameterError(status, ScriptingStringToUTF8(name));
}

void ReportParameterErrorByHash(ParameterStatus status, int32_t id)
{
    // The id is printed signed, as the script passed it, so -5 gives "Hash -5" even though the
    // lookup used its unsigned form.
    if (status != kParameterOK)
        ReportParameterError(status, "Hash " + std::to_string(id));
}

ScriptingObjectPtr AnimationInfo_ClipInstanceToScriptingObject(int32_t instanceID)
{
    // Takes an instance ID instead of a script object, so no animator is converted and no null
    // check happens before the lookup.
    return GetScriptingWrapper(PPtr<AnimationClip>(instanceID).Get());
}

ScriptRecords::AnimatorStateInfo Animator_GetCurrentAnimatorStateInfo(ScriptingObjectPtr self, int32_t layer)
{
    ScriptRecords::AnimatorStateInfo info{};
    // A failed query may have filled part of the record, so it is cleared again and the script
    // sees a value-initialised one.
    if (!ScriptingObjectToAnimatorOrThrow(self).GetAnimatorStateInfo(layer, true, info))
        info = ScriptRecords::AnimatorStateInfo{};
    return info;
}

void Animator_set_speed(ScriptingObjectPtr self, float speed)
{
    ScriptingObjectToAnimatorOrThrow(self).SetSpeed(speed);
}

void Animator_Play(ScriptingObjectPtr self, int32_t stateNameHash, int32_t layer, float normalizedTime)
{
    // The hash arrives signed because Animator_StringToHash returns it that way; casting back
    // restores the same 32 bits, for example -1 becomes 0xFFFFFFFF.
    ScriptingObjectToAnimatorOrThrow(self).GotoState(layer, static_cast<uint32_t>(stateNameHash), normalizedTime,
                                                     0.0f, 0.0f);
}

ScriptingObjectPtr Animator_get_runtimeAnimatorController(ScriptingObjectPtr self)
{
    return GetScriptingWrapper(ScriptingObjectToAnimatorOrThrow(self).GetRuntimeAnimatorController());
}

int32_t Animator_StringToHash(ScriptString* name)
{
    return static_cast<int32_t>(HashOfScriptString(name));
}

void Animator_SetBoolString(ScriptingObjectPtr self, ScriptString* name, bool value)
{
    Animator& animator = ScriptingObjectToAnimatorOrThrow(self);
    // The set runs first, as an argument, and its status decides whether anything is reported.
    ReportParameterError(animator.SetBool(HashOfScriptString(name), value), self, name);
}

bool Animator_GetBoolString(ScriptingObjectPtr self, ScriptString* name)
{
    Animator& animator = ScriptingObjectToAnimatorOrThrow(self);
    // Starts as false, so a failed read that leaves it untouched returns false to the script.
    bool value = false;
    ReportParameterError(animator.GetBool(HashOfScriptString(name), value), self, name);
    return value;
}

void Animator_SetIntegerString(ScriptingObjectPtr self, ScriptString* name, int32_t value)
{
    Animator& animator = ScriptingObjectToAnimatorOrThrow(self);
    ReportParameterError(animator.SetInteger(HashOfScriptString(name), value), self, name);
}

void Animator_SetTriggerString(ScriptingObjectPtr self, ScriptString* name)
{
    Animator& animator = ScriptingObjectToAnimatorOrThrow(self);
    ReportParameterError(animator.SetTrigger(HashOfScriptString(name)), self, name);
}

void Animator_SetTriggerID(ScriptingObjectPtr self, int32_t id)
{
    Animator& animator = ScriptingObjectToAnimatorOrThrow(self);
    // No name is at hand here, so a failure is reported by the number.
    ReportParameterErrorByHash(animator.SetTrigger(static_cast<uint32_t>(id)), id);
}

void Animator_ResetTriggerString(ScriptingObjectPtr self, ScriptString* name)
{
    Animator& animator = ScriptingObjectToAnimatorOrThrow(self);
    ReportParameterError(animator.ResetTrigger(HashOfScriptString(name)), self, name);
}

void Animator_Update(ScriptingObjectPtr self, float deltaTime)
{
    ScriptingObjectToAnimatorOrThrow(self).UpdateImmediate(deltaTime);
}

const InternalCallEntry kAnimationInfoCalls[] = {
    INTERNAL_CALL_ENTRY(AnimationInfo, ClipInstanceToScriptingObject),
};

// Each entry pairs with the function above whose name is the class, an underscore and the method,
// so renaming one means changing the other.
const InternalCallEntry kAnimatorCalls[] = {
    INTERNAL_CALL_ENTRY(Animator, GetCurrentAnimatorStateInfo),
    INTERNAL_CALL_ENTRY(Animator, set_speed),
    INTERNAL_CALL_ENTRY(Animator, Play),
    INTERNAL_CALL_ENTRY(Animator, get_runtimeAnimatorController),
    INTERNAL_CALL_ENTRY(Animator, StringToHash),
    INTERNAL_CALL_ENTRY(Animator, SetBoolString),
    INTERNAL_CALL_ENTRY(Animator, GetBoolString),
    INTERNAL_CALL_ENTRY(Animator, SetIntegerString),
    INTERNAL_CALL_ENTRY(Animator, SetTriggerString),
    INTERNAL_CALL_ENTRY(Animator, SetTriggerID),
    INTERNAL_CALL_ENTRY(Animator, ResetTriggerString),
    INTERNAL_CALL_ENTRY(Animator, Update),
};

const InternalCallGroup kAnimatorBindingGroups[] = {
    {"RevazErevav.AnimationInfo", kAnimationInfoCalls},
    {"RevazErevav.Animator", kAnimatorCalls},
};
}

std::span<const InternalCallGroup> GetAnimatorBindingGroups()
{
    // The span points into a constant array with static storage, so it stays valid after the
    // return.
    return kAnimatorBindingGroups;
}
