/*
 * Builds and edits the tree of trigger frames: a clip holds frames, a frame holds bones, and a
 * bone holds the event types to fire with the values they need. The add methods find or create the
 * frame or bone, keep its list sorted, and pass the change down to the bone, which records the
 * event type and recomputes its quad when the texture or pivot changes. A bone also keeps a
 * second, original set of texture values: the methods ending in Original capture it, those ending
 * in New leave it alone, and a restore brings it back. Copy constructors copy the tree level by
 * level.
 */
#include "Kits/BoneAnimation/TriggerFrames.h"

namespace ZiruvoZedez
{
using RevazErevav::Rect;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// ---------------------------------------------------------------------------------------
// TriggerFrameBone

TriggerFrameBone::TriggerFrameBone(int32_t bnIndex)
    : userTriggerTag(nullptr), boneNodeIndex(bnIndex), triggerEventTypes(NewBoneList<TRIGGER_EVENT_TYPE>()),
      pivotOffset(0.0f, 0.0f), upperLeft(0.0f, 0.0f, 0.0f), bottomLeft(0.0f, 0.0f, 0.0f),
      bottomRight(0.0f, 0.0f, 0.0f), upperRight(0.0f, 0.0f, 0.0f), uv(0.0f, 0.0f, 0.0f, 0.0f),
      localPosition(0.0f, 0.0f, 0.0f), localRotation(0.0f), localScale(0.0f, 0.0f), textureGUID(nullptr),
      materialIndex(0), depth(0), collider(nullptr), originalTextureGUID(nullptr), originalMaterialIndex(0),
      originalUV(0.0f, 0.0f, 0.0f, 0.0f), originalPivotOffset(0.0f, 0.0f), m_triggerEventTypesHashed(nullptr)
{
}

// Copies the event types into a list of its own, so later additions to either bone do not show in
// the other. The lookup cache is not copied: it stays null and is built from the new list on first
// use.
TriggerFrameBone::TriggerFrameBone(TriggerFrameBone* copyTriggerBone) : TriggerFrameBone(copyTriggerBone->boneNodeIndex)
{
    BoneLogWarning("Copy Contrustor Running.");
    userTriggerTag = copyTriggerBone->userTriggerTag;
    for (int32_t i = 0; i < BoneListCount(copyTriggerBone->triggerEventTypes); ++i)
        triggerEventTypes->Add((*copyTriggerBone->triggerEventTypes)[i]);
    pivotOffset = copyTriggerBone->pivotOffset;
    upperLeft = copyTriggerBone->upperLeft;
    bottomLeft = copyTriggerBone->bottomLeft;
    bottomRight = copyTriggerBone->bottomRight;
    upperRight = copyTriggerBone->upperRight;
    uv = copyTriggerBone->uv;
    localPosition = copyTriggerBone->localPosition;
    localRotation = copyTriggerBone->localRotation;
    localScale = copyTriggerBone->localScale;
    atlas = copyTriggerBone->atlas;
    textureGUID = copyTriggerBone->textureGUID;
    materialIndex = copyTriggerBone->materialIndex;
    depth = copyTriggerBone->depth;
    // The copy gets a collider object of its own. A source bone without a collider still gives the
    // copy one, holding the reset defaults, since the ColliderSM constructor resets itself before
    // it looks at its argument.
    collider = ScriptNew<ColliderSM>(copyTriggerBone->collider);
    originalAtlas = copyTriggerBone->originalAtlas;
    originalTextureGUID = copyTriggerBone->originalTextureGUID;
    originalMaterialIndex = copyTriggerBone->originalMaterialIndex;
    originalUV = copyTriggerBone->originalUV;
    originalPivotOffset = copyTriggerBone->originalPivotOffset;
}

// Builds the distinct event types on first use and returns the same list from then on. Once it
// exists, a change made directly to triggerEventTypes does not reach it, so additions and clears
// have to go through AddTriggerEventType and ClearTriggerEventTypes, which update both lists.
BoneList<TRIGGER_EVENT_TYPE>* TriggerFrameBone::get_triggerEventTypesHashed()
{
    if (m_triggerEventTypesHashed == nullptr)
    {
        m_triggerEventTypesHashed = NewBoneList<TRIGGER_EVENT_TYPE>();
        for (int32_t i = 0; i < BoneListCount(triggerEventTypes); ++i)
        {
            const TRIGGER_EVENT_TYPE type = (*triggerEventTypes)[i];
            bool present = false;
            // A linear search stands in for a set and keeps first-seen order: stored types A, B, A
            // give A, B.
            for (int32_t j = 0; j < m_triggerEventTypesHashed->Count() && !present; ++j)
                present = (*m_triggerEventTypesHashed)[j] == type;
            if (!present)
                m_triggerEventTypesHashed->Add(type);
        }
    }
    return m_triggerEventTypesHashed;
}

bool TriggerFrameBone::TriggerEventTypesHashedContains(TRIGGER_EVENT_TYPE triggerEventType)
{
    BoneList<TRIGGER_EVENT_TYPE>* set = get_triggerEventTypesHashed();
    for (int32_t i = 0; i < set->Count(); ++i)
        if ((*set)[i] == triggerEventType)
            return true;
    return false;
}

int32_t TriggerFrameBone::TriggerEventTypesHashedCount()
{
    // Counts distinct types, so it can be lower than the length of triggerEventTypes when the
    // stored list has repeats.
    return get_triggerEventTypesHashed()->Count();
}

void TriggerFrameBone::AddTriggerEventType(TRIGGER_EVENT_TYPE triggerEventType)
{
    // A type that is already listed is not added twice, which lets the Add...Event methods be
    // called repeatedly just to update their values.
    for (int32_t i = 0; i < BoneListCount(triggerEventTypes); ++i)
        if ((*triggerEventTypes)[i] == triggerEventType)
            return;
    // With no cache yet, this call builds it from the list as it stands, without the new type,
    // which is then added to both. Example: list A and no cache, adding B, first gives cache A,
    // then A, B in the cache and in the list.
    if (!TriggerEventTypesHashedContains(triggerEventType))
        get_triggerEventTypesHashed()->Add(triggerEventType);
    triggerEventTypes->Add(triggerEventType);
}

void TriggerFrameBone::ClearTriggerEventTypes()
{
    // Both lists are emptied; a cache left filled would go on reporting the removed types.
    get_triggerEventTypesHashed()->Clear();
    triggerEventTypes->Clear();
}

void TriggerFrameBone::AddUserTriggerEvent(ScriptString* tag)
{
    // A bone has a single tag, so a second user trigger on the same bone and frame replaces the
    // first tag.
    AddTriggerEventType(TRIGGER_EVENT_TYPE::UserTrigger);
    userTriggerTag = tag;
}

void TriggerFrameBone::AddHideTextureEvent()
{
    // Hiding drops the event types recorded before it, so the order of calls matters: a user
    // trigger added earlier is lost, one added afterwards stays beside HideTexture. Only the types
    // go; values such as materialIndex, depth and userTriggerTag remain.
    ClearTriggerEventTypes();
    AddTriggerEventType(TRIGGER_EVENT_TYPE::HideTexture);
}

void TriggerFrameBone::AddChangeMaterialEvent(int32_t matIndex)
{
    AddTriggerEventType(TRIGGER_EVENT_TYPE::ChangeMaterial);
    materialIndex = matIndex;
}

void TriggerFrameBone::AddChangeDepthEvent(int32_t dep)
{
    AddTriggerEventType(TRIGGER_EVENT_TYPE::ChangeDepth);
    depth = dep;
}

void TriggerFrameBone::AddChangeTextureEvent(TextureAtlas* newAtlas, ScriptString* newTextureGUID, Vector2 newPivot,
                                             int32_t matIndex)
{
    AddTriggerEventType(TRIGGER_EVENT_TYPE::ChangeTexture);
    // Sets the atlas, GUID, pivot, corners and uv together. The material index is set separately
    // below and is stored even when the atlas is null or does not contain the texture.
    CalculateVertices(newAtlas, newTextureGUID, newPivot);
    materialIndex = matIndex;
}

void TriggerFrameBone::AddChangePivotEvent(TextureAtlas* newAtlas, ScriptString* newTextureGUID, Vector2 newPivot)
{
    // Recomputes the quad just as a texture change does, since the pivot shifts its corners, but
    // leaves materialIndex as it was.
    AddTriggerEventType(TRIGGER_EVENT_TYPE::ChangePivot);
    CalculateVertices(newAtlas, newTextureGUID, newPivot);
}

void TriggerFrameBone::AddChangeColliderEvent(ColliderSM* coll)
{
    AddTriggerEventType(TRIGGER_EVENT_TYPE::ChangeCollider);
    // Keeps the caller's object and not a copy, so later edits to that collider show through this
    // bone.
    collider = coll;
}

// Places the quad's four corners around the pivot and takes its uv rectangle from the atlas. The
// atlas and GUID are stored first and stay stored on the early returns: without an atlas the
// pivot, corners and uv keep their old values, and with a GUID the atlas does not hold only the
// pivot is updated.
void TriggerFrameBone::CalculateVertices(TextureAtlas* newAtlas, ScriptString* newTextureGUID, Vector2 pivot)
{
    atlas = newAtlas;
    textureGUID = newTextureGUID;
    if (!atlas)
        return;
    pivotOffset = pivot;
    const int32_t index = newAtlas->GetTextureIndex(newTextureGUID);
    if (index == -1)
        return;
    // The atlas's per-texture lists are parallel: entry index is read from each.
    const Vector2 size = BoneListAt(newAtlas->textureSizes, index);
    // The pivot is a fraction of the texture size measured from its centre, and the quad moves the
    // opposite way so that the pivot lands on the origin. For size 100 x 50 and pivot (0, 0), x
    // runs from -50 to 50 and y from -25 to 25; with pivot (0.5, -0.5), x runs from -100 to 0 and
    // y from 0 to 50.
    const Vector2 half(size.x * 0.5f, size.y * 0.5f);
    const float left = -half.x - size.x * pivot.x;
    const float right = half.x - size.x * pivot.x;
    const float top = half.y - size.y * pivot.y;
    const float bottom = -half.y - size.y * pivot.y;
    upperLeft = Vector3(left, top, 0.0f);
    bottomLeft = Vector3(left, bottom, 0.0f);
    bottomRight = Vector3(right, bottom, 0.0f);
    upperRight = Vector3(right, top, 0.0f);
    uv = BoneListAt(newAtlas->uvs, index);
}

void TriggerFrameBone::CaptureOriginalSettings()
{
    // The corners are not captured, because RestoreOriginalSettings computes them again from the
    // atlas, GUID and pivot. Depth, collider and event types are not part of the original set
    // either.
    originalAtlas = atlas;
    originalTextureGUID = textureGUID;
    originalMaterialIndex = materialIndex;
    originalUV = uv;
    originalPivotOffset = pivotOffset;
}

// Needs an earlier CaptureOriginalSettings; without one the constructor's defaults are restored,
// which means a null GUID, material 0 and zero uv and pivot.
void TriggerFrameBone::RestoreOriginalSettings()
{
    atlas = originalAtlas;
    textureGUID = originalTextureGUID;
    materialIndex = originalMaterialIndex;
    uv = originalUV;
    pivotOffset = originalPivotOffset;
    // Brings the corners back in line with the restored texture. It reads uv from the atlas again
    // as well, so the uv assigned above is what remains when the atlas is null or lacks the GUID.
    CalculateVertices(atlas.Get(), textureGUID, pivotOffset);
}

// ---------------------------------------------------------------------------------------
// TriggerFrame

TriggerFrame::TriggerFrame(int32_t cIndex, int32_t fr)
    : clipIndex(cIndex), frame(fr), triggerFrameBones(NewBoneList<TriggerFrameBone*>())
{
}

TriggerFrame::TriggerFrame(TriggerFrame* copyTriggerFrame)
    : TriggerFrame(copyTriggerFrame->clipIndex, copyTriggerFrame->frame)
{
    // Each bone is copied into a new object. The source order is kept, so no sort is needed here.
    for (int32_t i = 0; i < BoneListCount(copyTriggerFrame->triggerFrameBones); ++i)
        triggerFrameBones->Add(ScriptNew<TriggerFrameBone>((*copyTriggerFrame->triggerFrameBones)[i]));
}

// Returns the bone's record, creating it if needed, so a node index appears once per frame and
// several events for one bone gather in one record.
TriggerFrameBone* TriggerFrame::AddTriggerFrameBone(int32_t boneNodeIndex)
{
    TriggerFrameBone* found = nullptr;
    for (int32_t i = 0; i < triggerFrameBones->Count(); ++i)
        if ((*triggerFrameBones)[i]->boneNodeIndex == boneNodeIndex)
            found = (*triggerFrameBones)[i];
    if (found != nullptr)
        return found;
    auto* bone = ScriptNew<TriggerFrameBone>(boneNodeIndex);
    triggerFrameBones->Add(bone);
    // Keeps the list in ascending node order after each insertion: adding node 2 to 1, 4 gives 1,
    // 2, 4. The sort moves list entries and not the record itself, so the pointer returned below
    // stays valid.
    BoneListSort(triggerFrameBones, &SortTriggerFrameBonesAscending::CompareBones);
    return bone;
}

// Unlike AddTriggerFrameBone, this never creates a record; an unknown bone gives null.
TriggerFrameBone* TriggerFrame::GetTriggerFrameBone(int32_t boneNodeIndex)
{
    for (int32_t i = 0; i < BoneListCount(triggerFrameBones); ++i)
        if ((*triggerFrameBones)[i]->boneNodeIndex == boneNodeIndex)
            return (*triggerFrameBones)[i];
    return nullptr;
}

void TriggerFrame::AddTriggerFrameBoneUserTrigger(int32_t boneNodeIndex, ScriptString* tag)
{
    AddTriggerFrameBone(boneNodeIndex)->AddUserTriggerEvent(tag);
}

void TriggerFrame::AddTriggerFrameBoneHideTexture(int32_t boneNodeIndex)
{
    AddTriggerFrameBone(boneNodeIndex)->AddHideTextureEvent();
}

void TriggerFrame::AddTriggerFrameBoneMaterialChangeOriginal(int32_t boneNodeIndex, int32_t materialIndex)
{
    TriggerFrameBone* bone = AddTriggerFrameBone(boneNodeIndex);
    bone->AddChangeMaterialEvent(materialIndex);
    // Capture has to follow the event, or the original set would hold the previous material.
    // Example: Original with 3 and then New with 5 leaves materialIndex 5 and
    // originalMaterialIndex 3, so a restore returns to 3. The capture takes the bone's current
    // texture, uv and pivot along with the material.
    bone->CaptureOriginalSettings();
}

void TriggerFrame::AddTriggerFrameBoneMaterialChangeNew(int32_t boneNodeIndex, int32_t materialIndex)
{
    AddTriggerFrameBone(boneNodeIndex)->AddChangeMaterialEvent(materialIndex);
}

void TriggerFrame::AddTriggerFrameBoneDepthChange(int32_t boneNodeIndex, int32_t depth)
{
    AddTriggerFrameBone(boneNodeIndex)->AddChangeDepthEvent(depth);
}

void TriggerFrame::AddTriggerFrameBoneTextureChangeOriginal(int32_t boneNodeIndex, TextureAtlas* atlas,
                                                            ScriptString* textureGUID, Vector2 pivotOffset,
                                                            int32_t materialIndex)
{
    TriggerFrameBone* bone = AddTriggerFrameBone(boneNodeIndex);
    bone->AddChangeTextureEvent(atlas, textureGUID, pivotOffset, materialIndex);
    // Taken after the quad is computed, so the captured uv belongs to the new texture when the
    // atlas contains it.
    bone->CaptureOriginalSettings();
}

void TriggerFrame::AddTriggerFrameBoneTextureChangeNew(int32_t boneNodeIndex, TextureAtlas* atlas,
                                                       ScriptString* textureGUID, Vector2 pivotOffset,
                                                       int32_t materialIndex)
{
    // No capture here: the original set keeps what an earlier Original call stored, and a restore
    // can still go back to it.
    AddTriggerFrameBone(boneNodeIndex)->AddChangeTextureEvent(atlas, textureGUID, pivotOffset, materialIndex);
}

void TriggerFrame::AddTriggerFrameBonePivotChangeOriginal(int32_t boneNodeIndex, TextureAtlas* atlas,
                                                          ScriptString* textureGUID, Vector2 pivotOffset)
{
    TriggerFrameBone* bone = AddTriggerFrameBone(boneNodeIndex);
    bone->AddChangePivotEvent(atlas, textureGUID, pivotOffset);
    // Also captures whatever materialIndex the bone holds at this point, since a pivot event does
    // not set one.
    bone->CaptureOriginalSettings();
}

void TriggerFrame::AddTriggerFrameBonePivotChangeNew(int32_t boneNodeIndex, TextureAtlas* atlas,
                                                     ScriptString* textureGUID, Vector2 pivotOffset)
{
    AddTriggerFrameBone(boneNodeIndex)->AddChangePivotEvent(atlas, textureGUID, pivotOffset);
}

void TriggerFrame::AddTriggerFrameBoneColliderChange(int32_t boneNodeIndex, ColliderSM* collider)
{
    AddTriggerFrameBone(boneNodeIndex)->AddChangeColliderEvent(collider);
}

void TriggerFrame::RestoreTriggerFrameBone(int32_t boneNodeIndex)
{
    // A bone without a record on this frame is ignored and none is created.
    if (TriggerFrameBone* bone = GetTriggerFrameBone(boneNodeIndex))
        bone->RestoreOriginalSettings();
}

// ---------------------------------------------------------------------------------------
// AnimationClipTriggerFrames and the small records

AnimationClipTriggerFrames::AnimationClipTriggerFrames(int32_t cIndex)
    : clipIndex(cIndex), triggerFrames(NewBoneList<TriggerFrame*>())
{
}

AnimationClipTriggerFrames::AnimationClipTriggerFrames(AnimationClipTriggerFrames* copyTriggerFrames)
    : AnimationClipTriggerFrames(copyTriggerFrames->clipIndex)
{
    // Each frame is copied through its own copy constructor, which copies its bones in turn, so
    // the two clips share no frame or bone records.
    for (int32_t i = 0; i < BoneListCount(copyTriggerFrames->triggerFrames); ++i)
        triggerFrames->Add(ScriptNew<TriggerFrame>((*copyTriggerFrames->triggerFrames)[i]));
}

// Finds or creates the record of a frame, as AddTriggerFrameBone does for bones. A new one takes
// over this object's clipIndex, and the list is sorted again so that frames stay ascending
// whatever order they are added in.
TriggerFrame* AnimationClipTriggerFrames::AddTriggerFrame(int32_t frame)
{
    TriggerFrame* found = nullptr;
    for (int32_t i = 0; i < triggerFrames->Count(); ++i)
        if ((*triggerFrames)[i]->frame == frame)
            found = (*triggerFrames)[i];
    if (found != nullptr)
        return found;
    auto* triggerFrame = ScriptNew<TriggerFrame>(clipIndex, frame);
    triggerFrames->Add(triggerFrame);
    BoneListSort(triggerFrames, &SortTriggerFramesAscending::CompareFrames);
    return triggerFrame;
}

TriggerFrame* AnimationClipTriggerFrames::GetTriggerFrame(int32_t frame)
{
    for (int32_t i = 0; i < BoneListCount(triggerFrames); ++i)
        if ((*triggerFrames)[i]->frame == frame)
            return (*triggerFrames)[i];
    return nullptr;
}

// Starts with an empty animation name and layer -1; only the bone node is known at this point.
TriggerFrameBoneCurrent::TriggerFrameBoneCurrent(int32_t bnIndex)
    : boneNodeIndex(bnIndex), animationName(BoneEmptyString()), animationLayer(-1)
{
}

int32_t SortTriggerFramesAscending::CompareFrames(TriggerFrame* a, TriggerFrame* b)
{
    // Compares instead of subtracting, so frames far apart cannot overflow the result: 3 against 7
    // gives -1, equal frames give 0.
    return a->frame > b->frame ? 1 : (a->frame < b->frame ? -1 : 0);
}

int32_t SortTriggerFrameBonesAscending::CompareBones(TriggerFrameBone* a, TriggerFrameBone* b)
{
    return a->boneNodeIndex > b->boneNodeIndex ? 1 : (a->boneNodeIndex < b->boneNodeIndex ? -1 : 0);
}

void BoneAnimationRuntimeAssets::BakeAnimationClips()
{
    // Without a clip list there is nothing to bake. Otherwise clips are baked one after another in
    // list order.
    if (mAnimationClips == nullptr)
        return;
    for (AnimationClipSM_Lite* clip : *mAnimationClips)
        clip->BakeAnimations();
}

SCRIPT_MEMBERS(TriggerEventTypeComparer)
{
    SCRIPT_METHOD(Equals);
    SCRIPT_METHOD(GetHashCode);
}

SCRIPT_MEMBERS(TriggerFrameBone)
{
    builder.Serializable();
    BONE_STORED_FIELD(userTriggerTag);
    BONE_STORED_FIELD(boneNodeIndex);
    BONE_STORED_FIELD(triggerEventTypes);
    BONE_STORED_FIELD(pivotOffset);
    BONE_STORED_FIELD(upperLeft);
    BONE_STORED_FIELD(bottomLeft);
    BONE_STORED_FIELD(bottomRight);
    BONE_STORED_FIELD(upperRight);
    BONE_STORED_FIELD(uv);
    BONE_STORED_FIELD(localPosition);
    BONE_STORED_FIELD(localRotation);
    BONE_STORED_FIELD(localScale);
    BONE_STORED_FIELD(atlas);
    BONE_STORED_FIELD(textureGUID);
    BONE_STORED_FIELD(materialIndex);
    BONE_STORED_FIELD(depth);
    BONE_STORED_FIELD(collider);
    BONE_STORED_FIELD(originalAtlas);
    BONE_STORED_FIELD(originalTextureGUID);
    BONE_STORED_FIELD(originalMaterialIndex);
    BONE_STORED_FIELD(originalUV);
    BONE_STORED_FIELD(originalPivotOffset);
    // Left out of the stored data because it can be derived: a null cache is rebuilt from
    // triggerEventTypes by get_triggerEventTypesHashed.
    SCRIPT_FIELD(m_triggerEventTypesHashed).Private().NotSerialized();
    SCRIPT_METHOD(AddTriggerEventType);
    SCRIPT_METHOD(ClearTriggerEventTypes);
    SCRIPT_METHOD(AddUserTriggerEvent);
    SCRIPT_METHOD(AddHideTextureEvent);
    SCRIPT_METHOD(AddChangeMaterialEvent);
    SCRIPT_METHOD(AddChangeDepthEvent);
    SCRIPT_METHOD(AddChangeTextureEvent);
    SCRIPT_METHOD(AddChangePivotEvent);
    SCRIPT_METHOD(AddChangeColliderEvent);
    SCRIPT_METHOD(CalculateVertices);
    SCRIPT_METHOD(CaptureOriginalSettings);
    SCRIPT_METHOD(RestoreOriginalSettings);
}

SCRIPT_MEMBERS(TriggerFrame)
{
    builder.Serializable();
    BONE_STORED_FIELD(clipIndex);
    BONE_STORED_FIELD(frame);
    BONE_STORED_FIELD(triggerFrameBones);
    SCRIPT_METHOD(AddTriggerFrameBone);
    SCRIPT_METHOD(GetTriggerFrameBone);
    SCRIPT_METHOD(AddTriggerFrameBoneUserTrigger);
    SCRIPT_METHOD(AddTriggerFrameBoneHideTexture);
    SCRIPT_METHOD(AddTriggerFrameBoneMaterialChangeOriginal);
    SCRIPT_METHOD(AddTriggerFrameBoneMaterialChangeNew);
    SCRIPT_METHOD(AddTriggerFrameBoneDepthChange);
    SCRIPT_METHOD(AddTriggerFrameBoneTextureChangeOriginal);
    SCRIPT_METHOD(AddTriggerFrameBoneTextureChangeNew);
    SCRIPT_METHOD(AddTriggerFrameBonePivotChangeOriginal);
    SCRIPT_METHOD(AddTriggerFrameBonePivotChangeNew);
    SCRIPT_METHOD(AddTriggerFrameBoneColliderChange);
    SCRIPT_METHOD(RestoreTriggerFrameBone);
}

SCRIPT_MEMBERS(AnimationClipTriggerFrames)
{
    builder.Serializable();
    BONE_STORED_FIELD(clipIndex);
    BONE_STORED_FIELD(triggerFrames);
    SCRIPT_METHOD(AddTriggerFrame);
    SCRIPT_METHOD(GetTriggerFrame);
}

SCRIPT_MEMBERS(TriggerFrameBoneCurrent)
{
    // Stored with the component (one per bone node), so a loaded character fires its triggers.
    builder.Serializable();
    SCRIPT_FIELD(boneNodeIndex);
    SCRIPT_FIELD(animationName);
    SCRIPT_FIELD(animationLayer);
}

SCRIPT_MEMBERS(SortTriggerFramesAscending)
{
    SCRIPT_METHOD(Compare);
}

SCRIPT_MEMBERS(SortTriggerFrameBonesAscending)
{
    SCRIPT_METHOD(Compare);
}

SCRIPT_MEMBERS(BoneAnimationRuntimeAssets)
{
    BONE_STORED_FIELD(mTriggerFrames);
    BONE_STORED_FIELD(mAnimationClips);
    SCRIPT_METHOD(BakeAnimationClips);
}
}
