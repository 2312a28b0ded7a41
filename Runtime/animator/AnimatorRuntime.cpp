// The Animator's runtime data (built from its controller's and avatar's constants, bound to the
// transforms below it, released whenever an asset changes) and its steps of the manager's
// passes: the state-machine and layer job with its root-motion delta, animation events, root
// motion, the pose-writing job and the main-thread writes after it.
#include "Runtime/animator/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <zlib.h>

#include "Runtime/animation/AnimationClip.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/modules/RootMotionData.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/animator/AnimatorAvatarPasses.h"
#include "Runtime/animator/AnimatorBindings.h"
#include "Runtime/animator/Avatar.h"
#include "Runtime/animator/ClipSetBindings.h"
#include "Runtime/animator/RuntimeAnimatorController.h"
#include "Runtime/dozidad/runtime/AnimationSet.h"
#include "Runtime/dozidad/runtime/AnimatorMemory.h"
#include "Runtime/dozidad/runtime/AvatarPasses.h"
#include "Runtime/dozidad/runtime/ControllerBindingConstant.h"
#include "Runtime/dozidad/runtime/ControllerEvaluation.h"
#include "Runtime/dozidad/runtime/LayerPass.h"
#include "Runtime/dozidad/runtime/PoseMath.h"
#include "Runtime/dozidad/runtime/ValueArray.h"

