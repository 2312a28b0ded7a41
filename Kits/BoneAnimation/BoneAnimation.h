// The bone-animated character: one skinned mesh of bone quads built from the stored vertex,
// UV and colour arrays and kept in depth order; playback through the legacy animation component
// by clip name or index; trigger frames arriving as that component's animation events; bone
// tints, colour flashes, material and texture swaps. Uses the bones, the state wrappers and the
// manager, the run-time clips, atlases and trigger frames, and the script side's mesh,
// renderer and animation types.
#pragma once

#include <gc/gc_allocator.h>

#include <unordered_map>

#include "Kits/BoneAnimation/AnimationBone.h"
#include "Kits/BoneAnimation/AnimationStateSM.h"
#include "ScriptEngine/Mesh.h"
#include "ScriptEngine/Rendering.h"

namespace ZiruvoZedez
{
class TextureSearchReplace;

// A pool entry saying what one bone contributes to the mesh at a given rebuild. GenerateMesh
// refills and reorders these objects instead of allocating new ones, so a pointer to one does not
// stand for a fixed bone.
class MeshQuad : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(MeshQuad, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez", "MeshQuad")
public:
    MeshQuad(BoneQuad* bq, int32_t mIndex, int32_t d) : boneQuad(bq), materialIndex(mIndex), depth(d) {}

    // Borrowed from the bone, and left at an old value while the bone is undrawn.
    BoneQuad* boneQuad;
    // Position in mMaterialSource, copied from the bone; -1 starts no submesh of its own in
    // GenerateMesh.
    int32_t materialIndex;
    // Larger values are put first in the triangle order. -1 marks an undrawn bone, but a drawn
    // bone may also have a negative depth, so test the bone's flags and not this.
    int32_t depth;
};

// A run of neighbouring quads, in depth order, drawn together with one material. These objects are
// pooled as well, and entries from _subMeshCount onwards hold leftovers of earlier rebuilds.
class SubMesh : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(SubMesh, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez", "SubMesh")
public:
    explicit SubMesh(int32_t mIndex) : materialIndex(mIndex), boneQuads(NewBoneList<BoneQuad*>()) {}

    int32_t materialIndex;
    BoneList<BoneQuad*>* boneQuads;

    // Empties the list but keeps the object. GenerateMesh does not call this or AddBoneQuad; it
    // gets the same end state in bulk through RefillBoneQuads, so a change to either has to be
    // repeated there.
    void Reset(int32_t mIndex)
    {
        materialIndex = mIndex;
        boneQuads->Clear();
    }
    void AddBoneQuad(BoneQuad* boneQuad) { BoneListAdd(boneQuads, boneQuad); }
};

// Larger depth first.
class SortMeshQuadDepthDescending : public ScriptObject
{
    SCRIPT_CLASS(SortMeshQuadDepthDescending, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                 "SortMeshQuadDepthDescending")
public:
    // The sign is turned round for descending order: depths 2 and 5 give 1, placing the 5 first.
    // Comparing rather than subtracting avoids overflow for depths far apart.
    int32_t Compare(MeshQuad* a, MeshQuad* b) { return a->depth < b->depth ? 1 : a->depth > b->depth ? -1 : 0; }
};

// One colour flash: iterations from a starting to an ending colour and weight.
class BoneColorAnimation : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(BoneColorAnimation, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                                   "BoneColorAnimation")
public:
    BoneColorAnimation();

    RevazErevav::Color _startingColor;
    float _startingBlendWeight;
    RevazErevav::Color _endingColor;
    float _endingBlendWeight;
    float _duration;
    int32_t _iterations;
    bool _resetColorOnFinish;
    RevazErevav::Color _colorResetTo;
    float _blendWeightResetTo;
    // Doubles as the running flag: the flash counts as active while this is above zero, so zero
    // and negative values both mean finished.
    float _timeLeft;
    RevazErevav::Color boneColor;
    float blendWeight;

    bool get_Flashing() const { return _timeLeft > 0.0f; }
    bool get_ResetColorOnFinish() const { return _resetColorOnFinish; }
    RevazErevav::Color get_ColorResetTo() const { return _colorResetTo; }
    float get_BlendWeightResetTo() const { return _blendWeightResetTo; }

