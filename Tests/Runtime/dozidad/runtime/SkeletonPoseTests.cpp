// Skeleton poses and transform math: composition against a scalar reference, the chain
// variants, blends, node lookups and maps.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/dozidad/memory/ChainedAllocator.h"
#include "Runtime/dozidad/runtime/PoseMath.h"
#include "Runtime/dozidad/runtime/Skeleton.h"

namespace dozidad_SkeletonPoseTests
{
using namespace dozidad;

namespace
{
// Checks the vector transform code against plain scalar quaternion helpers, then runs the pose
// functions on a small four-node rig with positions that can be worked out by hand. The helpers up
// to MakeXform build inputs and compare results, and Rig owns the skeleton and its local and
// global poses. In the chain test, each step builds on the poses left by the one before, so its
// statements cannot be reordered freely. The last test looks up nodes by id and maps one skeleton
// to another.
float4 AxisAngle(float x, float y, float z, float angle)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    const float s = std::sin(angle / 2) / length;
    return float4{x * s, y * s, z * s, std::cos(angle / 2)};
}

// Plain scalar Hamilton product and rotation, the reference for the vector code.
float4 Mul(const float4& a, const float4& b)
{
    return float4{a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                  a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// The vector is multiplied by q on the left and by its conjugate on the right. The conjugate
// stands in for the inverse, which holds only for a unit q.
float4 Rotate(const float4& q, const float4& v)
{
    const float4 r = Mul(Mul(q, float4{v.x, v.y, v.z, 0}), float4{-q.x, -q.y, -q.z, q.w});
    return float4{r.x, r.y, r.z, 0};
}

// Compares x, y and z only; w is ignored, so the expected values below can leave it at 0.
void ExpectNear(const float4& a, const float4& b, float tolerance, const char* what)
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// The absolute dot product accepts q and -q as the same rotation. It is the cosine of half the
// angle between the two, so a tolerance of 1e-6 still admits a difference of about 0.003 radians.
void ExpectSameRotation(const float4& a, const float4& b, float tolerance)
{
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, tolerance);
}

xform MakeXform(float4 t, float4 q, float4 s)
{
    xform x;
    x.t = t;
    x.q = q;
    x.s = s;
    return x;
}

// root 0, 1 under 0, 2 under 1, 3 under 0.
struct Rig
{
    // Declared first so that it exists before the constructor body allocates from it. The skeleton
    // and the poses live in its memory, and the raw pointers below do not own them.
    memory::ChainedAllocator allocator{4096};
    Skeleton* skeleton = nullptr;
    SkeletonPose* local = nullptr;
    SkeletonPose* global = nullptr;

    Rig()
    {
        // Every parent comes before its children, so a single pass in index order finds each
        // parent's global already computed.
        const int32_t parents[] = {-1, 0, 1, 0};
        // The id 200 is used twice, by nodes 1 and 3, for the lookup test.
        const uint32_t ids[] = {100, 200, 300, 200};
        skeleton = CreateSkeleton(4, parents, ids, allocator);
        local = CreateSkeletonPose(*skeleton, allocator);
        global = CreateSkeletonPose(*skeleton, allocator);
    }
};
}

TEST(PoseMath, ComposeMatchesTheScalarReferenceAndDecomposeUndoesIt)
{
    // The parents cover unit scale, a different scale on each axis, and a uniform shrink without
    // translation. None has a zero scale, which Decompose could not undo.
    const xform parents[] = {
        MakeXform({1, 2, 3, 0}, AxisAngle(0, 1, 0, 0.7f), {1, 1, 1, 1}),
        MakeXform({-4, 0, 2, 0}, AxisAngle(1, 2, 3, 2.5f), {2, 0.5f, 3, 1}),
        MakeXform({0, 0, 0, 0}, AxisAngle(1, 0, 0, -1.2f), {0.25f, 0.25f, 0.25f, 1}),
    };
    const xform local = MakeXform({0.5f, -1, 2, 0}, AxisAngle(0, 0, 1, 0.3f), {1, 2, 1, 1});
    for (const xform& parent : parents)
    {
        const xform global = Compose(parent, local);
        // The order is scale, then rotate, then translate. With different scales per axis,
        // rotating first would give another result.
        const float4 scaled{parent.s.x * local.t.x, parent.s.y * local.t.y, parent.s.z * local.t.z, 0};
        const float4 rotated = Rotate(parent.q, scaled);
        ExpectNear(global.t, float4{parent.t.x + rotated.x, parent.t.y + rotated.y, parent.t.z + rotated.z, 0}, 1e-5f,
                   "t");
        ExpectSameRotation(global.q, Mul(parent.q, local.q), 1e-6f);
        // Scales multiply axis by axis, and the rotation has no part in it.
        ExpectNear(global.s, float4{parent.s.x * local.s.x, parent.s.y * local.s.y, parent.s.z * local.s.z, 0}, 1e-6f,
                   "s");

        const xform back = Decompose(parent, global);
        ExpectNear(back.t, local.t, 1e-5f, "decomposed t");
        ExpectSameRotation(back.q, local.q, 1e-6f);
        ExpectNear(back.s, local.s, 1e-5f, "decomposed s");
    }
}

TEST(PoseMath, BlendsAndReciprocals)
{
    const xform a = MakeXform({1, 0, 0, 0}, AxisAngle(0, 1, 0, 0.5f), {1, 1, 1, 1});
    xform b = MakeXform({3, 2, 0, 0}, AxisAngle(0, 1, 0, 1.5f), {2, 2, 2, 1});
    // The negated quaternion is still a turn of 1.5 about y, but blending it without aligning
    // signs would go the long way round.
    b.q = float4{-b.q.x, -b.q.y, -b.q.z, -b.q.w};

    // The weight is a vector with one value per component, here the same in all four. At 0 the
    // result must be a, at 1 it must be b.
    const xform atZero = LerpXform(a, b, float4{0, 0, 0, 0});
    ExpectNear(atZero.t, a.t, 1e-6f, "w 0 t");
    ExpectSameRotation(atZero.q, a.q, 1e-6f);
    const xform atOne = LerpXform(a, b, float4{1, 1, 1, 1});
    ExpectNear(atOne.t, b.t, 1e-6f, "w 1 t");
    ExpectNear(atOne.s, b.s, 1e-6f, "w 1 s");
    ExpectSameRotation(atOne.q, b.q, 1e-6f);
    // Half way between rotations of 0.5 and 1.5 about y is the one of 1.0, b's sign notwithstanding.
    ExpectSameRotation(LerpXform(a, b, float4{0.5f, 0.5f, 0.5f, 0.5f}).q, AxisAngle(0, 1, 0, 1.0f), 1e-6f);

    const xform weighted = WeightXform(MakeXform({2, 4, 6, 0}, AxisAngle(1, 0, 0, 1.0f), {3, 3, 3, 1}),
                                       float4{0.5f, 0.5f, 0.5f, 0.5f});
    ExpectNear(weighted.t, float4{1, 2, 3, 0}, 1e-6f, "weighted t");
    // The source scale is 3, and it is neither kept nor halved to 1.5: a weighted transform has a
    // scale of exactly 1.
    ExpectNear(weighted.s, float4{1, 1, 1, 1}, 0, "weighted s");
    EXPECT_NEAR(weighted.q.x * weighted.q.x + weighted.q.w * weighted.q.w, 1.0f, 1e-6f);

    // Both signs of zero are tried, since a plain division would give an infinity for each.
    const float4 reciprocal = math::Store(math::Reciprocal(simd::Set(0.5f, 4.0f, 0.0f, -0.0f)));
    EXPECT_NEAR(reciprocal.x, 2.0f, 1e-6f);
    EXPECT_NEAR(reciprocal.y, 0.25f, 1e-6f);
    EXPECT_TRUE(std::isfinite(reciprocal.z) && std::isfinite(reciprocal.w)) << "a zero scale stays finite";
}

TEST(SkeletonPose, WholePosesAndChains)
{
    Rig rig;
    ASSERT_EQ(rig.local->m_Count, 4u);
    LocalToGlobalPose(*rig.skeleton, *rig.local, *rig.global);
    for (uint32_t i = 0; i < 4; ++i)
    {
        // Both poses are as the constructor created them, so this also shows that a new pose holds
        // identity transforms.
        ExpectNear(rig.global->m_X[i].t, float4{}, 0, "identity t");
        EXPECT_EQ(rig.global->m_X[i].q.w, 1.0f);
    }

    // Node 0 is given a parent that comes after it. A pass that followed this id would use a stale
    // global for the root.
    rig.skeleton->m_Node[0].m_ParentId = 2;
    rig.local->m_X[0].t = float4{5, 0, 0, 0};
    rig.local->m_X[1].t = float4{0, 1, 0, 0};
    rig.local->m_X[1].q = AxisAngle(0, 0, 1, 1.5707964f);
    rig.local->m_X[2].t = float4{1, 0, 0, 0};
    LocalToGlobalPose(*rig.skeleton, *rig.local, *rig.global);
    ExpectNear(rig.global->m_X[0].t, float4{5, 0, 0, 0}, 0, "node 0 is copied whatever its parent id");
    // The real root id has to be back before the chain functions below, which walk up through
    // parent ids.
    rig.skeleton->m_Node[0].m_ParentId = -1;
    // Node 1 sits at (5, 1, 0) and is turned a quarter about z. That takes its child's offset (1,
    // 0, 0) to (0, 1, 0), so node 2 lands at (5, 2, 0).
    ExpectNear(rig.global->m_X[2].t, float4{5, 2, 0, 0}, 1e-5f, "the child's offset turned by its parent");

    // node = stop recomputes that node alone, from its parent's current global.
    SkeletonPose* chain = CreateSkeletonPose(*rig.skeleton, rig.allocator);
    CopySkeletonPose(*rig.global, *chain);
    // Moving the parent by hand makes its global disagree with its local, which tells the two stop
    // values apart.
    chain->m_X[1].t = float4{0, 10, 0, 0};
    LocalToGlobalChain(*rig.skeleton, *rig.local, *chain, 2, 2);
    ExpectNear(chain->m_X[2].t, float4{0, 11, 0, 0}, 1e-5f, "from the parent's current global");
    ExpectNear(chain->m_X[1].t, float4{0, 10, 0, 0}, 0, "the parent is left alone");
    // With stop at node 1, that node is rebuilt from the root's global, which drops the hand-made
    // (0, 10, 0), and node 2 then follows from it.
    LocalToGlobalChain(*rig.skeleton, *rig.local, *chain, 2, 1);
    ExpectNear(chain->m_X[2].t, rig.global->m_X[2].t, 1e-5f, "stop and everything below recomputed");

    SkeletonPose* back = CreateSkeletonPose(*rig.skeleton, rig.allocator);
    GlobalToLocalChain(*rig.skeleton, *rig.global, *back, 2, 0);
    // Node 3 is not on the path from 2 up to 0, so it is not checked here.
    for (uint32_t i : {0u, 1u, 2u})
        ExpectNear(back->m_X[i].t, rig.local->m_X[i].t, 1e-5f, "global to local up the chain");
    ExpectSameRotation(back->m_X[1].q, rig.local->m_X[1].q, 1e-6f);

    SkeletonPose* rotations = CreateSkeletonPose(*rig.skeleton, rig.allocator);
    LocalToGlobalChainRotation(*rig.skeleton, *rig.local, *rotations, 2, 0);
    ExpectSameRotation(rotations->m_X[2].q, rig.global->m_X[2].q, 1e-6f);
    // The identity translations of the new pose must survive, because this variant writes the
    // rotations alone.
    ExpectNear(rotations->m_X[2].t, float4{}, 0, "rotations only");
    SkeletonPose* localRotations = CreateSkeletonPose(*rig.skeleton, rig.allocator);
    GlobalToLocalChainRotation(*rig.skeleton, *rig.global, *localRotations, 2, 0);
    ExpectSameRotation(localRotations->m_X[1].q, rig.local->m_X[1].q, 1e-6f);

    // Entry i of the source goes to node index[i] of the destination, so local 0, at (5, 0, 0),
    // lands in node 3.
    const int32_t index[] = {3, 0};
    ScatterSkeletonPose(*rig.local, *back, 2, index);
    ExpectNear(back->m_X[3].t, rig.local->m_X[0].t, 0, "scattered");
}

TEST(SkeletonPose, NodeLookupsAndMaps)
{
    Rig rig;
    EXPECT_EQ(SkeletonFindNode(*rig.skeleton, 200), 1) << "a repeated id gives the lower index";
    EXPECT_EQ(SkeletonFindNode(*rig.skeleton, 999), -1);

    const int32_t parents[] = {-1, 0};
    // 300 is node 2 of the rig, and 999 is an id the rig does not have.
    const uint32_t ids[] = {300, 999};
    Skeleton* other = CreateSkeleton(2, parents, ids, rig.allocator);
    int32_t map[2];
    BuildNodeIndexMap(map, *other, *rig.skeleton);
    EXPECT_EQ(map[0], 2);
    EXPECT_EQ(map[1], -1);
    // The inverse has one entry for each of the rig's nodes, while the map has one for each node
    // of the other skeleton.
    int32_t inverse[4];
    InvertNodeIndexMap(inverse, map, *other, *rig.skeleton);
    // Map entry 0 points at node 2, so entry 2 points back at 0. The -1 in the map names no node
    // and must be skipped, not used as an index.
    EXPECT_EQ(inverse[2], 0);
    EXPECT_EQ(inverse[0], -1) << "nodes nothing maps to stay -1";
    EXPECT_EQ(inverse[3], -1);

    // A count of 0 allows null arrays, and the pose made from it has no transforms to point at.
    Skeleton* empty = CreateSkeleton(0, nullptr, nullptr, rig.allocator);
    SkeletonPose* emptyPose = CreateSkeletonPose(*empty, rig.allocator);
    EXPECT_EQ(emptyPose->m_Count, 0u);
    EXPECT_TRUE(emptyPose->m_X.IsNull());
    // Destroying a null pose must be accepted and do nothing.
    DestroySkeletonPose(nullptr, rig.allocator);
}
}
