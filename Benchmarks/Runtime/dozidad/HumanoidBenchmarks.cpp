// The humanoid's hot paths against plain equivalents: the 52 body muscles of 1,000 poses turned
// into bone rotations through the rational tangent, against the same kind of rotations built
// from std::sin and std::cos of the half angles with Quaternionf products; and the two-bone
// limb IK on 400 limbs against a textbook solver (law of cosines, two shortest-arc turns in
// Quaternionf) on the same chains.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/HumanPose.h"
#include "Runtime/dozidad/runtime/HumanSkeleton.h"
#include "Runtime/dozidad/runtime/LimbIK.h"
#include "Runtime/dozidad/runtime/MuscleSpace.h"
#include "Tools/AnimatorDataBuilder/HumanoidAvatar.h"

namespace humanoid_benchmarks
{
constexpr int kPoses = 1000;
constexpr int kLimbs = 400;

std::vector<dozidad::human::HumanPose> MusclePoses()
{
    std::vector<dozidad::human::HumanPose> poses(kPoses);
    for (int p = 0; p < kPoses; ++p)
    {
        // The sine stays within -1 and 1 and changes sign across poses and muscles, so both the
        // negative and the positive side of the limits get exercised.
        for (int m = 0; m < dozidad::human::kMuscleCount; ++m)
            poses[p].m_DoFArray[m] = std::sin(0.37f * static_cast<float>(p) + 1.3f * static_cast<float>(m));
    }
    return poses;
}

// The human points into the constant held by owner, and the local pose comes from allocator, so
// both pointers are valid only while this object lives. Both muscle benchmarks build one, which
// gives them the same limits and axes.
struct Body
{
    animator_data::AvatarOwner owner;
    dozidad::memory::ChainedAllocator allocator{1 << 16};
    const dozidad::Human* human = nullptr;
    dozidad::SkeletonPose* local = nullptr;

