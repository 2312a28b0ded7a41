// The write-back of transform values on hand-made bound values: whatever the layout (the clip
// set's one run per kind, the runs in another order or of other lengths, kinds mixed, through the
// setters), planned as the build plans them or not, the transforms end as a walk in order with
// one running index per kind leaves them; and a destroyed target keeps the values after it on
// their own indices.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/animator/AnimatorBindings.h"
#include "Runtime/dozidad/runtime/ValueArray.h"
#include "Tests/Runtime/core/transform/TransformTestSupport.h"
#include "Tests/Runtime/dozidad/runtime/ControllerTestSupport.h"

namespace
{
using namespace TransformTestSupport;

constexpr int kNone = -1;
// The root's place in m_Targets, after the three children. SetUp has to keep that order.
constexpr int kRoot = 3;
// Each kind has four values, so a case may bind at most four entries of one kind, counting those
// for the root or without a target.
constexpr uint32_t kValuesPerKind = 4;

// A transform value: its kind and target (a child 0..2, the root, or kNone).
struct Entry
{
    int32_t kind;
    int target;
};

// Short names for the tables of cases. WalkInOrder subtracts P from a kind to get an index from 0
// to 2, so the three constants must be consecutive with the position first.
const int32_t P = kAnimatorTransformPosition;
const int32_t R = kAnimatorTransformRotation;
const int32_t S = kAnimatorTransformScale;

// Every index gives different numbers in all three components, so a value taken from the wrong
// index is noticed. Index 2 gives (3, 12, 102).
Vector3f PositionValue(uint32_t i)
{
    return Vector3f(1.0f + i, 10.0f + i, 100.0f + i);
}
// Not of unit length: the write-back normalises.
Quaternionf RotationValue(uint32_t i)
{
    // Index 0 is (0, 0, 1, 1), which becomes about 0.707 in z and w. Index 1 is (0, 0, 2, 1), with
    // z about 0.894.
    return Quaternionf(0.0f, 0.0f, 1.0f + i, 1.0f);
}
// The y and z differ from each other, so no index gives a uniform or unit scale. ExpectTransform
// relies on this when it expects a non-uniform type after a scale write.
Vector3f ScaleValue(uint32_t i)
{
    return Vector3f(2.0f + i, 3.0f, 4.0f);
}

// Holds a root with three children and one array of known values. Bound turns a table of entries
// into the bound values that are written to them.
class TransformWriteBack : public HierarchyTest
{
protected:
    void SetUp() override
    {
        HierarchyTest::SetUp();
        m_Root = &Keep(MakeTransform("root"));
        for (const char* name : {"a", "b", "c"})
            m_Targets.push_back(&MakeTransform(name, m_Root));
        m_Targets.push_back(m_Root);
        std::vector<dozidad::ValueConstant> entries;
        // The constants are grouped by kind, and each carries its index within that kind's own
        // array.
        for (uint32_t type : {dozidad::kPositionType, dozidad::kQuaternionType, dozidad::kScaleType})
            for (uint32_t i = 0; i < kValuesPerKind; ++i)
                entries.push_back(dozidad::ValueConstant{0, 0, type, i});
        m_Values = dozidad::CreateValueArray(entries.data(), static_cast<uint32_t>(entries.size()), m_Allocator);
        ASSERT_NE(m_Values, nullptr);
        for (uint32_t i = 0; i < kValuesPerKind; ++i)
        {
            const Vector3f p = PositionValue(i);
            const Quaternionf q = RotationValue(i);
            const Vector3f s = ScaleValue(i);
            m_Values->m_PositionValues[i] = dozidad::float4{p.x, p.y, p.z, 0.0f};
            m_Values->m_QuaternionValues[i] = dozidad::float4{q.x, q.y, q.z, q.w};
            m_Values->m_ScaleValues[i] = dozidad::float4{s.x, s.y, s.z, 0.0f};
        }
    }
    void TearDown() override
    {
        // The array has to go before the count is read, since the allocator must end with nothing
        // alive.
        dozidad::DestroyValueArray(m_Values, m_Allocator);
        EXPECT_EQ(m_Allocator.GetLiveCount(), 0);
        HierarchyTest::TearDown();
    }

    // Planned as the build plans them, or left to the walk in order.
    AnimatorBoundValues Bound(const std::vector<Entry>& entries, bool planned, bool usesSetters = false)
    {
        // The result of Bound points into m_Storage, so the next call invalidates the earlier
        // result. The data pointer is taken only after the last push_back, which may move the
        // storage.
        m_Storage.clear();
        for (const Entry& entry : entries)
        {
            BoundValue value;
            value.kind = entry.kind;
            value.targetObject = entry.target == kNone ? nullptr : m_Targets[entry.target];
            m_Storage.push_back(value);
        }
        AnimatorBoundValues bound;
        bound.m_TransformValueCount = m_Storage.size();
        bound.m_TransformValues = m_Storage.data();
        bound.m_UsesSetters = usesSetters;
        // The plan is made from the finished list, so the count and the pointer must be set first.
        if (planned)
            PlanTransformWrites(bound);
        return bound;
    }

