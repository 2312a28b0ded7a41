/*
 * Sets up and tears down what Animation components share, and drives their update. Class start-up
 * creates the update lists and the network provider, and clean-up releases them again. In between,
 * UpdateAnimationComponents picks the list for the current kind of time step and updates its
 * members with one common time.
 */
#include "Runtime/animation/AnimationModule.h"

#include "Runtime/animation/Animation.h"
#include "Runtime/animation/AnimationClip.h"
#include "Runtime/animation/Motion.h"
#include "Runtime/core/modules/IAnimationStateNetworkProvider.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/dozidad/runtime/ClipMuscleCurves.h"
#include "Runtime/dozidad/runtime/ConstantOwner.h"
#include "Runtime/dozidad/runtime/HumanNames.h"
#include "Runtime/serialize/RenamedFields.h"

namespace
{
// Null before start-up and after clean-up, so users of GetAnimationUpdateLists have to expect
// null.
AnimationUpdateLists* gUpdateLists = nullptr;

class AnimationStateNetworkProvider : public IAnimationStateNetworkProvider
{
public:
    int GetNetworkStateCount(Object& animation) override { return AsAnimation(animation).GetNetworkStateCount(); }
    int WriteNetworkStates(Object& animation, uint8_t* buffer, size_t capacity) override
    {
        return AsAnimation(animation).WriteNetworkStates(buffer, capacity);
    }
    int ReadNetworkStates(Object& animation, const uint8_t* buffer, size_t length) override
    {
        return AsAnimation(animation).ReadNetworkStates(buffer, length);
    }

private:
    // The cast is unchecked: callers of the provider must pass an Animation.
    static Animation& AsAnimation(Object& object) { return static_cast<Animation&>(object); }
};

AnimationStateNetworkProvider* gNetworkProvider = nullptr;

void InitializeAnimationClass()
{
    SetAnimationClipChangedHook(&AnimationState::OnClipChanged);
    // The null checks let a repeated start-up keep the existing lists, with the components linked
    // in them.
    if (gUpdateLists == nullptr)
        gUpdateLists = new AnimationUpdateLists();
    if (gNetworkProvider == nullptr)
        gNetworkProvider = new AnimationStateNetworkProvider();
    SetIAnimationStateNetworkProvider(gNetworkProvider);
    RegisterRenamedField("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    RegisterRenamedField("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
    // The animator runtime's name lists and the former names of its constants' fields.
    dozidad::HumanNames::BuildLists();
    dozidad::RegisterConstantFieldRenames();
    dozidad::animation::InitializeClipMuscleCurves();
}

void CleanupAnimationClass()
{
    SetAnimationClipChangedHook(nullptr);
    if (gUpdateLists != nullptr)
    {
        // The nodes belong to the components, so the lists are emptied before they are deleted.
        gUpdateLists->frameList.Clear();
        gUpdateLists->fixedList.Clear();
        delete gUpdateLists;
        gUpdateLists = nullptr;
    }
    // Withdraws the provider before deleting it, but leaves another one in place if it has been
    // installed since.
    if (GetIAnimationStateNetworkProvider() == gNetworkProvider)
        SetIAnimationStateNetworkProvider(nullptr);
    delete gNetworkProvider;
    gNetworkProvider = nullptr;
    dozidad::UnregisterConstantFieldRenames();
    dozidad::HumanNames::FreeLists();
}
}

AnimationUpdateLists* GetAnimationUpdateLists()
{
    return gUpdateLists;
}

void UpdateAnimationComponents()
{
    if (gUpdateLists == nullptr)
        return;
    TimeManager* time = GetTimeManagerPointer();
    if (time == nullptr)
        return;
    const double now = time->GetCurTime();
    List<Animation>& list = time->IsUsingFixedTimeStep() ? gUpdateLists->fixedList : gUpdateLists->frameList;
    // Members are moved aside and put back one at a time before their update, so a component
    // that leaves the lists meanwhile (destroyed, disabled, culled) is not updated afterwards.
    List<Animation> pending;
    pending.AppendAll(list);
    // Putting a node back in its list takes it out of the pending one, which is what ends this
    // loop. A component that joins the list during the run is not in the pending one and waits for
    // the next update.
    while (ListNode<Animation>* node = pending.First())
    {
        list.PushBack(*node);
        node->GetOwner()->UpdateAnimation(now);
    }
}

void Animation::RegisterClassCallbacks()
{
    RegisterClassCallbacksOnce(kClassID, &Animation::RegisterClass, &InitializeAnimationClass, nullptr,
                               &CleanupAnimationClass);
}

void RegisterAnimationClasses()
{
    Animation::RegisterClassCallbacks();
    AnimationClip::RegisterClassCallbacks();
    Motion::RegisterClassCallbacks();
}