    Body()
    {
        std::string error;
        animator_data::HumanoidOptions options;
        options.fingers = false;
        animator_data::BuildHumanoidAvatar(owner, options, error);
        human = owner.GetConstant()->m_Human.Get();
        local = dozidad::CreateSkeletonPose(*human->m_Skeleton, allocator);
    }
};

void BM_HumanMusclesToRotation52x1000(benchmark::State& state)
{
    Body body;
    const std::vector<dozidad::human::HumanPose> poses = MusclePoses();
    for (auto _ : state)
    {
        for (const dozidad::human::HumanPose& pose : poses)
        {
            // Starts at bone 1, as the plain version does, so both handle the same bones. All
            // poses write to the one local pose, and a single benchmark iteration covers all 1,000
            // of them.
            for (int bone = 1; bone < dozidad::human::kHumanBoneCount; ++bone)
                dozidad::human::ApplyBoneMuscles(*body.human, pose, *body.local, bone);
            benchmark::DoNotOptimize(body.local->m_X.Get());
        }
    }
}
BENCHMARK(BM_HumanMusclesToRotation52x1000);

// A flat copy of what one bone needs, so the timed loop reads neither the skeleton nor the avatar.
// The limits are indexed by component in x, y, z order, matching the angles.
struct PlainAxes
{
    Quaternionf pre, post;
    float minimum[3], maximum[3];
    int node;
};

// The unit quaternion for a turn about one axis, 0 to 2 for x to z. A quarter turn about z gives
// (0, 0, 0.707, 0.707); an angle of 0 gives the identity.
Quaternionf HalfAngle(int axis, float angle)
{
    const float s = std::sin(angle * 0.5f);
    const float c = std::cos(angle * 0.5f);
    return Quaternionf(axis == 0 ? s : 0.0f, axis == 1 ? s : 0.0f, axis == 2 ? s : 0.0f, c);
}

void BM_SinCosMusclesToRotation52x1000(benchmark::State& state)
{
    Body body;
    const std::vector<dozidad::human::HumanPose> poses = MusclePoses();
    const dozidad::Skeleton& skeleton = *body.human->m_Skeleton;
    std::vector<PlainAxes> bones(dozidad::human::kHumanBoneCount);
    for (int bone = 1; bone < dozidad::human::kHumanBoneCount; ++bone)
    {
        const int32_t node = body.human->m_HumanBoneIndex[bone];
        // The result is dereferenced directly, so each bone from 1 on has to map to a node that
        // has axes.
        const dozidad::Axes& a = *dozidad::NodeAxes(skeleton, node);
        bones[bone] = PlainAxes{Quaternionf(a.m_PreQ.x, a.m_PreQ.y, a.m_PreQ.z, a.m_PreQ.w),
                                Quaternionf(a.m_PostQ.x, a.m_PostQ.y, a.m_PostQ.z, a.m_PostQ.w),
                                {a.m_Limit.m_Min.x, a.m_Limit.m_Min.y, a.m_Limit.m_Min.z},
                                {a.m_Limit.m_Max.x, a.m_Limit.m_Max.y, a.m_Limit.m_Max.z},
                                node};
    }
    // Sized by the skeleton's nodes rather than by bones, because results are stored under the
    // node index.
    std::vector<Quaternionf> rotations(skeleton.m_Count);
    for (auto _ : state)
    {
        for (const dozidad::human::HumanPose& pose : poses)
        {
            for (int bone = 1; bone < dozidad::human::kHumanBoneCount; ++bone)
            {
                const PlainAxes& axes = bones[bone];
                float angles[3];
                for (int c = 0; c < 3; ++c)
                {
                    const int muscle = dozidad::human::BoneMuscle(bone, c);
                    // A negative index means the bone has no muscle for this component; a value of
                    // 0 makes the angle 0 and that factor the identity.
                    const float m = muscle < 0 ? 0.0f : pose.m_DoFArray[muscle];
                    // The minimum is a negative angle, so it is negated to keep the muscle's sign.
                    // With limits -0.6 and 0.8, a muscle of -0.5 gives -0.3 and one of 0.5 gives
                    // 0.4.
                    angles[c] = m * (m < 0.0f ? -axes.minimum[c] : axes.maximum[c]);
                }
                // The swing about z and y after the twist about the bone's x.
                const Quaternionf q = HalfAngle(2, angles[2]) * HalfAngle(1, angles[1]) * HalfAngle(0, angles[0]);
                // The limits are measured in the bone's axes frame, so the turn is wrapped between
                // the pre rotation and the inverse of the post rotation. Conjugate serves as the
                // inverse only for unit quaternions.
                rotations[axes.node] = Normalize(axes.pre * q * Conjugate(axes.post));
            }
            benchmark::DoNotOptimize(rotations.data());
        }
    }
}
BENCHMARK(BM_SinCosMusclesToRotation52x1000);

// 400 arms: a root, the upper arm, the forearm and the hand, bent and aimed differently, each
// with a target within reach.
struct Limbs
{
    // Holds the skeleton, the axes and all the poses; the vectors below store plain pointers into
    // it and free nothing.
    dozidad::memory::ChainedAllocator allocator{1 << 16};
    dozidad::Skeleton* skeleton = nullptr;
    std::vector<dozidad::SkeletonPose*> entry, local, global;
    std::vector<dozidad::float4> targets;

