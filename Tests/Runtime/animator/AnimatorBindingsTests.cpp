// An animator's bindings on a loaded scene ("Mover" with "hip" and "hip/leg"): transforms and
// fields bound by path, constant transform curves the scene already holds dropped, the
// write-back of evaluated values, destroyed targets cleared, and the skeleton bindings with and
// without a transform hierarchy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/animation/AnimationBindingRegistry.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/animator/AnimatorBindings.h"
#include "Runtime/animator/ClipSetBindings.h"
#include "Runtime/dozidad/runtime/ValueArray.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptBehaviourPropertyBinding.h"
#include "Tests/Runtime/animation/AnimationTestSupport.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/animator/AnimatorBindingTestSupport.h"
#include "Tests/Runtime/dozidad/runtime/ControllerTestSupport.h"
#include "Tests/Support/SceneFileDescription.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedEngineObjects.h"

namespace dozidad_test
{
// A float an animator drives, counting the notices that animated values were applied.
class AnimatedGlowProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AnimatedGlowProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "AnimatorTests",
                 "AnimatedGlowProbe")
public:
    float glow;
    // Counts notices rather than changed values, which lets a test tell one notice for several
    // writes from one notice per write.
    int32_t applied;
    void OnDidApplyAnimationProperties() { ++applied; }
};

SCRIPT_MEMBERS(AnimatedGlowProbe)
{
    SCRIPT_FIELD(glow);
    SCRIPT_FIELD(applied);
    SCRIPT_METHOD(OnDidApplyAnimationProperties);
}

namespace animator_binding_tests
{
using SceneFileDescription::Json;

// All three layers run the same state machine and differ in their masks: none, hip, and hip/leg.
// The first test relies on this to see which layers move the root. The motion names its clip
// "walk", the name Bind gives to the clip it makes.
const char* const kController = R"({
  "parameters": [{"name": "Speed", "type": "float"}],
  "layers": [{"name": "Base", "stateMachine": 0},
             {"name": "Hips", "stateMachine": 0, "skeletonMask": [{"path": "hip", "weight": 1}]},
             {"name": "Legs", "stateMachine": 0, "skeletonMask": [{"path": "hip/leg", "weight": 1}]}],
  "stateMachines": [{"name": "Base", "defaultState": "Walk",
                     "states": [{"name": "Walk", "motion": {"clip": "walk"}}]}]
})";

// The avatar's nodes are the scene's transforms by path.
const char* const kAvatar = R"({
  "nodes": [{"name": "Mover"}, {"name": "hip", "parent": 0, "position": [4, 5, 6]},
            {"name": "leg", "parent": 1, "position": [0, 2, 0], "rotation": [0, 0, 2, 0]}],
  "human": {"Hips": "hip"},
  "rootMotionBone": "hip"
})";

