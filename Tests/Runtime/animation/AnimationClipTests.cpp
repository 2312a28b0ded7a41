// Animation clips: time range and length, curves set at run time, refusals and the messages.
#include <gtest/gtest.h>

#include <limits>

#include "Runtime/animation/AnimationClip.h"
#include "Runtime/animation/AnimationClipScripting.h"
#include "Runtime/animation/ClipRangeCopy.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Runtime/animation/AnimationTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

using namespace AnimationTests;

namespace
{
// Makes clips and destroys them after each test, and captures the console for as long as the test
// runs.
class AnimationClipTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Ids are kept rather than pointers, so a clip that is already gone is simply not found
        // and gets skipped.
        for (InstanceID id : m_Made)
            if (Object* object = FindObjectInMap(id))
                DestroySingleObject(object);
    }
    // The caller gets a reference only; the fixture destroys the clip.
    AnimationClip& Make()
    {
        AnimationClip* clip = CreateObjectOfType<AnimationClip>();
        m_Made.push_back(clip->GetInstanceID());
        return *clip;
    }
    std::vector<InstanceID> m_Made;
    // The text builds up over the whole test, so a test with several refusals has to search for a
    // different message each time.
    ConsoleCapture m_Console;
};
}

TEST_F(AnimationClipTest, RangeAndLengthComeFromKeysEventsAndObjectCurves)
{
    struct Case
    {
        const char* what;
        std::function<void(AnimationClip&)> fill;
        float begin;
        float end;
    };
    // A clip without content still has the range 0 to 1. Otherwise the range begins at the first
    // key or event, not at 0.
    const Case cases[] = {
        {"empty", [](AnimationClip&) {}, 0.0f, 1.0f},
        {"events only",
         [](AnimationClip& clip) {
             // One variable serves for both events. The expected start of 0.5 holds only if
             // AddEvent stored a copy before the time was changed to 2.
             AnimationEvent event;
             event.time = 0.5f;
             clip.AddEvent(event);
             event.time = 2.0f;
             clip.AddEvent(event);
         },
         0.5f, 2.0f},
        {"keys at 1 and 3",
         [](AnimationClip& clip) {
             const AnimationCurve<float> curve = MakeCurve({{1.0f, 0.0f}, {3.0f, 1.0f}});
             clip.SetCurve("", 4, 0, "localScale.y", &curve);
         },
         1.0f, 3.0f},
        {"object curve one sample longer",
         [](AnimationClip& clip) {
             // An object curve reaches one sample beyond its last key: at the default rate of 60
             // the end is 1 + 1/60, about 1.0167.
             PPtrCurve curve;
             curve.curve = {{0.0f, 0}, {1.0f, 0}};
             clip.AddPPtrCurve(curve);
         },
         0.0f, 1.0f + 1.0f / 60.0f},
        {"object curve with a sample rate that is no positive number",
         [](AnimationClip& clip) {
             // With a rate of 0 there is no sample length to add (1/0), so the range ends on the
             // last key, at 1.
             PPtrCurve curve;
             curve.curve = {{0.0f, 0}, {1.0f, 0}};
             clip.AddPPtrCurve(curve);
             clip.SetSampleRate(0.0f);
         },
         0.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        AnimationClip& clip = Make();
        c.fill(clip);
        clip.MarkChanged(false);
        EXPECT_FLOAT_EQ(clip.GetTimeRange().first, c.begin) << c.what;
        EXPECT_FLOAT_EQ(clip.GetTimeRange().second, c.end) << c.what;
        // The length is the end of the range and not its extent: events at 0.5 and 2 give 2, not
        // 1.5.
        EXPECT_FLOAT_EQ(clip.GetLength(), c.end) << c.what;
    }
}

TEST_F(AnimationClipTest, FourRotationComponentsMakeOneQuaternionCurve)
{
    AnimationClip& clip = Make();
    const char* attributes[4] = {"localRotation.x", "localRotation.y", "localRotation.z", "localRotation.w"};
    // The components get 0.1, 0.2, 0.3 and 0.4, so a mix-up would show. Only x gets post wrap mode
    // 2, which lets the last check tell whose mode was taken.
    for (int k = 0; k < 4; ++k)
    {
        AnimationCurve<float> curve = MakeCurve({{0.0f, 0.1f * static_cast<float>(k + 1)}});
        if (k == 0)
            curve.SetPostInfinity(2);
        // Path and key time are the same in the four calls, so each one fills in a component of
        // the same key instead of adding a curve.
        clip.SetCurve("hip", 4, 0, attributes[k], &curve);
    }
    ASSERT_EQ(clip.GetRotationCurves().size(), 1u);
    const AnimationCurve<Quaternionf>& rotation = clip.GetRotationCurves()[0].curve;
    ASSERT_EQ(rotation.GetKeyCount(), 1);
    // The squares add up to 0.3, so this is no unit quaternion: the components are stored as
    // given, without normalizing.
    const Quaternionf value = rotation.GetKey(0).value;
    EXPECT_FLOAT_EQ(value.x, 0.1f);
    EXPECT_FLOAT_EQ(value.y, 0.2f);
    EXPECT_FLOAT_EQ(value.z, 0.3f);
    EXPECT_FLOAT_EQ(value.w, 0.4f);
    EXPECT_EQ(rotation.GetPostInfinity(), 2) << "the wrap modes come from the x curve";
}

TEST_F(AnimationClipTest, SettingAComponentBetweenKeysInsertsKeysAndKeepsTheOthersInterpolated)
{
    AnimationClip& clip = Make();
    // The key times are 0 and 1 for x and 0.5 and 1 for y. The shared vector curve needs their
    // union, 0, 0.5 and 1, hence three keys.
    const AnimationCurve<float> x = MakeCurve({{0.0f, 0.0f}, {1.0f, 1.0f}});
    const AnimationCurve<float> y = MakeCurve({{0.5f, 7.0f}, {1.0f, 9.0f}});
    clip.SetCurve("", 4, 0, "localPosition.x", &x);
    clip.SetCurve("", 4, 0, "localPosition.y", &y);
    const auto& keys = clip.GetPositionCurves()[0].curve.m_Curve;
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_FLOAT_EQ(keys[1].time, 0.5f);
    EXPECT_FLOAT_EQ(keys[1].value.x, 0.5f) << "x interpolated at the new key";
    EXPECT_FLOAT_EQ(keys[0].value.y, 7.0f) << "before y's first key: its value";
    EXPECT_FLOAT_EQ(keys[2].value.y, 9.0f);
}

TEST_F(AnimationClipTest, RefusalsLogTheirMessagesAndLeaveTheClip)
{
    AnimationClip& clip = Make();
    const AnimationCurve<float> curve = MakeCurve({{0.0f, 1.0f}, {1.0f, 2.0f}});
    // Setting x alone is enough to create the quaternion curve that the removals below work on.
    clip.SetCurve("", 4, 0, "localRotation.x", &curve);

    // A null curve asks for removal. Both spellings, with and without "m_", address the same
    // curve, and a rotation can be removed only as a whole.
    clip.SetCurve("", 4, 0, "m_LocalRotation.x", nullptr);
    EXPECT_NE(m_Console.Text().find("Can't remove individual animation rotation curve m_LocalRotation.x you must remove "
                                    "the entire animation curve with m_LocalRotation."),
              std::string::npos);
    EXPECT_EQ(clip.GetRotationCurves().size(), 1u);
    clip.SetCurve("", 4, 0, "m_LocalRotation", nullptr);
    EXPECT_TRUE(clip.GetRotationCurves().empty());

    // Scale has no fourth component. The message is logged, yet a scale curve record without keys
    // remains in the clip, as the two checks below pin down.
    clip.SetCurve("", 4, 0, "localScale.w", &curve);
    EXPECT_NE(m_Console.Text().find("Can't assign curve because localScale.w is not a valid Transform property."),
              std::string::npos);
    ASSERT_EQ(clip.GetScaleCurves().size(), 1u);
    EXPECT_EQ(clip.GetScaleCurves()[0].curve.GetKeyCount(), 0);

    // -1 is the class id that ScriptingClassToClassID gives for a type that is no component.
    clip.SetCurve("", -1, 0, "m_Foo", &curve);
    EXPECT_NE(m_Console.Text().find("Can't assign curve because the type does not inherit from Component."),
              std::string::npos);

    clip.SetCurve("", 224, 0, "localPosition.x", &curve);
    // The count of one also shows that the refused call with class -1 added no float curve.
    ASSERT_EQ(clip.GetFloatCurves().size(), 1u) << "a rect transform's position is a float curve";
    EXPECT_EQ(clip.GetFloatCurves()[0].classID, 224);

    // Type 2 is not legacy. No earlier call in this test left a position curve, so the empty list
    // below speaks for this call alone.
    clip.SetAnimationType(2);
    clip.SetCurve("", 4, 0, "localPosition.x", &curve);
    EXPECT_NE(m_Console.Text().find("Can't use AnimationClip::SetCurve at Runtime on non Legacy AnimationClips"),
              std::string::npos);
    EXPECT_TRUE(clip.GetPositionCurves().empty());
}

TEST_F(AnimationClipTest, AnInvalidAnimationTypeIsRepairedToLegacy)
{
    for (int type : {0, 4})
    {
        AnimationClip& clip = Make();
        clip.SetAnimationType(type);
        // Gives the allocator a block first; without it the null check at the end would hold even
        // if nothing had been released.
        clip.GetClipAllocator().Allocate(64, 16);
        clip.CheckConsistency();
        EXPECT_EQ(clip.GetAnimationType(), 1);
        EXPECT_EQ(clip.GetClipAllocator().GetFirstBlock(), nullptr) << "animator data went with it";
    }
}

TEST(AnimationCurveKeys, InterpolatedSegmentKeysFollowTheHermiteSegment)
{
    Keyframe<float> a(0.0f, 0.0f);
    Keyframe<float> b(2.0f, 4.0f);
    // Slopes of 2 match the rise of 4 over 2 seconds, so the segment is a straight line: value 2
    // and slope 2 at time 1.
    a.outSlope = 2.0f;
    b.inSlope = 2.0f;
    const Keyframe<float> middle = InterpolateSegmentKey(a, b, 1.0f);
    EXPECT_FLOAT_EQ(middle.value, 2.0f);
    EXPECT_FLOAT_EQ(middle.inSlope, 2.0f);
    // An infinite slope marks a step. At 1.5 the line would give 3, while the step still holds 0.
    a.outSlope = std::numeric_limits<float>::infinity();
    EXPECT_FLOAT_EQ(InterpolateSegmentKey(a, b, 1.5f).value, 0.0f) << "a stepped segment holds its first value";
}

TEST(ClipRangeExtraction, BoundariesOnKeysAreCopiedElseInterpolated)
{
    AnimationCurve<float> curve;
    for (const auto& [time, value] : {std::pair{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 20.0f}})
    {
        // The slopes of 10 make the curve the line value = 10 × time, so an interpolated boundary
        // can be checked by eye.
        Keyframe<float> key(time, value);
        key.inSlope = key.outSlope = 10.0f;
        curve.AddKey(key);
    }
    struct Case
    {
        float lo;
        float hi;
        bool extracts;
        // Times count from lo, so the first boundary lies at 0 when the curve covers it.
        std::vector<std::pair<float, float>> keys; // (time, value)
    };
    // For 0.5 to 1.5 both boundaries are new keys (5 and 15) and the key at 1 moves to 0.5.
    // Outside the curve no key is made up: 1.5 to 3 ends with the key at 2, moved to 0.5, and -1
    // to 0.5 starts with the key at 0, moved to 1.
    const Case cases[] = {
        {1.0f, 2.0f, true, {{0.0f, 10.0f}, {1.0f, 20.0f}}},
        {0.5f, 1.5f, true, {{0.0f, 5.0f}, {0.5f, 10.0f}, {1.0f, 15.0f}}},
        {1.5f, 3.0f, true, {{0.0f, 15.0f}, {0.5f, 20.0f}}},
        {-1.0f, 0.5f, true, {{1.0f, 0.0f}, {1.5f, 5.0f}}},
        {2.0f, 2.0005f, false, {}},
    };
    for (const Case& c : cases)
    {
        // A fresh array for each case, so that no keys are left from the one before.
        KeyframeArray<float> keys;
        ASSERT_EQ(ExtractCurveRange(curve, c.lo, c.hi, keys), c.extracts) << c.lo;
        if (!c.extracts)
            continue;
        ASSERT_EQ(keys.size(), c.keys.size()) << c.lo;
        for (size_t k = 0; k < keys.size(); ++k)
        {
            EXPECT_NEAR(keys[k].time, c.keys[k].first, 1e-5f) << c.lo << " key " << k;
            EXPECT_NEAR(keys[k].value, c.keys[k].second, 1e-4f) << c.lo << " key " << k;
        }
    }
    // The range does contain the key at 0, but one key is not enough for an extracted curve.
    AnimationCurve<float> single;
    single.AddKey(Keyframe<float>(0.0f, 1.0f));
    KeyframeArray<float> keys;
    EXPECT_FALSE(ExtractCurveRange(single, 0.0f, 1.0f, keys)) << "a single key is dropped";
}

TEST_F(AnimationTest, ScriptTypesBecomeTheEngineClassTheClipStores)
{
    AnimationClip& clip = MakeClip("scripted");
    const AnimationCurve<float> curve = MakeCurve({{0.0f, 0.0f}, {1.0f, 1.0f}});
    // The script class is translated to the engine's transform class, so the curve lands among the
    // position curves and not the float curves.
    SetCurveFromScript(clip, "hip", ScriptClassOf<RevazErevav::Transform>(), "localPosition.x", &curve);
    EXPECT_EQ(clip.GetPositionCurves().size(), 1u);

    // A script component class without a script asset changes nothing.
    SetCurveFromScript(clip, "", ScriptClassOf<AnimatedFieldProbe>(), "glow", &curve);
    EXPECT_EQ(CountInConsole("The script class couldn't be found"), 1);
    EXPECT_TRUE(clip.GetFloatCurves().empty());
    // Once a script asset exists for the class, the same call goes through. The curve is stored
    // under class 114 together with the asset's instance id, which tells one script from another.
    const InstanceID asset = MakeScript(ScriptClassOf<AnimatedFieldProbe>()).GetInstanceID();
    SetCurveFromScript(clip, "", ScriptClassOf<AnimatedFieldProbe>(), "glow", &curve);
    ASSERT_EQ(clip.GetFloatCurves().size(), 1u);
    EXPECT_EQ(clip.GetFloatCurves()[0].classID, 114);
    EXPECT_EQ(clip.GetFloatCurves()[0].script, asset);
    // A script type that is no component gives -1, the class id that SetCurve refuses.
    EXPECT_EQ(ScriptingClassToClassID(ScriptClassOf<BehaviourTests::BehaviourHitInfo>()), -1);
}
