#include "Runtime/animator/AnimatorManager.h"

#include <algorithm>
#include <cmath>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/threads/JobScheduler.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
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

// A main-thread step over the list reads each animator's fields and, through them, its game
// object and records, all of which lie apart: the ones a few animators ahead are asked for
// while the current one is handled.
constexpr int kObjectPrefetchAhead = 8;
constexpr int kRecordPrefetchAhead = 4;
constexpr int kDeepRecordPrefetchAhead = 2;

void PrefetchAhead(PassList& list, int index)
{
    if (index + kObjectPrefetchAhead < list.Count())
    {
        if (const Animator* animator = list.Get(index + kObjectPrefetchAhead))
            animator->PrefetchObject();
    }
    if (index + kRecordPrefetchAhead < list.Count())
    {
        if (const Animator* animator = list.Get(index + kRecordPrefetchAhead))
            animator->PrefetchMainThreadRecords();
    }
    if (index + kDeepRecordPrefetchAhead < list.Count())
    {
        if (const Animator* animator = list.Get(index + kDeepRecordPrefetchAhead))
            animator->PrefetchMainThreadRecordsDeep();
    }
}

// The notification walk after the pose writes reads every bound transform again, after the
// write jobs of the whole list moved them out of the cache: the hierarchies of the next
// animators are asked for in stages, one animator apart (the root, its child list, the
// children). A transform's local values, change flags and child list share one line, the one
// its local position lies in; the children are asked for to be written, as the walk clears
// their pending changes.
Transform* RootTransformAhead(PassList& list, int index)
{
    if (index >= list.Count())
        return nullptr;
    const Animator* animator = list.Get(index);
    GameObject* gameObject = animator != nullptr ? animator->GetGameObject() : nullptr;
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}

void PrefetchHierarchyAhead(PassList& list, int index)
{
    if (Transform* root = RootTransformAhead(list, index + 3))
        __builtin_prefetch(&root->GetLocalPosition());
    if (Transform* root = RootTransformAhead(list, index + 2))
    {
        const TransformChildArray& children = root->GetChildrenInternal();
        if (children.Size() != 0)
            __builtin_prefetch(&children[0]);
    }
    if (Transform* root = RootTransformAhead(list, index + 1))
    {
        const TransformChildArray& children = root->GetChildrenInternal();
        for (size_t c = 0; c < children.Size(); ++c)
        {
            // An unresolved child (bit 0 set) is left to the walk.
            const uint64_t word = children[c].GetWord();
            if (word != 0 && (word & 1) == 0)
                __builtin_prefetch(&reinterpret_cast<const Transform*>(word)->GetLocalPosition(), 1);
        }
    }
}

// Runs job over every bound animator of the list as one group and waits for it. Without
// workers the jobs run here one after another: the next animator's records (all of them for the
// state-machine job, else what the main-thread steps read) are asked for while one runs.
void RunJobGroup(PassList& list, JobFunction job, bool prefetchNext)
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
        {
            if (!prefetchNext)
                PrefetchAhead(list, i);
            else if (i + 1 < list.Count())
            {
                if (Animator* next = list.Get(i + 1))
                    next->PrefetchRuntimeData();
            }
            job(animator);
        }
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
        PrefetchAhead(batch, i);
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
    RunJobGroup(list, &Animator::UpdateStateMachinesJob, true);
    for (int i = 0; i < list.Count(); ++i)
    {
        PrefetchAhead(list, i);
        if (Animator* animator = list.GetBound(i))
            animator->FireAnimationEvents();
    }
    for (int i = 0; i < list.Count(); ++i)
    {
        PrefetchAhead(list, i);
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
        PrefetchAhead(batch, i);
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
    RunJobGroup(humans, &Animator::FinishHumanPoseJob, false);
    RunJobGroup(humans, &Animator::HumanPoseJob, false);
    RunJobGroup(humans, &Animator::WritePoseJob, false);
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
        RunJobGroup(humans, &Animator::HumanPoseJob, false);
        RunJobGroup(humans, &Animator::WritePoseJob, false);
    }
    // The generic animators, whose pose write is still pending.
    RunJobGroup(list, &Animator::WritePoseJob, false);
    for (int i = 0; i < list.Count(); ++i)
    {
        PrefetchAhead(list, i);
        PrefetchHierarchyAhead(list, i);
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