// Each test starts with a freshly loaded scene, controller and avatar, then makes its clip set and
// bound values through Bind or builds skeleton bindings directly. All of these come from
// m_Allocator, whose live count has to be back at zero in TearDown.
class AnimatorBindingsTest : public AnimationTests::AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        // A fatal failure inside a helper returns from that helper only. The wrapper ends SetUp
        // too, before the lookups below run on a scene that did not load.
        ASSERT_NO_FATAL_FAILURE(LoadMoverScene(m_Path, m_FirstID));
        m_Mover = dynamic_cast<Transform*>(Loaded(kMoverTransform));
        m_HipTransform = dynamic_cast<Transform*>(Loaded(kHipTransform));
        m_LegTransform = dynamic_cast<Transform*>(Loaded(kLegTransform));
        ASSERT_TRUE(m_Mover != nullptr && m_HipTransform != nullptr && m_LegTransform != nullptr);
        m_Controller = LoadController(kController);
        ASSERT_NE(m_Controller, nullptr);
        std::string error;
        ASSERT_TRUE(animator_data::BuildAvatarConstant(kAvatar, m_Avatar, error)) << error;
    }
    void TearDown() override
    {
        // The bound values go before the set because their binding constant points at its
        // m_AnimationSet. Both go before the scene, whose objects carry the callbacks registered
        // for them. A test that destroys one of these members early sets it to null, so that it is
        // not destroyed a second time here.
        AnimatorBoundValues::Destroy(m_Values, m_Allocator);
        SkeletonTransformBindings::Destroy(m_Skeleton, m_Allocator);
        ClipSetBindings::Destroy(m_Set, m_Allocator);
        // Also covers the temporary skeleton bindings that a test builds and destroys itself.
        EXPECT_EQ(m_Allocator.GetLiveCount(), 0);
        SceneFileDescription::DestroySceneObjects({Loaded(kMover)});
        SceneFileDescription::CloseSceneFile(m_Path);
        AnimationTest::TearDown();
    }

    Object* Loaded(LocalIdentifierInFile localID) { return SceneFileDescription::SceneObject(m_FirstID, localID); }

    // The clip set of one animator clip, bound to the Mover.
    AnimatorBoundValues& Bind(const std::string& bindings, const std::vector<float>& animated,
                              const std::vector<float>& constants = {}, bool dropConstants = true,
                              bool exposed = false)
    {
        // The results are kept in m_Set and m_Values, replacing whatever was there. A test that
        // binds more than once has to destroy and clear both in between, as the constants test
        // does.
        AnimationClip& walk = MakeClip("walk");
        SetAnimatorClip(walk, AnimatorClipJson(bindings, animated, constants));
        AnimationClip* clips[] = {&walk};
        m_Set = ClipSetBindings::Build(&m_Controller->Get(), clips, 1, m_Allocator);
        EXPECT_NE(m_Set, nullptr);
        // Both builders take the same arguments, so the flag only picks a function. The hierarchy
        // one reads defaults and compares constants with the scene's transforms, the exposed one
        // with the avatar's pose.
        auto build = exposed ? &AnimatorBoundValues::BuildForExposed : &AnimatorBoundValues::BuildForHierarchy;
        m_Values = build(*m_Set, *m_Mover, m_Avatar.GetConstant(), m_Controller->Get(), dropConstants, m_Allocator);
        EXPECT_NE(m_Values, nullptr);
        return *m_Values;
    }
    // The tests also use this array as the evaluated output: they change some entries and hand the
    // whole array to the write-back, so an entry they leave alone still holds its default.
    dozidad::ValueArray& Defaults() { return *m_Values->m_DefaultValues; }

    TemporaryFolder m_Folder;
    // Initialised from m_Folder, so it has to stay declared after it.
    std::string m_Path = m_Folder / "level0";
    InstanceID m_FirstID = 0;
    Transform* m_Mover = nullptr;
    Transform* m_HipTransform = nullptr;
    Transform* m_LegTransform = nullptr;
    std::unique_ptr<ReadController> m_Controller;
    animator_data::AvatarOwner m_Avatar;
    CountingAllocator m_Allocator;
    ClipSetBindings* m_Set = nullptr;
    AnimatorBoundValues* m_Values = nullptr;
    SkeletonTransformBindings* m_Skeleton = nullptr;
};

// Animated: hip position, leg rotation, the missing foot's position, the Mover's own position
// and leg's scale, 16 curves.
const char* const kMoveBindings = R"([
  {"path": "hip", "attribute": "position"},
  {"path": "hip/leg", "attribute": "rotation"},
  {"path": "hip/foot", "attribute": "position"},
  {"path": "", "attribute": "position"},
  {"path": "hip/leg", "attribute": "scale"}
])";

// Bindings and values are parallel arrays, so the index of a matching binding is the index of its
// value. The search stops at the value count, which can be smaller than the number of bindings
// once constants are dropped; a dropped or unknown binding gives null.
const BoundValue* TransformValueOf(const AnimatorBoundValues& values, const ClipSetBindings& set, const char* path,
                                   uint32_t attribute)
{
    for (uint64_t i = 0; i < values.m_TransformValueCount; ++i)
        if (set.m_TransformBindings[i].m_Path == ComputeAnimationCRC32(path) &&
            set.m_TransformBindings[i].m_Attribute == attribute)
            return &values.m_TransformValues[i];
    return nullptr;
}

