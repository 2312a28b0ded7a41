// The stored records of an authoring keyframe: its animatable parameters (each value with its
// tangents, tangent modes and use flags), the bone collider settings, the stored colour curves
// and the keyframe itself with its default settings and upgrade steps; also the keyframe
// editor's selected cell. Uses the kit helpers, the script values and the atlas.
#pragma once

#include "Kits/BoneAnimation/BoneKit.h"
#include "Kits/BoneAnimation/TextureAtlas.h"
#include "ScriptEngine/EngineAssembly.h"

namespace ZiruvoZedez
{
// Declared in AnimationClipBone.
enum class KEYFRAME_COPY_MODE : int32_t
{
    None = 0,
    CopyFirst = 1,
    CopyPrevious = 2,
};

// Declared in AnimationClipBone.
enum class DEFAULT_SETTING : int32_t
{
    Blank = 0,
    All = 1,
    PositionRotation = 2,
    Texture = 3,
};

// Declared in AnimationClipSM.
enum class DUPLICATE_MODE : int32_t
{
    EntireClip = 0,
    FirstFrames = 1,
    LastFrames = 2,
};

// Declared in KeyframeSM, as the four below.
enum class KEYFRAME_TYPE : int32_t
{
    TransformOnly = 0,
    Image = 1,
};

enum class CURVE_PROPERTY : int32_t
{
    None = 0,
    LocalPositionX = 1,
    LocalPositionY = 2,
    LocalPositionZ = 3,
    LocalRotation = 4,
    LocalScaleX = 5,
    LocalScaleY = 6,
    LocalScaleZ = 7,
    ImageScaleX = 8,
    ImageScaleY = 9,
    ColorR = 10,
    ColorG = 11,
    ColorB = 12,
    ColorA = 13,
    ColorBlend = 14,
};

enum class LEFT_RIGHT_TANGENT_MODE : int32_t
{
    None = 0,
    Free = 1,
    Linear = 2,
    Constant = 3,
};

// Bit 0: two-sided; bits 1-2 the left tangent, bits 3-4 the right (0 free, 2 linear,
// 3 constant, 1 auto).
enum class TANGENT_MODE : int32_t
{
    Smooth = 0,
    LeftFreeRightFree = 1,
    LeftLinearRightFree = 5,
    LeftConstantRightFree = 7,
    Auto = 10,
    LeftFreeRightLinear = 17,
    LeftLinearRightLinear = 21,
    LeftConstantRightLinear = 23,
    LeftFreeRightConstant = 25,
    LeftLinearRightConstant = 29,
    LeftConstantRightConstant = 31,
};

// Declared in ColliderSM.
enum class COLLIDER_TYPE : int32_t
{
    None = 0,
    Sphere = 1,
    Box = 2,
};

class KeyframeFloatCurveParameter : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(KeyframeFloatCurveParameter, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                                   "KeyframeFloatCurveParameter")
public:
    KeyframeFloatCurveParameter();

    float val;
    float inTangent;
    float outTangent;
    int32_t tangentMode;
    bool use;

    // Every value of p; the use flag is p's, or on when frame is 0.
    void Copy(KeyframeFloatCurveParameter* p, int32_t frame);
};

class KeyframeVector2CurveParameter : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(KeyframeVector2CurveParameter, ScriptObject, kBoneAnimationAssemblyName,
                                   "ZiruvoZedez", "KeyframeVector2CurveParameter")
public:
    KeyframeVector2CurveParameter();
    explicit KeyframeVector2CurveParameter(RevazErevav::Vector2 v);

    RevazErevav::Vector2 val;
    float inTangentX;
    float outTangentX;
    int32_t tangentModeX;
    float inTangentY;
    float outTangentY;
    int32_t tangentModeY;
    bool useX;
    bool useY;

    void Copy(KeyframeVector2CurveParameter* p, int32_t frame);
};

class KeyframeVector3CurveParameter : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(KeyframeVector3CurveParameter, ScriptObject, kBoneAnimationAssemblyName,
                                   "ZiruvoZedez", "KeyframeVector3CurveParameter")
public:
    KeyframeVector3CurveParameter();
    explicit KeyframeVector3CurveParameter(RevazErevav::Vector3 v);

    RevazErevav::Vector3 val;
    float inTangentX;
    float outTangentX;
    int32_t tangentModeX;
    float inTangentY;
    float outTangentY;
    int32_t tangentModeY;
    float inTangentZ;
    float outTangentZ;
    int32_t tangentModeZ;
    bool useX;
    bool useY;
    bool useZ;

    void Copy(KeyframeVector3CurveParameter* p, int32_t frame);
};

class KeyframeColorCurveParameter : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(KeyframeColorCurveParameter, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                                   "KeyframeColorCurveParameter")
public:
    KeyframeColorCurveParameter();
    explicit KeyframeColorCurveParameter(RevazErevav::Color c);

    RevazErevav::Color val;
    float inTangentR;
    float outTangentR;
    int32_t tangentModeR;
    float inTangentG;
    float outTangentG;
    int32_t tangentModeG;
    float inTangentB;
    float outTangentB;
    int32_t tangentModeB;
    float inTangentA;
    float outTangentA;
    int32_t tangentModeA;
    bool use;
    float blendWeight;
    float inTangentBlendWeight;
    float outTangentBlendWeight;
    int32_t tangentModeBlendWeight;

    void Copy(KeyframeColorCurveParameter* p, int32_t frame);
};

