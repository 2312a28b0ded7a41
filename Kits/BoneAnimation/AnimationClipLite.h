// The run-time clip a character carries: the clip's name and play settings and, per bone data
// index, the mixing flag and the bone's colour animation as five curves kept in stored form and
// rebuilt as engine curves at every wake. Uses the authoring clip it is made from.
#pragma once

#include "Kits/BoneAnimation/AnimationClipSM.h"

namespace ZiruvoZedez
{
class AnimationClipBone_Lite : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AnimationClipBone_Lite, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                                   "AnimationClipBone_Lite")
public:
    AnimationClipBone_Lite();
    // The stored curves copied from the clip bone; the engine curves stay none.
    explicit AnimationClipBone_Lite(AnimationClipBone* copyAnimationClipBone);

    RevazErevav::AnimationCurve* _colorRCurve;
    RevazErevav::AnimationCurve* _colorGCurve;
    RevazErevav::AnimationCurve* _colorBCurve;
    RevazErevav::AnimationCurve* _colorACurve;
    RevazErevav::AnimationCurve* _colorBlendWeightCurve;
    int32_t boneDataIndex;
    bool mixTransform;
    bool animatesColor;
    AnimationCurveSerializable* colorRCurveSerialized;
    AnimationCurveSerializable* colorGCurveSerialized;
    AnimationCurveSerializable* colorBCurveSerialized;
    AnimationCurveSerializable* colorACurveSerialized;
    AnimationCurveSerializable* colorBlendWeightCurveSerialized;

    // Every stored curve of copyBone must be present.
    AnimationClipBone_Lite* CopyAndInitialize(AnimationClipBone_Lite* copyBone);
    // Rebuilds the engine curves from the stored ones and decides animatesColor: off without a
    // blend-weight curve or with a single key of value exactly 0.
    void InitializeColorCurves();
    bool EvaluateAnimationColor(float time, RevazErevav::Color& color, float& blendWeight);
    // Drops the colour animation when the stored blend weight never leaves 0.
    void BakeAnimations();
    void ClearColorAnimations();

    static void ClearCurve(AnimationCurveSerializable* cs);
    static bool NullOrAllZero(AnimationCurveSerializable* c);
    static bool Deserialize(AnimationCurveSerializable* s, RevazErevav::AnimationCurve*& c);
    static float EvalCurveAt(RevazErevav::AnimationCurve* c, float time, float dft);
};

class AnimationClipSM_Lite : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AnimationClipSM_Lite, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                                   "AnimationClipSM_Lite")
public:
    AnimationClipSM_Lite();
    explicit AnimationClipSM_Lite(AnimationClipSM* copyAnimationClipSM);

    ScriptString* animationName;
    float fps;
    RevazErevav::WrapMode wrapMode;
    bool mix;
    RevazErevav::AnimationBlendMode blendMode;
    int32_t layer;
    float blendWeight;
    BoneList<AnimationClipBone_Lite*>* bones;

    // The colour of bone data index boneDataIndex at time (frames); false when this clip does
    // not colour it (opaque black, weight 0).
    bool EvaluateAnimationBoneColor(int32_t boneDataIndex, float time, RevazErevav::Color& color, float& blendWeight);
    void BakeAnimations();
    void ClearAllBoneColorAnimations();
};
}
