// Authoring clips and keyframes: the frame-0 keyframe, adding, copying, removing and shifting
// keyframes, the values in effect at a frame, and duplicating clips.
#include <limits>
#include <vector>

#include "Kits/BoneAnimation/AnimationClipSM.h"
#include "Tests/Kits/BoneAnimation/BoneAnimationTestSupport.h"
#include "Tests/Support/ScriptExceptionText.h"

using namespace ZiruvoZedez;
using BoneAnimationTests::Text;

namespace
{
// The fixture adds two static helpers and a flag check, so each test builds its own bones and no
// clip state passes from one test to the next.
class BoneClipTest : public BoneAnimationTests::BoneAnimationTest
{
protected:
    // Reads the list in stored order without sorting, so comparing the result checks the order of
    // the keyframes as well as which frames are present.
    static std::vector<int32_t> Frames(AnimationClipBone* bone)
    {
        std::vector<int32_t> frames;
        for (int32_t i = 0; i < bone->keyframes->Count(); ++i)
            frames.push_back((*bone->keyframes)[i]->frame);
        return frames;
    }

    // A clip bone with keyframes at the given frames besides its frame-0 one.
    static AnimationClipBone* BoneWithKeyframes(std::initializer_list<int32_t> frames)
    {
        // The constructor already supplies the frame-0 keyframe, so {4} gives frames 0 and 4, and
        // an empty list still gives one keyframe.
        auto* bone = ScriptNew<AnimationClipBone>(0);
        for (int32_t frame : frames)
            bone->AddKeyframe(0, frame, KEYFRAME_COPY_MODE::None, DEFAULT_SETTING::Texture);
        return bone;
    }

    // Leaves out userTriggerCallback, which is off on a new keyframe while every flag tested here
    // is on.
    static bool EveryUseFlagOn(const KeyframeSM* k)
    {
        return k->useKeyframeType && k->useAtlas && k->useTextureGUID && k->usePivotOffset && k->useDepth &&
               k->useCollider && k->localPosition3->useX && k->localPosition3->useY && k->localPosition3->useZ &&
               k->localRotation->use && k->localScale3->useX && k->localScale3->useY && k->localScale3->useZ &&
               k->imageScale->useX && k->imageScale->useY && k->color->use;
    }
};
}

TEST_F(BoneClipTest, ANewClipBoneHoldsOneFullyUsedKeyframeAtFrameZero)
{
    auto* clip = ScriptNew<AnimationClipSM>(Text("Walk"));
    EXPECT_EQ(clip->fps, 5.0f);
    // A clip with no bones has a maxFrame of -1. The first bone brings its frame-0 keyframe, which
    // raises it to 0.
    EXPECT_EQ(clip->maxFrame, -1);
    EXPECT_EQ(clip->wrapMode, RevazErevav::WrapMode::Once);
    AnimationClipBone* bone = clip->AddBone(0);
    ASSERT_EQ(Frames(bone), std::vector<int32_t>{0});
    KeyframeSM* first = (*bone->keyframes)[0];
    EXPECT_TRUE(EveryUseFlagOn(first));
    EXPECT_FALSE(first->userTriggerCallback);
    EXPECT_EQ(first->localScale3->val.x, 1.0f);
    EXPECT_EQ(first->textureIndex, -1);
    EXPECT_EQ(bone->GetMaxFrame(), 0);
    EXPECT_EQ(clip->maxFrame, 0);
}

