/*
 * Turns engine times into whole frame numbers, walks an array of state wrappers under bounds
 * checks, and keeps the manager that drives characters late in the frame. The manager is reached
 * through a static reference that is filled on first use. Characters join and leave its list, and
 * LateUpdate walks that list in order. The blocks at the end register the three types with the
 * script runtime.
 */
#include "Kits/BoneAnimation/AnimationStateSM.h"

#include <cmath>
#include <cstdint>

#include "Kits/BoneAnimation/BoneAnimation.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/Values/Int32Conversion.h"

namespace ZiruvoZedez
{
using RevazErevav::GameObject;
using RevazErevav::Object;

namespace
{
constexpr const char* kManagerObjectName = "_ZiruvoZedez_Manager";

// The whole frames of an engine time, which a script can set to any float: held at the ends of
// the integer range, NaN as frame 0.
int32_t WholeFrames(float frames)
{
    // The floor comes before the integer conversion, so negative times round down too: 7.9 gives 7
    // and -0.25 gives -1, where a plain cast would give 0.
    return RevazErevav::SaturatingInt32(std::floor(static_cast<double>(frames)));
}
}

int32_t AnimationStateSM::get_frameInt()
{
    // The engine's time already counts frames, so _fps plays no part here.
    return WholeFrames(State()->get_time());
}

int32_t AnimationStateSM::get_totalFrames()
{
    return WholeFrames(State()->get_length());
}

bool AnimationState_Enumerator::MoveNext()
{
    // The position moves even when the answer is false. With two elements the calls give true,
    // true, false and leave it at 2, where get_Current raises.
    ++position;
    return _animationStates != nullptr && position < _animationStates->GetLength();
}

AnimationStateSM* AnimationState_Enumerator::get_Current()
{
    // Covers both ends: position -1 before the first MoveNext, and a position at or past the
    // length after the last.
    if (_animationStates == nullptr || position < 0 || position >= _animationStates->GetLength())
        ScriptRuntime::RaiseNew("System", "InvalidOperationException", "");
    return (*_animationStates)[position];
}

bool AnimationManager::get_Exists()
{
    // Tests the reference through the engine object's own conversion and creates nothing, so it
    // suits callers that must not bring a manager into being.
    return Object::op_Implicit(_instance);
}

AnimationManager* AnimationManager::get_Instance()
{
    // While the reference holds, the method leaves here. That matters because the path below ends
    // in Initialize, which empties the list.
    if (Object::op_Implicit(_instance))
        return _instance;
    GameObject* found = GameObject::Find(BoneString(kManagerObjectName));
    if (!Object::op_Implicit(found))
    {
        auto* made = ScriptNew<GameObject>(BoneString(kManagerObjectName));
        RevazErevav::Transform* transform = made->get_transform();
        transform->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
        transform->set_localRotation(RevazErevav::Quaternion::get_identity());
        transform->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
        _instance = made->AddComponent<AnimationManager>();
    }
    else
    {
        // An object of that name may exist without the component, which is then added to it rather
        // than to a second object.
        _instance = found->GetComponent<AnimationManager>();
        if (!Object::op_Implicit(_instance))
            _instance = found->AddComponent<AnimationManager>();
    }
    _instance->Initialize();
    return _instance;
}

void AnimationManager::Initialize()
{
    // An existing list is emptied in place, so characters registered before this call must
    // register again.
    if (_boneAnimations == nullptr)
        _boneAnimations = NewBoneList<BoneAnimation*>();
    else
        _boneAnimations->Clear();
}

// Adding a listed character again changes nothing; a second entry would run its late-frame work
// twice per frame.
void AnimationManager::AddBoneAnimation(BoneAnimation* boneAnimation)
{
    if (_boneAnimations == nullptr)
        Initialize();
    for (int32_t i = 0; i < _boneAnimations->Count(); ++i)
        if ((*_boneAnimations)[i] == boneAnimation)
            return;
    _boneAnimations->Add(boneAnimation);
}

// Stops at the first match, which is enough because AddBoneAnimation admits no duplicates. An
// unlisted character is ignored.
void AnimationManager::RemoveBoneAnimation(BoneAnimation* boneAnimation)
{
    for (int32_t i = 0; i < BoneListCount(_boneAnimations); ++i)
        if ((*_boneAnimations)[i] == boneAnimation)
        {
            BoneListRemoveAt(_boneAnimations, i);
            return;
        }
}

void AnimationManager::LateUpdate()
{
    // The count is read again on each pass, so a character appended during the walk is still
    // reached in the same frame.
    for (int32_t i = 0; i < BoneListCount(_boneAnimations); ++i)
        (*_boneAnimations)[i]->LateFrameUpdate();
}
}

