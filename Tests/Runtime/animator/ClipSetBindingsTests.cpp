// The clip-set bindings of a controller: constant transform curves set aside, the one value
// layout of all clips in binding order, each clip's remap tables and curve count, layer masks,
// curve-driven parameters, and the clip records of resolved, missing and repeated clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/animation/AnimationBindingRegistry.h"
#include "Runtime/animator/ClipSetBindings.h"
#include "Runtime/dozidad/runtime/ValueArray.h"
#include "Tests/Runtime/animation/AnimationTestSupport.h"
#include "Tests/Runtime/animator/AnimatorBindingTestSupport.h"
#include "Tests/Runtime/dozidad/runtime/ControllerTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace dozidad_test
{
namespace clip_set_tests
{
using dozidad::animation::AnimationSet;
using dozidad::animation::AnimationSetClip;

// Parameter order matters: Speed is parameter 0 and Jump parameter 1, the indices the parameter
// table is checked by. Both layers run state machine 0, so their masks are the only difference
// between them.
const char* const kController = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Jump", "type": "trigger"}],
  "layers": [{"name": "Base", "stateMachine": 0},
             {"name": "Upper", "stateMachine": 0, "skeletonMask": [{"path": "hip", "weight": 1},
                                                                   {"path": "hip/leg", "weight": 0}]}],
  "stateMachines": [{"name": "Base", "defaultState": "Walk",
                     "states": [{"name": "Walk", "motion": {"clip": "walk"}}]}]
})";

uint32_t Hash(const char* text)
{
    return ComputeAnimationCRC32(text);
}

// Holds one controller, one counting allocator and at most one set of bindings for each test. Set
// and Value read through m_Bindings, so they may be used only after Build.
class ClipSetBindingsTest : public AnimationTests::AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        m_Controller = LoadController(kController);
        // A fatal failure here makes gtest skip the test body, but TearDown still runs, with
        // m_Bindings null.
        ASSERT_NE(m_Controller, nullptr);
    }
    void TearDown() override
    {
        // m_Bindings may be null at this point, as after the first test, which destroys each of
        // its builds itself. The live count is read only after this call, so it covers all that
        // Build allocated.
        ClipSetBindings::Destroy(m_Bindings, m_Allocator);
        EXPECT_EQ(m_Allocator.GetLiveCount(), 0) << "Destroy gives back every block";
        AnimationTest::TearDown();
    }

    AnimationClip& AnimatorClip(const char* name, const std::string& json)
    {
        AnimationClip& clip = MakeClip(name);
        SetAnimatorClip(clip, json);
        return clip;
    }
    // A clip's position in the list becomes its index in m_ClipConstant; null entries are allowed.
    // The result overwrites m_Bindings without freeing what it held, so a test that builds again
    // has to destroy the earlier bindings first, or TearDown finds live blocks.
    ClipSetBindings& Build(std::vector<AnimationClip*> clips)
    {
        m_Bindings = ClipSetBindings::Build(&m_Controller->Get(), clips.data(), static_cast<uint32_t>(clips.size()),
                                            m_Allocator);
        EXPECT_NE(m_Bindings, nullptr);
        return *m_Bindings;
    }
    const AnimationSet& Set() const { return *m_Bindings->m_AnimationSet; }
    const dozidad::ValueConstant& Value(uint32_t i) const { return Set().m_AnimatedValues->m_ValueArray[i]; }

    std::unique_ptr<ReadController> m_Controller;
    CountingAllocator m_Allocator;
    ClipSetBindings* m_Bindings = nullptr;
};

// One position binding takes three curves, x, y and z, which is why the cases below give three
// floats per clip.
const char* const kHipPosition = R"([{"path": "hip", "attribute": "position"}])";

