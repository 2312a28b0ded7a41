/*
 * Applies settings to named legacy animation states, adds clips and mixing transforms to them, and
 * records a hierarchy's local pose as a clip. Most actions do their work in OnEnter and finish
 * there; those with everyFrame set repeat it in each update. Lookups take two routes:
 * NamedStateOrWarning reports a missing component or state, while FindMixingPair fails silently
 * and also resolves a child transform. The pose capture walks the children recursively, passing
 * one clip down and extending a path at each level, and stores the clip once the walk is done.
 */
#include "Kits/StateActions/Animation/AnimationSettingsActions.h"

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/AnimationCurve.h"
#include "ScriptEngine/Transform.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
STATE_ACTION_INSTANCE(SetAnimationSpeed);
STATE_ACTION_INSTANCE(SetAnimationWeight);

namespace
{
// The warning of a target without an Animation component; the component otherwise.
SE::Animation* AnimationOrWarning(FsmStateAction* action, SE::GameObject* go)
{
    // The object must not be null: the warning reads its name, and AnimationOf gives null for a
    // missing object as well as for a missing component.
    SE::Animation* animation = AnimationOf(go);
    if (animation == nullptr)
        action->LogWarning(KitString("Missing animation component: " + KitText(go->get_name())));
    return animation;
}

SE::AnimationState* StateOrWarning(FsmStateAction* action, SE::Animation* animation, ScriptString* animationName)
{
    SE::AnimationState* state = animation->get_Item(animationName);
    if (state == nullptr)
        action->LogWarning(KitString("Missing animation: " + KitText(animationName)));
    return state;
}

// The state named on the target's component and the child transform at the path below the
// target; false when the target, component, state or child is missing.
bool FindMixingPair(FsmStateAction* action, FsmOwnerDefault* gameObject, FsmString* animationName, FsmString* path,
                    SE::AnimationState*& state, SE::Transform*& child)
{
    // The target needs no test of its own: AnimationOf gives null for a missing one, so the object
    // is known to exist by the time its transform is read below.
    SE::ObjectRef<SE::GameObject> go = action->get_Fsm()->GetOwnerDefaultTarget(gameObject);
    SE::Animation* animation = AnimationOf(go.Get());
    if (animation == nullptr)
        return false;
    // The state is written before the child is looked up, so it can be set even when the result is
    // false. Callers may use the two outputs only after true.
    state = animation->get_Item(ReadValue(animationName));
    if (state == nullptr)
        return false;
    // The path is relative to the target, with a slash between levels: Hips/Leg names the child
    // Leg of the target's child Hips.
    SE::ObjectRef<SE::Transform> found = go->get_transform()->Find(ReadValue(path));
    child = found.Get();
    return static_cast<bool>(found);
}
}

SE::AnimationState* NamedStateOrWarning(FsmStateAction* action, SE::GameObject* target, ScriptString* animationName)
{
    SE::ObjectRef<SE::GameObject> go = target;
    // No target is passed over in silence; only a missing component or state is logged. An action
    // that calls this in every update logs again each time while the cause lasts.
    if (!go)
        return nullptr;
    SE::Animation* animation = AnimationOrWarning(action, go.Get());
    return animation != nullptr ? StateOrWarning(action, animation, animationName) : nullptr;
}

void AnimationSettings::Reset()
{
    gameObject = nullptr;
    animName = nullptr;
    wrapMode = kWrapModeLoop;
    blendMode = kBlendModeBlend;
    speed = FsmFloat::op_Implicit(1.0f);
    layer = FsmInt::op_Implicit(0);
}

void AnimationSettings::OnEnter()
{
    DoAnimationSettings();
    Finish();
}

void AnimationSettings::DoAnimationSettings()
{
    SE::ObjectRef<SE::GameObject> go = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    // An empty name is dropped here, before the lookup, so it leaves no warning about a missing
    // animation.
    if (!go || KitIsNullOrEmpty(ReadValue(animName)))
        return;
    SE::AnimationState* state = NamedStateOrWarning(this, go.Get(), ReadValue(animName));
    if (state == nullptr)
        return;
    // Both modes are plain integers with no None to skip them, so each entry overwrites whatever
    // the state had.
    state->set_wrapMode(static_cast<SE::WrapMode>(wrapMode));
    state->set_blendMode(static_cast<SE::AnimationBlendMode>(blendMode));
    if (!IsNone(layer))
        state->set_layer(ReadValue(layer));
    if (!IsNone(speed))
        state->set_speed(ReadValue(speed));
}

void SetAnimationTime::Reset()
{
    gameObject = nullptr;
    animName = nullptr;
    time = nullptr;
    normalized = false;
    everyFrame = false;
}

void SetAnimationTime::OnEnter()
{
    DoSetAnimationTime(OwnerOptionTarget(this, gameObject).Get());
    if (!everyFrame)
        Finish();
}

