/*
 * Holds the colour side of an animation clip: for each bone, five curves giving red, green, blue,
 * alpha and blend weight. Every curve exists in two forms, a serializable one that is stored and
 * baked, and a run-time one that is evaluated. A bone copied from a full clip has only the first
 * form, so InitializeColorCurves or CopyAndInitialize must build the second before colours are
 * evaluated. The clip passes baking and clearing on to its bones and picks the bone to evaluate by
 * index.
 */
#include "Kits/BoneAnimation/AnimationClipLite.h"

namespace ZiruvoZedez
{
using RevazErevav::AnimationCurve;
using RevazErevav::Color;

AnimationClipBone_Lite::AnimationClipBone_Lite()
    : _colorRCurve(nullptr), _colorGCurve(nullptr), _colorBCurve(nullptr), _colorACurve(nullptr),
      _colorBlendWeightCurve(nullptr), boneDataIndex(0), mixTransform(false), animatesColor(false),
      colorRCurveSerialized(nullptr), colorGCurveSerialized(nullptr), colorBCurveSerialized(nullptr),
      colorACurveSerialized(nullptr), colorBlendWeightCurveSerialized(nullptr)
{
}

// Delegates to the default constructor first, which leaves the run-time curves null. animatesColor
// stays false until InitializeColorCurves works it out from the blend weight curve.
AnimationClipBone_Lite::AnimationClipBone_Lite(AnimationClipBone* copyAnimationClipBone) : AnimationClipBone_Lite()
{
    boneDataIndex = copyAnimationClipBone->boneDataIndex;
    mixTransform = copyAnimationClipBone->mixTransform;
    animatesColor = false;
    colorRCurveSerialized = ScriptNew<AnimationCurveSerializable>(copyAnimationClipBone->colorRCurveSerialized);
    colorGCurveSerialized = ScriptNew<AnimationCurveSerializable>(copyAnimationClipBone->colorGCurveSerialized);
    colorBCurveSerialized = ScriptNew<AnimationCurveSerializable>(copyAnimationClipBone->colorBCurveSerialized);
    colorACurveSerialized = ScriptNew<AnimationCurveSerializable>(copyAnimationClipBone->colorACurveSerialized);
    colorBlendWeightCurveSerialized =
        ScriptNew<AnimationCurveSerializable>(copyAnimationClipBone->colorBlendWeightCurveSerialized);
}

namespace
{
AnimationCurveSerializable* PresentCurve(AnimationCurveSerializable* curve)
{
    // Turns a missing stored curve into the script side's null reference error before
    // ToAnimationCurve is called on it.
    if (curve == nullptr)
        ScriptRuntime::RaiseNullReference();
    return curve;
}
}

// Fills this bone's run-time curves from the other bone's stored ones and returns itself for
// chaining. Its own stored curves are left alone, and animatesColor is taken over, not worked out,
// so the source's flag has to be right already. If a curve is missing, the error leaves the fields
// before it already changed.
AnimationClipBone_Lite* AnimationClipBone_Lite::CopyAndInitialize(AnimationClipBone_Lite* copyBone)
{
    boneDataIndex = copyBone->boneDataIndex;
    mixTransform = copyBone->mixTransform;
    animatesColor = copyBone->animatesColor;
    _colorRCurve = PresentCurve(copyBone->colorRCurveSerialized)->ToAnimationCurve();
    _colorGCurve = PresentCurve(copyBone->colorGCurveSerialized)->ToAnimationCurve();
    _colorBCurve = PresentCurve(copyBone->colorBCurveSerialized)->ToAnimationCurve();
    _colorACurve = PresentCurve(copyBone->colorACurveSerialized)->ToAnimationCurve();
    _colorBlendWeightCurve = PresentCurve(copyBone->colorBlendWeightCurveSerialized)->ToAnimationCurve();
    return this;
}

void AnimationClipBone_Lite::InitializeColorCurves()
{
    // A stored curve that is null leaves the run-time one as it was; the returned flags are not
    // needed here.
    Deserialize(colorRCurveSerialized, _colorRCurve);
    Deserialize(colorGCurveSerialized, _colorGCurve);
    Deserialize(colorBCurveSerialized, _colorBCurve);
    Deserialize(colorACurveSerialized, _colorACurve);
    Deserialize(colorBlendWeightCurveSerialized, _colorBlendWeightCurve);
    animatesColor = true;
    if (_colorBlendWeightCurve == nullptr)
        animatesColor = false;
    else
    {
        ScriptArrayOf<RevazErevav::Keyframe>* keys = _colorBlendWeightCurve->get_keys();
        // A single key of 0 means the colour never has any weight, so the bone counts as not
        // animated. One key of 0.5 leaves the flag true, as do two keys, even if both are 0.
        if (keys->GetLength() == 1 && (*keys)[0].m_Value == 0.0f)
            animatesColor = false;
    }
}

bool AnimationClipBone_Lite::EvaluateAnimationColor(float time, Color& color, float& blendWeight)
{
    // The curves go to the shared evaluation without names, so their position is all that tells
    // them apart; keep the order of colour channels first and weight last.
    AnimationCurve* const curves[5] = {_colorRCurve, _colorGCurve, _colorBCurve, _colorACurve, _colorBlendWeightCurve};
    return EvaluateColorCurves(animatesColor, curves, time, color, blendWeight);
}

void AnimationClipBone_Lite::BakeAnimations()
{
    // Only the weight decides: when it is zero throughout, the colour curves cannot show and are
    // emptied as well, whatever keys they hold.
    if (NullOrAllZero(colorBlendWeightCurveSerialized))
        ClearColorAnimations();
}

void AnimationClipBone_Lite::ClearColorAnimations()
{
    ClearCurve(colorRCurveSerialized);
    ClearCurve(colorGCurveSerialized);
    ClearCurve(colorBCurveSerialized);
    ClearCurve(colorACurveSerialized);
    ClearCurve(colorBlendWeightCurveSerialized);
    // The stored curves are emptied, but run-time ones built earlier keep their keys; the flag is
    // what marks the bone as not animated.
    animatesColor = false;
}

void AnimationClipBone_Lite::ClearCurve(AnimationCurveSerializable* cs)
{
    if (cs != nullptr)
        cs->Clear();
}

// The test is exact: keys 0, 0 and 0.001 give false at the third, while a null curve or one
// without keys counts as zero.
bool AnimationClipBone_Lite::NullOrAllZero(AnimationCurveSerializable* c)
{
    if (c == nullptr || BoneListCount(c->keyframes) == 0)
        return true;
    for (int32_t i = 0; i < c->keyframes->Count(); ++i)
        if ((*c->keyframes)[i]->value != 0.0f)
            return false;
    return true;
}

// The result tells whether the curve was replaced; on false the caller's pointer is unchanged.
bool AnimationClipBone_Lite::Deserialize(AnimationCurveSerializable* s, AnimationCurve*& c)
{
    if (s == nullptr)
        return false;
    c = s->ToAnimationCurve();
    return true;
}

float AnimationClipBone_Lite::EvalCurveAt(AnimationCurve* c, float time, float dft)
{
    return EvaluateClampedCurve(c, time, dft);
}

AnimationClipSM_Lite::AnimationClipSM_Lite()
    : animationName(nullptr), fps(0.0f), wrapMode(RevazErevav::WrapMode::Default), mix(false),
      blendMode(RevazErevav::AnimationBlendMode::Blend), layer(0), blendWeight(0.0f), bones(nullptr)
{
}

AnimationClipSM_Lite::AnimationClipSM_Lite(AnimationClipSM* copyAnimationClipSM)
    : animationName(copyAnimationClipSM->animationName), fps(copyAnimationClipSM->fps),
      wrapMode(copyAnimationClipSM->wrapMode), mix(copyAnimationClipSM->mix),
      blendMode(copyAnimationClipSM->blendMode), layer(copyAnimationClipSM->layer),
      blendWeight(copyAnimationClipSM->blendWeight), bones(NewBoneList<AnimationClipBone_Lite*>())
{
    // Bones are added in source order, so an index into the full clip's list finds the same bone
    // here.
    for (int32_t i = 0; i < BoneListCount(copyAnimationClipSM->bones); ++i)
        bones->Add(ScriptNew<AnimationClipBone_Lite>((*copyAnimationClipSM->bones)[i]));
}

bool AnimationClipSM_Lite::EvaluateAnimationBoneColor(int32_t boneDataIndex, float time, Color& color,
                                                      float& blendWeight)
{
    // Both outputs are set before the first return, so a caller that gets false still reads opaque
    // black with weight 0.
    color = Color(0.0f, 0.0f, 0.0f, 1.0f);
    blendWeight = 0.0f;
    AnimationClipBone_Lite* bone = BoneListAt(bones, boneDataIndex);
    // A mixing clip affects only the bones marked for it: with mix true and mixTransform false the
    // bone is skipped. Without mix the mark is ignored.
    if (mix && !bone->mixTransform)
        return false;
    return bone->EvaluateAnimationColor(time, color, blendWeight);
}

void AnimationClipSM_Lite::BakeAnimations()
{
    for (int32_t i = 0; i < BoneListCount(bones); ++i)
        (*bones)[i]->BakeAnimations();
}

// Empties the colour curves of every bone regardless of weight, where BakeAnimations spares those
// with a weight key other than 0.
void AnimationClipSM_Lite::ClearAllBoneColorAnimations()
{
    for (int32_t i = 0; i < BoneListCount(bones); ++i)
        (*bones)[i]->ClearColorAnimations();
}

SCRIPT_MEMBERS(AnimationClipBone_Lite)
{
    builder.Serializable();
    BONE_STORED_FIELD(_colorRCurve);
    BONE_STORED_FIELD(_colorGCurve);
    BONE_STORED_FIELD(_colorBCurve);
    BONE_STORED_FIELD(_colorACurve);
    BONE_STORED_FIELD(_colorBlendWeightCurve);
    BONE_STORED_FIELD(boneDataIndex);
    BONE_STORED_FIELD(mixTransform);
    BONE_STORED_FIELD(animatesColor);
    BONE_STORED_FIELD(colorRCurveSerialized);
    BONE_STORED_FIELD(colorGCurveSerialized);
    BONE_STORED_FIELD(colorBCurveSerialized);
    BONE_STORED_FIELD(colorACurveSerialized);
    BONE_STORED_FIELD(colorBlendWeightCurveSerialized);
    // EvaluateAnimationColor and Deserialize, which hand results back through reference
    // parameters, are not registered as script methods.
    SCRIPT_METHOD(CopyAndInitialize);
    SCRIPT_METHOD(InitializeColorCurves);
    SCRIPT_METHOD(BakeAnimations);
    SCRIPT_METHOD(ClearColorAnimations);
    SCRIPT_METHOD(ClearCurve);
    SCRIPT_METHOD(NullOrAllZero);
    SCRIPT_METHOD(EvalCurveAt);
}

SCRIPT_MEMBERS(AnimationClipSM_Lite)
{
    builder.Serializable();
    BONE_STORED_FIELD(animationName);
    BONE_STORED_FIELD(fps);
    BONE_STORED_FIELD(wrapMode);
    BONE_STORED_FIELD(mix);
    BONE_STORED_FIELD(blendMode);
    BONE_STORED_FIELD(layer);
    BONE_STORED_FIELD(blendWeight);
    BONE_STORED_FIELD(bones);
    SCRIPT_METHOD(BakeAnimations);
    SCRIPT_METHOD(ClearAllBoneColorAnimations);
}
}