TEST_F(ClipSetBindingsTest, ATransformCurveIsConstantOnlyWhereEveryClipHoldsTheSameConstant)
{
    // Each clip gets its floats either as sampled or as constant values, one list filled and the
    // other empty. With a single binding in play, animatedCount is 0 or 1.
    struct Case
    {
        const char* what;
        std::vector<float> firstAnimated, firstConstants, secondAnimated, secondConstants;
        uint64_t animatedCount;
    };
    // The third case uses equal numbers in both clips on purpose: being sampled in one clip is
    // enough to make the curve animated, whatever its values are.
    const Case cases[] = {
        {"the same constants", {}, {1, 2, 3}, {}, {1, 2, 3}, 0},
        {"different constants", {}, {1, 2, 3}, {}, {1, 2, 4}, 1},
        {"sampled in one clip", {}, {1, 2, 3}, {1, 2, 3}, {}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AnimationClip& walk = AnimatorClip("walk", AnimatorClipJson(kHipPosition, c.firstAnimated, c.firstConstants));
        AnimationClip& run = AnimatorClip("run", AnimatorClipJson(kHipPosition, c.secondAnimated, c.secondConstants));
        const ClipSetBindings& bindings = Build({&walk, &run});
        // A fatal failure leaves the test in the middle of the loop with m_Bindings still set, and
        // TearDown then frees it.
        ASSERT_EQ(bindings.m_TransformBindingCount, 1u);
        EXPECT_EQ(bindings.m_AnimatedTransformCount, c.animatedCount);
        EXPECT_EQ(bindings.m_TransformBindings[0].m_Path, Hash("hip"));
        EXPECT_EQ(bindings.m_TransformBindings[0].m_Attribute, kClipSetPosition);
        // A constant transform has its floats stored once for the whole set, here 1, 2, 3. As soon
        // as it counts as animated, nothing of it is left in the constant values.
        if (c.animatedCount == 0)
        {
            ASSERT_EQ(bindings.m_ConstantValueCount, 3u);
            EXPECT_EQ(std::vector<float>(bindings.m_ConstantValues, bindings.m_ConstantValues + 3),
                      (std::vector<float>{1, 2, 3}));
        }
        else
            EXPECT_EQ(bindings.m_ConstantValueCount, 0u);
        // Constant or not, the value has its entry; the clips evaluate only animated curves.
        ASSERT_EQ(Set().m_AnimatedValues->m_Count, 1u);
        EXPECT_EQ(Value(0).m_Type, dozidad::kPositionType);
        // In the second and third case the first clip holds the position as constants, yet it
        // still needs curves 0 to 2, because the transform is animated for the set as a whole.
        // Only a set-wide constant brings the count down to 0.
        EXPECT_EQ(Set().m_ClipConstant[0].m_TotalCurveCount, c.animatedCount == 0 ? 0u : 3u);
        EXPECT_EQ(Set().m_ClipConstant[0].m_PositionBindings[0], c.animatedCount == 0 ? -1 : 0)
            << "a constant is never sampled";
        // Freed by hand because the next pass builds again; the pointer is cleared so that
        // TearDown does not destroy the last pass's bindings a second time.
        ClipSetBindings::Destroy(m_Bindings, m_Allocator);
        m_Bindings = nullptr;
    }
}

// walk: every curve sampled; its bindings deliberately out of binding order.
const char* const kWalkBindings = R"([
  {"path": "hip/leg", "attribute": "position"},
  {"path": "hip", "attribute": "rotation"},
  {"path": "hip", "attribute": "position"},
  {"path": "hip/leg", "attribute": "scale"},
  {"path": "", "classID": 114, "script": 7, "attribute": "glow"},
  {"path": "", "classID": 95, "attribute": "Speed"},
  {"path": "", "classID": 95, "attribute": "GravityWeight"},
  {"path": "", "classID": 95, "customType": 8, "attribute": 12},
  {"path": "hip", "classID": 212, "attribute": "m_Sprite", "reference": true},
  {"path": "hip/leg", "classID": 137, "customType": 20, "attribute": "blendShape.smile"}
])";
// Speed takes curve 0 and hip's position curves 1 to 3, an order that differs from walk's, so a
// remap shared between the clips would fail the checks.
const char* const kRunBindings = R"([
  {"path": "", "classID": 95, "attribute": "Speed"},
  {"path": "hip", "attribute": "position"}
])";