class ColliderSM : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ColliderSM, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez", "ColliderSM")
public:
    ColliderSM();
    // Reset, then a copy of copyCollider when one is given.
    explicit ColliderSM(ColliderSM* copyCollider);

    COLLIDER_TYPE type;
    RevazErevav::Vector3 center;
    RevazErevav::Vector3 boxSize;
    float sphereRadius;
    bool useAnimationLayer;
    int32_t layer;
    bool isTrigger;
    ScriptString* tag;

    void Reset();
    void CopyCollider(ColliderSM* copyCollider);
};

class KeyframeSM : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(KeyframeSM, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez", "KeyframeSM")
public:
    static constexpr int32_t MAX_DEPTH = 128;

    KeyframeSM(int32_t bdIndex, DEFAULT_SETTING defaultSetting);

    int32_t boneDataIndex;
    int32_t frame;
    bool userTriggerCallback;
    ScriptString* userTriggerTag;
    bool useKeyframeType;
    KEYFRAME_TYPE keyframeType;
    // The 2D position of data version 0; read only by ConvertToLocalPosition3.
    KeyframeVector2CurveParameter* localPosition;
    KeyframeVector3CurveParameter* localPosition3;
    KeyframeFloatCurveParameter* localRotation;
    KeyframeVector3CurveParameter* localScale3;
    KeyframeVector2CurveParameter* imageScale;
    KeyframeColorCurveParameter* color;
    bool useAtlas;
    RevazErevav::ObjectRef<TextureAtlas> atlas;
    bool useTextureGUID;
    ScriptString* textureGUID;
    // Governs both pivotOffset and useDefaultPivot.
    bool usePivotOffset;
    RevazErevav::Vector2 pivotOffset;
    bool useDefaultPivot;
    bool useDepth;
    int32_t depth;
    bool useCollider;
    ColliderSM* collider;
    int32_t textureIndex;

    int32_t get_Depth() const { return depth; }
    // Clamped to [0, MAX_DEPTH].
    void set_Depth(int32_t value);
    // Any use flag on, or a user trigger.
    bool get_BeingUsed() const;

    // New parameter records with the setting's use flags, every other value back to its
    // default; the frame, bone, type, trigger and 2D position stay.
    void Reset(DEFAULT_SETTING defaultSetting);
    void Clear() {}
    // Everything but the 2D position; each use flag is the source's, or on when the source
    // sits at frame 0.
    void CopyKeyframe(KeyframeSM* copyKeyframe);

    // Upgrade steps of older stored layouts.
    void ConvertToLocalPosition3();
    void CreateColor();
    void AddLocalScale3();
    void SetDefaultColliderTag();
};

class KeyframeSerializable : public ScriptObject
{
    SCRIPT_CLASS(KeyframeSerializable, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                 "KeyframeSerializable")
public:
    float time;
    float value;
    float inTangent;
    float outTangent;
};

// A colour channel or blend-weight curve in stored form; key times are frames.
class AnimationCurveSerializable : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AnimationCurveSerializable, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                                   "AnimationCurveSerializable")
public:
    AnimationCurveSerializable();
    // A copy of each key of the given curve; empty without one.
    explicit AnimationCurveSerializable(AnimationCurveSerializable* copyAnimationCurveSerializable);

    BoneList<KeyframeSerializable*>* keyframes;

    void Clear();
    void AddKeyframe(float time, float value, float inTangent, float outTangent);
    // The engine form: one engine key per stored key, in list order.
    RevazErevav::AnimationCurve* ToAnimationCurve();
};

// One selected cell of the keyframe editor (in memory only).
class BoneFrame : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(BoneFrame, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez", "BoneFrame")
public:
    BoneFrame(int32_t bdIndex, int32_t bnIndex, int32_t fr);

    int32_t boneDataIndex;
    int32_t boneNodeIndex;
    int32_t frame;
    int32_t originalFrame;

    // Keeps originalFrame.
    void Set(int32_t bdIndex, int32_t bnIndex, int32_t fr);
    void Copy(BoneFrame* otherBoneFrame);
};
}

SCRIPT_ENUM(ZiruvoZedez::KEYFRAME_COPY_MODE, kBoneAnimationAssemblyName, "ZiruvoZedez",
            "AnimationClipBone/KEYFRAME_COPY_MODE");
SCRIPT_ENUM(ZiruvoZedez::DEFAULT_SETTING, kBoneAnimationAssemblyName, "ZiruvoZedez", "AnimationClipBone/DEFAULT_SETTING");
SCRIPT_ENUM(ZiruvoZedez::DUPLICATE_MODE, kBoneAnimationAssemblyName, "ZiruvoZedez", "AnimationClipSM/DUPLICATE_MODE");
SCRIPT_ENUM(ZiruvoZedez::KEYFRAME_TYPE, kBoneAnimationAssemblyName, "ZiruvoZedez", "KeyframeSM/KEYFRAME_TYPE");
SCRIPT_ENUM(ZiruvoZedez::CURVE_PROPERTY, kBoneAnimationAssemblyName, "ZiruvoZedez", "KeyframeSM/CURVE_PROPERTY");
SCRIPT_ENUM(ZiruvoZedez::LEFT_RIGHT_TANGENT_MODE, kBoneAnimationAssemblyName, "ZiruvoZedez",
            "KeyframeSM/LEFT_RIGHT_TANGENT_MODE");
SCRIPT_ENUM(ZiruvoZedez::TANGENT_MODE, kBoneAnimationAssemblyName, "ZiruvoZedez", "KeyframeSM/TANGENT_MODE");
SCRIPT_ENUM(ZiruvoZedez::COLLIDER_TYPE, kBoneAnimationAssemblyName, "ZiruvoZedez", "ColliderSM/COLLIDER_TYPE");