namespace
{
// The script behaviours' bit of the game object's supported-messages mask for OnAnimatorMove.
constexpr uint32_t kSupportsOnAnimatorMove = 64;
// SendAnimatorIK tests this bit, so objects whose scripts have no such handler are sent no
// message.
constexpr uint32_t kSupportsOnAnimatorIK = 128;

// Null without a game object, so callers test the result before using it.
Transform* TransformOf(const Animator& animator)
{
    GameObject* gameObject = animator.GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}

// The translation's w is 0 and the scale's w is 1. The scale is the lossy world scale, which
// stands in m_AvatarX until the next build, since UpdateRootMotion reads back only position and
// rotation.
dozidad::xform WorldXform(Transform& transform)
{
    const Vector3f position = transform.GetPosition();
    const Quaternionf rotation = transform.GetRotation();
    const Vector3f scale = transform.GetWorldScaleLossy();
    dozidad::xform x;
    x.t = dozidad::float4{position.x, position.y, position.z, 0.0f};
    x.q = dozidad::float4{rotation.x, rotation.y, rotation.z, rotation.w};
    x.s = dozidad::float4{scale.x, scale.y, scale.z, 1.0f};
    return x;
}

dozidad::float4 Normalized(const dozidad::float4& q)
{
    return dozidad::math::Store(dozidad::math::Normalize4(dozidad::math::Load(q)));
}

// A rig whose human part has an empty skeleton counts as generic. The passes choose their humanoid
// branches by this test, so they all agree on it.
bool IsHumanConstant(const dozidad::AvatarConstant* constant)
{
    const dozidad::Human* human = constant != nullptr ? constant->m_Human.Get() : nullptr;
    return human != nullptr && !human->m_Skeleton.IsNull() && human->m_Skeleton->m_Count > 0;
}

// ---------------------------------------------------------------------------------------------
// Finding the avatar root

void ListDepthFirst(Transform& transform, std::vector<Transform*>& out)
{
    // A parent is listed before its children and a subtree lies in one unbroken run. The early
    // stop in FindAvatarRootTransform depends on this order.
    out.push_back(&transform);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        ListDepthFirst(transform.GetChild(i), out);
}

// The running CRC-32 of a slash-separated path (the complement of its hash) continued by one
// more name; no separator after the empty path (0xFFFFFFFF).
uint32_t PathHashAppend(uint32_t running, const char* name)
{
    // crc32 continues from the plain hash, which is the complement of the running value; for the
    // empty path that is 0, its start value. Appending Hips and then Spine gives the same hash as
    // the whole string Hips/Spine.
    uLong hash = ~running;
    if (running != 0xFFFFFFFFu)
        hash = crc32(hash, reinterpret_cast<const Bytef*>("/"), 1);
    hash = crc32(hash, reinterpret_cast<const Bytef*>(name), static_cast<uInt>(std::strlen(name)));
    return ~static_cast<uint32_t>(hash);
}

// Counts the rig nodes below parentNode that have a transform at the same path below this one. The
// transform itself stands for parentNode and is not compared, so a candidate root may have any
// name.
int CountSkeletonMatchesByPath(Transform& transform, const dozidad::Skeleton& skeleton, int32_t parentNode,
                               uint32_t runningHash)
{
    int matches = 0;
    int nextChild = 0;
    const int childCount = transform.GetChildrenCount();
    // The scan starts at the parent's own index, so it finds only children stored after their
    // parent.
    for (uint32_t node = static_cast<uint32_t>(parentNode); node < skeleton.m_Count; ++node)
    {
        if (skeleton.m_Node.Get()[node].m_ParentId != parentNode || childCount == 0)
            continue;
        for (int tried = 0; tried < childCount; ++tried)
        {
            // The search resumes after the last match and wraps around: with 4 children and
            // nextChild at 2 it tries 2, 3, 0, 1. When rig and transforms share an order, each
            // node matches on its first try.
            const int childIndex = (nextChild + tried) % childCount;
            Transform& child = transform.GetChild(childIndex);
            const uint32_t childRunning = PathHashAppend(runningHash, child.GetName());
            if (~childRunning == skeleton.m_ID.Get()[node])
            {
                // Only a matched child is descended into, so a renamed bone loses its whole
                // subtree from the count.
                matches += 1 + CountSkeletonMatchesByPath(child, skeleton, static_cast<int32_t>(node), childRunning);
                nextChild = childIndex + 1;
                break;
            }
        }
    }
    return matches;
}

// Looks at direct children only and ignores paths. Each equal entry in the table counts, so a name
// listed twice there scores 2 for one child.
int CountSkeletonMatchesByName(Transform& transform, const uint32_t* nameIDs, uint32_t count)
{
    int matches = 0;
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
    {
        const uint32_t hash = dozidad::StringToHash(transform.GetChild(i).GetName());
        for (uint32_t j = 0; j < count; ++j)
            matches += nameIDs[j] == hash ? 1 : 0;
    }
    return matches;
}

// Scores the start transform and everything below it as a possible rig root and returns the best.
// Null means that no candidate matched a single node; FindAvatarRoot then stays with the
// animator's own transform.
Transform* FindAvatarRootTransform(const dozidad::AvatarConstant& constant, Transform& start, bool byPath)
{
    const dozidad::Skeleton& skeleton = *constant.m_AvatarSkeleton;
    std::vector<Transform*> candidates;
    ListDepthFirst(start, candidates);
    Transform* best = nullptr;
    int bestScore = 0;
    const int n = static_cast<int>(candidates.size());
    for (int i = 0; i < n; ++i)
    {
        const int score =
            byPath ? CountSkeletonMatchesByPath(*candidates[i], skeleton, 0, 0xFFFFFFFFu)
                   : CountSkeletonMatchesByName(*candidates[i], constant.m_SkeletonNameIDArray.Get(),
                                                std::min(constant.m_SkeletonNameIDCount, skeleton.m_Count));
        // Strictly greater, so on equal scores the earlier candidate in depth-first order wins,
        // and a score of 0 is never accepted.
        if (score > bestScore)
        {
            bestScore = score;
            best = candidates[i];
        }
        // The candidate at place j has at most n - 1 - j descendants to match. With 10 candidates
        // and i at 6, the ones left have at most 2, so a best score of 3 already ends the search.
        if (bestScore >= n - 1 - i)
            break;
    }
    return best;
}
}

// ---------------------------------------------------------------------------------------------
// Building and releasing

Transform* Animator::FindAvatarRoot()
{
    Transform* root = TransformOf(*this);
    Avatar* avatar = m_Avatar.Get();
    const dozidad::AvatarConstant* constant = avatar != nullptr ? avatar->GetConstant() : nullptr;
    if (root != nullptr && constant != nullptr && !constant->m_AvatarSkeleton.IsNull())
    {
        if (Transform* found = FindAvatarRootTransform(*constant, *root, m_HasTransformHierarchy))
            root = found;
    }
    return root;
}

bool Animator::BuildRuntimeData()
{
    // An inactive object fails here, before anything is released, so data it already has stays in
    // place.
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return false;
    // The build overwrites the record pointers without freeing them, so the former records must go
    // first. This also sends the released event and leaves both user lists.
    ReleaseRuntimeData();
    // The records are built together, in the order the passes read them.
    m_Allocator.BeginBuild();
    const bool built = BuildRuntimeRecords();
    // Reached on failure too, so that each BeginBuild has its EndBuild.
    m_Allocator.EndBuild();
    return built;
}

