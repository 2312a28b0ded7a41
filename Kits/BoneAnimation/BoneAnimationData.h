// The bone animation data asset: a character's bones by data index, its hierarchy as a stored
// depth-first node list by node index, its authoring clips, atlases, trigger frames and mesh
// arrays; counts and look-ups, texture indices, the build identifier and the upgrade of older
// stored versions; and the editing of the hierarchy (over an in-memory bone tree rebuilt for
// every edit), the clips and their keyframes. Uses the clips, atlases and trigger frames.
#pragma once

#include <string>

#include "Kits/BoneAnimation/TriggerFrames.h"
#include "Platform/ScriptRuntime/ScriptDateTime.h"

namespace ZiruvoZedez
{
class BoneColor : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(BoneColor, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez", "BoneColor")
public:
    BoneColor(float blend, RevazErevav::Color c) : blendingWeight(blend), color(c) {}
    explicit BoneColor(BoneColor* copyBoneColor)
        : blendingWeight(copyBoneColor->blendingWeight), color(copyBoneColor->color)
    {
    }

    float blendingWeight;
    RevazErevav::Color color;
};

class BoneData : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(BoneData, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez", "BoneData")
public:
    BoneData();
    explicit BoneData(ScriptString* bn);

    bool active;
    ScriptString* boneName;
    BoneColor* boneColor;

    // Active, named bn, blending weight 0 over opaque white.
    void Initialize(ScriptString* bn);
    void Clear() {}
    // " " + the name below 18 characters; else " " + its first 14 characters + "...".
    ScriptString* get_ShortenedBoneName();
};

class DFSBoneNode : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(DFSBoneNode, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez", "DFSBoneNode")
public:
    DFSBoneNode() : parentBoneIndex(-1), boneDataIndex(-1), depth(0) {}
    DFSBoneNode(int32_t pbIndex, int32_t bdIndex, int32_t d) : parentBoneIndex(pbIndex), boneDataIndex(bdIndex), depth(d)
    {
    }
    explicit DFSBoneNode(DFSBoneNode* copyBoneNode) { Copy(copyBoneNode); }

    int32_t parentBoneIndex;
    int32_t boneDataIndex;
    int32_t depth;

    void Copy(DFSBoneNode* copyBoneNode);
    void Set(int32_t pbIndex, int32_t bdIndex, int32_t d);
    void Set(int32_t pbIndex, int32_t d);
    void Clear() {}
};

// The hierarchy in memory, rebuilt from the node list for every edit; never stored.
class BoneTree : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(BoneTree, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez", "BoneTree")
public:
    BoneTree();
    BoneTree(BoneTree* p, int32_t bdIndex, int32_t d);

    BoneTree* parent;
    BoneList<BoneTree*>* children;
    int32_t boneDataIndex;
    int32_t depth;

    void Initialize(BoneTree* p, int32_t bdIndex, int32_t d);
    bool get_IsLeaf() const { return children->Count() == 0; }
    // 1 plus the size of every child's subtree.
    int32_t get_Count();
    BoneTree* AddNewChild(int32_t bdIndex);
    void AddExistingChild(BoneTree* child);
    // Leaves its parent (without joining p's children), then takes p's depth + 1.
    void SetParent(BoneTree* p);
    void Orphan();
    void RemoveChild(BoneTree* child);
    void SetDepth(int32_t d);
    BoneTree* GetChild(int32_t i);
    // Clears every child's subtree, then leaves its parent.
    void Clear();
    // Pre-order search; none for -1.
    BoneTree* GetBoneTreeWithDataIndex(int32_t bdIndex);
    // This node or one of its subtree.
    bool HasDescendant(BoneTree* descendant);
    // Appends this subtree to list in pre-order, parent indices as list positions.
    void AddDFSChildren(BoneList<DFSBoneNode*>* list, int32_t dfsParentIndex, int32_t& dfsIndex);
};

class BoneAnimationData : public RevazErevav::ScriptableObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(BoneAnimationData, RevazErevav::ScriptableObject, kBoneAnimationAssemblyName,
                                   "ZiruvoZedez", "BoneAnimationData")
public:
    static constexpr int32_t kCurrentDataVersion = 8;

    BoneAnimationData();

    ScriptString* buildID;
    bool needsRebuilt;
    BoneList<BoneData*>* boneDataList;
    BoneList<DFSBoneNode*>* dfsBoneNodeList;
    BoneList<AnimationClipSM*>* animationClips;
    BoneList<ScriptString*>* boneTransformPaths;
    BoneList<ScriptString*>* spriteTransformPaths;
    RevazErevav::Color meshColor;
    float importScale;
    int32_t dataVersion;
    TextureAtlasDictionary* textureAtlasDictionary;
    BoneList<RevazErevav::ObjectRef<RevazErevav::Material>>* materialSource;
    BoneList<RevazErevav::ObjectRef<RevazErevav::AnimationClip>>* animationClipSourceAssets;
    ScriptArrayOf<AnimationClipTriggerFrames*>* animationClipTriggerFrames;
    BoneList<TriggerFrame*>* triggerFrames;
    ScriptArrayOf<RevazErevav::Vector3>* vertices;
    ScriptArrayOf<RevazErevav::Vector2>* uvs;
    ScriptArrayOf<RevazErevav::Color>* colors;
    ScriptArrayOf<RevazErevav::Vector3>* normals;
    ScriptArrayOf<RevazErevav::Matrix4x4>* bindPoses;