// Returns the index within the array of the value's own type, such as m_PositionValues, and not
// the place in m_ValueArray. It searches the clip set's full list rather than the cut one in the
// bound values. The result is -1 when nothing matches, so a caller that subscripts with it must
// know the curve exists.
int32_t ValueIndexOf(const ClipSetBindings& set, const char* path, uint32_t attribute)
{
    const dozidad::ValueArrayConstant& values = *set.m_AnimationSet->m_AnimatedValues;
    // Attributes count from 1 in the same order as the value types: attribute 1 gives
    // kPositionType itself, attribute 2 the type after it.
    const uint32_t type = dozidad::kPositionType + attribute - 1;
    for (uint32_t i = 0; i < values.m_Count; ++i)
        if (values.m_ValueArray[i].m_ID == ComputeAnimationCRC32(path) && values.m_ValueArray[i].m_Type == type)
            return static_cast<int32_t>(values.m_ValueArray[i].m_Index);
    return -1;
}

TEST_F(AnimatorBindingsTest, TransformsBindByPathAndTheWriteBackMovesThem)
{
    // One curve per component: 3 for hip's position, 4 for the leg's rotation, then 3 each for the
    // foot, the Mover and the leg's scale, 16 in all for five bindings.
    AnimatorBoundValues& values = Bind(kMoveBindings, std::vector<float>(16, 0.0f));
    ASSERT_EQ(values.m_TransformValueCount, 5u);
    EXPECT_EQ(TransformValueOf(values, *m_Set, "hip", kClipSetPosition)->targetObject, m_HipTransform);
    EXPECT_EQ(TransformValueOf(values, *m_Set, "hip/leg", kClipSetRotation)->targetObject, m_LegTransform);
    // A path the scene lacks keeps its entry with a null target, so values and bindings still
    // match index for index.
    EXPECT_EQ(TransformValueOf(values, *m_Set, "hip/foot", kClipSetPosition)->targetObject, nullptr);
    EXPECT_EQ(TransformValueOf(values, *m_Set, "hip/leg", kClipSetRotation)->kind, kAnimatorTransformRotation);
    EXPECT_EQ(values.m_ChangeMask, 11);
    EXPECT_FALSE(values.m_UsesSetters);
    EXPECT_TRUE(IsRootBound(values));
    EXPECT_EQ(values.m_RootPositionIndex, ValueIndexOf(*m_Set, "", kClipSetPosition));
    // The Mover has a position binding but no rotation; -1 marks the part that is not bound.
    EXPECT_EQ(values.m_RootRotationIndex, -1);

    // The defaults are the scene's values; the evaluation reads them through the binding constant.
    const dozidad::ControllerBindingConstant& constant = values.m_BindingConstant;
    EXPECT_EQ(constant.m_DefaultValues, values.m_DefaultValues);
    EXPECT_EQ(constant.m_AnimationSet, m_Set->m_AnimationSet);
    EXPECT_EQ(constant.m_Avatar, m_Avatar.GetConstant());
    ASSERT_EQ(constant.m_AnimatedValues->m_Count, 5u);
    const int32_t hip = ValueIndexOf(*m_Set, "hip", kClipSetPosition);
    const int32_t foot = ValueIndexOf(*m_Set, "hip/foot", kClipSetPosition);
    const int32_t root = ValueIndexOf(*m_Set, "", kClipSetPosition);
    EXPECT_EQ(Defaults().m_PositionValues[hip].y, 2.0f);
    // The leg has the only rotation and the only scale, so both sit at index 0 of their arrays.
    // There are three positions, which is why those are looked up.
    EXPECT_EQ(Defaults().m_QuaternionValues[0].w, 1.0f);
    // The avatar's nodes take the values of their paths.
    ASSERT_EQ(constant.m_SkeletonValueBindingCount, 3u);
    // Nodes are numbered in the order of kAvatar: 0 is the Mover, 1 is hip and 2 is leg.
    EXPECT_EQ(constant.m_SkeletonValueBindings[1].m_PositionIndex, hip);
    EXPECT_EQ(constant.m_SkeletonValueBindings[2].m_QuaternionIndex, 0);
    EXPECT_EQ(constant.m_SkeletonValueBindings[2].m_ScaleIndex, 0);
    EXPECT_EQ(constant.m_SkeletonValueBindings[0].m_PositionIndex, root);
    // A layer moves the root when its mask takes the root-motion bone: without a mask it takes
    // every bone.
    EXPECT_TRUE(constant.m_LayerRootMotion[0]);
    // This layer's mask contains hip, which kAvatar names as the root-motion bone; the next one
    // contains hip/leg alone.
    EXPECT_TRUE(constant.m_LayerRootMotion[1]);
    EXPECT_FALSE(constant.m_LayerRootMotion[2]);

    dozidad::ValueArray& output = Defaults();
    output.m_PositionValues[hip] = dozidad::float4{5, 6, 7, 0};
    output.m_PositionValues[foot] = dozidad::float4{8, 8, 8, 0};
    output.m_PositionValues[root] = dozidad::float4{9, 9, 9, 0};
    // Has length 2, so the write-back must turn it into the unit rotation (0, 0, 1, 0) checked
    // below.
    output.m_QuaternionValues[0] = dozidad::float4{0, 0, 2, 0};
    output.m_ScaleValues[0] = dozidad::float4{2, 3, 4, 0};
    // Sends what is already pending, so that the masks read after the write show the changes of
    // that write and nothing earlier.
    m_HipTransform->SendPendingTransformChanged();
    m_Mover->SendPendingTransformChanged();
    WriteTransformValues(values, output, m_Mover);
    EXPECT_EQ(m_HipTransform->GetLocalPosition().x, 5.0f);
    EXPECT_EQ(m_HipTransform->GetLocalPosition().z, 7.0f);
    EXPECT_NEAR(m_LegTransform->GetLocalRotation().z, 1.0f, 1e-6f) << "normalised";
    EXPECT_NEAR(m_LegTransform->GetLocalRotation().w, 0.0f, 1e-6f);
    EXPECT_EQ(m_LegTransform->GetLocalScale().y, 3.0f);
    // WriteTransformValues leaves its changes pending on each transform it moved, hip with a
    // position and leg with rotation and scale together. NotifyTransformChanges is the separate
    // step that sends them, so it has to follow the write.
    EXPECT_EQ(m_HipTransform->GetPendingChangeMask(), uint32_t{kPositionChanged});
    EXPECT_EQ(m_LegTransform->GetPendingChangeMask(), uint32_t{kRotationChanged | kScaleChanged});
    EXPECT_EQ(m_Mover->GetLocalPosition().x, 0.0f) << "the root is skipped";
    NotifyTransformChanges(*m_Mover, &values, nullptr);
    EXPECT_EQ(m_HipTransform->GetPendingChangeMask(), 0u);
    EXPECT_EQ(m_LegTransform->GetPendingChangeMask(), 0u);

    // Cleared first, so the flag found set at the end can only come from the root write.
    m_Mover->SetHasChanged(false);
    WriteRootValues(values, output, *m_Mover);
    EXPECT_EQ(m_Mover->GetLocalPosition().y, 9.0f);
    EXPECT_EQ(m_Mover->GetPendingChangeMask(), 0u) << "sent at once";
    EXPECT_TRUE(m_Mover->GetHasChanged());
}

