// The authoring clip: per bone data index a track of sparse keyframes sorted by frame, one per
// frame, starting with a frame-0 keyframe; its editing operations (adding, copying, removing,
// shifting keyframes, duplicating clips), the values in effect at a frame and the upgrade
// steps the data asset runs. Uses the keyframe records and the script curve.
#pragma once

#include "Kits/BoneAnimation/KeyframeRecords.h"
#include "ScriptEngine/AnimationTypes.h"

namespace ZiruvoZedez
{
// The curve's value at time clamped to [0, 1]; dft without a curve.
float EvaluateClampedCurve(RevazErevav::AnimationCurve* c, float time, float dft);
// The colour rule of both clip forms: opaque black and weight 0, false unless animatesColor;
// then each channel and the weight from its curve (0 without one), true.
bool EvaluateColorCurves(bool animatesColor, RevazErevav::AnimationCurve* const (&curves)[5], float time,
                         RevazErevav::Color& color, float& blendWeight);

class AnimationClipBone : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AnimationClipBone, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                                   "AnimationClipBone")
public:
    explicit AnimationClipBone(int32_t bdIndex);

    // In memory only; nothing of the authoring clip sets them.
    bool _animatesColor;
    RevazErevav::AnimationCurve* _colorRCurve;
    RevazErevav::AnimationCurve* _colorGCurve;
    RevazErevav::AnimationCurve* _colorBCurve;
    RevazErevav::AnimationCurve* _colorACurve;
    RevazErevav::AnimationCurve* _colorBlendWeightCurve;

    int32_t boneDataIndex;
    BoneList<KeyframeSM*>* keyframes;
    bool mixTransform;
    bool visible;
    AnimationCurveSerializable* colorRCurveSerialized;
    AnimationCurveSerializable* colorGCurveSerialized;
    AnimationCurveSerializable* colorBCurveSerialized;
    AnimationCurveSerializable* colorACurveSerialized;
    AnimationCurveSerializable* colorBlendWeightCurveSerialized;

    void Clear();
    // Clear, then a new frame-0 keyframe with every use flag on.
    void Reset();
    // The keyframe at frame (reused when one sits there) after the copy mode; the list stays
    // sorted.
    KeyframeSM* AddKeyframe(int32_t bdIndex, int32_t frame, KEYFRAME_COPY_MODE copyMode, DEFAULT_SETTING defaultSetting);
    // Frames below 1 are ignored: the frame-0 keyframe stays.
    void RemoveKeyframe(int32_t frame);
    KeyframeSM* GetKeyframe(int32_t frame);
    bool GetKeyframeExists(int32_t frame);
    // direction 1: the last keyframe at or before frame; otherwise the first at or after it,
    // falling back to the backward search.
    KeyframeSM* GetPreviousKeyframe(int32_t frame, int32_t direction);
    // The greatest frame of a keyframe in use; -1 when none is.
    int32_t GetMaxFrame();
    void RemoveBlankKeyframes();
    void TrimNegativeKeyframes();
    // Moves the keyframes from atFrame on frameCount frames later; a count below 1, or one that
    // would carry a keyframe past the largest frame number, changes nothing.
    void InsertFrames(int32_t atFrame, int32_t frameCount);
    // Removes the keyframes inside [atFrame, atFrame + frameCount) but a frame-0 one, then moves
    // the later ones frameCount frames earlier; a count below 1 changes nothing.
    void DeleteFrames(int32_t atFrame, int32_t frameCount);
    void SetBoneDataIndex(int32_t bdIndex);

    // The values in effect at a frame: the latest keyframe at or before it whose governing
    // flag is on, else the default.
    KEYFRAME_TYPE GetPreviousKeyframeType(int32_t frame);
    TextureAtlas* GetPreviousAtlas(int32_t frame);
    ScriptString* GetPreviousTextureGUID(int32_t frame);
    RevazErevav::Vector2 GetPreviousPivotOffset(int32_t frame);
    bool GetPreviousUseDefaultPivot(int32_t frame);
    int32_t GetPreviousDepth(int32_t frame);
    ColliderSM* GetPreviousCollider(int32_t frame);
    void GetPreviousLocalPositionX(int32_t frame, float& val, float& inTangent, float& outTangent);
    void GetPreviousLocalPositionY(int32_t frame, float& val, float& inTangent, float& outTangent);
    void GetPreviousLocalPositionZ(int32_t frame, float& val, float& inTangent, float& outTangent);
    void GetPreviousLocalRotation(int32_t frame, float& val, float& inTangent, float& outTangent);
    void GetPreviousLocalScaleX(int32_t frame, float& val, float& inTangent, float& outTangent);
    void GetPreviousLocalScaleY(int32_t frame, float& val, float& inTangent, float& outTangent);
    void GetPreviousLocalScaleZ(int32_t frame, float& val, float& inTangent, float& outTangent);
    void GetPreviousImageScaleX(int32_t frame, float& val, float& inTangent, float& outTangent);
    void GetPreviousImageScaleY(int32_t frame, float& val, float& inTangent, float& outTangent);
    // Opaque white and zeros without a colour keyframe; `tangents` holds in and out of R, G,
    // B, A, then of the blend weight.
    void GetPreviousColor(int32_t frame, RevazErevav::Color& color, float& blendWeight, float (&tangents)[10]);

    void ClearColorKeys();
    bool EvaluateAnimationColor(float time, RevazErevav::Color& color, float& blendWeight);

    void ConvertKeyframesToLocalPosition3();
    void CreateColor();
    void AddLocalScale3();
    void SetDefaultColliderTag();
    void InitializeVisibility() { visible = true; }