bool Animator::BuildRuntimeRecords()
{
    dozidad::AvatarConstant* avatarConstant = nullptr;
    if (Avatar* avatar = m_Avatar.Get())
    {
        avatarConstant = avatar->GetConstant();
        // Joined even when the avatar has no constant, so the animator is among its users while it
        // runs on the default rig.
        avatar->GetUsers().AddUser(m_AvatarUser);
    }
    RuntimeAnimatorController* controller = m_Controller.Get();
    const dozidad::ControllerConstant* controllerConstant =
        controller != nullptr ? controller->GetControllerConstant() : nullptr;
    BuildAvatarData(avatarConstant, controllerConstant);
    // The avatar half can stand alone: without a controller this returns true as long as the
    // avatar memory exists. A true result therefore does not mean that the animator can be
    // updated, which is why PrepareForUpdate asks for the controller memory separately.
    if (m_RuntimeData.avatarMemory == nullptr || controller == nullptr)
        return m_RuntimeData.avatarMemory != nullptr;

    // Joined before the bindings are taken, because a controller tells its users to let go before
    // it frees bindings they hold, as AnimatorOverrideController does.
    controller->GetUsers().AddUser(m_ControllerUser);
    const ClipSetBindings* bindings = controller->GetAnimationSetBindings();
    if (controllerConstant != nullptr && bindings != nullptr && bindings->m_AnimationSet != nullptr)
        BuildControllerData(*controllerConstant, *bindings);
    return true;
}

void Animator::BuildAvatarData(dozidad::AvatarConstant* constant, const dozidad::ControllerConstant* controller)
{
    AnimatorRuntimeData& data = m_RuntimeData;
    if (constant == nullptr)
    {
        // No rig: generic animation on the transforms under the game object.
        constant = dozidad::CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, dozidad::xform{},
                                                 m_Allocator);
        if (constant == nullptr)
            return;
        // Marks the constant as made here, so ReleaseRuntimeData destroys it. A constant that came
        // from an Avatar belongs to that asset and is only borrowed.
        data.ownsDefaultAvatar = true;
    }
    data.avatarConstant = constant;
    // Zero says that the controller memory is a record of its own, to be destroyed separately on
    // release.
    data.snapshotSize = 0;
    data.avatarMemory = dozidad::CreateAvatarMemory(m_Allocator);
    data.avatarInput = dozidad::CreateAvatarInput(controller, m_Allocator);
    data.avatarWorkspace = dozidad::CreateAvatarWorkspace(*constant, m_Allocator);
    data.avatarOutput = dozidad::CreateAvatarOutput(*constant, m_HasTransformHierarchy, m_Allocator);
    // All four records or none: the release nulls avatarMemory, and BuildRuntimeRecords reads that
    // as the failure.
    if (data.avatarMemory == nullptr || data.avatarInput == nullptr || data.avatarWorkspace == nullptr ||
        data.avatarOutput == nullptr)
    {
        ReleaseRuntimeData();
        return;
    }
    Transform* root = FindAvatarRoot();
    if (root != nullptr)
    {
        // With a transform hierarchy the bindings cover the rig's transforms; otherwise only the
        // exposed ones, which FinishPoseWrite fills on the main thread.
        data.avatarBindings = m_HasTransformHierarchy
                                  ? SkeletonTransformBindings::BuildForHierarchy(*root, *constant, m_Allocator)
                                  : SkeletonTransformBindings::BuildForExposed(*root, *constant, m_Allocator);
    }
    // Root motion starts from the animator's own transform, not from the rig root found above,
    // because it is the own transform that UpdateRootMotion moves.
    if (Transform* transform = TransformOf(*this))
        data.avatarMemory->m_AvatarX = WorldXform(*transform);
}