// The expected order is worked out from the path and attribute hashes at run time, since the order
// of two hashes cannot be told from their names. Each clip's table is then checked slot by slot
// against the curve numbers that follow from its own binding list.
TEST_F(ClipSetBindingsTest, OneValueLayoutInBindingOrderWithEachClipsOwnRemap)
{
    // The 19 curves in list order: leg position 0 to 2, hip rotation 3 to 6, hip position 7 to 9,
    // leg scale 10 to 12, glow 13, Speed 14, GravityWeight 15, the muscle curve 16, the sprite
    // reference 17, smile 18.
    AnimationClip& walk = AnimatorClip("walk", AnimatorClipJson(kWalkBindings, std::vector<float>(19, 0.5f)));
    // The bindings use curves 0 to 3; the extra pair names curve 20 as a muscle curve, far beyond
    // them.
    AnimationClip& run = AnimatorClip("run", AnimatorClipJson(kRunBindings, std::vector<float>(4, 0.5f), {}, "[[5, 20]]"));
    // These ids need not belong to real objects: the test compares only the address and the size
    // of the list.
    walk.GetBindingConstant().pptrCurveMapping = {501, 502};
    const ClipSetBindings& bindings = Build({&walk, &run});

    // Transforms: positions, rotations, scales, each by ascending path hash.
    std::vector<std::pair<uint32_t, uint32_t>> positions{{Hash("hip"), 1}, {Hash("hip/leg"), 1}};
    // Pairs compare by hash first. Rotation and scale occur once each, so only the two positions
    // need sorting.
    std::sort(positions.begin(), positions.end());
    const std::vector<std::pair<uint32_t, uint32_t>> transforms{
        positions[0], positions[1], {Hash("hip"), kClipSetRotation}, {Hash("hip/leg"), kClipSetScale}};
    ASSERT_EQ(bindings.m_TransformBindingCount, 4u);
    EXPECT_EQ(bindings.m_AnimatedTransformCount, 4u);
    for (size_t i = 0; i < transforms.size(); ++i)
    {
        EXPECT_EQ(bindings.m_TransformBindings[i].m_Path, transforms[i].first) << i;
        EXPECT_EQ(bindings.m_TransformBindings[i].m_Attribute, transforms[i].second) << i;
    }

    // Floats by class id (95 before 114 before 137), then custom type, path, script, attribute;
    // the muscle curve is left out.
    const uint32_t speed = Hash("Speed");
    const uint32_t gravity = Hash("GravityWeight");
    // Speed and GravityWeight agree in class, custom type, path and script, so their attribute
    // hashes alone decide which comes first. Glow and smile follow by their higher class ids.
    const std::vector<uint32_t> floatAttributes{std::min(speed, gravity), std::max(speed, gravity), Hash("glow"),
                                                Hash("blendShape.smile")};
    ASSERT_EQ(bindings.m_FloatBindingCount, floatAttributes.size());
    for (size_t i = 0; i < floatAttributes.size(); ++i)
        EXPECT_EQ(bindings.m_FloatBindings[i].attribute, floatAttributes[i]) << i;
    EXPECT_EQ(bindings.m_FloatBindings[2].script, 7);
    ASSERT_EQ(bindings.m_ReferenceBindingCount, 1u);
    EXPECT_EQ(bindings.m_ReferenceBindings[0].attribute, Hash("m_Sprite"));

    // The value constant: floats, references, transforms with their path ids.
    ASSERT_EQ(Set().m_AnimatedValues->m_Count, 9u);
    for (uint32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Value(i).m_ID, floatAttributes[i]);
        EXPECT_EQ(Value(i).m_Type, dozidad::kFloatType);
        // m_Index counts within the value's own type. It equals the position in the list only for
        // the floats, because they come first.
        EXPECT_EQ(Value(i).m_Index, i);
    }
    EXPECT_EQ(Value(4).m_Type, dozidad::kInt32Type);
    EXPECT_EQ(Value(4).m_ID, Hash("m_Sprite"));
    const uint32_t transformTypes[] = {dozidad::kPositionType, dozidad::kPositionType, dozidad::kQuaternionType,
                                       dozidad::kScaleType};
    // The index starts again at 0 for each type: two positions get 0 and 1, then the single
    // rotation and the single scale get 0 each.
    const uint32_t transformIndices[] = {0, 1, 0, 0};
    for (uint32_t i = 0; i < 4; ++i)
    {
        // A transform is identified by its path hash, while floats and references carry their
        // attribute hash, so smile's path does not show in its id.
        EXPECT_EQ(Value(5 + i).m_ID, transforms[i].first) << i;
        EXPECT_EQ(Value(5 + i).m_Type, transformTypes[i]) << i;
        EXPECT_EQ(Value(5 + i).m_Index, transformIndices[i]) << i;
    }

    // walk's remap follows walk's curve order.
    const AnimationSetClip& walkRecord = Set().m_ClipConstant[0];
    // Slot of hip among the two positions; with only slots 0 and 1, the other one, hip/leg, is 1 -
    // hipPosition.
    const int hipPosition = positions[0].first == Hash("hip") ? 0 : 1;
    // A table is indexed by the value's slot and holds the first curve of that value in the clip.
    // Hip's position therefore reads 7 and covers 7 to 9.
    EXPECT_EQ(walkRecord.m_PositionBindings[1 - hipPosition], 0) << "hip/leg";
    EXPECT_EQ(walkRecord.m_QuaternionBindings[0], 3);
    EXPECT_EQ(walkRecord.m_PositionBindings[hipPosition], 7);
    EXPECT_EQ(walkRecord.m_ScaleBindings[0], 10);
    // The same trick for the floats: Speed and GravityWeight share slots 0 and 1, so 1 -
    // speedFloat is GravityWeight's slot.
    const int speedFloat = speed < gravity ? 0 : 1;
    EXPECT_EQ(walkRecord.m_FloatBindings[2], 13) << "glow";
    EXPECT_EQ(walkRecord.m_FloatBindings[speedFloat], 14);
    EXPECT_EQ(walkRecord.m_FloatBindings[1 - speedFloat], 15);
    EXPECT_EQ(walkRecord.m_IntBindings[0], 17);
    EXPECT_EQ(walkRecord.m_FloatBindings[3], 18);
    // The skipped muscle curve 16 still counts, as the total has to cover curve 18.
    EXPECT_EQ(walkRecord.m_TotalCurveCount, 19u);
    // run's its own, and its count reaches past its largest muscle curve.
    const AnimationSetClip& runRecord = Set().m_ClipConstant[1];
    EXPECT_EQ(runRecord.m_FloatBindings[speedFloat], 0);
    // -1 marks a value of the common layout for which this clip has no curve.
    EXPECT_EQ(runRecord.m_FloatBindings[1 - speedFloat], -1);
    EXPECT_EQ(runRecord.m_PositionBindings[hipPosition], 1);
    EXPECT_EQ(runRecord.m_PositionBindings[1 - hipPosition], -1);
    EXPECT_EQ(runRecord.m_QuaternionBindings[0], -1);
    EXPECT_EQ(runRecord.m_IntBindings[0], -1);
    // Largest muscle curve 20 plus one gives 21, although the bindings alone would need only 4.
    EXPECT_EQ(runRecord.m_TotalCurveCount, 21u);
    EXPECT_EQ(runRecord.m_Clip, run.GetMuscleClip());
    EXPECT_EQ(runRecord.m_ClipID, 1);

    // Layer masks: Base takes everything; Upper's mask lists "hip" (and "hip/leg" without
    // weight): hip's values and every float.
    const dozidad::ValueArrayMask& base = *Set().m_LayerMasks[0];
    const dozidad::ValueArrayMask& upper = *Set().m_LayerMasks[1];
    for (uint32_t i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(base.m_FloatValues[i]);
        EXPECT_TRUE(upper.m_FloatValues[i]);
    }
    EXPECT_TRUE(base.m_IntValues[0] && base.m_QuaternionValues[0] && base.m_ScaleValues[0]);
    EXPECT_TRUE(base.m_PositionValues[0] && base.m_PositionValues[1]);
    EXPECT_TRUE(upper.m_PositionValues[hipPosition]);
    EXPECT_FALSE(upper.m_PositionValues[1 - hipPosition]);
    EXPECT_TRUE(upper.m_QuaternionValues[0]);
    // The only scale belongs to hip/leg, which the mask lists with weight 0, so being listed is
    // not enough to let a value through.
    EXPECT_FALSE(upper.m_ScaleValues[0]);
    EXPECT_FALSE(upper.m_IntValues[0]) << "a reference's id is its attribute, not a path";

    // A reference curve's value picks an instance id of its clip's reference list.
    const std::vector<InstanceID>& references = walk.GetBindingConstant().pptrCurveMapping;
    EXPECT_EQ(Set().m_IntTableStride, static_cast<int32_t>(sizeof(InstanceID)));
    // The table points into the clip's own vector and is no copy. Changing that list while the
    // bindings are in use could leave the pointer dangling.
    EXPECT_EQ(walkRecord.m_IntTable, reinterpret_cast<const uint8_t*>(references.data()));
    // The size is in bytes, like the stride: two references give twice the size of an id.
    EXPECT_EQ(walkRecord.m_IntTableSize, 2 * sizeof(InstanceID));
    EXPECT_EQ(runRecord.m_IntTable, nullptr) << "run has no references";
    EXPECT_EQ(runRecord.m_IntTableSize, 0u);

    // An Animator curve named as a parameter drives it: the table names the float value.
    ASSERT_EQ(Set().m_ParameterCount, 2u);
    // Fatal on a mismatch, because the entry serves as an index into the value array in the next
    // lines. Speed's slot among the floats is also its index in that array, as the floats come
    // first.
    ASSERT_EQ(Set().m_ParameterToCurve[0], speedFloat);
    EXPECT_EQ(Value(Set().m_ParameterToCurve[0]).m_ID, speed);
    EXPECT_EQ(Value(Set().m_ParameterToCurve[0]).m_Type, dozidad::kFloatType);
    // Jump has no curve of its name in either clip, so its parameter is not driven.
    EXPECT_EQ(Set().m_ParameterToCurve[1], -1);
    EXPECT_EQ(Set().m_GravityWeightIndex, 1 - speedFloat);
}

