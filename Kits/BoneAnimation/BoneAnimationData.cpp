/*
 * Answers questions about a character's bones and clips, and keeps the stored asset up to date.
 * Bones are addressed in two ways: by data index, the position in boneDataList, and by node index,
 * the position in the depth-first dfsBoneNodeList. Each node carries the data index of its bone,
 * and the look-ups translate between the two, giving -1 or null when there is no match. Work on
 * atlases and texture indices walks down from clips to clip bones to keyframes. UpdateDataVersion
 * brings older stored data forward through dataVersion, one step feeding the next, before it
 * upgrades the atlases in use.
 */
#include "Kits/BoneAnimation/BoneAnimationData.h"

#include <cstdio>

#include "ScriptEngine/SystemClock.h"

namespace ZiruvoZedez
{
using RevazErevav::Color;

// ---------------------------------------------------------------------------------------
// Bone records

BoneData::BoneData()
{
    Initialize(BoneEmptyString());
}

BoneData::BoneData(ScriptString* bn)
{
    Initialize(bn);
}

void BoneData::Initialize(ScriptString* bn)
{
    active = true;
    boneName = bn;
    // Each bone gets a BoneColor object of its own, so changing one bone's color leaves the others
    // alone.
    boneColor = ScriptNew<BoneColor>(0.0f, Color(1.0f, 1.0f, 1.0f, 1.0f));
}

// Both branches keep the label to at most 18 characters: a 17-character name gives 1 + 17 = 18,
// and an 18-character name gives 1 + 14 + 3 = 18. The length counts UTF-16 units.
ScriptString* BoneData::get_ShortenedBoneName()
{
    // The null check has to come before the length and characters are read from the name.
    if (boneName == nullptr)
        ScriptRuntime::RaiseNullReference();
    const int32_t length = ScriptRuntime::StringLength(boneName);
    const char16_t* chars = ScriptRuntime::StringChars(boneName);
    std::u16string shortened = u" ";
    if (length < 18)
        shortened.append(chars, length);
    else
        shortened.append(chars, 14).append(u"...");
    return ScriptRuntime::StringNewUTF16(shortened.data(), static_cast<int32_t>(shortened.size()));
}

void DFSBoneNode::Copy(DFSBoneNode* copyBoneNode)
{
    parentBoneIndex = copyBoneNode->parentBoneIndex;
    boneDataIndex = copyBoneNode->boneDataIndex;
    depth = copyBoneNode->depth;
}

void DFSBoneNode::Set(int32_t pbIndex, int32_t bdIndex, int32_t d)
{
    parentBoneIndex = pbIndex;
    boneDataIndex = bdIndex;
    depth = d;
}

// Changes only the place in the hierarchy; boneDataIndex stays, so the node still refers to the
// same bone.
void DFSBoneNode::Set(int32_t pbIndex, int32_t d)
{
    parentBoneIndex = pbIndex;
    depth = d;
}

// ---------------------------------------------------------------------------------------
// The asset: counts and look-ups

BoneAnimationData::BoneAnimationData()
    : buildID(nullptr), needsRebuilt(false), boneDataList(nullptr), dfsBoneNodeList(nullptr), animationClips(nullptr),
      boneTransformPaths(nullptr), spriteTransformPaths(nullptr), meshColor(1.0f, 1.0f, 1.0f, 1.0f), importScale(1.0f),
      dataVersion(0), textureAtlasDictionary(nullptr), materialSource(nullptr), animationClipSourceAssets(nullptr),
      animationClipTriggerFrames(nullptr), triggerFrames(nullptr), vertices(nullptr), uvs(nullptr), colors(nullptr),
      normals(nullptr), bindPoses(nullptr), _boneTreeRoot(nullptr)
{
}

int32_t BoneAnimationData::get_BoneCount()
{
    return BoneListCount(boneDataList);
}

int32_t BoneAnimationData::get_AnimationClipCount()
{
    return BoneListCount(animationClips);
}

// The index must lie in 0 to count - 1; with 5 nodes, 4 passes and 5 fails. The look-ups by node
// index use this check before they read the list.
bool BoneAnimationData::GetIsValidBoneNode(int32_t boneNodeIndex)
{
    return boneNodeIndex >= 0 && boneNodeIndex < BoneListCount(dfsBoneNodeList);
}

bool BoneAnimationData::GetIsValidBoneData(int32_t boneDataIndex)
{
    return boneDataIndex >= 0 && boneDataIndex < get_BoneCount();
}

bool BoneAnimationData::GetIsValidClip(int32_t clipIndex)
{
    return clipIndex != -1 && clipIndex < get_AnimationClipCount();
}

// A linear search that returns a data index, not a node index. If several bones share the name,
// the lowest index wins.
int32_t BoneAnimationData::GetBoneDataIndexFromName(ScriptString* boneName, bool ignoreCasing)
{
    for (int32_t i = 0; i < get_BoneCount(); ++i)
    {
        ScriptString* name = (*boneDataList)[i]->boneName;
        if (ignoreCasing ? BoneStringEqualsIgnoreCase(name, boneName) : BoneStringEquals(name, boneName))
            return i;
    }
    return -1;
}

// Goes from name to data index to node index, and the name must match in case. With a bone named
// "Arm", asking for "arm" gives -1 here although BoneNameExists answers true.
int32_t BoneAnimationData::GetBoneNodeIndexFromName(ScriptString* boneName)
{
    const int32_t dataIndex = GetBoneDataIndexFromName(boneName, false);
    return dataIndex != -1 ? GetBoneNodeIndex(dataIndex) : -1;
}

bool BoneAnimationData::BoneNameExists(ScriptString* boneName)
{
    return GetBoneDataIndexFromName(boneName, true) != -1;
}

// The reverse of GetBoneDataIndex, found by scanning the nodes. The cost grows with the number of
// nodes, and a bone that no node refers to gives -1.
int32_t BoneAnimationData::GetBoneNodeIndex(int32_t boneDataIndex)
{
    if (!GetIsValidBoneData(boneDataIndex))
        return -1;
    for (int32_t i = 0; i < BoneListCount(dfsBoneNodeList); ++i)
        if ((*dfsBoneNodeList)[i]->boneDataIndex == boneDataIndex)
            return i;
    return -1;
}

int32_t BoneAnimationData::GetBoneDataIndex(int32_t boneNodeIndex)
{
    return GetIsValidBoneNode(boneNodeIndex) ? (*dfsBoneNodeList)[boneNodeIndex]->boneDataIndex : -1;
}

BoneData* BoneAnimationData::GetBoneData(int32_t boneNodeIndex)
{
    if (!GetIsValidBoneNode(boneNodeIndex))
        return nullptr;
    // The node index cannot be used on boneDataList directly, because the two lists may be ordered
    // differently; the node supplies the data index.
    return BoneListAt(boneDataList, (*dfsBoneNodeList)[boneNodeIndex]->boneDataIndex);
}

int32_t BoneAnimationData::GetClipIndexFromName(ScriptString* clipName, bool ignoreCasing)
{
    for (int32_t i = 0; i < get_AnimationClipCount(); ++i)
    {
        ScriptString* name = (*animationClips)[i]->animationName;
        if (ignoreCasing ? BoneStringEqualsIgnoreCase(name, clipName) : BoneStringEquals(name, clipName))
            return i;
    }
    return -1;
}

bool BoneAnimationData::AnimationClipNameExists(ScriptString* clipName)
{
    return GetClipIndexFromName(clipName, true) != -1;
}

// Compares object identity, not names, so a separate clip with the same name is not found.
int32_t BoneAnimationData::GetClipIndex(AnimationClipSM* clip)
{
    if (clip == nullptr)
        return -1;
    for (int32_t i = 0; i < get_AnimationClipCount(); ++i)
        if ((*animationClips)[i] == clip)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------------------
// Atlases, build and versions

namespace
{
// Every (clip bone, keyframe) pair in clip, bone and keyframe order, until visit answers true.
template <class Visit>
bool VisitKeyframes(BoneList<AnimationClipSM*>* clips, Visit visit)
{
    for (int32_t c = 0; c < BoneListCount(clips); ++c)
    {
        AnimationClipSM* clip = (*clips)[c];
        for (int32_t b = 0; b < BoneListCount(clip->bones); ++b)
        {
            AnimationClipBone* bone = (*clip->bones)[b];
            for (int32_t k = 0; k < BoneListCount(bone->keyframes); ++k)
                if (visit(bone, (*bone->keyframes)[k]))
                    return true;
        }
    }
    return false;
}
}

void BoneAnimationData::RecalculateTextureIndices()
{
    VisitKeyframes(animationClips, [](AnimationClipBone* bone, KeyframeSM* keyframe) {
        RevazErevav::ObjectRef<TextureAtlas> atlas = bone->GetPreviousAtlas(keyframe->frame);
        ScriptString* guid = bone->GetPreviousTextureGUID(keyframe->frame);
        // Stores -1 when no atlas is found for the keyframe's frame, so the index left from an
        // earlier atlas does not survive.
        keyframe->textureIndex = atlas ? atlas->GetTextureIndex(guid) : -1;
        // Answering false keeps the walk going, so no keyframe is skipped.
        return false;
    });
}

bool BoneAnimationData::ContainsAtlas(TextureAtlas* atlas)
{
    const RevazErevav::ObjectRef<TextureAtlas> wanted = atlas;
    // The walk stops at the first keyframe whose atlas matches, and that early stop is the result.
    return VisitKeyframes(animationClips, [&wanted](AnimationClipBone* bone, KeyframeSM* keyframe) {
        return RevazErevav::ObjectRef<TextureAtlas>(bone->GetPreviousAtlas(keyframe->frame)) == wanted;
    });
}

void BoneAnimationData::GenerateBuildID()
{
    GenerateBuildID(RevazErevav::SystemClock::get_now());
}

void BoneAnimationData::GenerateBuildID(System::DateTime now)
{
    // The remainder is the part of the current second in ticks of 100 nanoseconds, and dividing by
    // 1000 leaves 0 to 9999. For example, 1234567 ticks become 1234, which fits the four-digit
    // field.
    const int64_t tenThousandths = (now.get_Ticks() % System::DateTime::kTicksPerSecond) / 1000;
    char text[32];
    std::snprintf(text, sizeof(text), "%04d%02d%02d%02d%02d%02d%04d", now.get_Year(), now.get_Month(), now.get_Day(),
                  now.get_Hour(), now.get_Minute(), now.get_Second(), static_cast<int>(tenThousandths));
    buildID = BoneString(text);
    needsRebuilt = true;
}

bool BoneAnimationData::UpdateDataVersion()
{
    // Kept from before the steps so that the return value can tell whether any of them ran.
    const int32_t entryVersion = dataVersion;
    auto everyClip = [this](void (AnimationClipSM::*step)()) {
        for (int32_t i = 0; i < get_AnimationClipCount(); ++i)
            ((*animationClips)[i]->*step)();
    };
    // Each step runs for the stored versions it names and all older ones; there is no
    // version 1 in the chain.
    if (dataVersion == 0)
    {
        everyClip(&AnimationClipSM::ConvertKeyframesToLocalPosition3);
        dataVersion = 2;
    }
    // These are separate tests rather than an else chain, so each step leads into the next. Data
    // stored as version 5 runs the steps for 5, 6 and 7 and ends at 8; data already at 8 runs
    // none.
    if (dataVersion == 2)
    {
        // Replaces whatever color the bone held with the same default that BoneData::Initialize
        // gives.
        for (int32_t i = 0; i < get_BoneCount(); ++i)
            (*boneDataList)[i]->boneColor = ScriptNew<BoneColor>(0.0f, Color(1.0f, 1.0f, 1.0f, 1.0f));
        dataVersion = 3;
    }
    if (dataVersion == 3)
    {
        everyClip(&AnimationClipSM::CreateColor);
        // Only a scale of exactly zero is replaced; other stored scales are kept.
        if (importScale == 0.0f)
            importScale = 1.0f;
        dataVersion = 4;
    }
    if (dataVersion == 4)
    {
        everyClip(&AnimationClipSM::AddLocalScale3);
        dataVersion = 5;
    }
    if (dataVersion == 5)
    {
        everyClip(&AnimationClipSM::InitializeBoneVisibility);
        dataVersion = 6;
    }
    if (dataVersion == 6)
    {
        for (int32_t i = 0; i < get_BoneCount(); ++i)
            (*boneDataList)[i]->active = true;
        dataVersion = 7;
    }
    if (dataVersion == 7)
    {
        everyClip(&AnimationClipSM::SetDefaultColliderTag);
        dataVersion = 8;
    }

    // Collects each atlas once, however many keyframes share it, so that its upgrade is called a
    // single time. This part runs on every call, even when dataVersion is already current.
    BoneList<TextureAtlas*>* gathered = NewBoneList<TextureAtlas*>();
    for (int32_t c = 0; c < get_AnimationClipCount(); ++c)
    {
        AnimationClipSM* clip = (*animationClips)[c];
        for (int32_t b = 0; b < BoneListCount(clip->bones); ++b)
        {
            AnimationClipBone* bone = (*clip->bones)[b];
            // Trimming comes before the keyframe loop, so trimmed keyframes do not contribute
            // atlases.
            bone->TrimNegativeKeyframes();
            for (int32_t k = 0; k < BoneListCount(bone->keyframes); ++k)
            {
                KeyframeSM* keyframe = (*bone->keyframes)[k];
                // A keyframe counts when it has an atlas and either uses it or sits at frame 0. At
                // frame 0 the atlas counts even with useAtlas off; at frame 5 it needs useAtlas.
                if (!keyframe->atlas || !(keyframe->useAtlas || keyframe->frame == 0))
                    continue;
                bool known = false;
                for (int32_t a = 0; a < gathered->Count() && !known; ++a)
                    known = (*gathered)[a] == keyframe->atlas.Get();
                if (!known)
                    gathered->Add(keyframe->atlas.Get());
            }
        }
    }
    for (int32_t a = 0; a < gathered->Count(); ++a)
        (*gathered)[a]->UpdateDataVersion();
    // Reports only a change of this asset's own version; trimmed keyframes and upgraded atlases do
    // not make it true.
    return dataVersion != entryVersion;
}

SCRIPT_MEMBERS(BoneColor)
{
    builder.Serializable();
    BONE_STORED_FIELD(blendingWeight);
    BONE_STORED_FIELD(color);
}

SCRIPT_MEMBERS(BoneData)
{
    builder.Serializable();
    BONE_STORED_FIELD(active);
    BONE_STORED_FIELD(boneName);
    BONE_STORED_FIELD(boneColor);
    SCRIPT_METHOD(Initialize);
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(get_ShortenedBoneName);
}

SCRIPT_MEMBERS(DFSBoneNode)
{
    builder.Serializable();
    BONE_STORED_FIELD(parentBoneIndex);
    BONE_STORED_FIELD(boneDataIndex);
    BONE_STORED_FIELD(depth);
    SCRIPT_METHOD(Copy);
    // Set is overloaded, so the cast picks which version each registration means. Both are
    // registered under the same name and differ only in their parameters.
    builder.Method<static_cast<void (DFSBoneNode::*)(int32_t, int32_t, int32_t)>(&DFSBoneNode::Set)>("Set");
    builder.Method<static_cast<void (DFSBoneNode::*)(int32_t, int32_t)>(&DFSBoneNode::Set)>("Set");
    SCRIPT_METHOD(Clear);
}
}