    // Nine arguments in a row, several of them of the same type: the starting and ending pairs
    // come before the timing, and the values to return to come last. A swapped colour or weight
    // would compile without complaint.
    void Reset(RevazErevav::Color startingColor, float startingBlendWeight, RevazErevav::Color endingColor,
               float endingBlendWeight, float duration, int32_t iterations, bool resetColorOnFinish,
               RevazErevav::Color colorResetTo, float blendWeightResetTo);
    // True while still flashing.
    bool FrameUpdate(float deltaTime);
    void Stop();
    // A flash of no duration shows its ending values.
    void Calculate();
};

// Four kinds of index run through this class. A node index is a position in mBoneSource; a data
// index is the bone's boneDataIndex, turned into a node by _boneDataIndexToBoneNodeIndexArray; a
// clip index is a position in mAnimationClips and mAnimationStates; a vertex offset is four times
// a quad's number. They are all int32_t, so the compiler does not catch a mix-up. Awake builds the
// tables, and methods that need them must run after it.
class BoneAnimation : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(BoneAnimation, RevazErevav::ScriptBehaviour, kBoneAnimationAssemblyName,
                                   "ZiruvoZedez", "BoneAnimation")
public:
    // Integer keys compared by value, hashed as themselves.
    class IntegerComparer : public ScriptObject
    {
        SCRIPT_CLASS(IntegerComparer, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                     "BoneAnimation/IntegerComparer")
    public:
        bool Equals(int32_t a, int32_t b) { return a == b; }
        int32_t GetHashCode(int32_t i) { return i; }
    };

    BoneAnimation();

    // Stored fields, in their stored order.
    RevazErevav::ObjectRef<RevazErevav::SkinnedMeshRenderer> mRenderer;
    // The playback wrappers below call through this without a test, so it must be set before they
    // are used; Awake and Start do test it.
    RevazErevav::ObjectRef<RevazErevav::Animation> mAnimation;
    // Made by CreateMeshFromStructures when it is missing. GenerateMesh can run without it: the
    // pools and mMaterials are still updated and the mesh calls are left out.
    RevazErevav::ObjectRef<RevazErevav::Mesh> mMesh;
    // Four entries per quad, in the corner order of SetVertexData. The length should be four times
    // the bone count, to match the normals and weights made in CreateMeshFromStructures.
    ScriptArrayOf<RevazErevav::Vector3>* mVertices;
    ScriptArrayOf<RevazErevav::Vector2>* mUVs;
    ScriptArrayOf<RevazErevav::Color>* mColors;
    // Awake logs an error when this is still attached during play, because it makes builds larger
    // and slower to load.
    RevazErevav::ObjectRef<BoneAnimationData> animationData;
    ScriptString* animationDataGUID;
    // Indexed by a bone's materialIndex. GenerateMesh reads the entries afresh, so a replaced
    // material shows up at the next rebuild.
    ScriptArrayOf<RevazErevav::Material*>* mMaterialSource;
    // The position in this array is the node index. The pools are sized from its length, so it
    // should not change length after they are filled.
    ScriptArrayOf<AnimationBone*>* mBoneSource;
    ScriptArrayOf<RevazErevav::Transform*>* mBoneTransforms;
    // One entry per submesh, not per bone or source material, in a new array at each rebuild. A
    // slot stays empty when the run's material index is outside mMaterialSource.
    ScriptArrayOf<RevazErevav::Material*>* mMaterials;
    ScriptString* buildID;
    float mFinalImportScale;
    ScriptString* mDefaultAnimationName;
    ScriptArrayOf<BoneColor*>* mLastBoneColor;
    ScriptArrayOf<RevazErevav::Color>* mLastFinalColor;
    ScriptArrayOf<BoneColorAnimation*>* mBoneColorAnimations;
    ScriptArrayOf<TriggerFrameBoneCurrent*>* mCurrentTriggerFrameBones;
    ScriptArrayOf<ScriptString*>* mBoneTransformPaths;
    ScriptArrayOf<ScriptString*>* mSpriteTransformPaths;
    ScriptArrayOf<TriggerFrame*>* triggerFrames;
    ScriptArrayOf<TextureAtlas*>* textureAtlases;
    // The order defines the clip indices; Awake builds mAnimationStates in step with it.
    ScriptArrayOf<AnimationClipSM_Lite*>* mAnimationClips;
    // Has the length of mAnimationClips. Clips whose state the component could not find are left
    // without a wrapper, so an entry can be null.
    ScriptArrayOf<AnimationStateSM*>* mAnimationStates;
    RevazErevav::ObjectRef<RevazErevav::Transform> mLocalTransform;
    RevazErevav::Color mMeshColor;
    bool updateColors;
    bool updatePrefabs;
    bool clearColors;
    // A fallback source: it is read in Awake for the clips and trigger frames that the component
    // itself lacks.
    RevazErevav::ObjectRef<BoneAnimationRuntimeAssets> mBoneAnimationRuntimeAssets;

    // Engine messages.
    void Awake();
    void Start();
    void OnEnable();
    void OnDisable();

    // Set-up and mesh building.
    void GenerateMesh();
    RevazErevav::Transform* GetBoneTransform(ScriptString* boneName);
    RevazErevav::Transform* GetSpriteTransform(ScriptString* boneName);
    // Rebuilds the mesh at once, so hiding 10 bones one by one costs 10 rebuilds.
    void HideBone(ScriptString* boneName, bool hide);
    bool IsBoneHidden(ScriptString* boneName);
    void AttachTransform(RevazErevav::Transform* transform, ScriptString* boneName, RevazErevav::Vector3 localPosition,
                         RevazErevav::Quaternion localRotation, RevazErevav::Vector3 localScale);
    void AttachTransform(RevazErevav::Transform* transform, ScriptString* boneName);
    bool CreateMeshFromStructures();
    static void SetNormalData(ScriptArrayOf<RevazErevav::Vector3>* normals, int32_t boneOffset,
                              RevazErevav::Vector3 normal);
    void SetVertexData(int32_t boneOffset, RevazErevav::Vector3 upperLeft, RevazErevav::Vector3 bottomLeft,
                       RevazErevav::Vector3 bottomRight, RevazErevav::Vector3 upperRight);
    void SetBoneUV(int32_t boneOffset, RevazErevav::Rect uv);
    static ScriptArrayOf<int32_t>* GetTempArray(int32_t length);
    // Returns -1 for an unknown name. A data index and a node index are not interchangeable, so do
    // not pass this result to BoneAt.
    int32_t GetBoneDataIndexFromBoneName(ScriptString* boneName);
    // Costs a scan of the bone names per call, and -1 stands for no match. The transform look-ups,
    // HideBone and IsBoneHidden go through it.
    int32_t GetBoneNodeIndexFromBoneName(ScriptString* boneName);
    int32_t GetOriginalMaterialIndex(RevazErevav::Material* material);
    // Null when no atlas has the name; no error is logged, so reporting is up to the caller.
    TextureAtlas* GetTextureAtlasFromName(ScriptString* textureAtlasName);

    // Playback.
    int32_t GetAnimationClipIndex(ScriptString* animationName);
    ScriptString* GetAnimationClipName(int32_t index);
    bool AnimationClipExists(ScriptString* animationName) { return GetAnimationClipIndex(animationName) != -1; }
    bool AnimationClipExists(int32_t animationClipIndex);
    bool ClipIndexOK(int32_t clipIndex);
    AnimationStateSM* get_Item(ScriptString* animationName);
    AnimationStateSM* get_Item(int32_t clipIndex);
    AnimationState_Enumerator* GetEnumerator();
    // Counts the clips of the component, which can differ from ClipCount, the length of
    // mAnimationClips: AddClip and RemoveClip change the former alone.
    int32_t GetClipCount() { return mAnimation->GetClipCount(); }
    RevazErevav::AnimationClip* get_clip() { return mAnimation->get_clip(); }
    void set_clip(RevazErevav::AnimationClip* value) { mAnimation->set_clip(value); }
    bool get_playAutomatically() { return mAnimation->get_playAutomatically(); }
    void set_playAutomatically(bool value) { mAnimation->set_playAutomatically(value); }
    RevazErevav::WrapMode get_wrapMode() { return mAnimation->get_wrapMode(); }
    void set_wrapMode(RevazErevav::WrapMode value) { mAnimation->set_wrapMode(value); }
    bool get_isPlaying() { return mAnimation->get_isPlaying(); }
    bool get_animatePhysics() { return mAnimation->get_animatePhysics(); }
    void set_animatePhysics(bool value) { mAnimation->set_animatePhysics(value); }
    RevazErevav::AnimationCullingType get_cullingType() { return mAnimation->get_cullingType(); }
    void set_cullingType(RevazErevav::AnimationCullingType value) { mAnimation->set_cullingType(value); }
    RevazErevav::Bounds get_localBounds() { return mAnimation->get_localBounds(); }
    void set_localBounds(RevazErevav::Bounds value) { mAnimation->set_localBounds(value); }

    // The forms written out here pass straight to the component and use its own clip names, so
    // they do not touch mAnimationClips.
    bool Play() { return mAnimation->Play(); }
    bool Play(RevazErevav::PlayMode mode) { return mAnimation->Play(mode); }
    bool Play(ScriptString* animationName) { return mAnimation->Play(animationName); }
    bool Play(int32_t clipIndex);
    bool Play(ScriptString* animationName, RevazErevav::PlayMode mode) { return mAnimation->Play(animationName, mode); }
    bool Play(int32_t clipIndex, RevazErevav::PlayMode mode);
    void CrossFade(ScriptString* animationName) { mAnimation->CrossFade(animationName); }
    void CrossFade(int32_t clipIndex);
    void CrossFade(ScriptString* animationName, float fadeLength) { mAnimation->CrossFade(animationName, fadeLength); }
    void CrossFade(int32_t clipIndex, float fadeLength);
    void CrossFade(ScriptString* animationName, float fadeLength, RevazErevav::PlayMode mode)
    {
        mAnimation->CrossFade(animationName, fadeLength, mode);
    }
    void CrossFade(int32_t clipIndex, float fadeLength, RevazErevav::PlayMode mode);
    void Blend(ScriptString* animationName) { mAnimation->Blend(animationName); }
    void Blend(int32_t clipIndex);
    void Blend(ScriptString* animationName, float targetWeight) { mAnimation->Blend(animationName, targetWeight); }
    void Blend(int32_t clipIndex, float targetWeight);
    void Blend(ScriptString* animationName, float targetWeight, float fadeLength)
    {
        mAnimation->Blend(animationName, targetWeight, fadeLength);
    }
    void Blend(int32_t clipIndex, float targetWeight, float fadeLength);
    // Returns a state, unlike CrossFade: the component plays a queued clip on a clone of its
    // state, so the clone is what the caller has to adjust.
    RevazErevav::AnimationState* CrossFadeQueued(ScriptString* animationName);
    RevazErevav::AnimationState* CrossFadeQueued(int32_t clipIndex);
    RevazErevav::AnimationState* CrossFadeQueued(ScriptString* animationName, float fadeLength);
    RevazErevav::AnimationState* CrossFadeQueued(int32_t clipIndex, float fadeLength);
    RevazErevav::AnimationState* CrossFadeQueued(ScriptString* animationName, float fadeLength,
                                                 RevazErevav::QueueMode queueMode);
    RevazErevav::AnimationState* CrossFadeQueued(int32_t clipIndex, float fadeLength, RevazErevav::QueueMode queueMode);
    RevazErevav::AnimationState* CrossFadeQueued(ScriptString* animationName, float fadeLength,
                                                 RevazErevav::QueueMode queueMode, RevazErevav::PlayMode mode);
    RevazErevav::AnimationState* CrossFadeQueued(int32_t clipIndex, float fadeLength, RevazErevav::QueueMode queueMode,
                                                 RevazErevav::PlayMode mode);
    RevazErevav::AnimationState* PlayQueued(ScriptString* animationName);
    RevazErevav::AnimationState* PlayQueued(int32_t clipIndex);
    RevazErevav::AnimationState* PlayQueued(ScriptString* animationName, RevazErevav::QueueMode queueMode);
    RevazErevav::AnimationState* PlayQueued(int32_t clipIndex, RevazErevav::QueueMode queueMode);
    RevazErevav::AnimationState* PlayQueued(ScriptString* animationName, RevazErevav::QueueMode queueMode,
                                            RevazErevav::PlayMode mode);
    RevazErevav::AnimationState* PlayQueued(int32_t clipIndex, RevazErevav::QueueMode queueMode,
                                            RevazErevav::PlayMode mode);
    void Stop() { mAnimation->Stop(); }
    void Stop(ScriptString* animationName) { mAnimation->Stop(animationName); }
    void Stop(int32_t clipIndex);
    void Rewind() { mAnimation->Rewind(); }
    void Rewind(ScriptString* animationName) { mAnimation->Rewind(animationName); }
    void Rewind(int32_t clipIndex);
    // Applies the current state of the animations to the transforms at once, without waiting for
    // the frame's own update.
    void Sample() { mAnimation->Sample(); }
    bool IsPlaying(ScriptString* animationName) { return mAnimation->IsPlaying(animationName); }
    bool IsPlaying(int32_t clipIndex);
    void SyncLayer(int32_t layer) { mAnimation->SyncLayer(layer); }
    // The clip goes to the component alone. mAnimationClips and mAnimationStates are not extended,
    // so the new clip is reachable by name and gets no clip index from this call.
    void AddClip(RevazErevav::AnimationClip* clip, ScriptString* newName) { mAnimation->AddClip(clip, newName); }
    void AddClip(RevazErevav::AnimationClip* clip, ScriptString* newName, int32_t firstFrame, int32_t lastFrame,
                 bool addLoopFrame)
    {
        mAnimation->AddClip(clip, newName, firstFrame, lastFrame, addLoopFrame);
    }
    void RemoveClip(RevazErevav::AnimationClip* clip) { mAnimation->RemoveClip(clip); }

    // Colours, flashes and material swaps.
    void LateFrameUpdate();
    // Stores the colour and nothing more; no vertex colour is written in this call.
    void SetMeshColor(RevazErevav::Color c) { mMeshColor = c; }
    // SetBoneColor is overloaded on how the bone is given: by name here, by data index in the form
    // that also takes a clip and a time, and by boneOffset in the two-argument form.
    void SetBoneColor(ScriptString* boneName, RevazErevav::Color color, float blendingWeight);
    void FlashBoneColor(ScriptString* boneName, RevazErevav::Color startingColor, float startingBlendWeight,
                        RevazErevav::Color endingColor, float endingBlendWeight, float duration, int32_t iterations,
                        bool resetColorOnFinish);
    void StopFlashingBoneColor(ScriptString* boneName);
    void StopAllFlashingBoneColors();
    void RestoreOriginalBoneColor(ScriptString* boneName);
    void RestoreAllOriginalBoneColors();
    void SwapMaterial(RevazErevav::Material* originalMaterial, RevazErevav::Material* newMaterial);
    void RestoreOriginalMaterials();
    void UpdateColors();
    void GetHighestLayerPlayingAnimationClip(int32_t& highestClipIndex, float& highestTime);
    void SetBoneColor(int32_t highestAnimationClipIndex, float highestTime, int32_t boneDataIndex,
                      RevazErevav::Color color, float blendingWeight);
    void SetBoneColor(int32_t boneOffset, RevazErevav::Color c);

    // Trigger frames and listeners.
    void AnimationEvent_Triggered(RevazErevav::AnimationEvent* animationEvent);
    void AnimationEventTrigger(TriggerFrame* triggerFrame);
    bool FireTextureTrigger(TriggerFrameBone* bone);
    bool FireLastTextureAnimationEvent(ScriptString* boneName);
    void ForceAnimationEvent(ScriptString* animationName, int32_t frame);
    void ForceAnimationEvent(int32_t clipIndex, int32_t frame);
    void ColliderTrigger(TRIGGER_TYPE triggerType, AnimationBone* animationBone, RevazErevav::Collider* otherCollider,
                         ScriptString* tag);
    void Collision(COLLISION_TYPE collisionType, AnimationBone* animationBone, RevazErevav::Collision* collision,
                   ScriptString* tag);
    void RegisterUserTriggerDelegate(UserTriggerDelegate* listener);
    void UnregisterUserTriggerDelegate(UserTriggerDelegate* listener);
    void RegisterColliderTriggerDelegate(ColliderTriggerDelegate* listener);
    void UnregisterColliderTriggerDelegate(ColliderTriggerDelegate* listener);
    void RegisterCollisionDelegate(CollisionDelegate* listener);
    void UnregisterCollisionDelegate(CollisionDelegate* listener);
    // Null until Awake has made the event object. The caller gets the component's own object and
    // not a copy, so its contents may change with a later event.
    UserTriggerEvent* get_LastUserTriggerEvent() { return _lastUserTriggerEvent; }
    ColliderTriggerEvent* get_LastColliderTriggerEvent() { return _lastColliderTriggerEvent; }
    CollisionEvent* get_LastCollisionEvent() { return _lastCollisionEvent; }

    // Texture swapping and restoring.
    bool ReplaceAnimationBoneTexture(int32_t clipIndex, ScriptString* boneName, TextureAtlas* searchAtlas,
                                     ScriptString* searchTextureGUID, TextureAtlas* replaceAtlas,
                                     ScriptString* replaceTextureGUID, RevazErevav::Vector2 replacePivotOffset,
                                     bool replaceUseDefaultPivot);
    // Returns nothing, unlike the overload with replaceUseDefaultPivot, which hands back a bool; a
    // caller that needs a result has to use that one.
    void ReplaceAnimationBoneTexture(ScriptString* animationName, ScriptString* boneName, TextureAtlas* searchAtlas,
                                     ScriptString* searchTextureGUID, TextureAtlas* replaceAtlas,
                                     ScriptString* replaceTextureGUID, RevazErevav::Vector2 replacePivotOffset);
    void ReplaceAnimationBoneTexture(int32_t clipIndex, ScriptString* boneName, TextureAtlas* searchAtlas,
                                     ScriptString* searchTextureGUID, TextureAtlas* replaceAtlas,
                                     ScriptString* replaceTextureGUID, RevazErevav::Vector2 replacePivotOffset);
    void ReplaceAnimationBoneTexture(ScriptString* animationName, ScriptString* boneName, TextureAtlas* searchAtlas,
                                     ScriptString* searchTextureGUID, TextureAtlas* replaceAtlas,
                                     ScriptString* replaceTextureGUID);
    void ReplaceAnimationBoneTexture(int32_t clipIndex, ScriptString* boneName, TextureAtlas* searchAtlas,
                                     ScriptString* searchTextureGUID, TextureAtlas* replaceAtlas,
                                     ScriptString* replaceTextureGUID);
    void ReplaceAnimationBoneTexture(ScriptString* animationName, ScriptString* boneName,
                                     TextureSearchReplace* textureSearchReplace);
    void ReplaceAnimationBoneTexture(int32_t clipIndex, ScriptString* boneName,
                                     TextureSearchReplace* textureSearchReplace);
    void ReplaceBoneTexture(ScriptString* boneName, TextureAtlas* searchAtlas, ScriptString* searchTextureGUID,
                            TextureAtlas* replaceAtlas, ScriptString* replaceTextureGUID,
                            RevazErevav::Vector2 replacePivotOffset);
    void ReplaceBoneTexture(ScriptString* boneName, TextureAtlas* searchAtlas, ScriptString* searchTextureGUID,
                            TextureAtlas* replaceAtlas, ScriptString* replaceTextureGUID);
    void ReplaceBoneTexture(ScriptString* boneName, TextureSearchReplace* textureSearchReplace);
    // Six strings of one type stand side by side, so the compiler accepts them in any order.
    // Search comes before replacement, and within each the atlas comes before the texture.
    void SwapAnimationBoneTexture(ScriptString* animationName, ScriptString* boneName, ScriptString* searchAtlasName,
                                  ScriptString* searchTextureName, ScriptString* replaceAtlasName,
                                  ScriptString* replaceTextureName, RevazErevav::Vector2 replacePivotOffset);
    void SwapAnimationBoneTexture(ScriptString* animationName, ScriptString* boneName, ScriptString* searchAtlasName,
                                  ScriptString* searchTextureName, ScriptString* replaceAtlasName,
                                  ScriptString* replaceTextureName);
    void SwapAnimationBoneTexture(int32_t clipIndex, ScriptString* boneName, ScriptString* searchAtlasName,
                                  ScriptString* searchTextureName, ScriptString* replaceAtlasName,
                                  ScriptString* replaceTextureName, RevazErevav::Vector2 replacePivotOffset);
    void SwapAnimationBoneTexture(int32_t clipIndex, ScriptString* boneName, ScriptString* searchAtlasName,
                                  ScriptString* searchTextureName, ScriptString* replaceAtlasName,
                                  ScriptString* replaceTextureName);
    void SwapAnimationTexture(ScriptString* animationName, ScriptString* searchAtlasName,
                              ScriptString* searchTextureName, ScriptString* replaceAtlasName,
                              ScriptString* replaceTextureName, RevazErevav::Vector2 replacePivotOffset);
    void SwapAnimationTexture(ScriptString* animationName, ScriptString* searchAtlasName,
                              ScriptString* searchTextureName, ScriptString* replaceAtlasName,
                              ScriptString* replaceTextureName);
    void SwapAnimationTexture(int32_t clipIndex, ScriptString* searchAtlasName, ScriptString* searchTextureName,
                              ScriptString* replaceAtlasName, ScriptString* replaceTextureName,
                              RevazErevav::Vector2 replacePivotOffset);
    void SwapAnimationTexture(int32_t clipIndex, ScriptString* searchAtlasName, ScriptString* searchTextureName,
                              ScriptString* replaceAtlasName, ScriptString* replaceTextureName);
    void SwapBoneTexture(ScriptString* boneName, ScriptString* searchAtlasName, ScriptString* searchTextureName,
                         ScriptString* replaceAtlasName, ScriptString* replaceTextureName,
                         RevazErevav::Vector2 replacePivotOffset);
    void SwapBoneTexture(ScriptString* boneName, ScriptString* searchAtlasName, ScriptString* searchTextureName,
                         ScriptString* replaceAtlasName, ScriptString* replaceTextureName);
    void SwapTexture(ScriptString* searchAtlasName, ScriptString* searchTextureName, ScriptString* replaceAtlasName,
                     ScriptString* replaceTextureName, RevazErevav::Vector2 replacePivotOffset);
    void SwapTexture(ScriptString* searchAtlasName, ScriptString* searchTextureName, ScriptString* replaceAtlasName,
                     ScriptString* replaceTextureName);
    void RestoreAnimationBoneTexture(ScriptString* animationName, ScriptString* boneName);
    void RestoreAnimationBoneTexture(int32_t clipIndex, ScriptString* boneName);
    void RestoreAnimationTexture(ScriptString* animationName);
    void RestoreAnimationTexture(int32_t clipIndex);
    void RestoreBoneTexture(ScriptString* boneName);
    void RestoreTextures();
    bool GetSwapTextureNamesFromGUIDs(TextureAtlas* searchAtlas, ScriptString* searchTextureName,
                                      TextureAtlas* replaceAtlas, ScriptString* replaceTextureName,
                                      ScriptString*& searchTextureGUID, ScriptString*& replaceTextureGUID);
    bool RestoreAnimationBoneTexture_Internal(int32_t clipIndex, ScriptString* boneName);

    // The shared triangle scratch arrays, keyed by length; the map's nodes live in memory the
    // collector scans.
    using TriangleArrayMap =
        std::unordered_map<int32_t, ScriptArrayOf<int32_t>*, std::hash<int32_t>, std::equal_to<int32_t>,
                           traceable_allocator<std::pair<const int32_t, ScriptArrayOf<int32_t>*>>>;
    // Static, so characters share it, and GetTempArray looks up and inserts without a lock:
    // rebuilds have to stay on one thread. GetTempArray removes nothing, so the map grows with the
    // number of different lengths met.
    static TriangleArrayMap mCachedTriangleArrays;