// With everyFrame this runs again in each update, so the clip is played and put back at the time
// repeatedly, and a changed time variable moves the pose along with it.
void SetAnimationTime::DoSetAnimationTime(SE::GameObject* target)
{
    SE::ObjectRef<SE::GameObject> go = target;
    if (!go)
        return;
    SE::Animation* animation = AnimationOrWarning(this, go.Get());
    if (animation == nullptr)
        return;
    ScriptString* name = ReadValue(animName);
    // Playing comes before the lookup, so a wrong name has already been passed to Play when the
    // warning is logged.
    animation->Play(name);
    SE::AnimationState* state = StateOrWarning(this, animation, name);
    if (state == nullptr)
        return;
    // For a clip of 4 s, a time of 0.5 means 2 s in when normalized and half a second in
    // otherwise.
    if (normalized)
        state->set_normalizedTime(ReadValue(time));
    else
        state->set_time(ReadValue(time));
    // Speed 0 keeps the clip from advancing between two updates. This class has no exit step, so
    // the state keeps that speed after the action is left.
    if (everyFrame)
        state->set_speed(0.0f);
}

void AddAnimationClip::Reset()
{
    gameObject = nullptr;
    animationClip = nullptr;
    animationName = FsmString::op_Implicit(KitEmptyString());
    firstFrame = FsmInt::op_Implicit(0);
    lastFrame = FsmInt::op_Implicit(0);
    addLoopFrame = FsmBool::op_Implicit(false);
}

void AddAnimationClip::OnEnter()
{
    DoAddAnimationClip();
    Finish();
}

void AddAnimationClip::DoAddAnimationClip()
{
    SE::Animation* animation = AnimationOf(get_Fsm()->GetOwnerDefaultTarget(gameObject));
    // The component and the clip are tested together and neither is reported: with one missing,
    // the action just finishes.
    SE::ObjectRef<SE::AnimationClip> clip = ScriptViewAs<SE::AnimationClip>(ReadValue(animationClip));
    if (animation == nullptr || !clip)
        return;
    const int32_t first = ReadValue(firstFrame);
    const int32_t last = ReadValue(lastFrame);
    // Only both zeros select the whole clip: 0 and 30 cut a range, and so do 10 and 0. The loop
    // frame setting counts for a range alone.
    if (first == 0 && last == 0)
        animation->AddClip(clip.Get(), ReadValue(animationName));
    else
        animation->AddClip(clip.Get(), ReadValue(animationName), first, last, ReadValue(addLoopFrame));
}

void AddMixingTransform::Reset()
{
    gameObject = nullptr;
    animationName = FsmString::op_Implicit(KitEmptyString());
    transform = FsmString::op_Implicit(KitEmptyString());
    recursive = FsmBool::op_Implicit(true);
}

void AddMixingTransform::OnEnter()
{
    DoAddMixingTransform();
    Finish();
}

void AddMixingTransform::DoAddMixingTransform()
{
    // Both start as null and are filled by FindMixingPair; a false result leaves the mixing of the
    // state as it was.
    SE::AnimationState* state = nullptr;
    SE::Transform* child = nullptr;
    if (FindMixingPair(this, gameObject, animationName, transform, state, child))
        state->AddMixingTransform(child, ReadValue(recursive));
}

void RemoveMixingTransform::Reset()
{
    gameObject = nullptr;
    animationName = FsmString::op_Implicit(KitEmptyString());
}

void RemoveMixingTransform::OnEnter()
{
    DoRemoveMixingTransform();
    Finish();
}

void RemoveMixingTransform::DoRemoveMixingTransform()
{
    // Uses the same lookup as adding does, so a transform is found again by the path it was added
    // with, as long as the hierarchy has not changed.
    SE::AnimationState* state = nullptr;
    SE::Transform* child = nullptr;
    if (FindMixingPair(this, gameObject, animationName, transfrom, state, child))
        state->RemoveMixingTransform(child);
}

void CapturePoseAsAnimationClip::Reset()
{
    gameObject = nullptr;
    position = FsmBool::op_Implicit(false);
    rotation = FsmBool::op_Implicit(true);
    scale = FsmBool::op_Implicit(false);
    storeAnimationClip = nullptr;
}

void CapturePoseAsAnimationClip::OnEnter()
{
    DoCaptureAnimationClip();
    Finish();
}