TEST_F(BoneClipTest, AddingAtAnOccupiedFrameReusesTheKeyframe)
{
    AnimationClipBone* bone = BoneWithKeyframes({4});
    KeyframeSM* four = bone->GetKeyframe(4);
    // Depth 9 marks the keyframe. The add below passes a different default setting, so the same
    // pointer and an unchanged 9 show that neither the object nor its value was replaced.
    four->depth = 9;
    EXPECT_EQ(bone->AddKeyframe(0, 4, KEYFRAME_COPY_MODE::None, DEFAULT_SETTING::All), four);
    EXPECT_EQ(four->depth, 9);
    EXPECT_EQ(Frames(bone), (std::vector<int32_t>{0, 4}));

    // A new keyframe goes before the first later one.
    bone->AddKeyframe(0, 2, KEYFRAME_COPY_MODE::None, DEFAULT_SETTING::Blank);
    EXPECT_EQ(Frames(bone), (std::vector<int32_t>{0, 2, 4}));
}

TEST_F(BoneClipTest, ACopyOfAFrameZeroKeyframeHasEveryFlagOn)
{
    AnimationClipBone* bone = BoneWithKeyframes({});
    KeyframeSM* first = (*bone->keyframes)[0];
    // The source's flags are switched off so that the copy cannot have inherited its "on" flags.
    // They come from the rule for frame-0 sources, while the depth of 7 shows that values do carry
    // over.
    first->useDepth = false;
    first->color->use = false;
    first->depth = 7;

    KeyframeSM* copied = bone->AddKeyframe(0, 6, KEYFRAME_COPY_MODE::CopyFirst, DEFAULT_SETTING::Blank);
    EXPECT_EQ(copied->frame, 6);
    EXPECT_EQ(copied->depth, 7);
    EXPECT_TRUE(EveryUseFlagOn(copied));

    // From a later keyframe the flags are the source's own.
    KeyframeSM* again = bone->AddKeyframe(0, 8, KEYFRAME_COPY_MODE::CopyPrevious, DEFAULT_SETTING::Blank);
    // The flag goes off only after the keyframe at 8 was made, so it is the explicit CopyKeyframe
    // below that has to bring the change across.
    copied->useDepth = false;
    again->CopyKeyframe(copied);
    EXPECT_FALSE(again->useDepth);

    // With no earlier keyframe, CopyPrevious keeps the default setting alone.
    auto* empty = ScriptNew<AnimationClipBone>(0);
    // Clearing the list also drops the frame-0 keyframe, which would otherwise count as an earlier
    // one for frame 3.
    empty->keyframes->Clear();
    KeyframeSM* plain = empty->AddKeyframe(0, 3, KEYFRAME_COPY_MODE::CopyPrevious, DEFAULT_SETTING::Texture);
    EXPECT_TRUE(plain->useTextureGUID);
    EXPECT_FALSE(plain->useDepth);
}

TEST_F(BoneClipTest, RemovingKeepsTheFrameZeroKeyframeUnlessItIsBlank)
{
    AnimationClipBone* bone = BoneWithKeyframes({3});
    // Neither call changes the list: frame 0 is kept because its keyframe is not blank, and frame
    // 9 has no keyframe to remove.
    bone->RemoveKeyframe(0);
    bone->RemoveKeyframe(9);
    EXPECT_EQ(Frames(bone), (std::vector<int32_t>{0, 3}));
    bone->RemoveKeyframe(3);
    EXPECT_EQ(Frames(bone), std::vector<int32_t>{0});

    (*bone->keyframes)[0]->Reset(DEFAULT_SETTING::Blank);
    // Blank keyframes do not count towards the maximum, so a bone holding just this one answers
    // -1. RemoveBlankKeyframes is then allowed to take the frame-0 keyframe that RemoveKeyframe
    // kept.
    EXPECT_EQ(bone->GetMaxFrame(), -1);
    bone->RemoveBlankKeyframes();
    EXPECT_TRUE(Frames(bone).empty());
}