void Animator::BuildControllerData(const dozidad::ControllerConstant& constant, const ClipSetBindings& bindings)
{
    // Adds the controller half to finished avatar records. Each early return leaves the avatar
    // half usable and the controller memory unset; what was already stored is freed by the next
    // ReleaseRuntimeData.
    AnimatorRuntimeData& data = m_RuntimeData;
    Transform* root = FindAvatarRoot();
    if (root == nullptr)
        return;
    // This and the bindings below are borrowed from the controller and must be forgotten before it
    // drops them; ReleaseRuntimeData does so by resetting the whole record.
    data.controllerConstant = &constant;
    data.animationSetBindings = &bindings;
    if (RuntimeAnimatorController* controller = m_Controller.Get())
    {
        // Kept in the controller's list order, since the m_ClipID of an event record is an index
        // into this list. Ids instead of pointers let FireAnimationEvents notice a clip that no
        // longer exists.
        for (const PPtr<AnimationClip>& clip : controller->GetAnimationClips())
            m_ControllerClips.push_back(clip.GetInstanceID());
    }
    data.genericBindings =
        m_HasTransformHierarchy
            ? AnimatorBoundValues::BuildForHierarchy(bindings, *root, data.avatarConstant, constant,
                                                     m_AllowConstantClipSamplingOptimization, m_Allocator)
            : AnimatorBoundValues::BuildForExposed(bindings, *root, data.avatarConstant, constant,
                                                   m_AllowConstantClipSamplingOptimization, m_Allocator);
    if (data.genericBindings == nullptr)
        return;
    const dozidad::ControllerBindingConstant& binding = data.genericBindings->m_BindingConstant;
    data.animationSet = binding.m_AnimationSet;
    if (data.animationSet == nullptr || binding.m_AnimatedValues == nullptr)
        return;

    dozidad::ControllerMemory* memory =
        dozidad::CreateControllerMemory(constant, *data.avatarConstant, *binding.m_AnimatedValues, m_Allocator);
    if (memory == nullptr)
        return;
    // Attached before the remaining records are made; if one of those fails, the memory is
    // destroyed and detached again below.
    data.avatarMemory->m_ControllerMemory.Set(memory);
    // Without the constant curves, a clip samples only the curves the set recorded for it.
    const bool recordedCounts = data.genericBindings->m_ConstantsDropped;
    data.clipEvaluationSet = dozidad::animation::CreateClipEvaluationSet(*data.animationSet, recordedCounts, m_Allocator);
    data.avatarWorkspace->m_ControllerWorkspace = dozidad::CreateControllerWorkspace(
        constant, *data.avatarConstant, *data.animationSet, *binding.m_AnimatedValues, m_Allocator);
    data.avatarOutput->m_Values = dozidad::CreateValueArray(*binding.m_AnimatedValues, m_Allocator);
    if (data.clipEvaluationSet == nullptr || data.avatarWorkspace->m_ControllerWorkspace == nullptr ||
        data.avatarOutput->m_Values == nullptr)
    {
        // An animator without all its evaluation records is not updatable.
        dozidad::DestroyControllerMemory(memory, m_Allocator);
        data.avatarMemory->m_ControllerMemory.Set(nullptr);
    }
}

void Animator::ReleaseRuntimeData()
{
    // Sent first, while the records still exist for whoever handles it.
    InvokeEvent(kAnimatorEventRuntimeDataReleased);
    AnimatorRuntimeData& data = m_RuntimeData;
    dozidad::animation::DestroyClipEvaluationSet(data.clipEvaluationSet, m_Allocator);
    AnimatorBoundValues::Destroy(data.genericBindings, m_Allocator);
    SkeletonTransformBindings::Destroy(data.avatarBindings, m_Allocator);
    // The controller workspace is reached through the avatar workspace, so it has to go before
    // that one is destroyed further down.
    if (data.avatarWorkspace != nullptr)
        dozidad::DestroyControllerWorkspace(data.avatarWorkspace->m_ControllerWorkspace, m_Allocator);
    dozidad::DestroyAvatarOutput(data.avatarOutput, m_Allocator);
    dozidad::DestroyAvatarInput(data.avatarInput, m_Allocator);
    // With a nonzero snapshotSize the controller memory is not destroyed on its own; only the
    // avatarMemory block is given back. Like the workspace, it must be reached before its owner
    // goes.
    if (data.avatarMemory != nullptr && data.snapshotSize == 0)
        dozidad::DestroyControllerMemory(data.avatarMemory->m_ControllerMemory.Get(), m_Allocator);
    m_Allocator.Deallocate(data.avatarMemory);
    dozidad::DestroyAvatarWorkspace(data.avatarWorkspace, m_Allocator);
    if (data.ownsDefaultAvatar)
        dozidad::DestroyAvatarConstant(data.avatarConstant, m_Allocator);
    // Back to defaults, so no pointer to a freed record remains and a later build starts from
    // null, with the ownership flag off.
    data = AnimatorRuntimeData{};
    // Comes after the individual records have been given back, as they came from this same
    // allocator.
    m_Allocator.ReleaseChain();
    m_ControllerClips.clear();
    m_AvatarUser.Clear();
    m_ControllerUser.Clear();
}

bool Animator::PrepareForUpdate()
{
    // Existing records are kept; only an animator lacking its controller memory is built. If the
    // build cannot supply it, the next call tries again.
    if (m_RuntimeData.avatarMemory == nullptr || !HasControllerMemory())
        BuildRuntimeData();
    return HasControllerMemory();
}