private:
    // Takes a node index and checks nothing itself; callers test for -1 or loop up to BoneCount
    // first.
    AnimationBone* BoneAt(int32_t boneNodeIndex) { return (*mBoneSource)[boneNodeIndex]; }
    // An absent array counts as no bones, so loops over the count need no null test of their own.
    int32_t BoneCount() const { return mBoneSource != nullptr ? mBoneSource->GetLength() : 0; }
    int32_t ClipCount() const { return mAnimationClips != nullptr ? mAnimationClips->GetLength() : 0; }
    // Must run before GenerateMesh reads _meshQuads or _subMeshes; it costs little when both are
    // already filled.
    void FillPools();
    // Whether entries boneOffset .. boneOffset + 3 lie inside an array of that length; logs the
    // error naming the array when they do not, so a quad of damaged stored data writes nowhere.
    static bool QuadInArray(int32_t length, int32_t boneOffset, const char* arrayName);
    bool TintBone(int32_t highestAnimationClipIndex, float highestTime, int32_t boneDataIndex,
                  const RevazErevav::Color& color, float blendingWeight);
    // A bone's colour from the highest-layer clip, as EvaluateAnimationBoneColor gives it.
    struct ClipBoneColor
    {
        RevazErevav::Color color;
        float blendWeight;
        bool found;
    };
    // The clip's colours of the bones first .. end - 1 below the clip's bone count that have a
    // node, as EvaluateAnimationBoneColor gives them, into clipColors[0 ..].
    static void EvaluateClipBoneColors(AnimationClipSM_Lite* clip, const int32_t* nodeOf, int32_t mappedBones,
                                       int32_t first, int32_t end, float time, ClipBoneColor* clipColors);
    // The node a tint of the bone data index writes, or -1 when there is none (also when the
    // stored colour arrays have no entry there).
    int32_t TintedNode(int32_t boneDataIndex);
    // The named bone's colour flash and bone, or none after a logged error when the bone's data
    // index has no entry in the look-up table or the stored colour arrays.
    BoneColorAnimation* FlashOfBone(int32_t boneDataIndex, ScriptString* boneName, AnimationBone*& bone);
    // The tint after the bone's clip colour (none without a playing clip): true when its
    // vertex colours changed.
    bool FinishTint(int32_t node, int32_t boneDataIndex, const RevazErevav::Color& color, float weight,
                    const ClipBoneColor* clipColor);
    AnimationStateSM* StateOfClip(int32_t clipIndex);
    ScriptString* NameOfNode(AnimationBone* animationBone);
    RevazErevav::AnimationState* CopyClipSpeed(RevazErevav::AnimationState* clone, ScriptString* animationName);
    // Re-applies a bone's last texture trigger after a change that reported true.
    void ReapplyBone(bool changed, ScriptString* boneName);
    void ReapplyMarkedBones();
    // The name forms of the swaps: atlases by name, texture names as GUIDs; false after a logged failure.
    bool SwapByNames(int32_t clipIndex, ScriptString* boneName, ScriptString* searchAtlasName,
                     ScriptString* searchTextureName, ScriptString* replaceAtlasName, ScriptString* replaceTextureName,
                     RevazErevav::Vector2 pivot, bool useDefaultPivot, bool allBones);
    int32_t ClipIndexOfName(ScriptString* animationName);

    UserTriggerEvent* _lastUserTriggerEvent;
    ColliderTriggerEvent* _lastColliderTriggerEvent;
    CollisionEvent* _lastCollisionEvent;
    // Filled in Awake with the bone data index as position and the node index as value. It is as
    // long as mBoneSource, so check a data index against that range before looking it up.
    ScriptArrayOf<int32_t>* _boneDataIndexToBoneNodeIndexArray;
    // The materials as they were in Awake, in the same slots as mMaterialSource.
    ScriptArrayOf<RevazErevav::Material*>* _originalMaterialArray;
    // Sized by the bone count and cleared in Awake, as no trigger frame has reached a bone yet.
    ScriptArrayOf<TriggerFrameBone*>* _lastTriggerFrameBoneArray;
    RevazErevav::Vector2 _uvPoint;
    ScriptArrayOf<bool>* _refireList;
    RevazErevav::Rect _lastVisitedUVDefault;
    int32_t _animationClipIndex_internal;
    int32_t _animationClipIndex;
    // The loop counter of GetBoneNodeIndexFromBoneName. Being a member, it is overwritten by the
    // next search, so use the returned index and not this.
    int32_t _boneIndex_internal;
    int32_t _materialIndex_internal;
    int32_t _textureAtlasIndex_internal;
    // Entry i receives bone i while GenerateMesh copies the bones; after the sort the drawn quads
    // come first, largest depth first, and positions no longer match node indices.
    BoneList<MeshQuad*>* _meshQuads;
    MeshQuad* _meshQuad;
    int32_t _meshQuadIndex;
    // Number of drawn quads in the last rebuild; that many entries at the front of _meshQuads are
    // current.
    int32_t _meshQuadCount;
    int32_t _generateBoneIndex;
    // Made in Awake, but GenerateMesh sorts without it, by counting or by comparing plain depths.
    SortMeshQuadDepthDescending* _sortMeshQuadDepthDescending;
    // The first _subMeshCount entries belong to the current mesh; the rest are spares.
    BoneList<SubMesh*>* _subMeshes;
    SubMesh* _subMesh;
    int32_t _subMeshIndex;
    int32_t _subMeshCount;
    // Material index of the last drawn quad, which can be -1 and then differs from that of the
    // last submesh.
    int32_t _lastMaterialIndex;
    // Six times the quad count of the last submesh handled; a rebuild without submeshes leaves the
    // earlier value.
    int32_t _triangleIndex;
    RevazErevav::Color _colorBlendMeshBoneColor;
    float _colorBlendBoneAnimationColorBlendWeight;
    bool _colorBlendFoundBoneAnimationColor;
    ScriptString* _colorBlendAnimationName;
    RevazErevav::Color _colorBlendBoneAnimationColor;
    RevazErevav::Color _colorBlendFinalColor;
    int32_t _colorBlendClipIndex;
    int32_t _colorBlendHighestLayer;
    int32_t _colorBlendHighestClipIndex;
    float _colorBlendHighestTime;
    RevazErevav::AnimationState* _colorBlendAnimationState;
    int32_t _colorBlendStateIndex;
    // The three listener lists exist from construction, so they can take entries before Awake has
    // run.
    BoneList<UserTriggerDelegate*>* _userTriggerDelegates;
    BoneList<ColliderTriggerDelegate*>* _colliderTriggerDelegates;
    BoneList<CollisionDelegate*>* _collisionDelegates;
};
}
