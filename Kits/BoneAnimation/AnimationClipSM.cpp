/*
 * Edits and queries an authoring clip, which is a list of clip bones that each hold keyframes in
 * ascending frame order. A clip-level edit passes to the clip bone, which changes its own
 * keyframes, and the clip then works out maxFrame again because the bone does not know its owner.
 * Bones are looked up by their position in the list, so that position and boneDataIndex have to
 * agree. A keyframe need not set every property: the value in effect at a frame is found by
 * walking back to the latest keyframe whose use flag covers it, and DuplicateClip uses this to
 * reduce a clip to its final pose. Colour is read from engine curves, apart from the keyframes.
 */
#include "Kits/BoneAnimation/AnimationClipSM.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ZiruvoZedez
{
using RevazErevav::Color;
using RevazErevav::Vector2;

// A missing curve gives dft exactly as passed, without the clamp that evaluated values go through.
float EvaluateClampedCurve(RevazErevav::AnimationCurve* c, float time, float dft)
{
    // The clamp matters because a curve can overshoot between its keys: 1.2 comes back as 1 and
    // -0.1 as 0.
    if (c == nullptr)
        return dft;
    return std::clamp(c->Evaluate(time), 0.0f, 1.0f);
}

// The curves are taken by position: red, green, blue, alpha, blend weight. The array reference
// fixes the length at five, so an array of another size does not compile.
bool EvaluateColorCurves(bool animatesColor, RevazErevav::AnimationCurve* const (&curves)[5], float time,
                         Color& color, float& blendWeight)
{
    // Both outputs are written before the early return, so a caller that ignores a false result
    // still reads opaque black with weight 0.
    color = Color(0.0f, 0.0f, 0.0f, 1.0f);
    blendWeight = 0.0f;
    if (!animatesColor)
        return false;
    // Once the animation is on, a missing channel counts as 0. That includes alpha, which then
    // replaces the 1 set above.
    color = Color(EvaluateClampedCurve(curves[0], time, 0.0f), EvaluateClampedCurve(curves[1], time, 0.0f),
                  EvaluateClampedCurve(curves[2], time, 0.0f), EvaluateClampedCurve(curves[3], time, 0.0f));
    blendWeight = EvaluateClampedCurve(curves[4], time, 0.0f);
    return true;
}

// ---------------------------------------------------------------------------------------
// AnimationClipBone

AnimationClipBone::AnimationClipBone(int32_t bdIndex)
    : _animatesColor(false), _colorRCurve(nullptr), _colorGCurve(nullptr), _colorBCurve(nullptr),
      _colorACurve(nullptr), _colorBlendWeightCurve(nullptr), boneDataIndex(bdIndex),
      keyframes(NewBoneList<KeyframeSM*>()), mixTransform(false), visible(true), colorRCurveSerialized(nullptr),
      colorGCurveSerialized(nullptr), colorBCurveSerialized(nullptr), colorACurveSerialized(nullptr),
      colorBlendWeightCurveSerialized(nullptr)
{
    // A new clip bone starts with one keyframe in its list; DuplicateClip relies on this when it
    // fills entry 0 directly.
    keyframes->Add(ScriptNew<KeyframeSM>(bdIndex, DEFAULT_SETTING::All));
}

// Leaves the bone with no keyframe at all, unlike a newly made one; callers that need a starting
// keyframe add it afterwards, as Reset does. The colour curves are not touched.
void AnimationClipBone::Clear()
{
    for (int32_t i = 0; i < BoneListCount(keyframes); ++i)
        (*keyframes)[i]->Clear();
    keyframes->Clear();
}

// The list is empty after Clear, so AddKeyframe always takes its new-keyframe path here and places
// a default keyframe at frame 0.
void AnimationClipBone::Reset()
{
    Clear();
    AddKeyframe(boneDataIndex, 0, KEYFRAME_COPY_MODE::None, DEFAULT_SETTING::All);
}

// Keeps at most one keyframe per frame: if the frame is taken, the keyframe there is updated and
// returned, and defaultSetting has no effect. Otherwise a new one is put in at its sorted place.
KeyframeSM* AnimationClipBone::AddKeyframe(int32_t bdIndex, int32_t frame, KEYFRAME_COPY_MODE copyMode,
                                           DEFAULT_SETTING defaultSetting)
{
    if (KeyframeSM* existing = GetKeyframe(frame))
    {
        if (copyMode == KEYFRAME_COPY_MODE::CopyFirst)
            existing->CopyKeyframe((*keyframes)[0]);
        else if (copyMode == KEYFRAME_COPY_MODE::CopyPrevious)
        {
            // The search starts one frame earlier because GetPreviousKeyframe also accepts a
            // keyframe at the asked frame, which would be the existing one itself. With nothing
            // earlier, the keyframe keeps its values.
            if (KeyframeSM* previous = GetPreviousKeyframe(frame - 1, 1))
                existing->CopyKeyframe(previous);
        }
        // Set after the copy, so the keyframe stays at its own frame whatever the copy brought
        // along.
        existing->frame = frame;
        return existing;
    }

    auto* keyframe = ScriptNew<KeyframeSM>(bdIndex, defaultSetting);
    if (copyMode == KEYFRAME_COPY_MODE::CopyFirst)
    {
        // On an empty list there is nothing to copy, and the keyframe keeps the values of
        // defaultSetting.
        if (keyframes->Count() > 0)
            keyframe->CopyKeyframe((*keyframes)[0]);
    }
    else if (copyMode == KEYFRAME_COPY_MODE::CopyPrevious)
    {
        // No step back is needed here: the frame is known to be free, so the search can only find
        // an earlier keyframe.
        if (KeyframeSM* previous = GetPreviousKeyframe(frame, 1))
            keyframe->CopyKeyframe(previous);
    }
    keyframe->frame = frame;

    // The place is the first keyframe with a later frame, or the end if there is none. With
    // keyframes at 0, 5 and 10, a new one for frame 7 stops at index 2 and gives 0, 5, 7, 10.
    int32_t at = keyframes->Count();
    for (int32_t i = 0; i < keyframes->Count(); ++i)
        if ((*keyframes)[i]->frame > frame)
        {
            at = i;
            break;
        }
    BoneListInsert(keyframes, at, keyframe);
    return keyframe;
}

// Removes at most one keyframe and does nothing if the frame has none.
void AnimationClipBone::RemoveKeyframe(int32_t frame)
{
    // Protects the frame-0 keyframe, which the look-ups fall back on. Negative frames are refused
    // too; TrimNegativeKeyframes removes those.
    if (frame < 1)
        return;
    for (int32_t i = 0; i < keyframes->Count(); ++i)
        if ((*keyframes)[i]->frame == frame)
        {
            BoneListRemoveAt(keyframes, i);
            return;
        }
}

// Needs an exact frame match; for the nearest keyframe use GetPreviousKeyframe.
KeyframeSM* AnimationClipBone::GetKeyframe(int32_t frame)
{
    for (int32_t i = 0; i < BoneListCount(keyframes); ++i)
        if ((*keyframes)[i]->frame == frame)
            return (*keyframes)[i];
    return nullptr;
}

bool AnimationClipBone::GetKeyframeExists(int32_t frame)
{
    return GetKeyframe(frame) != nullptr;
}

// Direction 1 looks back and any other value looks ahead; a keyframe exactly at the frame matches
// either way. With keyframes at 0, 10 and 20, frame 12 gives 10 looking back and 20 looking ahead.
KeyframeSM* AnimationClipBone::GetPreviousKeyframe(int32_t frame, int32_t direction)
{
    // Scanning upwards makes the first hit the nearest one. If nothing lies at or after the frame,
    // control falls through to the backward scan: frame 25 with a last keyframe at 20 gives 20.
    if (direction != 1)
        for (int32_t i = 0; i < keyframes->Count(); ++i)
            if ((*keyframes)[i]->frame >= frame)
                return (*keyframes)[i];
    // Scanning from the end makes the first hit the latest keyframe at or before the frame, which
    // holds only while the list is sorted.
    for (int32_t i = keyframes->Count() - 1; i >= 0; --i)
        if ((*keyframes)[i]->frame <= frame)
            return (*keyframes)[i];
    return nullptr;
}

// Keyframes that are not in use do not lengthen the bone: with used ones at 0 and 8 and a blank
// one at 15 the result is 8. The result is -1 when none is in use.
int32_t AnimationClipBone::GetMaxFrame()
{
    int32_t maxFrame = -1;
    for (int32_t i = 0; i < keyframes->Count(); ++i)
        if ((*keyframes)[i]->get_BeingUsed())
            maxFrame = std::max(maxFrame, (*keyframes)[i]->frame);
    return maxFrame;
}

// The frame-0 keyframe has no exemption here, so a bone whose keyframes are all blank ends up with
// an empty list.
void AnimationClipBone::RemoveBlankKeyframes()
{
    BoneListRemoveAll(keyframes, [](KeyframeSM* keyframe) { return !keyframe->get_BeingUsed(); });
}

void AnimationClipBone::TrimNegativeKeyframes()
{
    BoneListRemoveAll(keyframes, [](KeyframeSM* keyframe) { return keyframe->frame < 0; });
}

void AnimationClipBone::InsertFrames(int32_t atFrame, int32_t frameCount)
{
    // A negative count would move the later keyframes back past earlier ones, out of the sorted
    // one-per-frame order, and one that carries a keyframe past the largest frame number would
    // wrap it negative: both change nothing.
    if (frameCount <= 0)
        return;
    // The whole list is checked before any keyframe moves, so the insert happens completely or not
    // at all. The sum is made in 64 bits because in 32 bits it could overflow before the
    // comparison.
    for (int32_t i = 0; i < keyframes->Count(); ++i)
        if ((*keyframes)[i]->frame >= atFrame &&
            static_cast<int64_t>((*keyframes)[i]->frame) + frameCount > std::numeric_limits<int32_t>::max())
            return;
    // All keyframes from atFrame on move by the same amount, which keeps their order. Inserting 3
    // frames at 5 turns 0, 5, 10 into 0, 8, 13.
    for (int32_t i = 0; i < keyframes->Count(); ++i)
        if ((*keyframes)[i]->frame >= atFrame)
            (*keyframes)[i]->frame += frameCount;
}

void AnimationClipBone::DeleteFrames(int32_t atFrame, int32_t frameCount)
{
    // A negative count would insert frames instead, and could move the frame-0 keyframe away:
    // it changes nothing.
    if (frameCount <= 0)
        return;
    // Keyframes left inside the span would land on or between the moved ones and break the
    // sorted one-per-frame order every look-up relies on; the frame-0 keyframe is kept.
    const int64_t end = static_cast<int64_t>(atFrame) + frameCount;
    // The span includes atFrame and excludes end. Deleting 5 frames at 4 gives end 9, so keyframes
    // at 5 and 8 go while one at 9 or 12 stays.
    BoneListRemoveAll(keyframes, [atFrame, end](KeyframeSM* keyframe) {
        return keyframe->frame != 0 && keyframe->frame >= atFrame && keyframe->frame < end;
    });
    // Runs after the removal, so the moved keyframes close the gap: in that example 12 becomes 7.
    // The subtraction cannot overflow, because a frame of at least end lands at atFrame or later.
    for (int32_t i = 0; i < keyframes->Count(); ++i)
        if ((*keyframes)[i]->frame >= end)
            (*keyframes)[i]->frame -= frameCount;
}

// The index is stored in the bone and again in each keyframe, so both have to change together when
// bones are renumbered.
void AnimationClipBone::SetBoneDataIndex(int32_t bdIndex)
{
    boneDataIndex = bdIndex;
    for (int32_t i = 0; i < BoneListCount(keyframes); ++i)
        (*keyframes)[i]->boneDataIndex = bdIndex;
}

// Finds the keyframe that decides one property at a frame. Each property is looked up with its own
// flag, so values in effect at one frame can come from different keyframes: if frame 0 sets the
// depth and frame 5 does not, the depth at frame 7 still comes from frame 0. Returns null if no
// keyframe up to the frame sets it. The lambdas passed in must capture nothing, since governs is a
// plain function pointer.
KeyframeSM* AnimationClipBone::LatestWith(int32_t frame, bool (*governs)(const KeyframeSM*))
{
    for (int32_t i = BoneListCount(keyframes) - 1; i >= 0; --i)
    {
        KeyframeSM* keyframe = (*keyframes)[i];
        if (keyframe->frame <= frame && governs(keyframe))
            return keyframe;
    }
    return nullptr;
}

// Without a deciding keyframe the type is TransformOnly.
KEYFRAME_TYPE AnimationClipBone::GetPreviousKeyframeType(int32_t frame)
{
    KeyframeSM* k = LatestWith(frame, [](const KeyframeSM* k) { return k->useKeyframeType; });
    return k != nullptr ? k->keyframeType : KEYFRAME_TYPE::TransformOnly;
}

TextureAtlas* AnimationClipBone::GetPreviousAtlas(int32_t frame)
{
    KeyframeSM* k = LatestWith(frame, [](const KeyframeSM* k) { return k->useAtlas; });
    return k != nullptr ? k->atlas.Get() : nullptr;
}

ScriptString* AnimationClipBone::GetPreviousTextureGUID(int32_t frame)
{
    KeyframeSM* k = LatestWith(frame, [](const KeyframeSM* k) { return k->useTextureGUID; });
    return k != nullptr ? k->textureGUID : BoneEmptyString();
}

Vector2 AnimationClipBone::GetPreviousPivotOffset(int32_t frame)
{
    KeyframeSM* k = LatestWith(frame, [](const KeyframeSM* k) { return k->usePivotOffset; });
    return k != nullptr ? k->pivotOffset : Vector2(0.0f, 0.0f);
}

// Decided by the same flag as GetPreviousPivotOffset, so the offset and this switch come from the
// same keyframe. Without one, the default pivot applies.
bool AnimationClipBone::GetPreviousUseDefaultPivot(int32_t frame)
{
    KeyframeSM* k = LatestWith(frame, [](const KeyframeSM* k) { return k->usePivotOffset; });
    return k != nullptr ? k->useDefaultPivot : true;
}

int32_t AnimationClipBone::GetPreviousDepth(int32_t frame)
{
    KeyframeSM* k = LatestWith(frame, [](const KeyframeSM* k) { return k->useDepth; });
    return k != nullptr ? k->depth : 0;
}

// Hands out the keyframe's own collider, not a copy, so a change made through the pointer changes
// that keyframe.
ColliderSM* AnimationClipBone::GetPreviousCollider(int32_t frame)
{
    KeyframeSM* k = LatestWith(frame, [](const KeyframeSM* k) { return k->useCollider; });
    return k != nullptr ? k->collider : nullptr;
}

namespace
{
// A null keyframe means that nothing decides the axis: the value and both tangents become 0.
void AxisValues(const KeyframeSM* k, float v, float in, float out, float& val, float& inTangent, float& outTangent)
{
    if (k == nullptr)
    {
        val = inTangent = outTangent = 0.0f;
        return;
    }
    val = v;
    inTangent = in;
    outTangent = out;
}
}

// Builds one getter per animated axis from a flag, a value and two tangents, given as member paths
// that are placed after k->. The null case needs its own call, because k->Value and the tangents
// are read as arguments before AxisValues could test k.
#define BONE_PREVIOUS_AXIS(Name, Flag, Value, In, Out)                                                           \
    void AnimationClipBone::Name(int32_t frame, float& val, float& inTangent, float& outTangent)                 \
    {                                                                                                            \
        KeyframeSM* k = LatestWith(frame, [](const KeyframeSM* k) { return k->Flag; });                          \
        if (k == nullptr)                                                                                        \
            AxisValues(nullptr, 0.0f, 0.0f, 0.0f, val, inTangent, outTangent);                                   \
        else                                                                                                     \
            AxisValues(k, k->Value, k->In, k->Out, val, inTangent, outTangent);                                  \
    }

// Each axis has its own flag, so X and Y at one frame may be decided by different keyframes. Flags
// are read through the parameter objects, which therefore have to exist on the keyframes searched.
BONE_PREVIOUS_AXIS(GetPreviousLocalPositionX, localPosition3->useX, localPosition3->val.x, localPosition3->inTangentX,
                   localPosition3->outTangentX)
BONE_PREVIOUS_AXIS(GetPreviousLocalPositionY, localPosition3->useY, localPosition3->val.y, localPosition3->inTangentY,
                   localPosition3->outTangentY)
BONE_PREVIOUS_AXIS(GetPreviousLocalPositionZ, localPosition3->useZ, localPosition3->val.z, localPosition3->inTangentZ,
                   localPosition3->outTangentZ)
BONE_PREVIOUS_AXIS(GetPreviousLocalRotation, localRotation->use, localRotation->val, localRotation->inTangent,
                   localRotation->outTangent)
BONE_PREVIOUS_AXIS(GetPreviousLocalScaleX, localScale3->useX, localScale3->val.x, localScale3->inTangentX,
                   localScale3->outTangentX)
BONE_PREVIOUS_AXIS(GetPreviousLocalScaleY, localScale3->useY, localScale3->val.y, localScale3->inTangentY,
                   localScale3->outTangentY)
BONE_PREVIOUS_AXIS(GetPreviousLocalScaleZ, localScale3->useZ, localScale3->val.z, localScale3->inTangentZ,
                   localScale3->outTangentZ)
BONE_PREVIOUS_AXIS(GetPreviousImageScaleX, imageScale->useX, imageScale->val.x, imageScale->inTangentX,
                   imageScale->outTangentX)
BONE_PREVIOUS_AXIS(GetPreviousImageScaleY, imageScale->useY, imageScale->val.y, imageScale->inTangentY,
                   imageScale->outTangentY)
#undef BONE_PREVIOUS_AXIS

void AnimationClipBone::GetPreviousColor(int32_t frame, Color& color, float& blendWeight, float (&tangents)[10])
{
    // One flag covers the whole colour, so the four channels, the blend weight and all tangents
    // come from the same keyframe.
    KeyframeSM* k = LatestWith(frame, [](const KeyframeSM* k) { return k->color->use; });
    if (k == nullptr)
    {
        // Without a deciding keyframe the colour is opaque white with weight 0.
        color = Color(1.0f, 1.0f, 1.0f, 1.0f);
        blendWeight = 0.0f;
        std::fill(std::begin(tangents), std::end(tangents), 0.0f);
        return;
    }
    const KeyframeColorCurveParameter* c = k->color;
    color = c->val;
    blendWeight = c->blendWeight;
    // The order is in then out for red, green, blue, alpha and blend weight. TakeValuesInEffect
    // unpacks the array by these positions, so both have to change together.
    const float values[10] = {c->inTangentR, c->outTangentR, c->inTangentG, c->outTangentG,
                              c->inTangentB, c->outTangentB, c->inTangentA, c->outTangentA,
                              c->inTangentBlendWeight, c->outTangentBlendWeight};
    std::copy(std::begin(values), std::end(values), std::begin(tangents));
}

// Afterwards all five stored curves exist and are cleared: missing ones are created, present ones
// are emptied in place. The loop goes over the addresses of the fields so that a new curve can be
// assigned to the field itself. The engine curves stay as they are.
void AnimationClipBone::ClearColorKeys()
{
    for (AnimationCurveSerializable** curve : {&colorRCurveSerialized, &colorGCurveSerialized, &colorBCurveSerialized,
                                               &colorACurveSerialized, &colorBlendWeightCurveSerialized})
    {
        if (*curve == nullptr)
            *curve = ScriptNew<AnimationCurveSerializable>();
        else
            (*curve)->Clear();
    }
}

bool AnimationClipBone::EvaluateAnimationColor(float time, Color& color, float& blendWeight)
{
    // EvaluateColorCurves picks the channels by index, so this order is binding.
    RevazErevav::AnimationCurve* const curves[5] = {_colorRCurve, _colorGCurve, _colorBCurve, _colorACurve,
                                                    _colorBlendWeightCurve};
    return EvaluateColorCurves(_animatesColor, curves, time, color, blendWeight);
}

void AnimationClipBone::ConvertKeyframesToLocalPosition3()
{
    for (int32_t i = 0; i < BoneListCount(keyframes); ++i)
        (*keyframes)[i]->ConvertToLocalPosition3();
}

void AnimationClipBone::CreateColor()
{
    for (int32_t i = 0; i < BoneListCount(keyframes); ++i)
        (*keyframes)[i]->CreateColor();
}

void AnimationClipBone::AddLocalScale3()
{
    for (int32_t i = 0; i < BoneListCount(keyframes); ++i)
        (*keyframes)[i]->AddLocalScale3();
}

void AnimationClipBone::SetDefaultColliderTag()
{
    for (int32_t i = 0; i < BoneListCount(keyframes); ++i)
        (*keyframes)[i]->SetDefaultColliderTag();
}

// ---------------------------------------------------------------------------------------
// AnimationClipSM

AnimationClipSM::AnimationClipSM(ScriptString* name)
    : animationName(name), bones(NewBoneList<AnimationClipBone*>()), fps(DEFAULT_FPS), maxFrame(-1),
      wrapMode(RevazErevav::WrapMode::Once), mix(false), blendMode(RevazErevav::AnimationBlendMode::Blend), layer(0),
      blendWeight(1.0f), animationNeedsTwoKeyframes(false)
{
}

// Empties each bone before dropping it from the list. The name and the play settings remain;
// maxFrame returns to -1, its value for a clip without keyframes.
void AnimationClipSM::Clear()
{
    for (int32_t i = 0; i < BoneListCount(bones); ++i)
        (*bones)[i]->Clear();
    bones->Clear();
    maxFrame = -1;
}

// Appends at the end without comparing bdIndex with the new position. Look-ups go by position, so
// callers should add bones in index order. maxFrame is refreshed because the new bone brings a
// keyframe with it.
AnimationClipBone* AnimationClipSM::AddBone(int32_t bdIndex)
{
    auto* bone = ScriptNew<AnimationClipBone>(bdIndex);
    bones->Add(bone);
    SetMaxKeyframe();
    return bone;
}

// Expects a valid index, as it does not ask GetIsValidBoneData first.
void AnimationClipSM::RemoveBone(int32_t boneDataIndex)
{
    BoneListAt(bones, boneDataIndex)->Clear();
    BoneListRemoveAt(bones, boneDataIndex);
    // Bones behind the removed one move down a place and must be renumbered to match. After
    // removing bone 1 of 0 to 3, the former bones 2 and 3 become 1 and 2, along with their
    // keyframes.
    for (int32_t i = 0; i < bones->Count(); ++i)
        (*bones)[i]->SetBoneDataIndex(i);
    SetMaxKeyframe();
}

// Starts from -1 instead of the old maximum, so the value can also shrink after a removal. Methods
// that change keyframes through a clip bone call this afterwards, since the bone cannot update the
// clip.
void AnimationClipSM::SetMaxKeyframe()
{
    maxFrame = -1;
    for (int32_t i = 0; i < BoneListCount(bones); ++i)
        maxFrame = std::max(maxFrame, (*bones)[i]->GetMaxFrame());
}

// Valid means a position inside the list; the boneDataIndex stored in the bone is not consulted.
bool AnimationClipSM::GetIsValidBoneData(int32_t boneDataIndex)
{
    return boneDataIndex >= 0 && boneDataIndex < BoneListCount(bones);
}

bool AnimationClipSM::GetKeyframeExists(int32_t boneDataIndex, int32_t frame)
{
    return GetIsValidBoneData(boneDataIndex) && (*bones)[boneDataIndex]->GetKeyframeExists(frame);
}

KeyframeSM* AnimationClipSM::GetKeyframe(int32_t frame, int32_t boneDataIndex)
{
    return GetIsValidBoneData(boneDataIndex) ? (*bones)[boneDataIndex]->GetKeyframe(frame) : nullptr;
}

KeyframeSM* AnimationClipSM::GetPreviousKeyframe(int32_t frame, int32_t boneDataIndex, int32_t direction)
{
    return GetIsValidBoneData(boneDataIndex) ? (*bones)[boneDataIndex]->GetPreviousKeyframe(frame, direction) : nullptr;
}

AnimationClipBone* AnimationClipSM::GetAnimationClipBone(int32_t boneDataindex)
{
    return GetIsValidBoneData(boneDataindex) ? (*bones)[boneDataindex] : nullptr;
}

// Returns null for an invalid bone index; otherwise the keyframe may be a new one or the one
// already at that frame.
KeyframeSM* AnimationClipSM::AddKeyframe(int32_t boneDataIndex, int32_t frame, KEYFRAME_COPY_MODE copyMode,
                                         DEFAULT_SETTING defaultSetting)
{
    if (!GetIsValidBoneData(boneDataIndex))
        return nullptr;
    KeyframeSM* keyframe = (*bones)[boneDataIndex]->AddKeyframe(boneDataIndex, frame, copyMode, defaultSetting);
    SetMaxKeyframe();
    return keyframe;
}

void AnimationClipSM::RemoveKeyframe(int32_t boneDataIndex, int32_t frame)
{
    if (!GetIsValidBoneData(boneDataIndex))
        return;
    (*bones)[boneDataIndex]->RemoveKeyframe(frame);
    SetMaxKeyframe();
}

void AnimationClipSM::InsertFrames(int32_t boneDataIndex, int32_t atFrame, int32_t frameCount)
{
    if (!GetIsValidBoneData(boneDataIndex))
        return;
    (*bones)[boneDataIndex]->InsertFrames(atFrame, frameCount);
    SetMaxKeyframe();
}

void AnimationClipSM::DeleteFrames(int32_t boneDataIndex, int32_t atFrame, int32_t frameCount)
{
    if (!GetIsValidBoneData(boneDataIndex))
        return;
    (*bones)[boneDataIndex]->DeleteFrames(atFrame, frameCount);
    SetMaxKeyframe();
}

// Works on the clip bones directly, so maxFrame is worked out once after the whole selection and
// not once per entry.
void AnimationClipSM::AddSelectedKeyframes(BoneList<BoneFrame*>* boneDataFrames, KEYFRAME_COPY_MODE copyMode,
                                           DEFAULT_SETTING defaultSetting)
{
    if (BoneListCount(boneDataFrames) == 0)
        return;
    for (int32_t i = 0; i < boneDataFrames->Count(); ++i)
    {
        // A missing entry names no bone: skipped like an entry of an invalid index.
        BoneFrame* entry = (*boneDataFrames)[i];
        if (entry != nullptr && GetIsValidBoneData(entry->boneDataIndex))
            (*bones)[entry->boneDataIndex]->AddKeyframe(entry->boneDataIndex, entry->frame, copyMode, defaultSetting);
    }
    SetMaxKeyframe();
}

void AnimationClipSM::RemoveSelectedKeyframes(BoneList<BoneFrame*>* boneDataFrames)
{
    if (BoneListCount(boneDataFrames) == 0)
        return;
    for (int32_t i = 0; i < boneDataFrames->Count(); ++i)
    {
        BoneFrame* entry = (*boneDataFrames)[i];
        // Entries at frame 0 or below leave their keyframe in place, because the clip bone refuses
        // to remove those.
        if (entry != nullptr && GetIsValidBoneData(entry->boneDataIndex))
            (*bones)[entry->boneDataIndex]->RemoveKeyframe(entry->frame);
    }
    SetMaxKeyframe();
}

// Shifts all bones by the same count, which keeps them in step; the overload with a bone index
// shifts just one.
void AnimationClipSM::InsertFrames(int32_t atFrame, int32_t frameCount)
{
    for (int32_t i = 0; i < BoneListCount(bones); ++i)
        (*bones)[i]->InsertFrames(atFrame, frameCount);
    SetMaxKeyframe();
}

void AnimationClipSM::DeleteFrames(int32_t atFrame, int32_t frameCount)
{
    for (int32_t i = 0; i < BoneListCount(bones); ++i)
        (*bones)[i]->DeleteFrames(atFrame, frameCount);
    SetMaxKeyframe();
}

void AnimationClipSM::ResetKeyframes()
{
    for (int32_t i = 0; i < BoneListCount(bones); ++i)
    {
        AnimationClipBone* bone = (*bones)[i];
        bone->Clear();
        bone->AddKeyframe(bone->boneDataIndex, 0, KEYFRAME_COPY_MODE::None, DEFAULT_SETTING::All);
    }
    // Can be written directly, since each bone now holds just its keyframe at frame 0.
    maxFrame = 0;
}

void AnimationClipSM::RemoveBlankKeyframes()
{
    for (int32_t i = 0; i < BoneListCount(bones); ++i)
        (*bones)[i]->RemoveBlankKeyframes();
    SetMaxKeyframe();
}

// NaN is taken as a negative rate: stored, it would become every engine state's speed.
void AnimationClipSM::SetFPS(float framesPerSecond)
{
    // The test is written as >= so that NaN, for which every comparison is false, falls to the 0
    // branch; testing for < 0 instead would let it through.
    fps = framesPerSecond >= 0.0f ? framesPerSecond : 0.0f;
}

namespace
{
// The new clip bone's frame-0 keyframe takes what is in effect in the source at frame L;
// tangent modes stay 0 and every use flag stays on.
void TakeValuesInEffect(AnimationClipBone* source, int32_t frame, KeyframeSM* target)
{
    // All values are asked for at the same frame, but each getter may answer from a different
    // source keyframe.
    target->keyframeType = source->GetPreviousKeyframeType(frame);
    target->atlas = source->GetPreviousAtlas(frame);
    target->textureGUID = source->GetPreviousTextureGUID(frame);
    target->pivotOffset = source->GetPreviousPivotOffset(frame);
    target->useDefaultPivot = source->GetPreviousUseDefaultPivot(frame);
    target->depth = source->GetPreviousDepth(frame);
    // The content is copied into the target's own collider, so the two clips do not share one
    // object. If the source sets no collider, the target keeps the one it has.
    if (ColliderSM* collider = source->GetPreviousCollider(frame))
        target->collider->CopyCollider(collider);

    // The getters write through references straight into the target's parameter objects, and only
    // the value and tangents change.
    KeyframeVector3CurveParameter* position = target->localPosition3;
    source->GetPreviousLocalPositionX(frame, position->val.x, position->inTangentX, position->outTangentX);
    source->GetPreviousLocalPositionY(frame, position->val.y, position->inTangentY, position->outTangentY);
    source->GetPreviousLocalPositionZ(frame, position->val.z, position->inTangentZ, position->outTangentZ);
    KeyframeFloatCurveParameter* rotation = target->localRotation;
    source->GetPreviousLocalRotation(frame, rotation->val, rotation->inTangent, rotation->outTangent);
    KeyframeVector3CurveParameter* scale = target->localScale3;
    source->GetPreviousLocalScaleX(frame, scale->val.x, scale->inTangentX, scale->outTangentX);
    source->GetPreviousLocalScaleY(frame, scale->val.y, scale->inTangentY, scale->outTangentY);
    source->GetPreviousLocalScaleZ(frame, scale->val.z, scale->inTangentZ, scale->outTangentZ);
    KeyframeVector2CurveParameter* image = target->imageScale;
    source->GetPreviousImageScaleX(frame, image->val.x, image->inTangentX, image->outTangentX);
    source->GetPreviousImageScaleY(frame, image->val.y, image->inTangentY, image->outTangentY);
    KeyframeColorCurveParameter* color = target->color;
    float tangents[10];
    source->GetPreviousColor(frame, color->val, color->blendWeight, tangents);
    // Positions follow the array filled by GetPreviousColor: in and out tangent for red, green,
    // blue, alpha, then blend weight.
    color->inTangentR = tangents[0];
    color->outTangentR = tangents[1];
    color->inTangentG = tangents[2];
    color->outTangentG = tangents[3];
    color->inTangentB = tangents[4];
    color->outTangentB = tangents[5];
    color->inTangentA = tangents[6];
    color->outTangentA = tangents[7];
    color->inTangentBlendWeight = tangents[8];
    color->outTangentBlendWeight = tangents[9];
}
}

// Replaces the content of this clip with that of clip. The play settings are copied, while
// animationName keeps its value, and a bone's visible flag and stored colour curves are not
// carried over. The source has to be a different object, because this clip is emptied before the
// source is read.
void AnimationClipSM::DuplicateClip(AnimationClipSM* clip, DUPLICATE_MODE duplicateMode)
{
    // No source is the caller's null reference, raised before this clip is emptied.
    if (clip == nullptr)
        ScriptRuntime::RaiseNullReference();
    Clear();
    fps = clip->fps;
    wrapMode = clip->wrapMode;
    mix = clip->mix;
    blendMode = clip->blendMode;
    layer = clip->layer;
    blendWeight = clip->blendWeight;
    for (int32_t b = 0; b < BoneListCount(clip->bones); ++b)
    {
        AnimationClipBone* source = (*clip->bones)[b];
        AnimationClipBone* bone = AddBone(source->boneDataIndex);
        bone->mixTransform = source->mixTransform;
        const int32_t keyCount = BoneListCount(source->keyframes);
        // EntireClip copies all keyframes and FirstFrames just the first, each at its original
        // frame. A source bone without keyframes leaves the new bone with the keyframe it was
        // created with.
        if (duplicateMode == DUPLICATE_MODE::EntireClip || (duplicateMode == DUPLICATE_MODE::FirstFrames && keyCount > 0))
        {
            const int32_t copied = duplicateMode == DUPLICATE_MODE::EntireClip ? keyCount : 1;
            for (int32_t k = 0; k < copied; ++k)
            {
                KeyframeSM* original = (*source->keyframes)[k];
                // Going through AddKeyframe reuses a keyframe that already stands at the frame,
                // such as one the new bone was created with, so no frame is filled twice.
                bone->AddKeyframe(original->boneDataIndex, original->frame, KEYFRAME_COPY_MODE::None,
                                  DEFAULT_SETTING::All)
                    ->CopyKeyframe(original);
            }
        }
        else if (duplicateMode == DUPLICATE_MODE::LastFrames && keyCount > 0)
        {
            // The last keyframe alone may set only some properties. With keyframes at 0, 6 and 12,
            // everything is asked for at frame 12, and what 12 does not set comes from 6 or 0. The
            // result goes into the new bone's first keyframe.
            const int32_t last = (*source->keyframes)[keyCount - 1]->frame;
            TakeValuesInEffect(source, last, (*bone->keyframes)[0]);
        }
        // AddBone refreshed maxFrame before the keyframes were copied, and the copies were added
        // on the bone, so it has to be worked out again.
        SetMaxKeyframe();
    }
}

void AnimationClipSM::ConvertKeyframesToLocalPosition3()
{
    for (int32_t i = 0; i < BoneListCount(bones); ++i)
        (*bones)[i]->ConvertKeyframesToLocalPosition3();
}

void AnimationClipSM::CreateColor()
{
    for (int32_t i = 0; i < BoneListCount(bones); ++i)
        (*bones)[i]->CreateColor();
}

void AnimationClipSM::AddLocalScale3()
{
    for (int32_t i = 0; i < BoneListCount(bones); ++i)
        (*bones)[i]->AddLocalScale3();
}

void AnimationClipSM::SetDefaultColliderTag()
{
    for (int32_t i = 0; i < BoneListCount(bones); ++i)
        (*bones)[i]->SetDefaultColliderTag();
}

void AnimationClipSM::InitializeBoneVisibility()
{
    for (int32_t i = 0; i < BoneListCount(bones); ++i)
        (*bones)[i]->InitializeVisibility();
}

bool AnimationClipSM::EvaluateAnimationBoneColor(int32_t boneDataIndex, float time, Color& color, float& blendWeight)
{
    // The outputs are set here as well because the mixing test below can return before the
    // evaluation that would set them.
    color = Color(0.0f, 0.0f, 0.0f, 1.0f);
    blendWeight = 0.0f;
    AnimationClipBone* bone = BoneListAt(bones, boneDataIndex);
    // In a mixing clip, only bones with mixTransform set take part, so the others get no colour
    // from it. Without mix the bone's flag is ignored.
    if (mix && !bone->mixTransform)
        return false;
    return bone->EvaluateAnimationColor(time, color, blendWeight);
}

// The engine curves and _animatesColor are run-time state and marked as not serialized; the curves
// kept with the clip are the fields ending in Serialized. A new field that must persist belongs
// with the stored ones.
SCRIPT_MEMBERS(AnimationClipBone)
{
    builder.Serializable();
    SCRIPT_FIELD(_animatesColor).Private().NotSerialized();
    SCRIPT_FIELD(_colorRCurve).Private().NotSerialized();
    SCRIPT_FIELD(_colorGCurve).Private().NotSerialized();
    SCRIPT_FIELD(_colorBCurve).Private().NotSerialized();
    SCRIPT_FIELD(_colorACurve).Private().NotSerialized();
    SCRIPT_FIELD(_colorBlendWeightCurve).Private().NotSerialized();
    BONE_STORED_FIELD(boneDataIndex);
    BONE_STORED_FIELD(keyframes);
    BONE_STORED_FIELD(mixTransform);
    BONE_STORED_FIELD(visible);
    BONE_STORED_FIELD(colorRCurveSerialized);
    BONE_STORED_FIELD(colorGCurveSerialized);
    BONE_STORED_FIELD(colorBCurveSerialized);
    BONE_STORED_FIELD(colorACurveSerialized);
    BONE_STORED_FIELD(colorBlendWeightCurveSerialized);
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(AddKeyframe);
    SCRIPT_METHOD(RemoveKeyframe);
    SCRIPT_METHOD(GetKeyframe);
    SCRIPT_METHOD(GetKeyframeExists);
    SCRIPT_METHOD(GetPreviousKeyframe);
    SCRIPT_METHOD(GetMaxFrame);
    SCRIPT_METHOD(RemoveBlankKeyframes);
    SCRIPT_METHOD(TrimNegativeKeyframes);
    SCRIPT_METHOD(InsertFrames);
    SCRIPT_METHOD(DeleteFrames);
    SCRIPT_METHOD(SetBoneDataIndex);
    SCRIPT_METHOD(ClearColorKeys);
}

SCRIPT_MEMBERS(AnimationClipSM)
{
    builder.Serializable();
    SCRIPT_STATIC_FIELD(MAX_FRAMES);
    SCRIPT_STATIC_FIELD(MAX_LAYERS);
    SCRIPT_STATIC_FIELD(DEFAULT_FPS);
    BONE_STORED_FIELD(animationName);
    BONE_STORED_FIELD(bones);
    BONE_STORED_FIELD(fps);
    BONE_STORED_FIELD(maxFrame);
    BONE_STORED_FIELD(wrapMode);
    BONE_STORED_FIELD(mix);
    BONE_STORED_FIELD(blendMode);
    BONE_STORED_FIELD(layer);
    BONE_STORED_FIELD(blendWeight);
    BONE_STORED_FIELD(animationNeedsTwoKeyframes);
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(AddBone);
    SCRIPT_METHOD(RemoveBone);
    SCRIPT_METHOD(SetMaxKeyframe);
    SCRIPT_METHOD(GetIsValidBoneData);
    SCRIPT_METHOD(GetKeyframeExists);
    SCRIPT_METHOD(GetKeyframe);
    SCRIPT_METHOD(GetPreviousKeyframe);
    SCRIPT_METHOD(GetAnimationClipBone);
    SCRIPT_METHOD(AddKeyframe);
    SCRIPT_METHOD(RemoveKeyframe);
    SCRIPT_METHOD(AddSelectedKeyframes);
    SCRIPT_METHOD(RemoveSelectedKeyframes);
    // InsertFrames and DeleteFrames are overloaded, so the cast has to choose which one is meant.
    // Both forms are registered under the same name and differ by their parameter count: three for
    // one bone, two for all bones.
    builder.Method<static_cast<void (AnimationClipSM::*)(int32_t, int32_t, int32_t)>(&AnimationClipSM::InsertFrames)>(
        "InsertFrames");
    builder.Method<static_cast<void (AnimationClipSM::*)(int32_t, int32_t)>(&AnimationClipSM::InsertFrames)>(
        "InsertFrames");
    builder.Method<static_cast<void (AnimationClipSM::*)(int32_t, int32_t, int32_t)>(&AnimationClipSM::DeleteFrames)>(
        "DeleteFrames");
    builder.Method<static_cast<void (AnimationClipSM::*)(int32_t, int32_t)>(&AnimationClipSM::DeleteFrames)>(
        "DeleteFrames");
    SCRIPT_METHOD(ResetKeyframes);
    SCRIPT_METHOD(RemoveBlankKeyframes);
    SCRIPT_METHOD(SetFPS);
    SCRIPT_METHOD(DuplicateClip);
    SCRIPT_METHOD(ConvertKeyframesToLocalPosition3);
    SCRIPT_METHOD(CreateColor);
    SCRIPT_METHOD(AddLocalScale3);
    SCRIPT_METHOD(SetDefaultColliderTag);
    SCRIPT_METHOD(InitializeBoneVisibility);
}
}