const dozidad::AvatarConstant* Animator::GetAvatarConstant()
{
    // Builds everything on first use, so a mere query can create runtime data. The result is still
    // null when the game object is inactive.
    if (m_RuntimeData.avatarConstant == nullptr)
        BuildRuntimeData();
    return m_RuntimeData.avatarConstant;
}

const dozidad::SkeletonPose* Animator::GetSkeletonPoseOutput() const
{
    const AnimatorRuntimeData& data = m_RuntimeData;
    // The pose counts only once the ready flag is set. WritePoseJob sets it in the mode without a
    // transform hierarchy, after the pose has been made global.
    if (data.avatarMemory == nullptr || !data.avatarMemory->m_SkeletonPoseOutputReady || data.avatarOutput == nullptr)
        return nullptr;
    return data.avatarOutput->m_SkeletonPose;
}

bool Animator::IsHumanoid() const
{
    return IsHumanConstant(m_RuntimeData.avatarConstant);
}

bool Animator::HasRootMotion() const
{
    const dozidad::AvatarConstant* constant = m_RuntimeData.avatarConstant;
    // A humanoid always has root motion; a generic rig needs a root motion bone, with -1 standing
    // for none.
    return constant != nullptr && (IsHumanConstant(constant) || constant->m_RootMotionBoneIndex != -1);
}

int Animator::GetLayerCount() const
{
    return m_RuntimeData.controllerConstant != nullptr ? static_cast<int>(m_RuntimeData.controllerConstant->m_LayerCount)
                                                       : 0;
}

void Animator::SetPoseWritePending(bool pending)
{
    // A request that WritePoseJob uses up when it runs. Without a controller workspace there is
    // nothing to write, and the call does nothing.
    if (m_RuntimeData.avatarWorkspace != nullptr && m_RuntimeData.avatarWorkspace->m_ControllerWorkspace != nullptr)
        m_RuntimeData.avatarWorkspace->m_ControllerWorkspace->m_PoseWritePending = pending;
}

void Animator::SetHumanPassPending(bool pending)
{
    // The same kind of request, for HumanPoseJob: each run of that job needs the flag set anew.
    if (m_RuntimeData.avatarWorkspace != nullptr && m_RuntimeData.avatarWorkspace->m_ControllerWorkspace != nullptr)
        m_RuntimeData.avatarWorkspace->m_ControllerWorkspace->m_HumanPass = pending;
}

bool Animator::LayerHasIKPass(int layer) const
{
    const dozidad::ControllerConstant* constant = m_RuntimeData.controllerConstant;
    // With 3 layers, 0 to 2 pass. Negative values are turned away before the cast to unsigned.
    if (constant == nullptr || layer < 0 || static_cast<uint32_t>(layer) >= constant->m_LayerCount)
        return false;
    const dozidad::statemachine::LayerConstant* layerConstant = constant->m_LayerArray.Get()[layer].Get();
    return layerConstant != nullptr && layerConstant->m_IKPass;
}

void Animator::SendAnimatorIK(int layer)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || (gameObject->GetSupportedMessages() & kSupportsOnAnimatorIK) == 0)
        return;
    MessageData message;
    message.type = kMessageParameterInt;
    // Going through uint32_t keeps the upper half zero: a layer of -1 would travel as
    // 0x00000000FFFFFFFF instead of sixty-four set bits.
    message.data = static_cast<uint64_t>(static_cast<uint32_t>(layer));
    gameObject->SendMessageAny(kOnAnimatorIK, message);
}

// ---------------------------------------------------------------------------------------------
// Prepass