TEST_F(AnimatorBindingsTest, ConstantsTheSceneHoldsAreDroppedAndOthersWritten)
{
    // hip's position is animated; the leg's position and the hip's scale are constant.
    const std::string bindings = R"([{"path": "hip", "attribute": "position"},
                                     {"path": "hip/leg", "attribute": "position"},
                                     {"path": "hip", "attribute": "scale"}])";
    struct Case
    {
        const char* what;
        float legY;
        bool drop;
        uint64_t written;
        bool dropped;
    };
    // The scene has the leg at y = 1. If both constants match, only hip's animated position is
    // left, 1 value. With the leg 1e-5 off, its position stays and the matching scale is cut, 2
    // values. Without dropping all 3 stay. m_ConstantsDropped is expected only in the first case,
    // where no constant is left to write; cutting some of them does not set it.
    const Case cases[] = {
        {"all equal to the scene", 1.0f, true, 1, true},
        {"one 1e-5 off", 1.0f + 1e-5f, true, 2, false},
        {"kept when not dropping", 1.0f, false, 3, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The three curves are hip's animated position. The six constants follow in binding order:
        // the leg's position (0, legY, 0), then hip's scale (1, 1, 1).
        AnimatorBoundValues& values = Bind(bindings, {0, 0, 0}, {0, c.legY, 0, 1, 1, 1}, c.drop);
        ASSERT_EQ(m_Set->m_AnimatedTransformCount, 1u);
        EXPECT_EQ(values.m_TransformValueCount, c.written);
        EXPECT_EQ(values.m_ConstantsDropped, c.dropped);
        EXPECT_EQ(values.m_AnimatedValues->m_Count, c.written) << "the cut set is what the animator evaluates";
        // The mask is 3 while only positions are written and becomes 11 once hip's scale is
        // written as well, which happens in the last case.
        EXPECT_EQ(values.m_ChangeMask, c.written == 3 ? 11 : 3);
        // In the first case the leg's position has been cut, so there is no second position to
        // check.
        if (c.written >= 2)
        {
            // The constant reaches the leg through the defaults the layers fall back to.
            EXPECT_EQ(Defaults().m_PositionValues[1].y, c.legY);
            WriteTransformValues(values, Defaults(), m_Mover);
            EXPECT_EQ(m_LegTransform->GetLocalPosition().y, c.legY);
        }
        // Values before set, as in TearDown. Clearing both pointers keeps TearDown from destroying
        // the last round's objects again.
        AnimatorBoundValues::Destroy(m_Values, m_Allocator);
        ClipSetBindings::Destroy(m_Set, m_Allocator);
        m_Values = nullptr;
        m_Set = nullptr;
    }
}

