// Actions that change a named legacy animation state of a game object's Animation component
// (wrap and blend modes, layer, speed, weight, time), add clips and mixing transforms, and take
// the current pose of a hierarchy's children as a new clip of constant curves.
#pragma once

#include <string>

#include "Kits/StateActions/Animation/AnimationActionSupport.h"

namespace StateWorks::StateKit::Actions
{
// Speed and layer are left alone when None.
class AnimationSettings : public FsmStateAction
{
    STATE_ACTION_CLASS(AnimationSettings)
public:
    FsmOwnerDefault* gameObject;
    FsmString* animName;
    int32_t wrapMode;
    int32_t blendMode;
    FsmFloat* speed;
    FsmInt* layer;

    void Reset() override;
    void OnEnter() override;

private:
    void DoAnimationSettings();
};

// The named state of the target, or null with the warning for a missing component or state.
RevazErevav::AnimationState* NamedStateOrWarning(FsmStateAction* action, RevazErevav::GameObject* go,
                                                 ScriptString* animationName);

// SetAnimationSpeed and SetAnimationWeight: one float of the named state, on entry and with
// everyFrame in every update; the kind's traits give the class and field names and the setter.
template <class Traits>
class AnimationStateSetter : public FsmStateAction
{
    STATE_ACTION_TEMPLATE_CLASS_WITH_CONSTRUCTORS(AnimationStateSetter, Traits)
public:
    AnimationStateSetter() { value = FsmFloat::op_Implicit(1.0f); }

    FsmOwnerDefault* gameObject;
    FsmString* animName;
    FsmFloat* value;
    bool everyFrame;

    void Reset() override
    {
        gameObject = nullptr;
        animName = nullptr;
        value = FsmFloat::op_Implicit(1.0f);
        everyFrame = false;
    }
    void OnEnter() override
    {
        DoSetValue(OwnerOptionTarget(this, gameObject).Get());
        if (!everyFrame)
            Finish();
    }
    void OnUpdate() override { DoSetValue(OwnerOptionTarget(this, gameObject).Get()); }

private:
    void DoSetValue(RevazErevav::GameObject* go)
    {
        if (RevazErevav::AnimationState* state = NamedStateOrWarning(this, go, ReadValue(animName)))
            Traits::Apply(state, ReadValue(value));
    }
};

template <class Traits>
void AnimationStateSetter<Traits>::DeclareScriptMembers(ScriptClassBuilder<AnimationStateSetter<Traits>>& builder)
{
    ACTION_FIELD_NAMED(gameObject, "gameObject");
    ACTION_FIELD_NAMED(animName, "animName");
    ACTION_FIELD_NAMED(value, Traits::kValueName);
    ACTION_FIELD_NAMED(everyFrame, "everyFrame");
}

struct SetAnimationSpeedKind
{
    static constexpr const char* kClassName = "SetAnimationSpeed";
    static constexpr const char* kValueName = "speed";
    static void Apply(RevazErevav::AnimationState* state, float speed) { state->set_speed(speed); }
};

struct SetAnimationWeightKind
{
    static constexpr const char* kClassName = "SetAnimationWeight";
    static constexpr const char* kValueName = "weight";
    static void Apply(RevazErevav::AnimationState* state, float weight) { state->set_weight(weight); }
};

using SetAnimationSpeed = AnimationStateSetter<SetAnimationSpeedKind>;
using SetAnimationWeight = AnimationStateSetter<SetAnimationWeightKind>;

// Plays the named animation, then puts its state at the time (seconds, or 0 to 1 when
// normalized); with everyFrame it also holds it there at speed 0.
class SetAnimationTime : public FsmStateAction
{
    STATE_ACTION_CLASS(SetAnimationTime)
public:
    FsmOwnerDefault* gameObject;
    FsmString* animName;
    FsmFloat* time;
    bool normalized;
    bool everyFrame;

    void Reset() override;
    void OnEnter() override;
    void OnUpdate() override { DoSetAnimationTime(OwnerOptionTarget(this, gameObject).Get()); }

private:
    void DoSetAnimationTime(RevazErevav::GameObject* go);
};

// The whole clip when both frames are 0, else that frame range.
class AddAnimationClip : public FsmStateAction
{
    STATE_ACTION_CLASS(AddAnimationClip)
public:
    FsmOwnerDefault* gameObject;
    FsmObject* animationClip;
    FsmString* animationName;
    FsmInt* firstFrame;
    FsmInt* lastFrame;
    FsmBool* addLoopFrame;

    void Reset() override;
    void OnEnter() override;

private:
    void DoAddAnimationClip();
};

// The transform at the child path below the target, with its descendants when recursive; a
// path that names no child adds nothing.
class AddMixingTransform : public FsmStateAction
{
    STATE_ACTION_CLASS(AddMixingTransform)
public:
    FsmOwnerDefault* gameObject;
    FsmString* animationName;
    FsmString* transform;
    FsmBool* recursive;

    void Reset() override;
    void OnEnter() override;

private:
    void DoAddMixingTransform();
};

// Takes the transform at the child path (the field keeps its stored spelling) out of the
// state's mixing transforms.
class RemoveMixingTransform : public FsmStateAction
{
    STATE_ACTION_CLASS(RemoveMixingTransform)
public:
    FsmOwnerDefault* gameObject;
    FsmString* animationName;
    FsmString* transfrom;

    void Reset() override;
    void OnEnter() override;

private:
    void DoRemoveMixingTransform();
};

// A new clip of the target's children's local pose, each property a constant line 100 s long
// that loops, under the child's path below the target (the target itself is not captured).
class CapturePoseAsAnimationClip : public FsmStateAction
{
    STATE_ACTION_CLASS(CapturePoseAsAnimationClip)
public:
    FsmOwnerDefault* gameObject;
    FsmBool* position;
    FsmBool* rotation;
    FsmBool* scale;
    FsmObject* storeAnimationClip;

    void Reset() override;
    void OnEnter() override;

private:
    void DoCaptureAnimationClip();
    void CaptureTransform(RevazErevav::Transform* transform, const std::string& path, RevazErevav::AnimationClip* clip);
    void CapturePosition(RevazErevav::Transform* transform, const std::string& path, RevazErevav::AnimationClip* clip);
    void CaptureRotation(RevazErevav::Transform* transform, const std::string& path, RevazErevav::AnimationClip* clip);
    void CaptureScale(RevazErevav::Transform* transform, const std::string& path, RevazErevav::AnimationClip* clip);
    static void SetConstantCurve(RevazErevav::AnimationClip* clip, const std::string& childPath,
                                 const char* propertyName, float value);
};
}