void* Animator::UpdateStateMachinesJob(void* userData)
{
    // Uses the records without null tests, so an animator may be handed to this job only after
    // PrepareForUpdate returned true. The job writes to the animator's own records and leaves the
    // Transform to UpdateRootMotion on the main thread.
    Animator& animator = *static_cast<Animator*>(userData);
    AnimatorRuntimeData& data = animator.m_RuntimeData;
    // Cleared first, because the early returns below would otherwise leave the last pass's delta
    // to be applied again.
    animator.m_DeltaPosition = Vector3f::Zero();
    dozidad::AvatarMemory& memory = *data.avatarMemory;
    dozidad::EvaluateStateMachines(*data.avatarInput, memory, *data.avatarWorkspace, data.controllerConstant,
                                   data.animationSet);
    dozidad::EvaluateLayers(data.genericBindings->m_BindingConstant, *data.avatarInput,
                            *data.avatarOutput, memory, *data.avatarWorkspace, *data.clipEvaluationSet);

    const dozidad::AvatarConstant& constant = *data.avatarConstant;
    const bool humanoid = IsHumanConstant(&constant);
    if (!humanoid && constant.m_RootMotionBoneIndex == -1)
        return nullptr;
    dozidad::MotionOutput* motion = data.avatarOutput->m_MotionOutput;
    if (motion == nullptr)
        return nullptr;
    // Human motion is scaled by the rig's size. With a human scale of 0.9 and an object scale of
    // 2, a step of 1 along z becomes 1.8, which is then turned into the object's heading.
    const float humanScale = humanoid ? constant.m_Human->m_Scale : 1.0f;
    if (humanoid)
    {
        motion->m_TargetX.t.x *= humanScale;
        motion->m_TargetX.t.y *= humanScale;
        motion->m_TargetX.t.z *= humanScale;
    }
    // The world delta, from the avatar transform as it was before this evaluation.
    const dozidad::xform& avatarX = memory.m_AvatarX;
    const simd::float4 scaled =
        dozidad::math::Load(motion->m_DX.t) * dozidad::math::Load(avatarX.s) * simd::Splat(humanScale);
    const dozidad::float4 delta = dozidad::math::Store(
        dozidad::math::QuatRotate(dozidad::math::Normalize4(dozidad::math::Load(avatarX.q)), scaled));
    animator.m_DeltaPosition = Vector3f(delta.x, delta.y, delta.z);
    // avatarX refers to this same transform, so the world delta has to be taken before this call
    // moves it.
    dozidad::IntegrateRootMotion(motion->m_DX, humanScale, memory.m_AvatarX);
    return nullptr;
}

void Animator::FireAnimationEvents()
{
    if (!HasControllerMemory())
        return;
    const dozidad::ControllerWorkspace* workspace = m_RuntimeData.avatarWorkspace->m_ControllerWorkspace;
    if (workspace == nullptr || workspace->m_EventRecordCount == 0)
        return;
    // Held in a local, because after a handler has run the object may be gone and its members must
    // not be read to find that out.
    const InstanceID self = GetInstanceID();
    bool fired = false;
    for (uint32_t i = 0; i < workspace->m_EventRecordCount; ++i)
    {
        // A handler may unbind or destroy this animator: the records go with it. Until one ran,
        // the animator is as the pass found it.
        if (fired && (FindObjectInMap(self) != this || !HasControllerMemory()))
            return;
        // A copy, since the handlers started below may free the array the record sits in.
        const dozidad::AnimatorEventRecord record = workspace->m_EventRecords[i];
        // Ids outside the clip list are skipped; with 5 clips, 0 to 4 are valid.
        if (record.m_ClipID < 0 || static_cast<size_t>(record.m_ClipID) >= m_ControllerClips.size())
            continue;
        AnimationClip* clip = PPtr<AnimationClip>(m_ControllerClips[static_cast<size_t>(record.m_ClipID)]).Get();
        if (clip == nullptr || !clip->HasEvents())
            continue;
        // Set only when handlers are about to run, which spares the object lookup for records that
        // have no events.
        fired = true;
        // The range is passed with its lower end first: playing backwards from 0.8 to 0.5 asks for
        // 0.5 to 0.8.
        if (record.m_Reverse)
            clip->FireEventsInRange(*this, record.m_Time, record.m_PreviousTime);
        else
            clip->FireEventsInRange(*this, record.m_PreviousTime, record.m_Time);
    }
}

void Animator::ApplyRootMotionToTransform()
{
    Transform* root = TransformOf(*this);
    if (root == nullptr)
        return;
    const dozidad::AvatarMemory* memory = m_RuntimeData.avatarMemory;
    RootMotionData payload;
    payload.deltaPosition = m_DeltaPosition;
    if (memory != nullptr)
    {
        const dozidad::float4 q = Normalized(memory->m_AvatarX.q);
        // Normalized because the integrated rotation is handed out as a Quaternionf, both to the
        // receivers and to the transform.
        payload.targetRotation = Quaternionf(q.x, q.y, q.z, q.w);
    }
    const dozidad::MotionOutput* motion = m_RuntimeData.avatarOutput != nullptr ? m_RuntimeData.avatarOutput->m_MotionOutput : nullptr;
    payload.gravityWeight = motion != nullptr ? motion->m_GravityWeight : 0.0f;
    payload.didApply = false;
    MessageData message;
    message.type = kMessageParameterRootMotion;
    // The message carries the address of a local, so receivers may use the payload only during the
    // call. One that moves the object itself sets didApply, and the transform is then not written
    // here.
    message.data = reinterpret_cast<uint64_t>(&payload);
    SendMessageAny(kOnAnimatorMoveBuiltin, message);
    if (!payload.didApply && memory != nullptr && FindObjectInMap(GetInstanceID()) == this)
    {
        const dozidad::xform& x = m_RuntimeData.avatarMemory->m_AvatarX;
        root->SetPositionAndRotation(Vector3f(x.t.x, x.t.y, x.t.z), payload.targetRotation);
    }
}