TEST_F(AnimatorBindingsTest, FloatWritesTellEachChangedTargetOnce)
{
    ::ScriptBehaviour* hipProbe = AddScript(*m_HipTransform->GetGameObject(), ScriptClassOf<AnimatedGlowProbe>());
    ::ScriptBehaviour* legProbe = AddScript(*m_LegTransform->GetGameObject(), ScriptClassOf<AnimatedGlowProbe>());
    ASSERT_TRUE(hipProbe != nullptr && legProbe != nullptr);
    auto probe = [](::ScriptBehaviour* behaviour) -> AnimatedGlowProbe& {
        return *static_cast<AnimatedGlowProbe*>(behaviour->GetInstance());
    };
    // Set before Bind reads the defaults, and to something other than 0 or 1, so that the value
    // found there is recognisably the scene's.
    probe(hipProbe).glow = 0.25f;
    // A binding names its script by the asset's instance id, which is known only at run time and
    // is therefore spliced into the JSON as a number.
    const InstanceID script = MakeScript(ScriptClassOf<AnimatedGlowProbe>()).GetInstanceID();
    const std::string s = std::to_string(script);
    AnimatorBoundValues& values = Bind(
        R"([{"path": "hip", "classID": 114, "script": )" + s + R"(, "attribute": "glow"},
            {"path": "hip", "classID": 114, "script": )" + s + R"(, "customType": 24, "attribute": "m_Enabled"},
            {"path": "hip/leg", "classID": 114, "script": )" + s + R"(, "attribute": "glow"},
            {"path": "hip/foot", "classID": 114, "script": )" + s + R"(, "attribute": "glow"}])",
        {0, 0, 0, 0});
    ASSERT_EQ(values.m_FloatValueCount, 4u);
    // The test does not rely on the set keeping the order of the text, so it finds each value by
    // its binding; f indexes m_FloatBindings and m_FloatValues alike.
    int hipGlow = -1, enabled = -1, legGlow = -1, footGlow = -1;
    for (int f = 0; f < 4; ++f)
    {
        const GenericBinding& binding = m_Set->m_FloatBindings[f];
        // The custom type is tested first because the enabled flag shares hip's path with glow,
        // and a test by path alone would confuse the two.
        int& slot = binding.customType == 24               ? enabled
                    : binding.path == ComputeAnimationCRC32("hip") ? hipGlow
                    : binding.path == ComputeAnimationCRC32("hip/leg") ? legGlow
                                                                    : footGlow;
        slot = f;
    }
    EXPECT_EQ(values.m_FloatValues[hipGlow].targetObject, hipProbe);
    EXPECT_EQ(values.m_FloatValues[enabled].kind, kScriptBehaviourPropertyBindingType);
    // The missing foot still takes one of the four slots, bound to nothing, and the value 5
    // written to it below has no effect.
    EXPECT_EQ(values.m_FloatValues[footGlow].kind, kBoundNothing);
    EXPECT_EQ(Defaults().m_FloatValues[hipGlow], 0.25f) << "read from the scene";
    EXPECT_EQ(Defaults().m_FloatValues[enabled], 1.0f);

    dozidad::ValueArray& output = Defaults();
    // The enabled entry is left at its default of 1, so the behaviour stays enabled and glow is
    // the only one of hip's two values that changes, from 0.25 to 3.
    output.m_FloatValues[hipGlow] = 3.0f;
    output.m_FloatValues[legGlow] = 4.0f;
    output.m_FloatValues[footGlow] = 5.0f;
    WriteFloatValues(values, output);
    EXPECT_EQ(probe(hipProbe).glow, 3.0f);
    EXPECT_EQ(probe(legProbe).glow, 4.0f);
    EXPECT_TRUE(hipProbe->GetEnabled());
    EXPECT_EQ(probe(hipProbe).applied, 1) << "its float and enabled flag together";
    EXPECT_EQ(probe(legProbe).applied, 1);
    // The same output a second time: every target already holds its value, so no notice is sent
    // and both counts stay at 1.
    WriteFloatValues(values, output);
    EXPECT_EQ(probe(hipProbe).applied, 1) << "nothing changed";
    EXPECT_EQ(probe(legProbe).applied, 1);

    // Destroying the leg's game object clears what pointed at it; the next writes skip it.
    DestroyObjectImmediate(m_LegTransform->GetGameObject(), true);
    // The entry is emptied in place and keeps its index. legProbe went with its game object, so
    // the test does not read it again.
    EXPECT_EQ(values.m_FloatValues[legGlow].kind, kBoundNothing);
    EXPECT_EQ(values.m_FloatValues[legGlow].targetObject, nullptr);
    // Differs from the 3 written before, so hip's probe gets its second notice, while the emptied
    // leg entry is passed over.
    output.m_FloatValues[hipGlow] = 6.0f;
    WriteFloatValues(values, output);
    EXPECT_EQ(probe(hipProbe).applied, 2);
}