TEST_F(BoneClipTest, InsertingAndDeletingFramesShiftTheLaterKeyframes)
{
    // Both cases act at frame 5 with a count of 3. Inserting leaves 0 and 4 alone and adds 3 to 5,
    // 6, 7, 8 and 10, giving 8, 9, 10, 11 and 13.
    struct Case
    {
        bool insert;
        std::vector<int32_t> after;
    } const cases[] = {
        {true, {0, 4, 8, 9, 10, 11, 13}},
        // 5 to 7 go; 8 and 10 move three frames earlier.
        {false, {0, 4, 5, 7}},
    };
    for (const Case& c : cases)
    {
        // The shifts change the bone in place, so each case needs a new one.
        AnimationClipBone* bone = BoneWithKeyframes({4, 5, 6, 7, 8, 10});
        if (c.insert)
            bone->InsertFrames(5, 3);
        else
            bone->DeleteFrames(5, 3);
        EXPECT_EQ(Frames(bone), c.after) << (c.insert ? "insert" : "delete");
    }

    // Deleting from frame 0 keeps the frame-0 keyframe in place.
    AnimationClipBone* bone = BoneWithKeyframes({1, 2, 6});
    // The span covers frames 0 to 2: the keyframes at 1 and 2 go, and 6 moves to 3.
    bone->DeleteFrames(0, 3);
    EXPECT_EQ(Frames(bone), (std::vector<int32_t>{0, 3}));

    // A negative count, or one that would carry a keyframe past the largest frame, shifts nothing:
    // the keyframes stay sorted one per frame, the frame-0 one in place.
    struct Refused
    {
        bool insert;
        int32_t atFrame, frameCount;
    } const refused[] = {
        {true, 5, -3}, {false, 5, -3}, {false, 0, -3}, {true, 5, std::numeric_limits<int32_t>::max()},
        {true, 0, std::numeric_limits<int32_t>::max() - 5},
    };
    // The last case overflows just for the final keyframe: 5 would land exactly on the largest
    // frame, but 8 would pass it by 3. The refusal must therefore be settled before any keyframe
    // moves, or the earlier ones would already have shifted.
    for (const Refused& r : refused)
    {
        AnimationClipBone* shifted = BoneWithKeyframes({2, 3, 4, 5, 8});
        if (r.insert)
            shifted->InsertFrames(r.atFrame, r.frameCount);
        else
            shifted->DeleteFrames(r.atFrame, r.frameCount);
        EXPECT_EQ(Frames(shifted), (std::vector<int32_t>{0, 2, 3, 4, 5, 8}))
            << (r.insert ? "insert " : "delete ") << r.atFrame << ", " << r.frameCount;
    }
    // A delete reaching past the largest frame removes the span and moves nothing.
    AnimationClipBone* farDelete = BoneWithKeyframes({2, 3});
    // The span's end, 3 plus the largest int32_t, does not fit in an int32_t. The call must still
    // remove the keyframe at 3, unlike an insert with such a count, which is refused.
    farDelete->DeleteFrames(3, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Frames(farDelete), (std::vector<int32_t>{0, 2}));
}

TEST_F(BoneClipTest, ValuesInEffectComeFromTheLatestKeyframeThatSetsThem)
{
    AnimationClipBone* bone = BoneWithKeyframes({4});
    KeyframeSM* first = (*bone->keyframes)[0];
    first->depth = 3;
    first->localScale3->useX = false;
    KeyframeSM* four = bone->GetKeyframe(4);
    // The keyframe was made with the Texture setting, which leaves useDepth off. Without this line
    // its depth of 11 would not take effect.
    four->useDepth = true;
    four->depth = 11;

    // Frame 3 lies before the keyframe at 4, so the frame-0 depth of 3 still holds; frame 9 gets
    // 11. Frame -1 comes before every keyframe and reads 0.
    EXPECT_EQ(bone->GetPreviousDepth(3), 3);
    EXPECT_EQ(bone->GetPreviousDepth(9), 11);
    EXPECT_EQ(bone->GetPreviousDepth(-1), 0);
    EXPECT_EQ(BoneAnimationTests::UTF8(bone->GetPreviousTextureGUID(9)), "");
    // A scale no keyframe sets reads 0, not 1.
    float value = -1.0f, in = -1.0f, out = -1.0f;
    // The outputs start at -1, so reading 0 proves that the call wrote the value. No keyframe sets
    // X, because its flag was cleared at frame 0 and the one at 4 sets no scale; Y is still set at
    // frame 0.
    bone->GetPreviousLocalScaleX(9, value, in, out);
    EXPECT_EQ(value, 0.0f);
    bone->GetPreviousLocalScaleY(9, value, in, out);
    EXPECT_EQ(value, 1.0f);

    // Looking forward past the last keyframe falls back to it.
    EXPECT_EQ(bone->GetPreviousKeyframe(7, 0), four);
    // With a second argument of 0 the search runs forward, so frame 2 finds the keyframe at 4.
    // With 1 it runs back and finds the one at 0.
    EXPECT_EQ(bone->GetPreviousKeyframe(2, 0), four);
    EXPECT_EQ(bone->GetPreviousKeyframe(2, 1), first);
}