void Animator::UpdateRootMotion()
{
    Transform* root = TransformOf(*this);
    GameObject* gameObject = GetGameObject();
    if (root == nullptr || gameObject == nullptr)
        return;
    // Taken before any message goes out, for the check after the branches that this animator still
    // exists.
    const InstanceID self = GetInstanceID();
    const AnimatorRuntimeData& data = m_RuntimeData;
    if (IsPlayingBack())
    {
        // The recorded memory says where the object is: nothing is sent, nothing read back.
        if (HasRootMotion() && m_ApplyRootMotion)
        {
            const dozidad::xform& x = data.avatarMemory->m_AvatarX;
            const dozidad::float4 q = Normalized(x.q);
            root->SetPositionAndRotation(Vector3f(x.t.x, x.t.y, x.t.z), Quaternionf(q.x, q.y, q.z, q.w));
        }
        else if (data.genericBindings != nullptr && IsRootBound(*data.genericBindings))
            WriteRootValues(*data.genericBindings, *data.avatarOutput->m_Values, *root);
        return;
    }
    // Three ways to move the root, the first that fits wins: a script with OnAnimatorMove takes
    // over completely, then built-in root motion, then curves bound to the root. With a script
    // handler neither of the other two runs, even if the script moves nothing.
    if ((gameObject->GetSupportedMessages() & kSupportsOnAnimatorMove) != 0)
    {
        MessageData message;
        gameObject->SendMessageAny(kOnAnimatorMove, message);
    }
    else if (HasRootMotion() && m_ApplyRootMotion)
        ApplyRootMotionToTransform();
    else if (data.genericBindings != nullptr && IsRootBound(*data.genericBindings))
        WriteRootValues(*data.genericBindings, *data.avatarOutput->m_Values, *root);
    // The next evaluation starts where the object now is (scale is the evaluation's own).
    if (FindObjectInMap(self) != this || m_RuntimeData.avatarMemory == nullptr)
        return;
    // This replaces the position and rotation that the job integrated. If a script handler left
    // the object where it was, this pass's root motion is thereby discarded instead of piling up
    // for later.
    const Vector3f position = root->GetPosition();
    const Quaternionf rotation = root->GetRotation();
    m_RuntimeData.avatarMemory->m_AvatarX.t = dozidad::float4{position.x, position.y, position.z, 0.0f};
    m_RuntimeData.avatarMemory->m_AvatarX.q = dozidad::float4{rotation.x, rotation.y, rotation.z, rotation.w};
}

// ---------------------------------------------------------------------------------------------
// Evaluate pass

void* Animator::FinishHumanPoseJob(void* userData)
{
    // Tests no pending flag, unlike HumanPoseJob, so the caller must pick animators with a
    // humanoid rig and complete records.
    AnimatorRuntimeData& data = static_cast<Animator*>(userData)->m_RuntimeData;
    dozidad::FinishHumanPose(*data.avatarConstant, *data.avatarInput, *data.avatarOutput, *data.avatarMemory,
                             *data.avatarWorkspace, data.controllerConstant);
    return nullptr;
}

void* Animator::HumanPoseJob(void* userData)
{
    AnimatorRuntimeData& data = static_cast<Animator*>(userData)->m_RuntimeData;
    dozidad::ControllerWorkspace* workspace = data.avatarWorkspace->m_ControllerWorkspace;
    if (workspace == nullptr || !workspace->m_HumanPass)
        return nullptr;
    // Taken down before the work, so a second run in the same pass does nothing until
    // SetHumanPassPending raises it again.
    workspace->m_HumanPass = false;
    // IK changes the human pose and retargeting then carries that pose onto the avatar's skeleton;
    // in the other order the skeleton would miss the IK.
    dozidad::ApplyHumanIK(*data.avatarConstant, *data.avatarInput, *data.avatarOutput, *data.avatarMemory,
                          *data.avatarWorkspace, data.controllerConstant);
    dozidad::RetargetHumanPose(*data.avatarConstant, *data.avatarInput, *data.avatarOutput, *data.avatarMemory,
                               *data.avatarWorkspace);
    return nullptr;
}