TEST_F(AnimatorBindingsTest, ADestroyedTransformIsSkippedAndDestroyingTheSetRemovesItsCallbacks)
{
    AnimatorBoundValues& values = Bind(kMoveBindings, std::vector<float>(16, 0.0f));
    // These point into the value array. Because a destroyed target is cleared in place, they can
    // still be read once the leg is gone.
    const BoundValue* legRotation = TransformValueOf(values, *m_Set, "hip/leg", kClipSetRotation);
    const BoundValue* legScale = TransformValueOf(values, *m_Set, "hip/leg", kClipSetScale);
    // One callback per object and set, though the leg is bound twice: one removal leaves none.
    auto* callback = &AnimatorBoundValues::OnTargetDestroyed;
    ASSERT_TRUE(m_LegTransform->HasEvent(callback, &values));
    m_LegTransform->RemoveEvent(callback, &values);
    EXPECT_FALSE(m_LegTransform->HasEvent(callback, &values));
    // Put back because this callback is what clears the two entries when the leg is destroyed
    // next.
    m_LegTransform->AddEvent(callback, &values);
    DestroyObjectImmediate(m_LegTransform->GetGameObject(), true);
    m_LegTransform = nullptr;
    EXPECT_EQ(legRotation->targetObject, nullptr);
    EXPECT_EQ(legScale->targetObject, nullptr);
    EXPECT_EQ(TransformValueOf(values, *m_Set, "hip", kClipSetPosition)->targetObject, m_HipTransform);
    Defaults().m_PositionValues[ValueIndexOf(*m_Set, "hip", kClipSetPosition)] = dozidad::float4{7, 0, 0, 0};
    WriteTransformValues(values, Defaults(), m_Mover);
    EXPECT_EQ(m_HipTransform->GetLocalPosition().x, 7.0f);

    // Destroying the set takes its callbacks off the objects that outlive it.
    ASSERT_TRUE(m_HipTransform->HasEvent(callback, m_Values));
    ASSERT_TRUE(m_Mover->HasEvent(callback, m_Values));
    // The reference taken from Bind is dead after this call. m_Values then serves only as the key
    // under which the callbacks were registered, and is set to null last, for TearDown.
    AnimatorBoundValues::Destroy(m_Values, m_Allocator);
    EXPECT_FALSE(m_HipTransform->HasEvent(callback, m_Values));
    EXPECT_FALSE(m_Mover->HasEvent(callback, m_Values));
    m_Values = nullptr;
}