    Limbs()
    {
        const int32_t parents[4] = {-1, 0, 1, 2};
        const uint32_t ids[4] = {1, 2, 3, 4};
        skeleton = dozidad::CreateSkeleton(4, parents, ids, allocator);
        // Allocate returns raw memory, hence the placement new on each record before its fields
        // are set. The records belong to the allocator.
        auto* axes = static_cast<dozidad::Axes*>(allocator.Allocate(sizeof(dozidad::Axes) * 3, 16));
        for (int i = 0; i < 3; ++i)
        {
            new (&axes[i]) dozidad::Axes();
            axes[i].m_Limit.m_Min = dozidad::float4{-1, -1, -1, 0};
            axes[i].m_Limit.m_Max = dozidad::float4{1, 1, 1, 0};
            axes[i].m_Type = 1;
            // Axes 0 to 2 go to nodes 1 to 3; the root's axes index is left as it was created.
            skeleton->m_Node[i + 1].m_AxesId = i;
        }
        skeleton->m_AxesArray.Set(axes);
        skeleton->m_AxesCount = 3;
        for (int l = 0; l < kLimbs; ++l)
        {
            const float a = 0.05f * static_cast<float>(l);
            dozidad::SkeletonPose* pose = dozidad::CreateSkeletonPose(*skeleton, allocator);
            // The upper arm starts at (0.2, 1.4, 0) and the two bones measure 0.28 and 0.25. The
            // targets lie between 0.25 and about 0.34 from that point, well inside the full reach
            // of 0.53.
            pose->m_X[1].t = dozidad::float4{0.2f, 1.4f, 0, 0};
            pose->m_X[1].q = dozidad::float4{0.1f * std::sin(a), 0.2f * std::cos(a), 0.1f, 1.0f};
            pose->m_X[2].t = dozidad::float4{0.28f, 0, 0, 0};
            // The z part runs from 0.1 to 0.5 and never reaches 0, so the elbow always starts
            // bent. The plain solver relies on this, since a straight arm has no bend plane.
            pose->m_X[2].q = dozidad::float4{0, 0, 0.3f + 0.2f * std::sin(3 * a), 1.0f};
            pose->m_X[3].t = dozidad::float4{0.25f, 0, 0, 0};
            // The rotations above are written with w = 1 and are longer than one: (0, 0, 0.3, 1)
            // has length 1.044. Only nodes 1 and 2 had theirs set, so only they are normalised.
            for (int i = 1; i < 3; ++i)
            {
                dozidad::float4& q = pose->m_X[i].q;
                const float n = 1.0f / std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
                q = dozidad::float4{q.x * n, q.y * n, q.z * n, q.w * n};
            }
            // The entry pose is never solved in place; local and global are the working copies
            // that Reset refills from it.
            entry.push_back(pose);
            local.push_back(dozidad::CreateSkeletonPose(*skeleton, allocator));
            global.push_back(dozidad::CreateSkeletonPose(*skeleton, allocator));
            targets.push_back(
                dozidad::float4{0.2f + 0.3f * std::cos(a), 1.4f - 0.2f * std::sin(2 * a), 0.25f * std::sin(a), 0});
        }
    }

