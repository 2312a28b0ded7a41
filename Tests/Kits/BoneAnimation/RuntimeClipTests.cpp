// Run-time clips: which bones animate colour, the colours they report over time, mixing, and
// dropping colour animation whose weight never leaves 0.
#include <vector>

#include "Kits/BoneAnimation/TriggerFrames.h"
#include "Tests/Kits/BoneAnimation/BoneAnimationTestSupport.h"

using namespace ZiruvoZedez;
using BoneAnimationTests::Text;
using RevazErevav::Color;

namespace
{
// Members follow the argument order of AddKeyframe, so a braced key such as {4, 0.5f, 10.0f, 0}
// reads as time 4, value 0.5, tangent in 10, tangent out 0.
struct Key
{
    float time, value, inTangent, outTangent;
};

// An empty list gives a curve object without keys, which is not the same as a null curve; the
// weight cases below expect opposite results for the two.
AnimationCurveSerializable* StoredCurve(std::initializer_list<Key> keys)
{
    auto* curve = ScriptNew<AnimationCurveSerializable>();
    for (const Key& key : keys)
        curve->AddKeyframe(key.time, key.value, key.inTangent, key.outTangent);
    return curve;
}

// A run-time entry with the given stored weight curve and channels (r, g, b, a each a one-key
// curve of that value), woken as a character's wake does.
AnimationClipBone_Lite* WokenEntry(AnimationCurveSerializable* weight, Color channels = Color(0.2f, 0.4f, 0.6f, 0.8f))
{
    auto* entry = ScriptNew<AnimationClipBone_Lite>();
    entry->colorRCurveSerialized = StoredCurve({{0, channels.r, 0, 0}});
    entry->colorGCurveSerialized = StoredCurve({{0, channels.g, 0, 0}});
    entry->colorBCurveSerialized = StoredCurve({{0, channels.b, 0, 0}});
    entry->colorACurveSerialized = StoredCurve({{0, channels.a, 0, 0}});
    // May be null: the entry then has no weight curve at all and does not animate colour.
    entry->colorBlendWeightCurveSerialized = weight;
    // Has to come after the curves are assigned, because waking decides animatesColor from the
    // stored weight curve.
    entry->InitializeColorCurves();
    return entry;
}

using BoneRuntimeClipTest = BoneAnimationTests::BoneAnimationTest;
}

TEST_F(BoneRuntimeClipTest, TheWeightCurveDecidesWhetherABoneAnimatesColour)
{
    // Only a missing curve or a single key of exactly 0 switches colour off. The 0.0001 case shows
    // there is no tolerance, and two zero keys still count as animating because waking does not
    // look for a curve that is zero throughout; baking does that.
    struct Case
    {
        const char* name;
        AnimationCurveSerializable* weight;
        bool animates;
    } const cases[] = {
        {"one key 0", StoredCurve({{0, 0.0f, 0, 0}}), false},
        {"one key 0.0001", StoredCurve({{0, 0.0001f, 0, 0}}), true},
        {"two keys 0", StoredCurve({{0, 0.0f, 0, 0}, {8, 0.0f, 0, 0}}), true},
        {"no keys", StoredCurve({}), true},
        {"none", nullptr, false},
    };
    for (const Case& c : cases)
    {
        AnimationClipBone_Lite* entry = WokenEntry(c.weight);
        EXPECT_EQ(entry->animatesColor, c.animates) << c.name;
        // The 9s are seeds no case expects back, so the checks prove that the call writes both
        // outputs even when it returns false: opaque black and weight 0.
        Color color(9, 9, 9, 9);
        float weight = 9.0f;
        EXPECT_EQ(entry->EvaluateAnimationColor(3.0f, color, weight), c.animates) << c.name;
        if (!c.animates)
        {
            EXPECT_EQ(color, Color(0.0f, 0.0f, 0.0f, 1.0f)) << c.name;
            EXPECT_EQ(weight, 0.0f) << c.name;
        }
        else
            EXPECT_EQ(color, Color(0.2f, 0.4f, 0.6f, 0.8f)) << c.name;
    }
}

