// The script members of the character component and its mesh-building and flash records.
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Kits/BoneAnimation/TextureSelection.h"

using namespace ZiruvoZedez;
using RevazErevav::AnimationState;
using RevazErevav::Color;
using RevazErevav::PlayMode;
using RevazErevav::QueueMode;
using RevazErevav::Vector2;

// Taking the address of an overloaded method is ambiguous, so the cast to an exact member pointer
// type selects one. For Play with an int32_t the line becomes builder.Method<static_cast<bool
// (BoneAnimation::*)(int32_t)>(&BoneAnimation::Play)>("Play"). All overloads of a method share one
// script name, and a signature that matches none of them, return type included, fails to compile.
// Commas inside the parameter list are harmless because the parentheses keep them within one macro
// argument.
#define BONE_OVERLOAD(Signature, Name) builder.Method<static_cast<Signature>(&BoneAnimation::Name)>(#Name)

// A plain record with fields and no methods: it ties a bone quad to the material and depth that go
// with it.
SCRIPT_MEMBERS(MeshQuad)
{
    SCRIPT_FIELD(boneQuad);
    SCRIPT_FIELD(materialIndex);
    SCRIPT_FIELD(depth);
}

// Unlike MeshQuad, this record holds a collection of quads for one material index, and its filling
// and resetting go through methods.
SCRIPT_MEMBERS(SubMesh)
{
    SCRIPT_FIELD(materialIndex);
    SCRIPT_FIELD(boneQuads);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(AddBoneQuad);
}

SCRIPT_MEMBERS(SortMeshQuadDepthDescending)
{
    SCRIPT_METHOD(Compare);
}

// Of the two records and the comparer listed above, none is marked serializable as this type is.
// Its private fields also lack the NotSerialized mark that the component's private fields carry.
SCRIPT_MEMBERS(BoneColorAnimation)
{
    builder.Serializable();
    SCRIPT_FIELD(_startingColor).Private();
    SCRIPT_FIELD(_startingBlendWeight).Private();
    SCRIPT_FIELD(_endingColor).Private();
    SCRIPT_FIELD(_endingBlendWeight).Private();
    SCRIPT_FIELD(_duration).Private();
    SCRIPT_FIELD(_iterations).Private();
    SCRIPT_FIELD(_resetColorOnFinish).Private();
    SCRIPT_FIELD(_colorResetTo).Private();
    SCRIPT_FIELD(_blendWeightResetTo).Private();
    SCRIPT_FIELD(_timeLeft).Private();
    // The current color and weight are the two values entered as stored fields; the settings and
    // the remaining time before them are private.
    BONE_STORED_FIELD(boneColor);
    BONE_STORED_FIELD(blendWeight);
    SCRIPT_METHOD(get_Flashing);
    SCRIPT_METHOD(get_ResetColorOnFinish);
    SCRIPT_METHOD(get_ColorResetTo);
    SCRIPT_METHOD(get_BlendWeightResetTo);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(FrameUpdate);
    SCRIPT_METHOD(Stop);
    SCRIPT_METHOD(Calculate);
}

// The two methods form one contract: integers that compare equal must give the same hash code, or
// a dictionary using this comparer would miss its keys. Change them together.
SCRIPT_MEMBERS(BoneAnimation::IntegerComparer)
{
    SCRIPT_METHOD(Equals);
    SCRIPT_METHOD(GetHashCode);
}