void* Animator::WritePoseJob(void* userData)
{
    Animator& animator = *static_cast<Animator*>(userData);
    AnimatorRuntimeData& data = animator.m_RuntimeData;
    dozidad::ControllerWorkspace* workspace = data.avatarWorkspace->m_ControllerWorkspace;
    // An animator without a pending write is left alone, so the job can be given a whole batch.
    if (workspace == nullptr || !workspace->m_PoseWritePending)
        return nullptr;
    workspace->m_PoseWritePending = false;
    const dozidad::AvatarConstant& constant = *data.avatarConstant;
    const bool humanoid = IsHumanConstant(&constant);
    if (animator.m_HasTransformHierarchy)
    {
        // Passed along so that the write can leave this transform out.
        Transform* root = TransformOf(animator);
        // A humanoid's skeleton pose is what the human passes carried onto the avatar.
        if (humanoid && data.avatarBindings != nullptr && data.avatarOutput->m_SkeletonPose != nullptr)
            WriteSkeletonPose(*data.avatarBindings, *data.avatarOutput->m_SkeletonPose);
        // The root is root motion's.
        WriteTransformValues(*data.genericBindings, *data.avatarOutput->m_Values, root);
        return nullptr;
    }
    // From here on there are no bone transforms to write: the pose is put together in
    // m_SkeletonPose, and FinishPoseWrite later copies the exposed part to transforms.
    const dozidad::Skeleton* skeleton = constant.m_AvatarSkeleton.Get();
    dozidad::SkeletonPose* pose = data.avatarOutput->m_SkeletonPose;
    if (skeleton == nullptr || skeleton->m_Count == 0 || pose == nullptr || constant.m_AvatarSkeletonPose.IsNull())
        return nullptr;
    const dozidad::ControllerBindingConstant& binding = data.genericBindings->m_BindingConstant;
    if (binding.m_SkeletonValueBindings != nullptr)
        dozidad::SkeletonPoseFromValues(skeleton->m_Count, *constant.m_AvatarSkeletonPose, *data.avatarOutput->m_Values,
                                        binding.m_SkeletonValueBindings, *pose,
                                        humanoid ? constant.m_HumanSkeletonReverseIndexArray.Get() : nullptr, 0);
    else if (!humanoid)
        // A humanoid's pose already holds the retargeted human over the default pose.
        dozidad::CopySkeletonPose(*constant.m_AvatarSkeletonPose, *pose);
    // The first node of a generic pose takes the avatar's world transform, so the conversion below
    // yields world-space nodes. A humanoid's first node keeps what the human passes gave it.
    if (!humanoid)
        pose->m_X.Get()[0] = data.avatarMemory->m_AvatarX;
    // Converts in place, so the local pose is gone afterwards; any change to local values must
    // come before this line.
    dozidad::LocalToGlobalPose(*skeleton, *pose, *pose);
    // Raised last, because FinishPoseWrite and GetSkeletonPoseOutput take the flag to mean a
    // complete global pose.
    data.avatarMemory->m_SkeletonPoseOutputReady = true;
    return nullptr;
}

void Animator::FinishPoseWrite()
{
    AnimatorRuntimeData& data = m_RuntimeData;
    Transform* root = TransformOf(*this);
    if (root == nullptr || data.genericBindings == nullptr)
        return;
    // In a hierarchy the job has already written the transforms and only the notification remains.
    // Otherwise the exposed transforms are written now, provided the job produced a pose.
    if (m_HasTransformHierarchy)
        NotifyTransformChanges(*root, data.genericBindings, data.avatarBindings);
    else if (data.avatarConstant != nullptr && data.avatarMemory->m_SkeletonPoseOutputReady &&
             data.avatarBindings != nullptr && data.avatarOutput->m_SkeletonPose != nullptr)
        WriteExposedTransforms(*data.avatarBindings, *data.avatarOutput->m_SkeletonPose);
    // Float and reference values are written in both modes, and also when no skeleton pose was
    // ready.
    WriteFloatValues(*data.genericBindings, *data.avatarOutput->m_Values);
    WriteReferenceValues(*data.genericBindings, *data.avatarOutput->m_Values);
}
