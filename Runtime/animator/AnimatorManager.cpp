#include "Runtime/animator/AnimatorManager.h"

#include <algorithm>
#include <cmath>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/threads/JobScheduler.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/animator/Animator.h"
#include "Runtime/dozidad/runtime/AnimatorMemory.h"
#include "Runtime/persistence/GlobalManagerLoading.h"

namespace
{
AnimatorManager* gAnimatorManager = nullptr;

// The animators of one pass, by instance id: a script callback between two steps may destroy
// any of them, and a destroyed one is no longer in the object map. While no object left the map
// since an entry was last checked, its id still names the animator it named, so the pointer kept
// beside it is returned without a look-up; after a removal the entry is looked up again once.
class PassList
{
public:
    void Reserve(int count) { m_Entries.reserve(static_cast<size_t>(count)); }
    // The animator is live when added.
    void Add(Animator& animator)
    {
        m_Entries.push_back(Entry{&animator, animator.GetInstanceID(), GetObjectMapRemovalCount()});
    }
    int Count() const { return static_cast<int>(m_Entries.size()); }
    // Null once the animator is gone.
    Animator* Get(int index)
    {
        Entry& entry = m_Entries[static_cast<size_t>(index)];
        const uint32_t removals = GetObjectMapRemovalCount();
        if (entry.checkedRemovals != removals)
        {
            entry.checkedRemovals = removals;
            if (entry.animator != nullptr)
            {
                Object* object = FindObjectInMap(entry.id);
                entry.animator = object != nullptr && object->GetClassID() == Animator::kClassID
                                     ? static_cast<Animator*>(object)
                                     : nullptr;
            }
        }
        return entry.animator;
    }
    // Null when gone or without controller memory (a callback may have unbound it).
    Animator* GetBound(int index)
    {
        Animator* animator = Get(index);
        return animator != nullptr && animator->HasControllerMemory() ? animator : nullptr;
    }

private:
    struct Entry
    {
        Animator* animator;
        InstanceID id;
        uint32_t checkedRemovals;
    };

    std::vector<Entry> m_Entries;
};

// Runs job over every bound animator of the list as one group and waits for it. Without
// workers the jobs run here one after another.
void RunJobGroup(PassList& list, JobFunction job)
{
    JobScheduler* scheduler = GetJobScheduler();
    const int group = scheduler != nullptr ? scheduler->BeginGroup(std::max(list.Count(), 1)) : kNoJobGroup;
    for (int i = 0; i < list.Count(); ++i)
    {
        Animator* animator = list.GetBound(i);
        if (animator == nullptr)
            continue;
        if (scheduler != nullptr)
            scheduler->SubmitJob(group, job, animator, nullptr);
        else
            job(animator);
    }
    if (scheduler != nullptr)
        scheduler->WaitForGroup(group);
}

float AnimatorDeltaTime(const Animator& animator, float deltaTime, float unscaledDeltaTime)
{
    return animator.GetUpdateMode() == kAnimatorUpdateUnscaledTime && IsPlayModeActive() ? unscaledDeltaTime
                                                                                           : deltaTime;
}

void Prepass(PassList& batch, float deltaTime, float unscaledDeltaTime)
{
    PassList list;
    list.Reserve(batch.Count());
    for (int i = 0; i < batch.Count(); ++i)
    {
        Animator* animator = batch.Get(i);
        if (animator == nullptr || !animator->PrepareForUpdate())
            continue;
        list.Add(*animator);
    }
    for (int i = 0; i < list.Count(); ++i)
    {
        Animator* animator = list.Get(i);
        if (animator == nullptr)
            continue;
        const float animatorDelta = AnimatorDeltaTime(*animator, deltaTime, unscaledDeltaTime);
        animator->SetPassDeltaTime(animatorDelta);
        animator->SetInputDeltaTime(animatorDelta);
    }
    RunJobGroup(list, &Animator::UpdateStateMachinesJob);
    for (int i = 0; i < list.Count(); ++i)
    {
        if (Animator* animator = list.GetBound(i))
            animator->FireAnimationEvents();
    }
    for (int i = 0; i < list.Count(); ++i)
    {
        if (Animator* animator = list.GetBound(i))
            animator->UpdateRootMotion();
    }
}

void Evaluate(PassList& batch, float deltaTime, float unscaledDeltaTime)
{
    PassList list;
    PassList humans;
    list.Reserve(batch.Count());
    int layerCount = 0;
    for (int i = 0; i < batch.Count(); ++i)
    {
        Animator* candidate = batch.Get(i);
        if (candidate == nullptr)
            continue;
        Animator& animator = *candidate;
        if (!animator.PrepareForUpdate() || !animator.IsVisible())
            continue;
        list.Add(animator);
        layerCount = std::max(layerCount, animator.GetLayerCount());
        if (animator.IsHumanoid())
        {
            humans.Add(animator);
            animator.SetHumanPassPending(true);
        }
        animator.SetPoseWritePending(true);
        animator.SetPassDeltaTime(AnimatorDeltaTime(animator, deltaTime, unscaledDeltaTime));
    }
    // Humanoids: the pose completed, solved and carried onto the avatar, written once before any
    // IK callback, so that the scripts read the animated pose.
    RunJobGroup(humans, &Animator::FinishHumanPoseJob);
    RunJobGroup(humans, &Animator::HumanPoseJob);
    RunJobGroup(humans, &Animator::WritePoseJob);
    // One IK round per layer index: the layers that run an IK pass hear "OnAnimatorIK" with
    // their index; only their animators solve and write again.
    for (int layer = 0; layer < layerCount; ++layer)
    {
        for (int i = 0; i < humans.Count(); ++i)
        {
            Animator* animator = humans.GetBound(i);
            if (animator == nullptr)
                continue;
            const bool ik = animator->LayerHasIKPass(layer);
            if (ik)
            {
                animator->SendAnimatorIK(layer);
                // The callback may have destroyed or unbound it.
                animator = humans.GetBound(i);
                if (animator == nullptr)
                    continue;
            }
            animator->SetHumanPassPending(ik);
            animator->SetPoseWritePending(ik);
        }
        RunJobGroup(humans, &Animator::HumanPoseJob);
        RunJobGroup(humans, &Animator::WritePoseJob);
    }
    // The generic animators, whose pose write is still pending.
    RunJobGroup(list, &Animator::WritePoseJob);
    for (int i = 0; i < list.Count(); ++i)
    {
        Animator* animator = list.GetBound(i);
        if (animator == nullptr)
            continue;
        GameObject* gameObject = animator->GetGameObject();
        if (gameObject == nullptr || !gameObject->IsActive())
            continue;
        animator->FinishPoseWrite();
        animator->RecordFrame(animator->GetPassDeltaTime());
        if (dozidad::AvatarMemory* memory = animator->GetRuntimeData().avatarMemory)
            memory->m_FirstEval = memory->m_FirstEval && deltaTime == 0.0f;
    }
}
}