TEST_F(BoneRuntimeClipTest, ColoursClampToTheUnitRange)
{
    // The weight curve overshoots between its keys through its tangents; the channels sit
    // outside the range outright.
    AnimationClipBone_Lite* entry =
        WokenEntry(StoredCurve({{0, 0.5f, 0, 10.0f}, {4, 0.5f, 10.0f, 0}}), Color(-0.5f, 1.5f, 0.5f, 2.0f));
    Color color;
    float weight = 0.0f;
    // With cubic Hermite interpolation the weight at time 1, a quarter of the way through the
    // 4-long segment, is 0.5 + 0.09375 * 40 = 4.25, far enough above 1 to show the clamp.
    ASSERT_TRUE(entry->EvaluateAnimationColor(1.0f, color, weight));
    EXPECT_EQ(color.r, 0.0f);
    EXPECT_EQ(color.g, 1.0f);
    EXPECT_FLOAT_EQ(color.b, 0.5f);
    EXPECT_EQ(color.a, 1.0f);
    EXPECT_EQ(weight, 1.0f);
    // A null curve yields the fallback passed as the last argument.
    EXPECT_EQ(AnimationClipBone_Lite::EvalCurveAt(nullptr, 1.0f, 0.25f), 0.25f);
}

TEST_F(BoneRuntimeClipTest, AMixingClipColoursOnlyItsMixedBones)
{
    // Only bone 1 is marked as mixed. The run-time clip is built from this authoring clip and
    // takes over its name, layer and number of bones.
    auto* authoring = ScriptNew<AnimationClipSM>(Text("Wave"));
    authoring->AddBone(0);
    authoring->AddBone(1)->mixTransform = true;
    authoring->layer = 2;
    authoring->maxFrame = 40;
    auto* clip = ScriptNew<AnimationClipSM_Lite>(authoring);
    EXPECT_EQ(BoneAnimationTests::UTF8(clip->animationName), "Wave");
    EXPECT_EQ(clip->layer, 2);
    ASSERT_EQ(clip->bones->Count(), 2);
    for (int32_t i = 0; i < 2; ++i)
    {
        // Copied clip bones carry empty stored curves; give both a real colour.
        (*clip->bones)[i] = WokenEntry(StoredCurve({{0, 0.5f, 0, 0}}));
        (*clip->bones)[i]->mixTransform = i == 1;
    }

    for (bool mix : {true, false})
    {
        // With mix on, bone 0 is refused although its curves animate; with mix off both bones
        // answer. The weight checked last is bone 1's, since its call overwrites the variable.
        clip->mix = mix;
        Color color;
        float weight = 0.0f;
        EXPECT_EQ(clip->EvaluateAnimationBoneColor(0, 1.0f, color, weight), !mix);
        EXPECT_TRUE(clip->EvaluateAnimationBoneColor(1, 1.0f, color, weight));
        EXPECT_EQ(weight, 0.5f);
    }
}

TEST_F(BoneRuntimeClipTest, BakingEmptiesColourAnimationWhoseWeightStaysZero)
{
    auto* assets = NewAsset<BoneAnimationRuntimeAssets>();
    // Runs before the test assigns a clip array, so baking has to cope with that state too.
    assets->BakeAnimationClips();
    auto* clip = ScriptNew<AnimationClipSM_Lite>();
    clip->bones = NewBoneList<AnimationClipBone_Lite*>();
    // Two zero keys leave animatesColor on after waking, so a later false can only come from the
    // bake. The other entry reaches 0.3 at time 5 and must be left alone.
    AnimationClipBone_Lite* zero = WokenEntry(StoredCurve({{0, 0.0f, 0, 0}, {5, 0.0f, 0, 0}}));
    AnimationClipBone_Lite* kept = WokenEntry(StoredCurve({{0, 0.0f, 0, 0}, {5, 0.3f, 0, 0}}));
    clip->bones->Add(zero);
    clip->bones->Add(kept);
    assets->mAnimationClips = ScriptNewArray<AnimationClipSM_Lite*>(1);
    (*assets->mAnimationClips)[0] = clip;

    assets->BakeAnimationClips();
    EXPECT_FALSE(zero->animatesColor);
    EXPECT_EQ(zero->colorBlendWeightCurveSerialized->keyframes->Count(), 0);
    EXPECT_EQ(zero->colorRCurveSerialized->keyframes->Count(), 0);
    EXPECT_TRUE(kept->animatesColor);
    EXPECT_EQ(kept->colorRCurveSerialized->keyframes->Count(), 1);

    // Woken again, the emptied entry animates colour (0, 0, 0, 0) at weight 0.
    zero->InitializeColorCurves();
    Color color;
    float weight = 1.0f;
    // A weight curve without keys counts as animating, so the call succeeds again. The keyless
    // channels each give 0, alpha included, whereas a refused entry reports alpha 1.
    EXPECT_TRUE(zero->EvaluateAnimationColor(2.0f, color, weight));
    EXPECT_EQ(color, Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(weight, 0.0f);
}