TEST_F(BoneClipTest, ClipSettingsClampAndBadIndicesAnswerNothing)
{
    auto* clip = ScriptNew<AnimationClipSM>(Text("Jump"));
    clip->AddBone(0);
    // NaN fails every ordered comparison, so a check for rates below zero would not catch it
    // alone. A stored NaN would also fail the equality check below, since NaN equals nothing.
    const struct
    {
        float rate;
        float stored;
    } rates[] = {{-2.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {12.0f, 12.0f}};
    for (const auto& r : rates)
    {
        clip->SetFPS(r.rate);
        EXPECT_EQ(clip->fps, r.stored) << r.rate;
    }
    KeyframeSM* keyframe = clip->AddKeyframe(0, 6, KEYFRAME_COPY_MODE::None, DEFAULT_SETTING::All);
    EXPECT_EQ(clip->maxFrame, 6);
    for (int32_t depth : {-4, 200})
    {
        // Depth is held between 0 and MAX_DEPTH at both ends: -4 reads back as 0 and 200 as
        // MAX_DEPTH.
        keyframe->set_Depth(depth);
        EXPECT_EQ(keyframe->get_Depth(), depth < 0 ? 0 : KeyframeSM::MAX_DEPTH);
    }
    EXPECT_EQ(clip->AddKeyframe(1, 2, KEYFRAME_COPY_MODE::None, DEFAULT_SETTING::All), nullptr);
    // The look-ups take the frame first and the bone second, the reverse of AddKeyframe. Here the
    // frame exists but the bone index is bad; in the next check the bone exists but has no
    // keyframe at 3.
    EXPECT_EQ(clip->GetKeyframe(6, -1), nullptr);
    EXPECT_FALSE(clip->GetKeyframeExists(3, 0));
}

// Missing entries and entries of no clip bone are skipped; the list itself stays as it was.
TEST_F(BoneClipTest, SelectedKeyframesSkipMissingAndInvalidEntries)
{
    auto* clip = ScriptNew<AnimationClipSM>(Text("Wave"));
    clip->AddBone(0);
    clip->AddBone(1);
    auto* selection = NewBoneList<BoneFrame*>();
    selection->Add(ScriptNew<BoneFrame>(0, 0, 4));
    selection->Add(nullptr);
    // The clip has just bones 0 and 1, so index 5 names no clip bone. A valid entry follows it,
    // which shows that processing carries on past both bad entries.
    selection->Add(ScriptNew<BoneFrame>(5, 5, 6));
    selection->Add(ScriptNew<BoneFrame>(1, 1, 8));
    clip->AddSelectedKeyframes(selection, KEYFRAME_COPY_MODE::None, DEFAULT_SETTING::All);
    EXPECT_EQ(Frames(clip->GetAnimationClipBone(0)), (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(Frames(clip->GetAnimationClipBone(1)), (std::vector<int32_t>{0, 8}));
    EXPECT_EQ(clip->maxFrame, 8);
    ASSERT_EQ(selection->Count(), 4);
    EXPECT_EQ((*selection)[1], nullptr);

    // Removal gets the same list, hole included, and has to skip the same entries. Afterwards
    // maxFrame falls from 8 back to 0.
    clip->RemoveSelectedKeyframes(selection);
    EXPECT_EQ(Frames(clip->GetAnimationClipBone(0)), std::vector<int32_t>{0});
    EXPECT_EQ(Frames(clip->GetAnimationClipBone(1)), std::vector<int32_t>{0});
    EXPECT_EQ(clip->maxFrame, 0);
}

TEST_F(BoneClipTest, DuplicatingCopiesTheWholeClipTheFirstOrTheLastValues)
{
    auto* source = ScriptNew<AnimationClipSM>(Text("Run"));
    source->fps = 12.0f;
    source->mix = true;
    AnimationClipBone* bone = source->AddBone(0);
    bone->mixTransform = true;
    // A Blank keyframe sets nothing by itself, so depth and rotation are the two values that
    // differ between the start and the end of the clip.
    KeyframeSM* later = source->AddKeyframe(0, 5, KEYFRAME_COPY_MODE::None, DEFAULT_SETTING::Blank);
    later->useDepth = true;
    later->depth = 20;
    later->localRotation->use = true;
    later->localRotation->val = 90.0f;

    struct Case
    {
        DUPLICATE_MODE mode;
        std::vector<int32_t> frames;
        int32_t firstDepth;
        float firstRotation;
    } const cases[] = {
        {DUPLICATE_MODE::EntireClip, {0, 5}, 0, 0.0f},
        {DUPLICATE_MODE::FirstFrames, {0}, 0, 0.0f},
        {DUPLICATE_MODE::LastFrames, {0}, 20, 90.0f},
    };
    for (const Case& c : cases)
    {
        auto* copy = ScriptNew<AnimationClipSM>(Text("Copy"));
        // LastFrames folds the values in effect at the end into a single frame-0 keyframe, here
        // depth 20 and rotation 90. The name stays "Copy", while fps, mix and mixTransform come
        // from the source.
        copy->DuplicateClip(source, c.mode);
        EXPECT_EQ(BoneAnimationTests::UTF8(copy->animationName), "Copy");
        EXPECT_EQ(copy->fps, 12.0f);
        EXPECT_TRUE(copy->mix);
        ASSERT_EQ(copy->bones->Count(), 1);
        AnimationClipBone* copied = (*copy->bones)[0];
        EXPECT_TRUE(copied->mixTransform);
        EXPECT_EQ(Frames(copied), c.frames) << int(c.mode);
        KeyframeSM* first = (*copied->keyframes)[0];
        EXPECT_EQ(first->depth, c.firstDepth) << int(c.mode);
        EXPECT_EQ(first->localRotation->val, c.firstRotation) << int(c.mode);
        // This holds for LastFrames too, although the later source keyframe has just two flags on:
        // the frame-0 keyframe has to supply every value.
        EXPECT_TRUE(EveryUseFlagOn(first));
        if (c.mode == DUPLICATE_MODE::EntireClip)
        {
            // The copy owns separate keyframes, so editing it leaves the source clip alone.
            EXPECT_NE((*copied->keyframes)[1], later);
        }
    }

    // Without a source the caller gets its null reference and the clip keeps its bones.
    auto* kept = ScriptNew<AnimationClipSM>(Text("Kept"));
    kept->AddBone(0);
    EXPECT_EQ(RaisedBy([&] { kept->DuplicateClip(nullptr, DUPLICATE_MODE::EntireClip); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
    // The error must come before the clip is touched; clearing the bones first would leave a count
    // of 0 here.
    EXPECT_EQ(kept->bones->Count(), 1);
    EXPECT_EQ(kept->maxFrame, 0);
}