TEST_F(AnimatorBindingsTest, SkeletonTransformsWithAndWithoutAHierarchy)
{
    // Every node is listed: all are bound, and the pose moves all but the root.
    m_Skeleton = SkeletonTransformBindings::BuildForHierarchy(*m_Mover, *m_Avatar.GetConstant(), m_Allocator);
    ASSERT_NE(m_Skeleton, nullptr);
    ASSERT_EQ(m_Skeleton->m_NodeCount, 3u);
    EXPECT_EQ(m_Skeleton->m_NodeTransforms[0], m_Mover);
    EXPECT_EQ(m_Skeleton->m_NodeTransforms[1], m_HipTransform);
    EXPECT_EQ(m_Skeleton->m_NodeTransforms[2], m_LegTransform);
    EXPECT_EQ(m_Skeleton->m_ChangeMask, 3);
    // The avatar has hip at (4, 5, 6) and leg at (0, 2, 0), while the scene has (1, 2, 3) and (0,
    // 1, 0), so the values checked next can only come from the pose.
    const dozidad::SkeletonPose& pose = *m_Avatar.GetConstant()->m_AvatarSkeletonPose;
    WriteSkeletonPose(*m_Skeleton, pose);
    EXPECT_EQ(m_HipTransform->GetLocalPosition().x, 4.0f);
    EXPECT_EQ(m_LegTransform->GetLocalPosition().y, 2.0f);
    EXPECT_NEAR(m_LegTransform->GetLocalRotation().z, 1.0f, 1e-6f);
    m_Mover->SetHasChanged(false);
    NotifyTransformChanges(*m_Mover, nullptr, m_Skeleton);
    EXPECT_EQ(m_LegTransform->GetPendingChangeMask(), 0u);

    // Only the first listed node brings its ancestors; -1 entries are skipped.
    dozidad::AvatarConstant& avatar = *m_Avatar.GetConstant();
    int32_t* listed = avatar.m_HumanSkeletonIndexArray.Get();
    ASSERT_EQ(avatar.m_HumanSkeletonIndexCount, 3u);
    // In the first list node 1 stands in the first slot and brings its parent, node 0, so Mover
    // and hip are bound. In the second, node 2 stands in the second slot and is bound alone,
    // without hip or Mover.
    const int32_t cases[][3] = {{1, -1, -1}, {-1, 2, -1}};
    const bool expected[][3] = {{true, true, false}, {false, false, true}};
    for (int c = 0; c < 2; ++c)
    {
        // Overwrites the avatar's own list, so the build that follows sees it. The last list, {-1,
        // 2, -1}, is still in place for the exposed build further down.
        std::copy(cases[c], cases[c] + 3, listed);
        SkeletonTransformBindings* partial = SkeletonTransformBindings::BuildForHierarchy(*m_Mover, avatar, m_Allocator);
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(partial->m_NodeTransforms[n] != nullptr, expected[c][n]) << c << " " << n;
        SkeletonTransformBindings::Destroy(partial, m_Allocator);
    }

    // Without a hierarchy only the root's direct children count.
    SkeletonTransformBindings* exposed = SkeletonTransformBindings::BuildForExposed(*m_Mover, avatar, m_Allocator);
    // The leg is a grandchild of the Mover and is left out. Hip is taken although the list names
    // only node 2 by now.
    ASSERT_EQ(exposed->m_ExposedCount, 1u);
    EXPECT_EQ(exposed->m_ExposedTransforms[0].m_Transform, m_HipTransform);
    EXPECT_EQ(exposed->m_ExposedTransforms[0].m_NodeIndex, 1);
    EXPECT_EQ(exposed->m_ExposedTransforms[0].m_PoseNodeIndex, 1);
    WriteExposedTransforms(*exposed, pose);
    // Checked as a world position here; 5 is the y of hip's (4, 5, 6) in the avatar.
    EXPECT_EQ(m_HipTransform->GetPosition().y, 5.0f);
    EXPECT_TRUE(m_HipTransform->HasEvent(&SkeletonTransformBindings::OnTargetDestroyed, exposed));
    SkeletonTransformBindings::Destroy(exposed, m_Allocator);
    EXPECT_FALSE(m_HipTransform->HasEvent(&SkeletonTransformBindings::OnTargetDestroyed, exposed));
    // Callbacks are registered per set: hip is bound by both skeletons, and destroying one of them
    // must leave the other's callback in place, or a later destruction would leave a stale pointer
    // in m_Skeleton.
    EXPECT_TRUE(m_HipTransform->HasEvent(&SkeletonTransformBindings::OnTargetDestroyed, m_Skeleton));

    // A destroyed node transform is cleared and the pose skips it.
    DestroyObjectImmediate(m_LegTransform->GetGameObject(), true);
    EXPECT_EQ(m_Skeleton->m_NodeTransforms[2], nullptr);
    // Node 2 is null at this point, so this call has to step over it and still handle the others.
    WriteSkeletonPose(*m_Skeleton, pose);
}

TEST_F(AnimatorBindingsTest, WithoutAHierarchyTheSkeletonPoseStandsInForTheScene)
{
    // hip's position animated; leg's position constant at the pose's (0, 2, 0), hip's scale at 1.
    AnimatorBoundValues& values = Bind(R"([{"path": "hip", "attribute": "position"},
                                           {"path": "hip/leg", "attribute": "position"},
                                           {"path": "hip", "attribute": "scale"}])",
                                       {0, 0, 0}, {0, 2, 0, 1, 1, 1}, true, true);
    // Hip's position is animated and still not counted among the transform values. It reaches the
    // skeleton through the node's value binding, checked at the end: node 1 takes position 0.
    EXPECT_EQ(values.m_TransformValueCount, 0u);
    EXPECT_TRUE(values.m_ConstantsDropped) << "compared with the pose, not the scene's (0, 1, 0)";
    // The pose has hip at (4, 5, 6); a default read from the scene would have given 1.
    EXPECT_EQ(Defaults().m_PositionValues[0].x, 4.0f) << "hip's default from the pose";
    EXPECT_EQ(values.m_BindingConstant.m_SkeletonValueBindings[1].m_PositionIndex, 0);
}
}
}
