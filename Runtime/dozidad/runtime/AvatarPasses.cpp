#include "Runtime/dozidad/runtime/AvatarPasses.h"

#include <algorithm>
#include <cmath>

#include "Runtime/dozidad/runtime/HumanIK.h"
#include "Runtime/dozidad/runtime/HumanMath.h"
#include "Runtime/dozidad/runtime/HumanPose.h"
#include "Runtime/dozidad/runtime/HumanSkeleton.h"
#include "Runtime/dozidad/runtime/LimbTwist.h"
#include "Runtime/dozidad/runtime/PoseMath.h"

namespace dozidad
{
using namespace hmath;

namespace
{
// A humanoid whose workspace holds the human skeleton's poses and whose output holds its poses.
bool HasHumanPasses(const AvatarConstant& avatar, const AvatarOutput& output, const AvatarWorkspace& workspace)
{
    return IsHumanAvatar(avatar) && output.m_BaseHumanPose != nullptr && output.m_HumanPose != nullptr &&
           workspace.m_HumanLocalPose != nullptr && workspace.m_HumanGlobalPose != nullptr &&
           workspace.m_HumanScratchPose != nullptr;
}

// 2 atan of each vector component over w, w = 0 read as 1e-6.
float4 AngleVector(const float4& q)
{
    const float w = q.w == 0.0f ? 1e-6f : q.w;
    return float4{2.0f * std::atan(q.x / w), 2.0f * std::atan(q.y / w), 2.0f * std::atan(q.z / w), 0.0f};
}

// The tangent of a half angle by the rational form the foot limiter has always used.
float RationalTangent(float x)
{
    const float x2 = x * x;
    return x * (1.0f - 0.0957823f * x2) / (1.0f - 0.4291162f * x2 + 0.009709937f * x2 * x2);
}

float4 FromAngleVector(const float4& r)
{
    auto half = [](float v) { return RationalTangent(std::clamp(0.5f * v, -1.5707954f, 1.5707973f)); };
    return Normalize(float4{half(r.x), half(r.y), half(r.z), 1.0f});
}

// The speed limit of a foot: what the body and the clips' foot did together, nothing below the
// threshold (a still foot stays still), twice as much above the high mark.
// A node's global transform from its chain of locals, parents first.
xform ChainGlobal(const Skeleton& skeleton, const SkeletonPose& local, int32_t node)
{
    const int32_t parent = skeleton.m_Node[node].m_ParentId;
    if (parent < 0)
        return local.m_X[node];
    return Compose(ChainGlobal(skeleton, local, parent), local.m_X[node]);
}

float SpeedLimit(float limit, float low, float high)
{
    if (limit <= low)
        return 0.0f;
    if (limit > high)
        return 2.0f * limit;
    return limit;
}
}

void StabilizeFoot(AvatarFoot foot, const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                   AvatarMemory& memory, AvatarWorkspace& workspace)
{
    if (!IsHumanAvatar(avatar) || output.m_HumanPose == nullptr)
        return;
    const Human& human = *avatar.m_Human;
    const bool left = foot == kLeftAvatarFoot;
    human::HumanGoal& goal = output.m_HumanPose->m_GoalArray[left ? human::kLeftFootGoal : human::kRightFootGoal];
    xform& stored = left ? memory.m_LeftFootX : memory.m_RightFootX;
    goal.m_WeightT = 1.0f;
    goal.m_WeightR = 1.0f;

    const float dt = input.m_DeltaTime;
    if (input.m_StabilizeFeet && !memory.m_FirstEval)
    {
        xform limited = stored;
        // Without time passing a foot cannot move: it stays where it was (and no speed divides by 0).
        if (dt > 0.0f)
        {
            const xform& before = memory.m_AvatarX;
            const xform& after = workspace.m_AvatarX;
            const float v = Length3(Rotate(Conjugate(before.q), Sub(after.t, before.t))) / dt;
            const float omega = Length3(AngleVector(Mul(Conjugate(before.q), after.q))) / dt;

            float4 h = Rotate(Conjugate(stored.q), Sub(goal.m_X.t, stored.t));
            const float hLength = Length3(h);
            if (hLength > 0.0f)
            {
                const float speed = hLength / dt;
                const float limit = SpeedLimit(v + (left ? workspace.m_LeftFootSpeedT : workspace.m_RightFootSpeedT),
                                               0.1f, 1.0f);
                h = Scale(h, std::min(speed, limit) / speed);
            }
            float4 r = AngleVector(Mul(Conjugate(stored.q), goal.m_X.q));
            float4 turn{0.0f, 0.0f, 0.0f, 1.0f};
            const float rLength = Length3(r);
            if (rLength > 0.0f)
            {
                const float speed = rLength / dt;
                const float limit =
                    SpeedLimit(omega + (left ? workspace.m_LeftFootSpeedQ : workspace.m_RightFootSpeedQ),
                               0.17453292f, 1.7453293f);
                r = Scale(r, std::min(speed, limit) / speed);
                turn = FromAngleVector(r);
            }
            limited.t = Add(stored.t, Rotate(stored.q, h));
            limited.t.w = 0.0f;
            limited.q = Normalize(Mul(stored.q, turn));
        }
        stored = limited;
        goal.m_X = limited;
    }

    const float s = (left ? -1.0f : 1.0f) * human.m_Scale * human.m_FeetSpacing;
    const float4 spacing = Rotate(goal.m_X.q, float4{0.0f, 0.0f, s, 0.0f});
    const float4& avatarScale = memory.m_AvatarX.s;
    goal.m_X.t = Add(goal.m_X.t, float4{spacing.x * avatarScale.x, spacing.y * avatarScale.y,
                                        spacing.z * avatarScale.z, 0.0f});
}

void FinishHumanPose(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                     AvatarMemory& memory, AvatarWorkspace& workspace, const ControllerConstant* controller)
{
    if (controller == nullptr || !HasHumanPasses(avatar, output, workspace))
        return;
    const Human& human = *avatar.m_Human;
    const xform avatarX = memory.m_AvatarX;
    human::HumanPose& base = *output.m_BaseHumanPose;
    human::HumanPose& blended = *output.m_HumanPose;
    human::HumanPose musclePose;
    const human::HumanPose* muscles = nullptr;
    if (input.m_CopyPose)
        human::CopyHumanPose(base, blended, false);
    else if (controller->m_LayerCount >= 2)
    {
        // The body is placed from the base pose (the layers that move it), every other bone takes
        // the blended pose's muscles and goals. The blended pose is the output, so it is read from
        // a copy.
        human::CopyHumanPose(musclePose, blended, false);
        muscles = &musclePose;
    }
    human::HumanPoseToSkeleton(human, base, muscles, avatarX, blended, *workspace.m_HumanLocalPose,
                               *workspace.m_HumanGlobalPose);
    if (workspace.m_IKOnFeet)
    {
        StabilizeFoot(kLeftAvatarFoot, avatar, input, output, memory, workspace);
        StabilizeFoot(kRightAvatarFoot, avatar, input, output, memory, workspace);
    }
}

void ApplyHumanIK(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                  AvatarMemory& memory, AvatarWorkspace& workspace, const ControllerConstant* controller)
{
    (void)input;
    if (controller == nullptr || !HasHumanPasses(avatar, output, workspace))
        return;
    const Human& human = *avatar.m_Human;
    human::HumanPose& pose = *output.m_HumanPose;
    SkeletonPose& local = *workspace.m_HumanLocalPose;
    bool weighted = pose.m_LookAtWeight.x > 0.0f || pose.m_LookAtWeight.y > 0.0f || pose.m_LookAtWeight.z > 0.0f ||
                    pose.m_LookAtWeight.w > 0.0f;
    for (uint32_t g = 0; g < human::kGoalCount; ++g)
        weighted = weighted || pose.m_GoalArray[g].m_WeightT > 0.0f || pose.m_GoalArray[g].m_WeightR > 0.0f;
    local.m_X[0] = pose.m_RootX;
    if (weighted)
    {
        LocalToGlobalPose(*human.m_Skeleton, local, *workspace.m_HumanGlobalPose);
        human::SolveHumanIK(human, pose, local, *workspace.m_HumanGlobalPose, *workspace.m_HumanScratchPose);
    }
    memory.m_LeftFootX = pose.m_GoalArray[human::kLeftFootGoal].m_X;
    memory.m_RightFootX = pose.m_GoalArray[human::kRightFootGoal].m_X;
    pose.m_LookAtWeight = float4{0.0f, 0.0f, 0.0f, 0.0f};
    for (uint32_t g = 0; g < human::kGoalCount; ++g)
    {
        pose.m_GoalArray[g].m_WeightT = 0.0f;
        pose.m_GoalArray[g].m_WeightR = 0.0f;
    }
}

void RetargetHumanPose(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                       AvatarMemory& memory, AvatarWorkspace& workspace)
{
    (void)input;
    if (!HasHumanPasses(avatar, output, workspace) || output.m_SkeletonPose == nullptr ||
        avatar.m_AvatarSkeleton.IsNull() || avatar.m_AvatarSkeletonPose.IsNull() ||
        avatar.m_HumanSkeletonIndexArray.IsNull())
        return;
    const Human& human = *avatar.m_Human;
    const Skeleton& humanSkeleton = *human.m_Skeleton;
    const Skeleton& avatarSkeleton = *avatar.m_AvatarSkeleton;
    // The retargeted locals are made in the global slot, from a copy: the human local pose stays as
    // the pose and the IK left it, so that a later IK round solves and retargets it again.
    SkeletonPose& local = *workspace.m_HumanGlobalPose;
    CopySkeletonPose(*workspace.m_HumanLocalPose, local);
    human::DistributeLimbTwists(human, local, *workspace.m_HumanScratchPose);

    SkeletonPose& out = *output.m_SkeletonPose;
    CopySkeletonPose(*avatar.m_AvatarSkeletonPose, out);
    if (out.m_Count == 0)
        return;
    out.m_X[0] = memory.m_AvatarX;
    const int32_t* map = avatar.m_HumanSkeletonIndexArray.Get();
    const uint32_t mapped = std::min(avatar.m_HumanSkeletonIndexCount, humanSkeleton.m_Count);
    const int32_t h = mapped != 0 ? map[0] : -1;
    if (h >= 0 && static_cast<uint32_t>(h) < out.m_Count && humanSkeleton.m_Count > 1)
    {
        // The avatar's own nodes down to the human root keep their pose under the avatar
        // transform; the hips keep their place in the world, now under that node.
        const xform chain = ChainGlobal(avatarSkeleton, out, h);
        const xform hips = Compose(local.m_X[0], local.m_X[1]);
        local.m_X[1] = Decompose(chain, hips);
        local.m_X[0] = out.m_X[h];
    }
    for (uint32_t i = 0; i < mapped; ++i)
    {
        const int32_t node = map[i];
        if (node >= 0 && static_cast<uint32_t>(node) < out.m_Count)
            out.m_X[node] = local.m_X[i];
    }
}
}