// The list position is what a record is found by, so null and legacy clips keep an empty record
// instead of closing the gap.
TEST_F(ClipSetBindingsTest, ClipRecordsOfRepeatedMissingAndLegacyClips)
{
    AnimationClip& walk = AnimatorClip("walk", AnimatorClipJson(kHipPosition, {1, 2, 3}));
    AnimationClip& legacy = MakeLegClip("legacy");
    Build({&walk, nullptr, &legacy, &walk});
    ASSERT_EQ(Set().m_ClipCount, 4u);
    // Entries 0 and 3 are the same clip: both records share its muscle clip but carry their own
    // id, equal to their list position.
    for (uint32_t i : {0u, 3u})
    {
        EXPECT_EQ(Set().m_ClipConstant[i].m_Clip, walk.GetMuscleClip());
        EXPECT_EQ(Set().m_ClipConstant[i].m_ClipID, static_cast<int32_t>(i));
        EXPECT_EQ(Set().m_ClipConstant[i].m_PositionBindings[0], 0);
    }
    // An entry without a usable clip has a null muscle clip, id -1 and no remap tables, so its
    // tables must not be read before the clip has been checked.
    for (uint32_t i : {1u, 2u})
    {
        EXPECT_EQ(Set().m_ClipConstant[i].m_Clip, nullptr);
        EXPECT_EQ(Set().m_ClipConstant[i].m_ClipID, -1);
        EXPECT_EQ(Set().m_ClipConstant[i].m_PositionBindings, nullptr);
    }
    // The clip listed twice adds its hip position to the layout once.
    EXPECT_EQ(m_Bindings->m_TransformBindingCount, 1u);

    // Called directly and not through the fixture's Build, which expects a result and would
    // overwrite m_Bindings. Without a controller there is nothing to build, and TearDown's count
    // shows that no block stays behind.
    EXPECT_EQ(ClipSetBindings::Build(nullptr, nullptr, 0, m_Allocator), nullptr);
}