    // Counts, validity and look-ups (BoneAnimationData.cpp).
    int32_t get_BoneCount();
    int32_t get_AnimationClipCount();
    bool GetIsValidBoneNode(int32_t boneNodeIndex);
    bool GetIsValidBoneData(int32_t boneDataIndex);
    // Only -1 stands for no clip.
    bool GetIsValidClip(int32_t clipIndex);
    int32_t GetBoneDataIndexFromName(ScriptString* boneName, bool ignoreCasing);
    int32_t GetBoneNodeIndexFromName(ScriptString* boneName);
    bool BoneNameExists(ScriptString* boneName);
    int32_t GetBoneNodeIndex(int32_t boneDataIndex);
    int32_t GetBoneDataIndex(int32_t boneNodeIndex);
    BoneData* GetBoneData(int32_t boneNodeIndex);
    int32_t GetClipIndexFromName(ScriptString* clipName, bool ignoreCasing);
    bool AnimationClipNameExists(ScriptString* clipName);
    int32_t GetClipIndex(AnimationClipSM* clip);

    void RecalculateTextureIndices();
    bool ContainsAtlas(TextureAtlas* atlas);
    // buildID from the local date and time as "yyyyMMddHHmmssffff"; needsRebuilt set.
    void GenerateBuildID();
    void GenerateBuildID(System::DateTime now);
    // Upgrades an older layout step by step to version 8, trims negative keyframes and
    // upgrades the atlases the keyframes use; true when dataVersion changed.
    bool UpdateDataVersion();
    void OnDisable() {}

    // Hierarchy (BoneAnimationDataEditing.cpp).
    void Initialize();
    void CreateRootBone();
    // The new bone's node index, or -1.
    int32_t AddBone(int32_t parentBoneNodeIndex, ScriptString* boneName);
    // Refuses the root (ClearBones clears), with a logged error.
    void RemoveBone(int32_t boneNodeIndex);
    // Refuses a parent inside the bone's own subtree, with a logged error.
    void MoveBoneToParent(int32_t boneNodeIndex, int32_t parentBoneNodeIndex);
    void MakeBonesChildrenOfBone(int32_t boneNodeIndex);
    bool GetIsBoneDescendant(int32_t boneNodeIndex, int32_t descendentBoneNodeIndex);
    void ClearBones();
    void GenerateBoneTree();
    void GenerateDFSList();
    BoneTree* GetBoneTreeWithDFSIndex(int32_t boneNodeIndex);
    void GenerateBoneTransformPaths();
    void CalculateBoneTransformPath(int32_t boneNodeIndex, ScriptString*& boneTransformPath,
                                    ScriptString*& spriteTransformPath);

    // Clips.
    void AddAnimationClip(ScriptString* animationName);
    void DuplicateAnimationClip(int32_t clipIndex, DUPLICATE_MODE duplicateMode, ScriptString* clipName);
    void RemoveAnimationClip(int32_t clipIndex);
    void ClearAnimations();

    // Keyframe edits forwarded to one clip; nothing, none or false for an invalid clip.
    KeyframeSM* AddKeyframe(int32_t clipIndex, int32_t boneNodeIndex, int32_t frame, KEYFRAME_COPY_MODE copyMode,
                            DEFAULT_SETTING defaultSetting);
    void RemoveKeyframe(int32_t clipIndex, int32_t boneNodeIndex, int32_t frame);
    void AddSelectedKeyframes(int32_t clipIndex, BoneList<BoneFrame*>* boneFrames, KEYFRAME_COPY_MODE copyMode,
                              DEFAULT_SETTING defaultSetting);
    void RemoveSelectedKeyframes(int32_t clipIndex, BoneList<BoneFrame*>* boneFrames);
    bool GetKeyframeIsSet(int32_t clipIndex, int32_t boneNodeIndex, int32_t frame);
    KeyframeSM* GetKeyframe(int32_t clipIndex, int32_t boneNodeIndex, int32_t frame, int32_t& boneDataIndex);
    KeyframeSM* GetKeyframe(int32_t clipIndex, int32_t boneDataIndex, int32_t frame);
    KeyframeSM* GetPreviousKeyframeFromBoneDataIndex(int32_t clipIndex, int32_t frame, int32_t boneDataIndex,
                                                     int32_t direction);
    AnimationClipBone* GetAnimationClipBoneFromBoneDataIndex(int32_t clipIndex, int32_t boneDataIndex);
    void ResetKeyframes(int32_t clipIndex);
    void RemoveBlankKeyframes(int32_t clipIndex);
    void InsertFramesForBoneDataIndex(int32_t clipIndex, int32_t boneDataIndex, int32_t atFrame, int32_t frameCount);
    void InsertFrames(int32_t clipIndex, int32_t atFrame, int32_t frameCount);
    void DeleteFramesForBoneDataIndex(int32_t clipIndex, int32_t boneDataIndex, int32_t atFrame, int32_t frameCount);
    void DeleteFrames(int32_t clipIndex, int32_t atFrame, int32_t frameCount);
    BoneList<BoneFrame*>* TranslateSelectedFramesToBoneData(BoneList<BoneFrame*>* boneFrames);

    class SortIntAscending : public ScriptObject
    {
        SCRIPT_CLASS(SortIntAscending, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                     "BoneAnimationData/SortIntAscending")
    public:
        static int32_t CompareInts(int32_t a, int32_t b) { return a > b ? 1 : (a < b ? -1 : 0); }
        int32_t Compare(int32_t a, int32_t b) { return CompareInts(a, b); }
    };

    class SortIntDescending : public ScriptObject
    {
        SCRIPT_CLASS(SortIntDescending, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                     "BoneAnimationData/SortIntDescending")
    public:
        static int32_t CompareInts(int32_t a, int32_t b) { return a > b ? -1 : (a < b ? 1 : 0); }
        int32_t Compare(int32_t a, int32_t b) { return CompareInts(a, b); }
    };

private:
    BoneTree* _boneTreeRoot;
};
}
