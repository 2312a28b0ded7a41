// Texture swapping and restoring at run time: a replacement is written into the trigger frames,
// which keep their authored values, and each changed bone's last texture trigger is applied again.
#include "Kits/BoneAnimation/BoneAnimation.h"

#include "Kits/BoneAnimation/TextureSelection.h"

namespace ZiruvoZedez
{
using RevazErevav::Material;
using RevazErevav::Object;
using RevazErevav::Rect;
using RevazErevav::Vector2;

namespace
{
std::string AtlasName(TextureAtlas* atlas)
{
    // The engine's object-to-bool conversion is false for a destroyed object as well as for null,
    // so error messages can be built for an atlas that is gone.
    return Object::op_Implicit(atlas) ? BoneText(atlas->get_name()) : std::string();
}

// The texture's index in the atlas, -1 when absent or past the atlas's rectangles.
int32_t CheckedTextureIndex(TextureAtlas* atlas, ScriptString* guid)
{
    // A missing or destroyed atlas counts as a texture not found. ReplaceAnimationBoneTexture
    // relies on this: once its replacement index is valid, it uses replaceAtlas without a further
    // test.
    if (!Object::op_Implicit(atlas))
        return -1;
    const int32_t index = atlas->GetTextureIndex(guid);
    // A -1 from the lookup passes this test unchanged. With four rectangles, index 3 is kept and
    // index 4 becomes -1, so a caller can index uvs with any result other than -1.
    return index < BoneListCount(atlas->uvs) ? index : -1;
}
}

// The overload that does the work. It writes the replacement into matching trigger frames and
// returns whether there was a match, but leaves the bone on screen as it is. The void overloads
// and the name forms call it and then reapply the texture where needed. All validation comes
// before the first write.
bool BoneAnimation::ReplaceAnimationBoneTexture(int32_t clipIndex, ScriptString* boneName, TextureAtlas* searchAtlas,
                                                ScriptString* searchTextureGUID, TextureAtlas* replaceAtlas,
                                                ScriptString* replaceTextureGUID, Vector2 replacePivotOffset,
                                                bool replaceUseDefaultPivot)
{
    const int32_t n = GetBoneNodeIndexFromBoneName(boneName);
    if (n == -1)
    {
        BoneLogError(("Cannot find bone [" + BoneText(boneName) + "] in the animation data").c_str());
        return false;
    }
    // Here -1 stands for all clips and skips the range check. Other values must name an existing
    // clip.
    if (clipIndex != -1 && !ClipIndexOK(clipIndex))
        return false;
    // The search side looks only among the original materials, because the scan below compares
    // with each entry's original material index. An atlas whose material was appended by an
    // earlier replacement can serve as a replacement, but is not found as a search atlas.
    const int32_t searchMaterial =
        Object::op_Implicit(searchAtlas) ? GetOriginalMaterialIndex(searchAtlas->material.Get()) : -1;
    if (searchMaterial == -1)
    {
        BoneLogError(
            ("The material for atlas [" + AtlasName(searchAtlas) + "] could not be found in this mesh").c_str());
        return false;
    }
    // Both textures are checked before the replacement's material is added, so a failed call
    // leaves the materials as they were.
    const int32_t searchTexture = CheckedTextureIndex(searchAtlas, searchTextureGUID);
    if (searchTexture == -1)
    {
        BoneLogError(("Texture [" + BoneText(searchTextureGUID) + "] could not be found in atlas [" +
                      AtlasName(searchAtlas) + "]")
                         .c_str());
        return false;
    }
    const int32_t replaceTexture = CheckedTextureIndex(replaceAtlas, replaceTextureGUID);
    if (replaceTexture == -1)
    {
        BoneLogError(("Texture [" + BoneText(replaceTextureGUID) + "] could not be found in atlas [" +
                      AtlasName(replaceAtlas) + "]")
                         .c_str());
        return false;
    }
    // Trigger entries are matched by rectangle, not by GUID, so the searched texture is turned
    // into its UV rectangle in the atlas.
    const Rect searchUV = (*searchAtlas->uvs)[searchTexture];

    // The replacement's material: an original one, one appended by an earlier replacement, or
    // appended now, once.
    Material* replaceAtlasMaterial = replaceAtlas->material.Get();
    int32_t replaceMaterial = GetOriginalMaterialIndex(replaceAtlasMaterial);
    // The loop stops as soon as an index is known, and does not run at all for an original
    // material. Repeating a swap with the same replacement therefore reuses the appended slot
    // instead of growing the array again.
    for (int32_t i = 0; replaceMaterial == -1 && i < mMaterialSource->GetLength(); ++i)
        if (Object::op_Equality((*mMaterialSource)[i], replaceAtlasMaterial))
            replaceMaterial = i;
    if (replaceMaterial == -1)
    {
        // The array is copied into one a slot larger with the new material at the end, so material
        // indices already stored in trigger frames stay valid. With three materials, the old ones
        // keep 0 to 2 and the new one gets 3.
        const int32_t count = mMaterialSource->GetLength();
        auto* grown = ScriptNewArray<Material*>(count + 1);
        for (int32_t i = 0; i < count; ++i)
            (*grown)[i] = (*mMaterialSource)[i];
        (*grown)[count] = replaceAtlasMaterial;
        mMaterialSource = grown;
        replaceMaterial = count;
    }

    Vector2 pivot = replacePivotOffset;
    // The atlas's default pivot overrides the offset passed in, which is why callers asking for
    // the default can pass (0, 0).
    if (replaceUseDefaultPivot)
        pivot = replaceAtlas->LookupDefaultPivotOffset(replaceTexture);

    bool result = false;
    // These three values carry the bone's authored state from frame to frame, since an entry holds
    // only what changes there. Starting at -1 means nothing can match before a material change has
    // been seen, because searchMaterial is not -1 by this point.
    int32_t lastMaterial = -1;
    Rect lastUV = _lastVisitedUVDefault;
    Vector2 lastPivot(0.0f, 0.0f);
    const bool sameGUID = BoneStringEquals(searchTextureGUID, replaceTextureGUID);
    const int32_t frames = triggerFrames != nullptr ? triggerFrames->GetLength() : 0;
    // The scan must run in array order, as the carried values describe the latest change before
    // the current frame. Frames of other clips are skipped before they can touch those values,
    // unless all clips were asked for.
    for (int32_t f = 0; f < frames; ++f)
    {
        TriggerFrame* frame = (*triggerFrames)[f];
        // A hole in the stored frames holds nothing to replace.
        if (frame == nullptr || (clipIndex != -1 && frame->clipIndex != clipIndex))
            continue;
        TriggerFrameBone* entry = frame->GetTriggerFrameBone(n);
        if (entry == nullptr)
            continue;
        // The three kinds of change are independent: an entry may switch only the pivot while
        // material and texture stay as an earlier frame set them.
        const bool changesMaterial = entry->TriggerEventTypesHashedContains(TRIGGER_EVENT_TYPE::ChangeMaterial);
        const bool changesTexture = entry->TriggerEventTypesHashedContains(TRIGGER_EVENT_TYPE::ChangeTexture);
        const bool changesPivot = entry->TriggerEventTypesHashedContains(TRIGGER_EVENT_TYPE::ChangePivot);
        // The original values are read, not those written by earlier replacements. After A has
        // been replaced by B, a search for A still finds the same frames and can turn them into C,
        // while a search for B does not match them.
        if (changesMaterial)
            lastMaterial = entry->originalMaterialIndex;
        if (changesTexture)
            lastUV = entry->originalUV;
        if (changesPivot)
            lastPivot = entry->originalPivotOffset;
        // Material and rectangle must both agree, since two atlases can hold different textures at
        // the same rectangle.
        if (lastMaterial != searchMaterial || lastUV != searchUV)
            continue;
        // The result reports a match, even when none of the branches below has anything to write
        // for this frame.
        result = true;
        // When the material changes in this frame and the replacement uses another one, material,
        // texture and pivot are written together, so the new rectangle is not shown with the old
        // atlas. Example: A on material 0 becomes B on material 3. A frame that sets material 0
        // and A's rectangle gets all three changes, while a later frame that only moves the pivot
        // falls through to the last branch.
        if (searchMaterial != replaceMaterial && changesMaterial)
        {
            frame->AddTriggerFrameBoneMaterialChangeNew(n, replaceMaterial);
            frame->AddTriggerFrameBoneTextureChangeNew(n, replaceAtlas, replaceTextureGUID, pivot, replaceMaterial);
            frame->AddTriggerFrameBonePivotChangeNew(n, replaceAtlas, replaceTextureGUID, pivot);
        }
        else if (changesTexture && !sameGUID)
        {
            frame->AddTriggerFrameBoneTextureChangeNew(n, replaceAtlas, replaceTextureGUID, pivot, replaceMaterial);
            frame->AddTriggerFrameBonePivotChangeNew(n, replaceAtlas, replaceTextureGUID, pivot);
        }
        else if (changesPivot && pivot != lastPivot)
            frame->AddTriggerFrameBonePivotChangeNew(n, replaceAtlas, replaceTextureGUID, pivot);
    }
    return result;
}

void BoneAnimation::ReapplyBone(bool changed, ScriptString* boneName)
{
    // Both steps are conditional: the bone's last texture trigger is fired only after a change,
    // and the mesh is regenerated only if firing it returns true.
    if (changed && FireLastTextureAnimationEvent(boneName))
        GenerateMesh();
}

void BoneAnimation::ReapplyMarkedBones()
{
    // The mesh is generated at most once, after all marked bones have been handled, instead of
    // once per bone.
    bool rebuild = false;
    // The marks in _refireList are indexed like the bones. The caller must have set them for every
    // bone just before, because they stay in the list between calls and are not cleared here.
    for (int32_t i = 0; i < BoneCount(); ++i)
        if ((*_refireList)[i])
            rebuild |= FireLastTextureAnimationEvent(BoneAt(i)->boneName);
    if (rebuild)
        GenerateMesh();
}

// Adds the error message to GetAnimationClipIndex, so the name overloads can simply stop on -1.
// That check is essential before a replacement, where -1 would be taken as all clips.
int32_t BoneAnimation::ClipIndexOfName(ScriptString* animationName)
{
    const int32_t clipIndex = GetAnimationClipIndex(animationName);
    if (clipIndex == -1)
        BoneLogError(("Animation [" + BoneText(animationName) + "] not found").c_str());
    return clipIndex;
}

// By GUID ----------------------------------------------------------------------------------

void BoneAnimation::ReplaceAnimationBoneTexture(int32_t clipIndex, ScriptString* boneName, TextureAtlas* searchAtlas,
                                                ScriptString* searchTextureGUID, TextureAtlas* replaceAtlas,
                                                ScriptString* replaceTextureGUID, Vector2 replacePivotOffset)
{
    // The trailing false selects the overload that returns bool and uses the given pivot as it is.
    // This form reapplies the bone whether or not the clip is playing, unlike the per-clip swaps
    // by name.
    ReapplyBone(ReplaceAnimationBoneTexture(clipIndex, boneName, searchAtlas, searchTextureGUID, replaceAtlas,
                                            replaceTextureGUID, replacePivotOffset, false),
                boneName);
}

void BoneAnimation::ReplaceAnimationBoneTexture(ScriptString* animationName, ScriptString* boneName,
                                                TextureAtlas* searchAtlas, ScriptString* searchTextureGUID,
                                                TextureAtlas* replaceAtlas, ScriptString* replaceTextureGUID,
                                                Vector2 replacePivotOffset)
{
    const int32_t clipIndex = ClipIndexOfName(animationName);
    // The index overload called here reapplies the bone itself, so nothing more is done in this
    // one.
    if (clipIndex != -1)
        ReplaceAnimationBoneTexture(clipIndex, boneName, searchAtlas, searchTextureGUID, replaceAtlas,
                                    replaceTextureGUID, replacePivotOffset);
}

void BoneAnimation::ReplaceAnimationBoneTexture(int32_t clipIndex, ScriptString* boneName, TextureAtlas* searchAtlas,
                                                ScriptString* searchTextureGUID, TextureAtlas* replaceAtlas,
                                                ScriptString* replaceTextureGUID)
{
    // The trailing true makes the replacement look up the atlas's default pivot, so the zero
    // vector is only a placeholder.
    ReapplyBone(ReplaceAnimationBoneTexture(clipIndex, boneName, searchAtlas, searchTextureGUID, replaceAtlas,
                                            replaceTextureGUID, Vector2(0.0f, 0.0f), true),
                boneName);
}

void BoneAnimation::ReplaceAnimationBoneTexture(ScriptString* animationName, ScriptString* boneName,
                                                TextureAtlas* searchAtlas, ScriptString* searchTextureGUID,
                                                TextureAtlas* replaceAtlas, ScriptString* replaceTextureGUID)
{
    const int32_t clipIndex = ClipIndexOfName(animationName);
    if (clipIndex != -1)
        ReplaceAnimationBoneTexture(clipIndex, boneName, searchAtlas, searchTextureGUID, replaceAtlas,
                                    replaceTextureGUID);
}

void BoneAnimation::ReplaceAnimationBoneTexture(int32_t clipIndex, ScriptString* boneName,
                                                TextureSearchReplace* record)
{
    // The script's own form: a missing record is the caller's null reference, not a crash.
    if (record == nullptr)
        ScriptRuntime::RaiseNullReference();
    // The record supplies both the offset and the flag, so it decides between an explicit and a
    // default pivot, a choice the other GUID forms make by overload.
    ReapplyBone(ReplaceAnimationBoneTexture(clipIndex, boneName, record->searchAtlas.Get(), record->searchTextureGUID,
                                            record->replaceAtlas.Get(), record->replaceTextureGUID,
                                            record->replacePivotOffset, record->replaceUseDefaultPivot),
                boneName);
}

void BoneAnimation::ReplaceAnimationBoneTexture(ScriptString* animationName, ScriptString* boneName,
                                                TextureSearchReplace* record)
{
    const int32_t clipIndex = ClipIndexOfName(animationName);
    if (clipIndex != -1)
        ReplaceAnimationBoneTexture(clipIndex, boneName, record);
}

void BoneAnimation::ReplaceBoneTexture(ScriptString* boneName, TextureAtlas* searchAtlas,
                                       ScriptString* searchTextureGUID, TextureAtlas* replaceAtlas,
                                       ScriptString* replaceTextureGUID, Vector2 replacePivotOffset)
{
    // The -1 selects all clips and also picks the overload taking an index, as it cannot convert
    // to a string pointer.
    ReplaceAnimationBoneTexture(-1, boneName, searchAtlas, searchTextureGUID, replaceAtlas, replaceTextureGUID,
                                replacePivotOffset);
}

void BoneAnimation::ReplaceBoneTexture(ScriptString* boneName, TextureAtlas* searchAtlas,
                                       ScriptString* searchTextureGUID, TextureAtlas* replaceAtlas,
                                       ScriptString* replaceTextureGUID)
{
    ReplaceAnimationBoneTexture(-1, boneName, searchAtlas, searchTextureGUID, replaceAtlas, replaceTextureGUID);
}

void BoneAnimation::ReplaceBoneTexture(ScriptString* boneName, TextureSearchReplace* record)
{
    ReplaceAnimationBoneTexture(-1, boneName, record);
}

// By name ----------------------------------------------------------------------------------

bool BoneAnimation::GetSwapTextureNamesFromGUIDs(TextureAtlas* searchAtlas, ScriptString* searchTextureName,
                                                 TextureAtlas* replaceAtlas, ScriptString* replaceTextureName,
                                                 ScriptString*& searchTextureGUID, ScriptString*& replaceTextureGUID)
{
    // The conversion runs from names to GUIDs, despite the method's name. Both outputs are
    // assigned before either is checked, so they are set even when false is returned, and
    // SwapByNames goes on with them.
    searchTextureGUID = searchAtlas->GetTextureGUIDFromName(searchTextureName);
    replaceTextureGUID = replaceAtlas->GetTextureGUIDFromName(replaceTextureName);
    // If both names are unknown, only the search texture is reported, because the first failure
    // returns.
    if (BoneText(searchTextureGUID).empty())
    {
        BoneLogError(("Could not find texture [" + BoneText(searchTextureName) + "] in atlas [" +
                      AtlasName(searchAtlas) + "]")
                         .c_str());
        return false;
    }
    if (BoneText(replaceTextureGUID).empty())
    {
        BoneLogError(("Could not find texture [" + BoneText(replaceTextureName) + "] in atlas [" +
                      AtlasName(replaceAtlas) + "]")
                         .c_str());
        return false;
    }
    return true;
}

// The name forms: the atlases by name, the texture names as GUIDs (an unknown name goes on as
// the empty GUID, which the replacement then refuses), one bone or all bones (marks set).
bool BoneAnimation::SwapByNames(int32_t clipIndex, ScriptString* boneName, ScriptString* searchAtlasName,
                                ScriptString* searchTextureName, ScriptString* replaceAtlasName,
                                ScriptString* replaceTextureName, Vector2 pivot, bool useDefaultPivot, bool allBones)
{
    TextureAtlas* searchAtlas = GetTextureAtlasFromName(searchAtlasName);
    if (searchAtlas == nullptr)
    {
        BoneLogError(("Atlas [" + BoneText(searchAtlasName) + "] not found").c_str());
        return false;
    }
    TextureAtlas* replaceAtlas = GetTextureAtlasFromName(replaceAtlasName);
    if (replaceAtlas == nullptr)
    {
        BoneLogError(("Atlas [" + BoneText(replaceAtlasName) + "] not found").c_str());
        return false;
    }
    ScriptString* searchGUID = nullptr;
    ScriptString* replaceGUID = nullptr;
    GetSwapTextureNamesFromGUIDs(searchAtlas, searchTextureName, replaceAtlas, replaceTextureName, searchGUID,
                                 replaceGUID);
    // For a single bone, _refireList is left alone and the result goes straight back, to be used
    // with ReapplyBone. The clip index may be -1 here, meaning all clips.
    if (!allBones)
        return ReplaceAnimationBoneTexture(clipIndex, boneName, searchAtlas, searchGUID, replaceAtlas, replaceGUID,
                                           pivot, useDefaultPivot);
    bool any = false;
    // Each bone gets its own mark, true or false, so old marks cannot survive a completed pass.
    // The early returns above leave the list untouched, but they return false, and callers then
    // skip ReapplyMarkedBones.
    for (int32_t i = 0; i < BoneCount(); ++i)
    {
        (*_refireList)[i] = ReplaceAnimationBoneTexture(clipIndex, BoneAt(i)->boneName, searchAtlas, searchGUID,
                                                        replaceAtlas, replaceGUID, pivot, useDefaultPivot);
        any |= (*_refireList)[i];
    }
    return any;
}

void BoneAnimation::SwapAnimationBoneTexture(int32_t clipIndex, ScriptString* boneName, ScriptString* searchAtlasName,
                                             ScriptString* searchTextureName, ScriptString* replaceAtlasName,
                                             ScriptString* replaceTextureName, Vector2 replacePivotOffset)
{
    const bool changed = SwapByNames(clipIndex, boneName, searchAtlasName, searchTextureName, replaceAtlasName,
                                     replaceTextureName, replacePivotOffset, false, false);
    // The trigger frames are changed whether or not the clip plays. Only the immediate update
    // depends on it: a bone showing another clip is left alone. An index of -1 swaps in all clips
    // but fails the range check in IsPlaying, so nothing is reapplied and an error is logged.
    if (IsPlaying(clipIndex))
        ReapplyBone(changed, boneName);
}

void BoneAnimation::SwapAnimationBoneTexture(int32_t clipIndex, ScriptString* boneName, ScriptString* searchAtlasName,
                                             ScriptString* searchTextureName, ScriptString* replaceAtlasName,
                                             ScriptString* replaceTextureName)
{
    const bool changed = SwapByNames(clipIndex, boneName, searchAtlasName, searchTextureName, replaceAtlasName,
                                     replaceTextureName, Vector2(0.0f, 0.0f), true, false);
    if (IsPlaying(clipIndex))
        ReapplyBone(changed, boneName);
}

void BoneAnimation::SwapAnimationBoneTexture(ScriptString* animationName, ScriptString* boneName,
                                             ScriptString* searchAtlasName, ScriptString* searchTextureName,
                                             ScriptString* replaceAtlasName, ScriptString* replaceTextureName,
                                             Vector2 replacePivotOffset)
{
    const int32_t clipIndex = ClipIndexOfName(animationName);
    // Stopping here keeps an unknown name from reaching SwapByNames as -1, which would swap the
    // texture in every clip.
    if (clipIndex == -1)
        return;
    const bool changed = SwapByNames(clipIndex, boneName, searchAtlasName, searchTextureName, replaceAtlasName,
                                     replaceTextureName, replacePivotOffset, false, false);
    if (IsPlaying(animationName))
        ReapplyBone(changed, boneName);
}

void BoneAnimation::SwapAnimationBoneTexture(ScriptString* animationName, ScriptString* boneName,
                                             ScriptString* searchAtlasName, ScriptString* searchTextureName,
                                             ScriptString* replaceAtlasName, ScriptString* replaceTextureName)
{
    const int32_t clipIndex = ClipIndexOfName(animationName);
    if (clipIndex == -1)
        return;
    const bool changed = SwapByNames(clipIndex, boneName, searchAtlasName, searchTextureName, replaceAtlasName,
                                     replaceTextureName, Vector2(0.0f, 0.0f), true, false);
    if (IsPlaying(animationName))
        ReapplyBone(changed, boneName);
}

void BoneAnimation::SwapAnimationTexture(int32_t clipIndex, ScriptString* searchAtlasName,
                                         ScriptString* searchTextureName, ScriptString* replaceAtlasName,
                                         ScriptString* replaceTextureName, Vector2 replacePivotOffset)
{
    // The order of the conditions matters: the swap must come first so that it also takes place
    // for a clip that is not playing. The bone name is null because the pass over all bones takes
    // each name from the bone itself.
    if (SwapByNames(clipIndex, nullptr, searchAtlasName, searchTextureName, replaceAtlasName, replaceTextureName,
                    replacePivotOffset, false, true) &&
        IsPlaying(clipIndex))
        ReapplyMarkedBones();
}

void BoneAnimation::SwapAnimationTexture(int32_t clipIndex, ScriptString* searchAtlasName,
                                         ScriptString* searchTextureName, ScriptString* replaceAtlasName,
                                         ScriptString* replaceTextureName)
{
    if (SwapByNames(clipIndex, nullptr, searchAtlasName, searchTextureName, replaceAtlasName, replaceTextureName,
                    Vector2(0.0f, 0.0f), true, true) &&
        IsPlaying(clipIndex))
        ReapplyMarkedBones();
}

void BoneAnimation::SwapAnimationTexture(ScriptString* animationName, ScriptString* searchAtlasName,
                                         ScriptString* searchTextureName, ScriptString* replaceAtlasName,
                                         ScriptString* replaceTextureName, Vector2 replacePivotOffset)
{
    const int32_t clipIndex = ClipIndexOfName(animationName);
    // The name must be resolved before the swap is evaluated, and the playing test comes last, as
    // it only decides whether the marked bones are refreshed now.
    if (clipIndex != -1 &&
        SwapByNames(clipIndex, nullptr, searchAtlasName, searchTextureName, replaceAtlasName, replaceTextureName,
                    replacePivotOffset, false, true) &&
        IsPlaying(animationName))
        ReapplyMarkedBones();
}

void BoneAnimation::SwapAnimationTexture(ScriptString* animationName, ScriptString* searchAtlasName,
                                         ScriptString* searchTextureName, ScriptString* replaceAtlasName,
                                         ScriptString* replaceTextureName)
{
    const int32_t clipIndex = ClipIndexOfName(animationName);
    if (clipIndex != -1 &&
        SwapByNames(clipIndex, nullptr, searchAtlasName, searchTextureName, replaceAtlasName, replaceTextureName,
                    Vector2(0.0f, 0.0f), true, true) &&
        IsPlaying(animationName))
        ReapplyMarkedBones();
}

void BoneAnimation::SwapBoneTexture(ScriptString* boneName, ScriptString* searchAtlasName,
                                    ScriptString* searchTextureName, ScriptString* replaceAtlasName,
                                    ScriptString* replaceTextureName, Vector2 replacePivotOffset)
{
    // With all clips affected, there is no single clip to test for playing, so the bone is
    // reapplied whenever something matched.
    ReapplyBone(SwapByNames(-1, boneName, searchAtlasName, searchTextureName, replaceAtlasName, replaceTextureName,
                            replacePivotOffset, false, false),
                boneName);
}

void BoneAnimation::SwapBoneTexture(ScriptString* boneName, ScriptString* searchAtlasName,
                                    ScriptString* searchTextureName, ScriptString* replaceAtlasName,
                                    ScriptString* replaceTextureName)
{
    ReapplyBone(SwapByNames(-1, boneName, searchAtlasName, searchTextureName, replaceAtlasName, replaceTextureName,
                            Vector2(0.0f, 0.0f), true, false),
                boneName);
}

void BoneAnimation::SwapTexture(ScriptString* searchAtlasName, ScriptString* searchTextureName,
                                ScriptString* replaceAtlasName, ScriptString* replaceTextureName,
                                Vector2 replacePivotOffset)
{
    // A true result guarantees that the pass over the bones has just filled the marks that
    // ReapplyMarkedBones reads.
    if (SwapByNames(-1, nullptr, searchAtlasName, searchTextureName, replaceAtlasName, replaceTextureName,
                    replacePivotOffset, false, true))
        ReapplyMarkedBones();
}

void BoneAnimation::SwapTexture(ScriptString* searchAtlasName, ScriptString* searchTextureName,
                                ScriptString* replaceAtlasName, ScriptString* replaceTextureName)
{
    if (SwapByNames(-1, nullptr, searchAtlasName, searchTextureName, replaceAtlasName, replaceTextureName,
                    Vector2(0.0f, 0.0f), true, true))
        ReapplyMarkedBones();
}

// Restoring --------------------------------------------------------------------------------

bool BoneAnimation::RestoreAnimationBoneTexture_Internal(int32_t clipIndex, ScriptString* boneName)
{
    const int32_t n = GetBoneNodeIndexFromBoneName(boneName);
    if (n == -1)
    {
        BoneLogError(("Cannot find bone [" + BoneText(boneName) + "] in the animation data").c_str());
        return false;
    }
    // Unlike replacing, restoring does not accept -1 for all clips. Callers that want every clip
    // loop over the indices.
    if (!ClipIndexOK(clipIndex))
        return false;
    bool any = false;
    const int32_t frames = triggerFrames != nullptr ? triggerFrames->GetLength() : 0;
    for (int32_t f = 0; f < frames; ++f)
    {
        TriggerFrame* frame = (*triggerFrames)[f];
        // Only frames of this clip that hold an entry for the bone are restored. The result tells
        // that such an entry was found, not that it had been replaced before, so a restore without
        // an earlier swap can also return true.
        if (frame == nullptr || frame->clipIndex != clipIndex || frame->GetTriggerFrameBone(n) == nullptr)
            continue;
        frame->RestoreTriggerFrameBone(n);
        any = true;
    }
    return any;
}

void BoneAnimation::RestoreAnimationBoneTexture(int32_t clipIndex, ScriptString* boneName)
{
    // The frames are restored first, so the refresh below picks up the authored values instead of
    // the replaced ones.
    const bool changed = RestoreAnimationBoneTexture_Internal(clipIndex, boneName);
    if (IsPlaying(clipIndex))
        ReapplyBone(changed, boneName);
}

void BoneAnimation::RestoreAnimationBoneTexture(ScriptString* animationName, ScriptString* boneName)
{
    const int32_t clipIndex = ClipIndexOfName(animationName);
    if (clipIndex == -1)
        return;
    const bool changed = RestoreAnimationBoneTexture_Internal(clipIndex, boneName);
    if (IsPlaying(animationName))
        ReapplyBone(changed, boneName);
}

void BoneAnimation::RestoreAnimationTexture(int32_t clipIndex)
{
    // Every bone's mark is overwritten, with false where the clip has no entry for it, so the list
    // needs no clearing beforehand.
    for (int32_t i = 0; i < BoneCount(); ++i)
        (*_refireList)[i] = RestoreAnimationBoneTexture_Internal(clipIndex, BoneAt(i)->boneName);
    if (IsPlaying(clipIndex))
        ReapplyMarkedBones();
}

void BoneAnimation::RestoreAnimationTexture(ScriptString* animationName)
{
    const int32_t clipIndex = ClipIndexOfName(animationName);
    if (clipIndex == -1)
        return;
    for (int32_t i = 0; i < BoneCount(); ++i)
        (*_refireList)[i] = RestoreAnimationBoneTexture_Internal(clipIndex, BoneAt(i)->boneName);
    if (IsPlaying(animationName))
        ReapplyMarkedBones();
}

void BoneAnimation::RestoreBoneTexture(ScriptString* boneName)
{
    bool any = false;
    // The compound assignment evaluates the call on each pass, so all clips are restored. A
    // short-circuiting form would stop restoring after the first success.
    for (int32_t c = 0; c < ClipCount(); ++c)
        any |= RestoreAnimationBoneTexture_Internal(c, boneName);
    ReapplyBone(any, boneName);
}

void BoneAnimation::RestoreTextures()
{
    // The marks are cleared first because the loops below only ever set them to true. Writing the
    // result of each clip directly would let the last clip decide: a bone restored in clip 0 but
    // absent from clip 1 would lose its mark.
    for (int32_t i = 0; i < BoneCount(); ++i)
        (*_refireList)[i] = false;
    for (int32_t i = 0; i < BoneCount(); ++i)
        for (int32_t c = 0; c < ClipCount(); ++c)
            if (RestoreAnimationBoneTexture_Internal(c, BoneAt(i)->boneName))
                (*_refireList)[i] = true;
    // Runs once after all clips are restored, so each marked bone is fired a single time, however
    // many clips it appears in.
    ReapplyMarkedBones();
}
}