AnimatorManager* GetAnimatorManagerPtr()
{
    return gAnimatorManager;
}

AnimatorManager& GetAnimatorManager()
{
    return *gAnimatorManager;
}

void AnimatorManager::Create()
{
    if (gAnimatorManager == nullptr)
        gAnimatorManager = new AnimatorManager();
}

void AnimatorManager::Destroy()
{
    delete gAnimatorManager;
    gAnimatorManager = nullptr;
}

void AnimatorManager::AddAnimator(Animator& animator)
{
    GameObject* gameObject = animator.GetGameObject();
    if (!animator.GetEnabled() || gameObject == nullptr || !gameObject->IsActive() ||
        animator.GetRuntimeAnimatorControllerInstanceID() == 0)
        return;
    if (animator.IsInManager())
        RemoveAnimator(animator);
    if (animator.GetUpdateMode() == kAnimatorUpdateAnimatePhysics)
    {
        animator.SetFixedListIndex(static_cast<int32_t>(m_FixedList.size()));
        m_FixedList.push_back(&animator);
    }
    else
    {
        animator.SetFrameListIndex(static_cast<int32_t>(m_FrameList.size()));
        m_FrameList.push_back(&animator);
    }
}

void AnimatorManager::RemoveAnimator(Animator& animator)
{
    auto removeFrom = [&animator](std::vector<Animator*>& list, int32_t index, void (Animator::*setIndex)(int32_t)) {
        if (index < 0 || static_cast<size_t>(index) >= list.size() || list[static_cast<size_t>(index)] != &animator)
            return;
        Animator* last = list.back();
        list[static_cast<size_t>(index)] = last;
        (last->*setIndex)(index);
        list.pop_back();
        (animator.*setIndex)(-1);
    };
    removeFrom(m_FrameList, animator.GetFrameListIndex(), &Animator::SetFrameListIndex);
    removeFrom(m_FixedList, animator.GetFixedListIndex(), &Animator::SetFixedListIndex);
    animator.SetFrameListIndex(-1);
    animator.SetFixedListIndex(-1);
}

void AnimatorManager::FixedPrepass()
{
    const float fixedDeltaTime = GetTimeManager().GetFixedDeltaTime();
    if (!m_FixedList.empty() && fixedDeltaTime != 0.0f)
        UpdatePass(m_FixedList.data(), static_cast<int>(m_FixedList.size()), true, false, fixedDeltaTime, 0.0f);
}

void AnimatorManager::FixedEvaluate()
{
    const float fixedDeltaTime = GetTimeManager().GetFixedDeltaTime();
    if (!m_FixedList.empty() && fixedDeltaTime != 0.0f)
        UpdatePass(m_FixedList.data(), static_cast<int>(m_FixedList.size()), false, true, fixedDeltaTime, 0.0f);
}

bool AnimatorManager::ShouldRunFramePass()
{
    const TimeManager& time = GetTimeManager();
    return time.GetDeltaTime() > 0.0f || (std::fabs(time.GetTimeScale()) < 1e-6f && time.GetUnscaledDeltaTime() > 0.0);
}

void AnimatorManager::FramePrepass()
{
    if (m_FrameList.empty() || !ShouldRunFramePass())
        return;
    const TimeManager& time = GetTimeManager();
    UpdatePass(m_FrameList.data(), static_cast<int>(m_FrameList.size()), true, false, time.GetDeltaTime(),
               static_cast<float>(time.GetUnscaledDeltaTime()));
}

void AnimatorManager::FrameEvaluate()
{
    if (m_FrameList.empty() || !ShouldRunFramePass())
        return;
    const TimeManager& time = GetTimeManager();
    UpdatePass(m_FrameList.data(), static_cast<int>(m_FrameList.size()), false, true, time.GetDeltaTime(),
               static_cast<float>(time.GetUnscaledDeltaTime()));
}

void AnimatorManager::UpdatePass(Animator* const* animators, int count, bool doPrepass, bool doEvaluate,
                                 float deltaTime, float unscaledDeltaTime)
{
    if (count <= 0)
        return;
    // Kept by instance id from the start: callbacks may destroy animators, add or remove
    // them (a removal reorders the manager's lists).
    PassList batch;
    batch.Reserve(count);
    for (int i = 0; i < count; ++i)
        batch.Add(*animators[i]);
    if (doPrepass)
        Prepass(batch, deltaTime, unscaledDeltaTime);
    if (doEvaluate)
        Evaluate(batch, deltaTime, unscaledDeltaTime);
}