private:
    KeyframeSM* LatestWith(int32_t frame, bool (*governs)(const KeyframeSM*));
};

class AnimationClipSM : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AnimationClipSM, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                                   "AnimationClipSM")
public:
    static inline int32_t MAX_FRAMES = 1000;
    static inline int32_t MAX_LAYERS = 32;
    static inline float DEFAULT_FPS = 5.0f;

    explicit AnimationClipSM(ScriptString* name);

    ScriptString* animationName;
    BoneList<AnimationClipBone*>* bones;
    float fps;
    int32_t maxFrame;
    RevazErevav::WrapMode wrapMode;
    bool mix;
    RevazErevav::AnimationBlendMode blendMode;
    int32_t layer;
    float blendWeight;
    bool animationNeedsTwoKeyframes;

    void Clear();
    AnimationClipBone* AddBone(int32_t bdIndex);
    // The index must be valid; the later clip bones are renumbered.
    void RemoveBone(int32_t boneDataIndex);
    void SetMaxKeyframe();
    bool GetIsValidBoneData(int32_t boneDataIndex);

    // These answer none, false or nothing for an invalid bone data index.
    bool GetKeyframeExists(int32_t boneDataIndex, int32_t frame);
    KeyframeSM* GetKeyframe(int32_t frame, int32_t boneDataIndex);
    KeyframeSM* GetPreviousKeyframe(int32_t frame, int32_t boneDataIndex, int32_t direction);
    AnimationClipBone* GetAnimationClipBone(int32_t boneDataindex);
    KeyframeSM* AddKeyframe(int32_t boneDataIndex, int32_t frame, KEYFRAME_COPY_MODE copyMode,
                            DEFAULT_SETTING defaultSetting);
    void RemoveKeyframe(int32_t boneDataIndex, int32_t frame);
    void InsertFrames(int32_t boneDataIndex, int32_t atFrame, int32_t frameCount);
    void DeleteFrames(int32_t boneDataIndex, int32_t atFrame, int32_t frameCount);

    void AddSelectedKeyframes(BoneList<BoneFrame*>* boneDataFrames, KEYFRAME_COPY_MODE copyMode,
                              DEFAULT_SETTING defaultSetting);
    void RemoveSelectedKeyframes(BoneList<BoneFrame*>* boneDataFrames);
    void InsertFrames(int32_t atFrame, int32_t frameCount);
    void DeleteFrames(int32_t atFrame, int32_t frameCount);
    void ResetKeyframes();
    void RemoveBlankKeyframes();
    // A negative rate is stored as 0.
    void SetFPS(float framesPerSecond);
    void DuplicateClip(AnimationClipSM* clip, DUPLICATE_MODE duplicateMode);

    void ConvertKeyframesToLocalPosition3();
    void CreateColor();
    void AddLocalScale3();
    void SetDefaultColliderTag();
    void InitializeBoneVisibility();

    bool EvaluateAnimationBoneColor(int32_t boneDataIndex, float time, RevazErevav::Color& color, float& blendWeight);
};
}