SCRIPT_MEMBERS(BoneAnimation)
{
    // The component's stored fields come first, in one block down to mBoneAnimationRuntimeAssets.
    // They use the same macro as the data asset's lists, while working state belongs in the block
    // after them.
    BONE_STORED_FIELD(mRenderer);
    BONE_STORED_FIELD(mAnimation);
    BONE_STORED_FIELD(mMesh);
    BONE_STORED_FIELD(mVertices);
    BONE_STORED_FIELD(mUVs);
    BONE_STORED_FIELD(mColors);
    BONE_STORED_FIELD(animationData);
    BONE_STORED_FIELD(animationDataGUID);
    BONE_STORED_FIELD(mMaterialSource);
    BONE_STORED_FIELD(mBoneSource);
    BONE_STORED_FIELD(mBoneTransforms);
    BONE_STORED_FIELD(mMaterials);
    BONE_STORED_FIELD(buildID);
    BONE_STORED_FIELD(mFinalImportScale);
    BONE_STORED_FIELD(mDefaultAnimationName);
    BONE_STORED_FIELD(mLastBoneColor);
    BONE_STORED_FIELD(mLastFinalColor);
    BONE_STORED_FIELD(mBoneColorAnimations);
    BONE_STORED_FIELD(mCurrentTriggerFrameBones);
    BONE_STORED_FIELD(mBoneTransformPaths);
    BONE_STORED_FIELD(mSpriteTransformPaths);
    BONE_STORED_FIELD(triggerFrames);
    BONE_STORED_FIELD(textureAtlases);
    BONE_STORED_FIELD(mAnimationClips);
    BONE_STORED_FIELD(mAnimationStates);
    BONE_STORED_FIELD(mLocalTransform);
    BONE_STORED_FIELD(mMeshColor);
    BONE_STORED_FIELD(updateColors);
    BONE_STORED_FIELD(updatePrefabs);
    BONE_STORED_FIELD(clearColors);
    BONE_STORED_FIELD(mBoneAnimationRuntimeAssets);

    // Every field from here to _collisionDelegates is both private and not serialized. A new
    // working field needs both marks to be treated like its neighbours, and nothing in this block
    // can be expected to come back from saved data.
    SCRIPT_FIELD(_lastUserTriggerEvent).Private().NotSerialized();
    SCRIPT_FIELD(_lastColliderTriggerEvent).Private().NotSerialized();
    SCRIPT_FIELD(_lastCollisionEvent).Private().NotSerialized();
    SCRIPT_FIELD(_boneDataIndexToBoneNodeIndexArray).Private().NotSerialized();
    SCRIPT_FIELD(_originalMaterialArray).Private().NotSerialized();
    SCRIPT_FIELD(_lastTriggerFrameBoneArray).Private().NotSerialized();
    SCRIPT_FIELD(_uvPoint).Private().NotSerialized();
    SCRIPT_FIELD(_refireList).Private().NotSerialized();
    SCRIPT_FIELD(_lastVisitedUVDefault).Private().NotSerialized();
    // Indices, counters and current elements such as _meshQuad and _subMesh are fields of the
    // component and not locals. Their values outlast a single call, so code that uses them has to
    // set them before reading.
    SCRIPT_FIELD(_animationClipIndex_internal).Private().NotSerialized();
    SCRIPT_FIELD(_animationClipIndex).Private().NotSerialized();
    SCRIPT_FIELD(_boneIndex_internal).Private().NotSerialized();
    SCRIPT_FIELD(_materialIndex_internal).Private().NotSerialized();
    SCRIPT_FIELD(_textureAtlasIndex_internal).Private().NotSerialized();
    SCRIPT_FIELD(_meshQuads).Private().NotSerialized();
    SCRIPT_FIELD(_meshQuad).Private().NotSerialized();
    SCRIPT_FIELD(_meshQuadIndex).Private().NotSerialized();
    SCRIPT_FIELD(_meshQuadCount).Private().NotSerialized();
    SCRIPT_FIELD(_generateBoneIndex).Private().NotSerialized();
    SCRIPT_FIELD(_sortMeshQuadDepthDescending).Private().NotSerialized();
    SCRIPT_FIELD(_subMeshes).Private().NotSerialized();
    SCRIPT_FIELD(_subMesh).Private().NotSerialized();
    SCRIPT_FIELD(_subMeshIndex).Private().NotSerialized();
    SCRIPT_FIELD(_subMeshCount).Private().NotSerialized();
    SCRIPT_FIELD(_lastMaterialIndex).Private().NotSerialized();
    SCRIPT_FIELD(_triangleIndex).Private().NotSerialized();
    // The _colorBlend fields follow the same pattern: intermediate values held on the component,
    // and private to it.
    SCRIPT_FIELD(_colorBlendMeshBoneColor).Private().NotSerialized();
    SCRIPT_FIELD(_colorBlendBoneAnimationColorBlendWeight).Private().NotSerialized();
    SCRIPT_FIELD(_colorBlendFoundBoneAnimationColor).Private().NotSerialized();
    SCRIPT_FIELD(_colorBlendAnimationName).Private().NotSerialized();
    SCRIPT_FIELD(_colorBlendBoneAnimationColor).Private().NotSerialized();
    SCRIPT_FIELD(_colorBlendFinalColor).Private().NotSerialized();
    SCRIPT_FIELD(_colorBlendClipIndex).Private().NotSerialized();
    SCRIPT_FIELD(_colorBlendHighestLayer).Private().NotSerialized();
    SCRIPT_FIELD(_colorBlendHighestClipIndex).Private().NotSerialized();
    SCRIPT_FIELD(_colorBlendHighestTime).Private().NotSerialized();
    SCRIPT_FIELD(_colorBlendAnimationState).Private().NotSerialized();
    SCRIPT_FIELD(_colorBlendStateIndex).Private().NotSerialized();
    // These three fields correspond by name to the three Register and Unregister pairs listed
    // further down, which are the entries scripts have for them.
    SCRIPT_FIELD(_userTriggerDelegates).Private().NotSerialized();
    SCRIPT_FIELD(_colliderTriggerDelegates).Private().NotSerialized();
    SCRIPT_FIELD(_collisionDelegates).Private().NotSerialized();

    // Methods with a single entry use SCRIPT_METHOD, which names no signature. If one of them
    // gains a second overload, its bare address becomes ambiguous and the line has to change to
    // BONE_OVERLOAD.
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(GenerateMesh);
    SCRIPT_METHOD(GetBoneTransform);
    SCRIPT_METHOD(GetSpriteTransform);
    SCRIPT_METHOD(HideBone);
    SCRIPT_METHOD(IsBoneHidden);
    // Two forms of AttachTransform share the name: the long one adds two vectors and a rotation,
    // the short one takes just the transform and a string.
    BONE_OVERLOAD(void (BoneAnimation::*)(RevazErevav::Transform*, ScriptString*, RevazErevav::Vector3,
                                          RevazErevav::Quaternion, RevazErevav::Vector3),
                  AttachTransform);
    BONE_OVERLOAD(void (BoneAnimation::*)(RevazErevav::Transform*, ScriptString*), AttachTransform);
    SCRIPT_METHOD(CreateMeshFromStructures);
    SCRIPT_METHOD(SetNormalData);
    SCRIPT_METHOD(SetVertexData);
    SCRIPT_METHOD(SetBoneUV);
    SCRIPT_METHOD(GetTempArray);
    SCRIPT_METHOD(GetBoneDataIndexFromBoneName);
    SCRIPT_METHOD(GetBoneNodeIndexFromBoneName);
    SCRIPT_METHOD(GetOriginalMaterialIndex);
    SCRIPT_METHOD(GetTextureAtlasFromName);

    SCRIPT_METHOD(GetAnimationClipIndex);
    SCRIPT_METHOD(GetAnimationClipName);
    // From here on many methods come in pairs, one taking a ScriptString and one an int32_t for
    // the clip. Both carry the same script name, so a new variant usually needs two lines to keep
    // the pair complete.
    BONE_OVERLOAD(bool (BoneAnimation::*)(ScriptString*), AnimationClipExists);
    BONE_OVERLOAD(bool (BoneAnimation::*)(int32_t), AnimationClipExists);
    SCRIPT_METHOD(ClipIndexOK);
    // get_Item is the name .NET gives to the getter of an indexer, so it allows access in brackets
    // by string or by integer. The result is an AnimationStateSM, whereas the queued playback
    // methods below return the engine's own AnimationState.
    BONE_OVERLOAD(AnimationStateSM * (BoneAnimation::*)(ScriptString*), get_Item);
    BONE_OVERLOAD(AnimationStateSM * (BoneAnimation::*)(int32_t), get_Item);
    // GetEnumerator is the method a C# foreach loop looks for, so the name must stay exactly as it
    // is.
    SCRIPT_METHOD(GetEnumerator);
    SCRIPT_METHOD(GetClipCount);
    // The get_ and set_ prefixes follow the .NET naming of property accessors. The properties in
    // this group have both, except isPlaying, which can only be read.
    SCRIPT_METHOD(get_clip);
    SCRIPT_METHOD(set_clip);
    SCRIPT_METHOD(get_playAutomatically);
    SCRIPT_METHOD(set_playAutomatically);
    SCRIPT_METHOD(get_wrapMode);
    SCRIPT_METHOD(set_wrapMode);
    SCRIPT_METHOD(get_isPlaying);
    SCRIPT_METHOD(get_animatePhysics);
    SCRIPT_METHOD(set_animatePhysics);
    SCRIPT_METHOD(get_cullingType);
    SCRIPT_METHOD(set_cullingType);
    SCRIPT_METHOD(get_localBounds);
    SCRIPT_METHOD(set_localBounds);
    // Play has six forms: no argument, a mode alone, and a string or index each with and without a
    // mode. Play(PlayMode) and Play(int32_t) both take one argument, so the exact type in the cast
    // is what tells them apart.
    BONE_OVERLOAD(bool (BoneAnimation::*)(), Play);
    BONE_OVERLOAD(bool (BoneAnimation::*)(PlayMode), Play);
    BONE_OVERLOAD(bool (BoneAnimation::*)(ScriptString*), Play);
    BONE_OVERLOAD(bool (BoneAnimation::*)(int32_t), Play);
    BONE_OVERLOAD(bool (BoneAnimation::*)(ScriptString*, PlayMode), Play);
    BONE_OVERLOAD(bool (BoneAnimation::*)(int32_t, PlayMode), Play);
    // Three lengths for each way of naming the clip: clip alone, with a float, and with a float
    // and a PlayMode. These return nothing, unlike Play, which returns a bool.
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*), CrossFade);
    BONE_OVERLOAD(void (BoneAnimation::*)(int32_t), CrossFade);
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*, float), CrossFade);
    BONE_OVERLOAD(void (BoneAnimation::*)(int32_t, float), CrossFade);
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*, float, PlayMode), CrossFade);
    BONE_OVERLOAD(void (BoneAnimation::*)(int32_t, float, PlayMode), CrossFade);
    // Built like CrossFade, but the longest form ends in a second float where CrossFade takes a
    // PlayMode.
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*), Blend);
    BONE_OVERLOAD(void (BoneAnimation::*)(int32_t), Blend);
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*, float), Blend);
    BONE_OVERLOAD(void (BoneAnimation::*)(int32_t, float), Blend);
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*, float, float), Blend);
    BONE_OVERLOAD(void (BoneAnimation::*)(int32_t, float, float), Blend);
    // Four lengths, each by string and by index, make eight entries. The QueueMode comes before
    // the PlayMode, so the mode can be given only after the queue setting.
    BONE_OVERLOAD(AnimationState * (BoneAnimation::*)(ScriptString*), CrossFadeQueued);
    BONE_OVERLOAD(AnimationState * (BoneAnimation::*)(int32_t), CrossFadeQueued);
    BONE_OVERLOAD(AnimationState * (BoneAnimation::*)(ScriptString*, float), CrossFadeQueued);
    BONE_OVERLOAD(AnimationState * (BoneAnimation::*)(int32_t, float), CrossFadeQueued);
    BONE_OVERLOAD(AnimationState * (BoneAnimation::*)(ScriptString*, float, QueueMode), CrossFadeQueued);
    BONE_OVERLOAD(AnimationState * (BoneAnimation::*)(int32_t, float, QueueMode), CrossFadeQueued);
    BONE_OVERLOAD(AnimationState * (BoneAnimation::*)(ScriptString*, float, QueueMode, PlayMode), CrossFadeQueued);
    BONE_OVERLOAD(AnimationState * (BoneAnimation::*)(int32_t, float, QueueMode, PlayMode), CrossFadeQueued);
    // The same order as CrossFadeQueued without the float, which leaves three lengths and six
    // entries.
    BONE_OVERLOAD(AnimationState * (BoneAnimation::*)(ScriptString*), PlayQueued);
    BONE_OVERLOAD(AnimationState * (BoneAnimation::*)(int32_t), PlayQueued);
    BONE_OVERLOAD(AnimationState * (BoneAnimation::*)(ScriptString*, QueueMode), PlayQueued);
    BONE_OVERLOAD(AnimationState * (BoneAnimation::*)(int32_t, QueueMode), PlayQueued);
    BONE_OVERLOAD(AnimationState * (BoneAnimation::*)(ScriptString*, QueueMode, PlayMode), PlayQueued);
    BONE_OVERLOAD(AnimationState * (BoneAnimation::*)(int32_t, QueueMode, PlayMode), PlayQueued);
    // Stop and Rewind each have a form without arguments beside the string and index forms.
    BONE_OVERLOAD(void (BoneAnimation::*)(), Stop);
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*), Stop);
    BONE_OVERLOAD(void (BoneAnimation::*)(int32_t), Stop);
    BONE_OVERLOAD(void (BoneAnimation::*)(), Rewind);
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*), Rewind);
    BONE_OVERLOAD(void (BoneAnimation::*)(int32_t), Rewind);
    SCRIPT_METHOD(Sample);
    // IsPlaying takes a clip and is a separate entry from the property getter get_isPlaying above;
    // the two names differ in the case of one letter.
    BONE_OVERLOAD(bool (BoneAnimation::*)(ScriptString*), IsPlaying);
    BONE_OVERLOAD(bool (BoneAnimation::*)(int32_t), IsPlaying);
    SCRIPT_METHOD(SyncLayer);
    // The longer form adds two integers and a bool after the name. RemoveClip has one form and so
    // needs no cast.
    BONE_OVERLOAD(void (BoneAnimation::*)(RevazErevav::AnimationClip*, ScriptString*), AddClip);
    BONE_OVERLOAD(void (BoneAnimation::*)(RevazErevav::AnimationClip*, ScriptString*, int32_t, int32_t, bool),
                  AddClip);
    SCRIPT_METHOD(RemoveClip);

    SCRIPT_METHOD(LateFrameUpdate);
    SCRIPT_METHOD(SetMeshColor);
    // These three do not form a string and index pair. The string form and the five-argument form
    // end in a Color and a float, while the last takes only an index and a Color, so its callers
    // pass no weight.
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*, Color, float), SetBoneColor);
    BONE_OVERLOAD(void (BoneAnimation::*)(int32_t, float, int32_t, Color, float), SetBoneColor);
    BONE_OVERLOAD(void (BoneAnimation::*)(int32_t, Color), SetBoneColor);
    SCRIPT_METHOD(FlashBoneColor);
    SCRIPT_METHOD(StopFlashingBoneColor);
    SCRIPT_METHOD(StopAllFlashingBoneColors);
    SCRIPT_METHOD(RestoreOriginalBoneColor);
    SCRIPT_METHOD(RestoreAllOriginalBoneColors);
    SCRIPT_METHOD(SwapMaterial);
    SCRIPT_METHOD(RestoreOriginalMaterials);
    SCRIPT_METHOD(UpdateColors);
    SCRIPT_METHOD(GetHighestLayerPlayingAnimationClip);

    SCRIPT_METHOD(AnimationEvent_Triggered);
    SCRIPT_METHOD(AnimationEventTrigger);
    SCRIPT_METHOD(FireTextureTrigger);
    SCRIPT_METHOD(FireLastTextureAnimationEvent);
    // Only the first parameter differs between the two forms; the second is an integer in both.
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*, int32_t), ForceAnimationEvent);
    BONE_OVERLOAD(void (BoneAnimation::*)(int32_t, int32_t), ForceAnimationEvent);
    SCRIPT_METHOD(ColliderTrigger);
    SCRIPT_METHOD(Collision);
    // Each Register entry has a matching Unregister entry. Keep them in pairs, so that a script
    // can take back a delegate it has added.
    SCRIPT_METHOD(RegisterUserTriggerDelegate);
    SCRIPT_METHOD(UnregisterUserTriggerDelegate);
    SCRIPT_METHOD(RegisterColliderTriggerDelegate);
    SCRIPT_METHOD(UnregisterColliderTriggerDelegate);
    SCRIPT_METHOD(RegisterCollisionDelegate);
    SCRIPT_METHOD(UnregisterCollisionDelegate);
    // The last events have getters and no setters, and their fields are private, so scripts read
    // them through these three entries.
    SCRIPT_METHOD(get_LastUserTriggerEvent);
    SCRIPT_METHOD(get_LastColliderTriggerEvent);
    SCRIPT_METHOD(get_LastCollisionEvent);

    // This is the one form of ReplaceAnimationBoneTexture that returns a bool, and it ends in an
    // extra bool parameter. The index form with a Vector2 below has the same parameters up to that
    // point, so the last argument alone decides which one a call reaches.
    BONE_OVERLOAD(bool (BoneAnimation::*)(int32_t, ScriptString*, TextureAtlas*, ScriptString*, TextureAtlas*,
                                          ScriptString*, Vector2, bool),
                  ReplaceAnimationBoneTexture);
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*, ScriptString*, TextureAtlas*, ScriptString*, TextureAtlas*,
                                          ScriptString*, Vector2),
                  ReplaceAnimationBoneTexture);
    BONE_OVERLOAD(void (BoneAnimation::*)(int32_t, ScriptString*, TextureAtlas*, ScriptString*, TextureAtlas*,
                                          ScriptString*, Vector2),
                  ReplaceAnimationBoneTexture);
    // The same two forms without the Vector2. Leaving out that argument selects a different
    // overload, since a member pointer type carries no default values.
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*, ScriptString*, TextureAtlas*, ScriptString*, TextureAtlas*,
                                          ScriptString*),
                  ReplaceAnimationBoneTexture);
    BONE_OVERLOAD(void (BoneAnimation::*)(int32_t, ScriptString*, TextureAtlas*, ScriptString*, TextureAtlas*,
                                          ScriptString*),
                  ReplaceAnimationBoneTexture);
    // One TextureSearchReplace takes the place of the two atlas and name pairs and the Vector2.
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*, ScriptString*, TextureSearchReplace*),
                  ReplaceAnimationBoneTexture);
    BONE_OVERLOAD(void (BoneAnimation::*)(int32_t, ScriptString*, TextureSearchReplace*), ReplaceAnimationBoneTexture);
    // Without a clip argument there is nothing to give by index, so this method has three forms
    // and no int32_t variants.
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*, TextureAtlas*, ScriptString*, TextureAtlas*, ScriptString*,
                                          Vector2),
                  ReplaceBoneTexture);
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*, TextureAtlas*, ScriptString*, TextureAtlas*, ScriptString*),
                  ReplaceBoneTexture);
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*, TextureSearchReplace*), ReplaceBoneTexture);
    // The Swap methods take strings where the Replace methods take TextureAtlas pointers. Their
    // signatures are runs of ScriptString pointers told apart by count alone, so the compiler
    // cannot notice two arguments in the wrong order.
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*, ScriptString*, ScriptString*, ScriptString*, ScriptString*,
                                          ScriptString*, Vector2),
                  SwapAnimationBoneTexture);
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*, ScriptString*, ScriptString*, ScriptString*, ScriptString*,
                                          ScriptString*),
                  SwapAnimationBoneTexture);
    BONE_OVERLOAD(void (BoneAnimation::*)(int32_t, ScriptString*, ScriptString*, ScriptString*, ScriptString*,
                                          ScriptString*, Vector2),
                  SwapAnimationBoneTexture);
    BONE_OVERLOAD(void (BoneAnimation::*)(int32_t, ScriptString*, ScriptString*, ScriptString*, ScriptString*,
                                          ScriptString*),
                  SwapAnimationBoneTexture);
    // The string form has exactly the same parameter types as SwapBoneTexture below. Mixing up the
    // two names in one of these lines would still compile, so check the name as well as the
    // signature when editing.
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*, ScriptString*, ScriptString*, ScriptString*, ScriptString*,
                                          Vector2),
                  SwapAnimationTexture);
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*, ScriptString*, ScriptString*, ScriptString*, ScriptString*),
                  SwapAnimationTexture);
    BONE_OVERLOAD(void (BoneAnimation::*)(int32_t, ScriptString*, ScriptString*, ScriptString*, ScriptString*,
                                          Vector2),
                  SwapAnimationTexture);
    BONE_OVERLOAD(void (BoneAnimation::*)(int32_t, ScriptString*, ScriptString*, ScriptString*, ScriptString*),
                  SwapAnimationTexture);
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*, ScriptString*, ScriptString*, ScriptString*, ScriptString*,
                                          Vector2),
                  SwapBoneTexture);
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*, ScriptString*, ScriptString*, ScriptString*, ScriptString*),
                  SwapBoneTexture);
    // The shortest of the Swap signatures: four strings, with or without the Vector2, and neither
    // a clip nor a bone in front.
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*, ScriptString*, ScriptString*, ScriptString*, Vector2),
                  SwapTexture);
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*, ScriptString*, ScriptString*, ScriptString*), SwapTexture);
    // The two-argument forms pair a clip, by string or index, with a second string;
    // RestoreAnimationTexture takes the clip alone.
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*, ScriptString*), RestoreAnimationBoneTexture);
    BONE_OVERLOAD(void (BoneAnimation::*)(int32_t, ScriptString*), RestoreAnimationBoneTexture);
    BONE_OVERLOAD(void (BoneAnimation::*)(ScriptString*), RestoreAnimationTexture);
    BONE_OVERLOAD(void (BoneAnimation::*)(int32_t), RestoreAnimationTexture);
    SCRIPT_METHOD(RestoreBoneTexture);
    SCRIPT_METHOD(RestoreTextures);
    // Registered under its own name, so it does not join the overloads of
    // RestoreAnimationBoneTexture and needs no cast.
    SCRIPT_METHOD(RestoreAnimationBoneTexture_Internal);
}