    Transform* m_Root = nullptr;
    std::vector<Transform*> m_Targets;
    std::vector<BoundValue> m_Storage;
    dozidad_test::CountingAllocator m_Allocator;
    dozidad::ValueArray* m_Values = nullptr;
};

// What each transform holds after a walk of the values in order, one running index per kind,
// the root and values without a target skipped; the pending flags of what was written.
struct Expected
{
    Vector3f position = Vector3f::Zero();
    Quaternionf rotation = Quaternionf::Identity();
    Vector3f scale = Vector3f::One();
    uint32_t pending = 0;
};

// This is the plain reference that the real write-back is compared with, for planned and unplanned
// values alike.
std::vector<Expected> WalkInOrder(const std::vector<Entry>& entries)
{
    std::vector<Expected> expected(kRoot + 1);
    uint32_t next[3] = {0, 0, 0};
    for (const Entry& entry : entries)
    {
        // The index advances before the entry is examined, so a skipped entry still uses up its
        // value. With positions for child 0, the root and child 1, child 1 gets index 2, which is
        // (3, 12, 102).
        const uint32_t index = next[entry.kind - P]++;
        if (entry.target == kNone || entry.target == kRoot)
            continue;
        Expected& e = expected[entry.target];
        // A later entry of the same kind replaces an earlier one. With positions for 1, 0 and 1,
        // child 1 ends with index 2 and not 0.
        if (entry.kind == P)
            e.position = PositionValue(index);
        else if (entry.kind == R)
            e.rotation = NormalizeSafe(RotationValue(index));
        else
            e.scale = ScaleValue(index);
        e.pending |= entry.kind == P ? kPositionChanged : entry.kind == R ? kRotationChanged : kScaleChanged;
    }
    return expected;
}

// Positions and scales are copied unchanged and compared exactly. Rotations are normalised, so
// they get a small tolerance.
void ExpectTransform(Transform& transform, const Expected& expected, bool notified)
{
    SCOPED_TRACE(transform.GetName());
    EXPECT_EQ(transform.GetLocalPosition(), expected.position);
    const Quaternionf& q = transform.GetLocalRotation();
    EXPECT_NEAR(q.x, expected.rotation.x, 1e-6f);
    EXPECT_NEAR(q.y, expected.rotation.y, 1e-6f);
    EXPECT_NEAR(q.z, expected.rotation.z, 1e-6f);
    EXPECT_NEAR(q.w, expected.rotation.w, 1e-6f);
    EXPECT_EQ(transform.GetLocalScale(), expected.scale);
    // Direct writes leave their change flags pending. After writing through the setters no flag
    // may remain.
    EXPECT_EQ(transform.GetPendingChangeMask(), notified ? 0u : expected.pending);
    const bool scaled = expected.scale != Vector3f::One();
    EXPECT_EQ(transform.GetTransformType(), scaled ? uint8_t{kNonUniformScaleTransform} : uint8_t{kNoScaleTransform})
        << "a scale write reclassifies";
}

TEST_F(TransformWriteBack, EveryLayoutEndsAsTheWalkInOrder)
{
    struct Case
    {
        const char* what;
        std::vector<Entry> entries;
        // True when the entries of each kind stand together in a single run, whatever the order or
        // length of the runs. A missing kind and an empty list count as well.
        bool inRuns;
        bool usesSetters;
    };
    const Case cases[] = {
        {"one run per kind, one transform per place",
         {{P, 0}, {P, 1}, {P, 2}, {R, 0}, {R, 1}, {R, 2}, {S, 0}, {S, 1}, {S, 2}},
         true,
         false},
        {"the places of a run hold other transforms",
         {{P, 0}, {P, 1}, {P, 2}, {R, 1}, {R, 2}, {R, 0}, {S, 2}, {S, 0}, {S, 1}},
         true,
         false},
        {"runs of other lengths, the root and missing targets",
         {{P, 0}, {P, kRoot}, {P, 1}, {P, 2}, {R, kNone}, {R, 2}, {S, kRoot}, {S, 1}},
         true,
         false},
        {"runs in another order, a kind bound twice on one transform",
         {{S, 2}, {S, 0}, {P, 1}, {P, 0}, {P, 1}, {R, 0}},
         true,
         false},
        {"a kind missing", {{R, 0}, {R, 1}, {S, 1}, {S, 2}}, true, false},
        {"kinds mixed", {{P, 0}, {R, 0}, {P, 1}, {S, 1}, {R, 2}, {P, 2}, {S, 0}}, false, false},
        {"through the setters", {{P, 0}, {P, 1}, {R, 0}, {R, 2}, {S, 1}, {S, 2}}, true, true},
        {"nothing", {}, true, false},
    };
    for (const Case& c : cases)
        for (bool planned : {false, true})
        {
            SCOPED_TRACE(std::string(c.what) + (planned ? ", planned" : ", in order"));
            for (Transform* transform : m_Targets)
            {
                // These are the defaults of Expected, so a transform that no entry writes must
                // still hold them after the case.
                transform->SetLocalPosition(Vector3f::Zero());
                transform->SetLocalRotation(Quaternionf::Identity());
                transform->SetLocalScale(Vector3f::One());
            }
            const AnimatorBoundValues bound = Bound(c.entries, planned, c.usesSetters);
            // Mixed kinds can't be planned as runs. The flag then stays false, and the values must
            // still come out as the walk in order leaves them.
            EXPECT_EQ(bound.m_TransformRunsPlanned, planned && c.inRuns);
            WriteTransformValues(bound, *m_Values, m_Root);
            const std::vector<Expected> expected = WalkInOrder(c.entries);
            // The root is included. Nothing may be written to it, even in the cases that bind
            // values to it.
            for (int t = 0; t <= kRoot; ++t)
                ExpectTransform(*m_Targets[t], expected[t], c.usesSetters);
        }
}

TEST_F(TransformWriteBack, AnAllZeroRotationReadsAsTheIdentityAndUnchangedValuesFlagNothing)
{
    Transform& a = *m_Targets[0];
    // Starts from a half turn about y, so an identity at the end must have been written and was
    // not simply left there.
    a.SetLocalRotation(Quaternionf(0.0f, 1.0f, 0.0f, 0.0f));
    m_Values->m_QuaternionValues[0] = dozidad::float4{0.0f, 0.0f, 0.0f, 0.0f};
    // The position a already holds, within 1e-5.
    a.SetLocalPosition(PositionValue(0) + Vector3f(1e-6f, 0.0f, 0.0f));
    const AnimatorBoundValues bound = Bound({{P, 0}, {R, 0}, {S, 0}}, true);
    WriteTransformValues(bound, *m_Values, m_Root);
    EXPECT_EQ(a.GetLocalRotation(), Quaternionf::Identity());
    EXPECT_EQ(a.GetLocalPosition().x, PositionValue(0).x + 1e-6f) << "unchanged, not stored";
    // The position moved by less than the tolerance and sets no flag. The scale went from 1 to (2,
    // 3, 4) and the rotation changed too, so both of those are flagged.
    EXPECT_EQ(a.GetPendingChangeMask(), uint32_t{kRotationChanged | kScaleChanged});
}

TEST_F(TransformWriteBack, ADestroyedTargetKeepsTheValuesAfterItOnTheirIndices)
{
    for (bool planned : {false, true})
    {
        SCOPED_TRACE(planned ? "planned" : "in order");
        // The target is destroyed in each pass, so both passes need new transforms.
        Transform& doomed = MakeTransform("doomed", m_Root);
        Transform& kept = MakeTransform("kept", m_Root);
        m_Targets[0] = &doomed;
        m_Targets[1] = &kept;
        AnimatorBoundValues bound = Bound({{P, 0}, {P, 1}, {R, 0}, {R, 1}}, planned);
        // The event keeps the address of bound, so bound must stay where it is until the object is
        // destroyed. In the planned pass the target disappears after the plan was made, which the
        // write-back has to cope with.
        doomed.AddEvent(&AnimatorBoundValues::OnTargetDestroyed, &bound);
        DestroyObjectImmediate(doomed.GetGameObject(), true);
        // Clears the fixture's own pointer, which would otherwise still point to the destroyed
        // transform.
        m_Targets[0] = nullptr;
        EXPECT_EQ(m_Storage[0].targetObject, nullptr);
        EXPECT_EQ(m_Storage[2].targetObject, nullptr);
        WriteTransformValues(bound, *m_Values, m_Root);
        // The emptied entry still counts, so the kept transform gets index 1, which is (2, 11,
        // 101), and not index 0.
        EXPECT_EQ(kept.GetLocalPosition(), PositionValue(1));
        EXPECT_NEAR(kept.GetLocalRotation().z, NormalizeSafe(RotationValue(1)).z, 1e-6f);
    }
}
}
