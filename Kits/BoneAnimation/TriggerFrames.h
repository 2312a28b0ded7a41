// Trigger frames: per clip and frame, the per-bone events that are not curves (user triggers,
// hiding, material, depth, texture, pivot and collider changes) with the values they apply and
// the bone's original settings, kept sorted by frame and by bone node index; the bone quad's
// corners from an atlas; and the shared asset of baked trigger frames and run-time clips.
// Uses the keyframe records, the atlas and the run-time clip.
#pragma once

#include "Kits/BoneAnimation/AnimationClipLite.h"

namespace ZiruvoZedez
{
// Declared in TriggerFrameBone.
enum class TRIGGER_EVENT_TYPE : int32_t
{
    UserTrigger = 0,
    HideTexture = 1,
    ChangeMaterial = 2,
    ChangeDepth = 3,
    ChangeTexture = 4,
    ChangePivot = 5,
    ChangeCollider = 6,
};
}

SCRIPT_ENUM(ZiruvoZedez::TRIGGER_EVENT_TYPE, kBoneAnimationAssemblyName, "ZiruvoZedez",
            "TriggerFrameBone/TRIGGER_EVENT_TYPE");

namespace ZiruvoZedez
{
// The equality of the event-type set: equal values; the hash is the value.
class TriggerEventTypeComparer : public ScriptObject
{
    SCRIPT_CLASS(TriggerEventTypeComparer, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                 "TriggerFrameBone/TriggerEventTypeComparer")
public:
    bool Equals(TRIGGER_EVENT_TYPE x, TRIGGER_EVENT_TYPE y) { return x == y; }
    int32_t GetHashCode(TRIGGER_EVENT_TYPE x) { return static_cast<int32_t>(x); }
};

class TriggerFrameBone : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TriggerFrameBone, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                                   "TriggerFrameBone")
public:
    explicit TriggerFrameBone(int32_t bnIndex);
    // Logs "Copy Contrustor Running." as a warning, then copies everything but the event set.
    explicit TriggerFrameBone(TriggerFrameBone* copyTriggerBone);

    ScriptString* userTriggerTag;
    int32_t boneNodeIndex;
    BoneList<TRIGGER_EVENT_TYPE>* triggerEventTypes;
    RevazErevav::Vector2 pivotOffset;
    RevazErevav::Vector3 upperLeft;
    RevazErevav::Vector3 bottomLeft;
    RevazErevav::Vector3 bottomRight;
    RevazErevav::Vector3 upperRight;
    RevazErevav::Rect uv;
    RevazErevav::Vector3 localPosition;
    float localRotation;
    RevazErevav::Vector2 localScale;
    RevazErevav::ObjectRef<TextureAtlas> atlas;
    ScriptString* textureGUID;
    int32_t materialIndex;
    int32_t depth;
    ColliderSM* collider;
    RevazErevav::ObjectRef<TextureAtlas> originalAtlas;
    ScriptString* originalTextureGUID;
    int32_t originalMaterialIndex;
    RevazErevav::Rect originalUV;
    RevazErevav::Vector2 originalPivotOffset;

    // The record's events as a set, built from the list on first use and kept equal to it by
    // AddTriggerEventType and ClearTriggerEventTypes only.
    bool TriggerEventTypesHashedContains(TRIGGER_EVENT_TYPE triggerEventType);
    int32_t TriggerEventTypesHashedCount();

    void AddTriggerEventType(TRIGGER_EVENT_TYPE triggerEventType);
    void ClearTriggerEventTypes();
    void AddUserTriggerEvent(ScriptString* tag);
    // Leaves HideTexture alone.
    void AddHideTextureEvent();
    void AddChangeMaterialEvent(int32_t matIndex);
    void AddChangeDepthEvent(int32_t dep);
    void AddChangeTextureEvent(TextureAtlas* atlas, ScriptString* textureGUID, RevazErevav::Vector2 pivotOffset,
                               int32_t matIndex);
    void AddChangePivotEvent(TextureAtlas* atlas, ScriptString* textureGUID, RevazErevav::Vector2 pivotOffset);
    void AddChangeColliderEvent(ColliderSM* coll);
    // Stores atlas and GUID; with an atlas that holds the GUID also the pivot, the four corners
    // and the texture rectangle.
    void CalculateVertices(TextureAtlas* atlas, ScriptString* textureGUID, RevazErevav::Vector2 pivot);
    void CaptureOriginalSettings();
    void RestoreOriginalSettings();

private:
    // Not stored: the event set, made on first use.
    BoneList<TRIGGER_EVENT_TYPE>* m_triggerEventTypesHashed;
    BoneList<TRIGGER_EVENT_TYPE>* get_triggerEventTypesHashed();
};