TEST_F(ClipSetBindingsTest, CurveIndicesFromClipDataAreChecked)
{
    // The capture has to start before Build, which writes the messages looked for below.
    ConsoleCapture console;
    // A float that fits, then a position that needs curves 1 to 3 of a clip of three.
    AnimationClip& shortClip = AnimatorClip(
        "short", AnimatorClipJson(R"([{"classID": 114, "attribute": "glow"}, {"path": "hip", "attribute": "position"}])",
                                  {1, 2, 3}));
    // 8192 constant rotations take curves 0 to 32767; a float's curve 32768 fits no int16 entry.
    std::string many = "[";
    for (int i = 0; i < 8192; ++i)
        many += "{\"path\": \"b" + std::to_string(i) + "\", \"attribute\": \"rotation\"},";
    // Each pass of the loop ends in a comma, so this last entry also completes the JSON list. It
    // becomes binding 8192, as the rotations are 0 to 8191.
    many += R"({"classID": 114, "attribute": "lit"}])";
    std::vector<float> constants;
    // Four floats per rotation, in the order of the bindings: 8192 times 4 is 32768 floats, and
    // the one for lit comes after them.
    for (int i = 0; i < 8192; ++i)
        constants.insert(constants.end(), {0, 0, 0, 1});
    constants.push_back(1);
    AnimationClip& longClip = AnimatorClip("long", AnimatorClipJson(many, {}, constants));

    const ClipSetBindings& bindings = Build({&shortClip, &longClip});
    // Binding 1 would need curve 3, but a clip of three curves ends at curve 2. Glow, binding 0,
    // is not affected and stays bound.
    EXPECT_NE(console.Text().find("Binding 1 of clip 'short' reaches past the clip's 3 curves"), std::string::npos)
        << console.Text();
    EXPECT_NE(console.Text().find("The curve index 32768 of binding 8192 of clip 'long'"), std::string::npos);
    EXPECT_EQ(bindings.m_TransformBindingCount, 8192u) << "only the long clip's rotations";
    // The short clip has none of these rotations, and lacking them does not make them animated:
    // the constants of the long clip alone decide.
    EXPECT_EQ(bindings.m_AnimatedTransformCount, 0u);
    EXPECT_EQ(bindings.m_ConstantValueCount, 8192u * 4);
    ASSERT_EQ(bindings.m_FloatBindingCount, 1u) << "glow binds, lit does not";
    EXPECT_EQ(bindings.m_FloatBindings[0].attribute, Hash("glow"));
    // Glow is the short clip's first curve, so its entry is 0.
    EXPECT_EQ(Set().m_ClipConstant[0].m_FloatBindings[0], 0);
    EXPECT_EQ(Set().m_ClipConstant[0].m_TotalCurveCount, 3u)
        << "every sampled curve counts, bound or not: sampling writes them all";
}
}
}