using namespace ZiruvoZedez;

SCRIPT_MEMBERS(AnimationStateSM)
{
    builder.Serializable();
    SCRIPT_FIELD(_realAnimationState);
    SCRIPT_FIELD(_fps);
    SCRIPT_METHOD(get_enabled);
    SCRIPT_METHOD(set_enabled);
    SCRIPT_METHOD(get_weight);
    SCRIPT_METHOD(set_weight);
    SCRIPT_METHOD(get_wrapMode);
    SCRIPT_METHOD(set_wrapMode);
    SCRIPT_METHOD(get_time);
    SCRIPT_METHOD(set_time);
    SCRIPT_METHOD(get_frame);
    SCRIPT_METHOD(set_frame);
    SCRIPT_METHOD(get_frameInt);
    SCRIPT_METHOD(set_frameInt);
    SCRIPT_METHOD(get_normalizedTime);
    SCRIPT_METHOD(set_normalizedTime);
    SCRIPT_METHOD(get_speed);
    SCRIPT_METHOD(set_speed);
    SCRIPT_METHOD(get_fps);
    SCRIPT_METHOD(set_fps);
    SCRIPT_METHOD(get_normalizedSpeed);
    SCRIPT_METHOD(set_normalizedSpeed);
    SCRIPT_METHOD(get_length);
    SCRIPT_METHOD(get_totalFrames);
    SCRIPT_METHOD(get_layer);
    SCRIPT_METHOD(set_layer);
    SCRIPT_METHOD(get_clip);
    SCRIPT_METHOD(get_name);
    SCRIPT_METHOD(set_name);
    SCRIPT_METHOD(get_blendMode);
    SCRIPT_METHOD(set_blendMode);
    // AddMixingTransform has two overloads, so the casts select one by signature; both are
    // registered under the same script name.
    builder.Method<static_cast<void (AnimationStateSM::*)(RevazErevav::Transform*)>(
        &AnimationStateSM::AddMixingTransform)>("AddMixingTransform");
    builder.Method<static_cast<void (AnimationStateSM::*)(RevazErevav::Transform*, bool)>(
        &AnimationStateSM::AddMixingTransform)>("AddMixingTransform");
    SCRIPT_METHOD(RemoveMixingTransform);
}

SCRIPT_MEMBERS(AnimationState_Enumerator)
{
    SCRIPT_FIELD(_animationStates);
    SCRIPT_FIELD(position).Private();
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(get_Current);
}

SCRIPT_MEMBERS(AnimationManager)
{
    SCRIPT_FIELD(_boneAnimations).Private();
    SCRIPT_STATIC_FIELD(_instance).Private();
    SCRIPT_METHOD(get_Exists);
    SCRIPT_METHOD(get_Instance);
    SCRIPT_METHOD(Initialize);
    SCRIPT_METHOD(get_TotalBoneAnimations);
    SCRIPT_METHOD(AddBoneAnimation);
    SCRIPT_METHOD(RemoveBoneAnimation);
    SCRIPT_METHOD(LateUpdate);
}