class TriggerFrame : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TriggerFrame, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                                   "TriggerFrame")
public:
    TriggerFrame(int32_t cIndex, int32_t fr);
    // A copy of every bone record, in order.
    explicit TriggerFrame(TriggerFrame* copyTriggerFrame);

    int32_t clipIndex;
    int32_t frame;
    BoneList<TriggerFrameBone*>* triggerFrameBones;

    TriggerFrameBone* AddTriggerFrameBone(int32_t boneNodeIndex);
    TriggerFrameBone* GetTriggerFrameBone(int32_t boneNodeIndex);
    void AddTriggerFrameBoneUserTrigger(int32_t boneNodeIndex, ScriptString* tag);
    void AddTriggerFrameBoneHideTexture(int32_t boneNodeIndex);
    void AddTriggerFrameBoneMaterialChangeOriginal(int32_t boneNodeIndex, int32_t materialIndex);
    void AddTriggerFrameBoneMaterialChangeNew(int32_t boneNodeIndex, int32_t materialIndex);
    void AddTriggerFrameBoneDepthChange(int32_t boneNodeIndex, int32_t depth);
    void AddTriggerFrameBoneTextureChangeOriginal(int32_t boneNodeIndex, TextureAtlas* atlas, ScriptString* textureGUID,
                                                  RevazErevav::Vector2 pivotOffset, int32_t materialIndex);
    void AddTriggerFrameBoneTextureChangeNew(int32_t boneNodeIndex, TextureAtlas* atlas, ScriptString* textureGUID,
                                             RevazErevav::Vector2 pivotOffset, int32_t materialIndex);
    void AddTriggerFrameBonePivotChangeOriginal(int32_t boneNodeIndex, TextureAtlas* atlas, ScriptString* textureGUID,
                                                RevazErevav::Vector2 pivotOffset);
    void AddTriggerFrameBonePivotChangeNew(int32_t boneNodeIndex, TextureAtlas* atlas, ScriptString* textureGUID,
                                           RevazErevav::Vector2 pivotOffset);
    void AddTriggerFrameBoneColliderChange(int32_t boneNodeIndex, ColliderSM* collider);
    void RestoreTriggerFrameBone(int32_t boneNodeIndex);
};

class AnimationClipTriggerFrames : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AnimationClipTriggerFrames, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                                   "AnimationClipTriggerFrames")
public:
    explicit AnimationClipTriggerFrames(int32_t cIndex);
    // A deep copy of every frame, in order.
    explicit AnimationClipTriggerFrames(AnimationClipTriggerFrames* copyTriggerFrames);

    int32_t clipIndex;
    BoneList<TriggerFrame*>* triggerFrames;

    TriggerFrame* AddTriggerFrame(int32_t frame);
    TriggerFrame* GetTriggerFrame(int32_t frame);
};

// Which animation last applied a trigger to a bone node.
class TriggerFrameBoneCurrent : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TriggerFrameBoneCurrent, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                                   "TriggerFrameBoneCurrent")
public:
    explicit TriggerFrameBoneCurrent(int32_t bnIndex);

    int32_t boneNodeIndex;
    ScriptString* animationName;
    int32_t animationLayer;
};

class SortTriggerFramesAscending : public ScriptObject
{
    SCRIPT_CLASS(SortTriggerFramesAscending, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                 "SortTriggerFramesAscending")
public:
    static int32_t CompareFrames(TriggerFrame* a, TriggerFrame* b);
    int32_t Compare(TriggerFrame* a, TriggerFrame* b) { return CompareFrames(a, b); }
};

class SortTriggerFrameBonesAscending : public ScriptObject
{
    SCRIPT_CLASS(SortTriggerFrameBonesAscending, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                 "SortTriggerFrameBonesAscending")
public:
    static int32_t CompareBones(TriggerFrameBone* a, TriggerFrameBone* b);
    int32_t Compare(TriggerFrameBone* a, TriggerFrameBone* b) { return CompareBones(a, b); }
};

// Baked trigger frames and run-time clips a character uses when its own arrays are empty.
class BoneAnimationRuntimeAssets : public RevazErevav::ScriptableObject
{
    SCRIPT_CLASS(BoneAnimationRuntimeAssets, RevazErevav::ScriptableObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                 "BoneAnimationRuntimeAssets")
public:
    ScriptArrayOf<TriggerFrame*>* mTriggerFrames;
    ScriptArrayOf<AnimationClipSM_Lite*>* mAnimationClips;

    void BakeAnimationClips();
};
}