    // Puts limb l back to its starting bend before each solve, as a solve changes the pose and the
    // next one would otherwise start on target. The local pose must be copied first, since the
    // global one is computed from it.
    void Reset(int l)
    {
        dozidad::CopySkeletonPose(*entry[l], *local[l]);
        dozidad::LocalToGlobalPose(*skeleton, *local[l], *global[l]);
    }
};

void BM_SolveLimbIK400(benchmark::State& state)
{
    Limbs limbs;
    for (auto _ : state)
    {
        for (int l = 0; l < kLimbs; ++l)
        {
            // The reset is timed too; the plain version pays the matching cost by copying its limb
            // and computing its global joints.
            limbs.Reset(l);
            dozidad::SolveLimbIK(*limbs.skeleton, 1, 2, 3, limbs.targets[l], *limbs.local[l], *limbs.global[l], 1.0f);
        }
        benchmark::DoNotOptimize(limbs.local.data());
    }
}
BENCHMARK(BM_SolveLimbIK400);

// Local transforms of the chain. The hand's rotation is absent because the solver needs only its
// position.
struct PlainLimb
{
    Vector3f rootT, topT, middleT, endT;
    Quaternionf rootQ, topQ, middleQ;
};

// Rotates by a unit quaternion using two cross products instead of two quaternion products. For q
// = (0, 0, 0.707, 0.707) and v = (1, 0, 0), t is (0, 1.414, 0) and the sum is (0, 1, 0).
Vector3f Rotate(const Quaternionf& q, const Vector3f& v)
{
    const Vector3f u(q.x, q.y, q.z);
    const Vector3f t = 2.0f * Cross(u, v);
    return v + q.w * t + Cross(u, t);
}

// The shortest turn between two directions of any nonzero length. The cross product scales with
// the sine and w with 1 + cosine, which normalise to the half angle: x to y gives (0, 0, 1, 1),
// then (0, 0, 0.707, 0.707). Exactly opposite inputs leave all four components 0, so callers must
// not pass them.
Quaternionf FromTo(const Vector3f& from, const Vector3f& to)
{
    const Vector3f axis = Cross(from, to);
    const float w = Dot(from, to) + std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    return Normalize(Quaternionf(axis.x, axis.y, axis.z, w));
}

void BM_TextbookTwoBoneIK400(benchmark::State& state)
{
    Limbs limbs;
    std::vector<PlainLimb> entry(kLimbs), solved(kLimbs);
    std::vector<Vector3f> targets(kLimbs);
    auto v3 = [](const dozidad::float4& v) { return Vector3f(v.x, v.y, v.z); };
    auto q4 = [](const dozidad::float4& q) { return Quaternionf(q.x, q.y, q.z, q.w); };
    for (int l = 0; l < kLimbs; ++l)
    {
        const dozidad::SkeletonPose& p = *limbs.entry[l];
        entry[l] = PlainLimb{v3(p.m_X[0].t), v3(p.m_X[1].t), v3(p.m_X[2].t), v3(p.m_X[3].t),
                             q4(p.m_X[0].q), q4(p.m_X[1].q), q4(p.m_X[2].q)};
        targets[l] = v3(limbs.targets[l]);
    }
    for (auto _ : state)
    {
        for (int l = 0; l < kLimbs; ++l)
        {
            // Works on a copy, so each iteration solves the same starting limb.
            PlainLimb limb = entry[l];
            const Quaternionf topGlobal = Normalize(limb.rootQ * limb.topQ);
            const Vector3f T = limb.rootT + Rotate(limb.rootQ, limb.topT);
            const Vector3f M = T + Rotate(topGlobal, limb.middleT);
            Quaternionf middleGlobal = Normalize(topGlobal * limb.middleQ);
            const Vector3f E = M + Rotate(middleGlobal, limb.endT);
            const Vector3f D = targets[l] - T;
            const float L1 = Magnitude(M - T), L2 = Magnitude(E - M);
            const float dC = Magnitude(E - T), dT = Magnitude(D);
            // Law of cosines for the angle inside the elbow: alpha as it stands, beta as the
            // target distance requires. With 0.28, 0.25 and a distance of 0.3 the cosine is about
            // 0.364 and beta about 69 degrees. The clamp keeps acos defined under rounding, and a
            // target too far away yields a straight arm.
            const float alpha = std::acos(std::clamp((L1 * L1 + L2 * L2 - dC * dC) / (2 * L1 * L2), -1.0f, 1.0f));
            const float beta = std::acos(std::clamp((L1 * L1 + L2 * L2 - dT * dT) / (2 * L1 * L2), -1.0f, 1.0f));
            // The normal of the plane the arm bends in. A positive turn about it closes the elbow,
            // so alpha - beta bends further when the target is nearer than the hand and opens the
            // arm when it is farther.
            const Vector3f n = Normalize(Cross(M - T, E - M));
            const float s = std::sin((alpha - beta) * 0.5f);
            middleGlobal =
                Normalize(Quaternionf(n.x * s, n.y * s, n.z * s, std::cos((alpha - beta) * 0.5f)) * middleGlobal);
            // The elbow turn was applied in global space, so the shoulder's global rotation is
            // taken out again. This must use the rotation from before aiming; the forearm then
            // follows the shoulder unchanged.
            limb.middleQ = Normalize(Conjugate(topGlobal) * middleGlobal);
            // The hand is now at the right distance from the shoulder, so one turn that points it
            // along D finishes the solve.
            const Vector3f bentEnd = M + Rotate(middleGlobal, limb.endT);
            const Quaternionf aimed = Normalize(FromTo(bentEnd - T, D) * topGlobal);
            limb.topQ = Normalize(Conjugate(limb.rootQ) * aimed);
            solved[l] = limb;
        }
        benchmark::DoNotOptimize(solved.data());
    }
}
BENCHMARK(BM_TextbookTwoBoneIK400);
}