// A target without the component returns early and leaves the stored clip as it was; otherwise
// each entry makes a new clip.
void CapturePoseAsAnimationClip::DoCaptureAnimationClip()
{
    SE::ObjectRef<SE::GameObject> go = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    // The component is asked for although the capture does not use it.
    if (AnimationOf(go.Get()) == nullptr)
        return;
    auto* clip = ScriptNew<SE::AnimationClip>();
    SE::Transform* root = go->get_transform();
    // Starting at the children with an empty prefix keeps the target's own name out of the paths,
    // which makes them relative to the object that will play the clip.
    for (int32_t i = 0; i < root->get_childCount(); ++i)
        CaptureTransform(root->GetChild(i), std::string(), clip);
    // Stored only after the walk, so the variable receives a filled clip. A target without
    // children still stores one, with no curves.
    WriteValue(storeAnimationClip, clip);
}

// Goes depth first, one call per transform. The prefix is either empty or ends in a slash, so the
// name can be appended directly: Hips gives Hips, and its child Leg, called with Hips/, gives
// Hips/Leg. Siblings that share a name also share a path.
void CapturePoseAsAnimationClip::CaptureTransform(SE::Transform* transform, const std::string& prefix,
                                                  SE::AnimationClip* clip)
{
    const std::string path = prefix + KitText(transform->get_name());
    // The three switches are independent; with all of them off the walk still runs but adds no
    // curves.
    if (ReadValue(position))
        CapturePosition(transform, path, clip);
    if (ReadValue(rotation))
        CaptureRotation(transform, path, clip);
    if (ReadValue(scale))
        CaptureScale(transform, path, clip);
    for (int32_t i = 0; i < transform->get_childCount(); ++i)
        CaptureTransform(transform->GetChild(i), path + "/", clip);
}

void CapturePoseAsAnimationClip::CapturePosition(SE::Transform* transform, const std::string& path,
                                                 SE::AnimationClip* clip)
{
    // Local values are taken because the clip sets each transform relative to its parent; world
    // values would count the parents' offsets twice on playback.
    const SE::Vector3 local = transform->get_localPosition();
    SetConstantCurve(clip, path, "localPosition.x", local.x);
    SetConstantCurve(clip, path, "localPosition.y", local.y);
    SetConstantCurve(clip, path, "localPosition.z", local.z);
}

void CapturePoseAsAnimationClip::CaptureRotation(SE::Transform* transform, const std::string& path,
                                                 SE::AnimationClip* clip)
{
    // All four components are recorded, since a quaternion is only a valid rotation as a whole.
    const SE::Quaternion local = transform->get_localRotation();
    SetConstantCurve(clip, path, "localRotation.x", local.x);
    SetConstantCurve(clip, path, "localRotation.y", local.y);
    SetConstantCurve(clip, path, "localRotation.z", local.z);
    SetConstantCurve(clip, path, "localRotation.w", local.w);
}

void CapturePoseAsAnimationClip::CaptureScale(SE::Transform* transform, const std::string& path,
                                              SE::AnimationClip* clip)
{
    const SE::Vector3 local = transform->get_localScale();
    SetConstantCurve(clip, path, "localScale.x", local.x);
    SetConstantCurve(clip, path, "localScale.y", local.y);
    SetConstantCurve(clip, path, "localScale.z", local.z);
}

// The property name must be one the engine can animate on a Transform, as the curve is bound to
// that type; a misspelt one would not drive the pose.
void CapturePoseAsAnimationClip::SetConstantCurve(SE::AnimationClip* clip, const std::string& childPath,
                                                  const char* propertyName, float value)
{
    // Both keys hold the same value, so the line is flat: 0.5 gives 0.5 at time 0, at 100 and
    // anywhere between.
    SE::AnimationCurve* curve = SE::AnimationCurve::Linear(0.0f, value, 100.0f, value);
    // Looping carries the constant on past the last key.
    curve->set_postWrapMode(SE::WrapMode::Loop);
    clip->SetCurve(KitString(childPath), ScriptSystemTypeOf<SE::Transform>(), KitString(propertyName), curve);
}

SCRIPT_MEMBERS(AnimationSettings)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(animName);
    SCRIPT_FIELD(wrapMode);
    SCRIPT_FIELD(blendMode);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(layer);
}

SCRIPT_MEMBERS(SetAnimationTime)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(animName);
    SCRIPT_FIELD(time);
    SCRIPT_FIELD(normalized);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(AddAnimationClip)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(animationClip);
    SCRIPT_FIELD(animationName);
    SCRIPT_FIELD(firstFrame);
    SCRIPT_FIELD(lastFrame);
    SCRIPT_FIELD(addLoopFrame);
}

SCRIPT_MEMBERS(AddMixingTransform)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(animationName);
    SCRIPT_FIELD(transform);
    SCRIPT_FIELD(recursive);
}

SCRIPT_MEMBERS(RemoveMixingTransform)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(animationName);
    SCRIPT_FIELD(transfrom);
}

SCRIPT_MEMBERS(CapturePoseAsAnimationClip)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(rotation);
    SCRIPT_FIELD(scale);
    SCRIPT_FIELD(storeAnimationClip);
}
}
