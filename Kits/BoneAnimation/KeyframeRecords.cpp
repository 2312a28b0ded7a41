/*
 * Creates, resets, copies and converts the keyframe records of bone animations and declares their
 * members to the script runtime. A KeyframeSM holds one curve parameter object per animated
 * property and a ColliderSM, with use flags telling which properties the key really sets. Reset
 * creates those objects and the constructor calls it, so CopyKeyframe can copy into them in place.
 * Copies and conversions share one rule: at frame 0 the use flags of the properties are forced on.
 * AnimationCurveSerializable separately keeps plain keys and builds an engine curve from them on
 * request.
 */
#include "Kits/BoneAnimation/KeyframeRecords.h"

#include <algorithm>

namespace ZiruvoZedez
{
using RevazErevav::Color;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

namespace
{
// Frame 0 always counts as used, which gives every property a starting key. A flag that is off
// stays off at frame 7 but turns on at frame 0; a flag that is on is never cleared.
bool CopiedUse(bool sourceUse, int32_t frame)
{
    return sourceUse || frame == 0;
}
}

// A fresh parameter has its use flag on. KeyframeSM::Reset sets the flag again to suit the
// requested defaults.
KeyframeFloatCurveParameter::KeyframeFloatCurveParameter()
    : val(0.0f), inTangent(0.0f), outTangent(0.0f), tangentMode(0), use(true)
{
}

// The frame is that of the source key and matters only for the use flag. The source is read
// without a check and must not be null.
void KeyframeFloatCurveParameter::Copy(KeyframeFloatCurveParameter* p, int32_t frame)
{
    val = p->val;
    inTangent = p->inTangent;
    outTangent = p->outTangent;
    tangentMode = p->tangentMode;
    use = CopiedUse(p->use, frame);
}

// Defaults to zero, which is wrong for a scale, so KeyframeSM::Reset passes (1, 1) for imageScale
// explicitly.
KeyframeVector2CurveParameter::KeyframeVector2CurveParameter() : KeyframeVector2CurveParameter(Vector2(0.0f, 0.0f)) {}

KeyframeVector2CurveParameter::KeyframeVector2CurveParameter(Vector2 v)
    : val(v), inTangentX(0.0f), outTangentX(0.0f), tangentModeX(0), inTangentY(0.0f), outTangentY(0.0f),
      tangentModeY(0), useX(true), useY(true)
{
}

void KeyframeVector2CurveParameter::Copy(KeyframeVector2CurveParameter* p, int32_t frame)
{
    val = p->val;
    inTangentX = p->inTangentX;
    outTangentX = p->outTangentX;
    tangentModeX = p->tangentModeX;
    inTangentY = p->inTangentY;
    outTangentY = p->outTangentY;
    tangentModeY = p->tangentModeY;
    // Each axis keeps its own flag. A source with only X in use stays that way at frame 5, while
    // at frame 0 both axes are switched on.
    useX = CopiedUse(p->useX, frame);
    useY = CopiedUse(p->useY, frame);
}

// Zero is the neutral value for a position; localScale3 is built with (1, 1, 1) through the other
// constructor.
KeyframeVector3CurveParameter::KeyframeVector3CurveParameter() : KeyframeVector3CurveParameter(Vector3(0.0f, 0.0f, 0.0f))
{
}

KeyframeVector3CurveParameter::KeyframeVector3CurveParameter(Vector3 v)
    : val(v), inTangentX(0.0f), outTangentX(0.0f), tangentModeX(0), inTangentY(0.0f), outTangentY(0.0f),
      tangentModeY(0), inTangentZ(0.0f), outTangentZ(0.0f), tangentModeZ(0), useX(true), useY(true), useZ(true)
{
}

void KeyframeVector3CurveParameter::Copy(KeyframeVector3CurveParameter* p, int32_t frame)
{
    val = p->val;
    inTangentX = p->inTangentX;
    outTangentX = p->outTangentX;
    tangentModeX = p->tangentModeX;
    inTangentY = p->inTangentY;
    outTangentY = p->outTangentY;
    tangentModeY = p->tangentModeY;
    inTangentZ = p->inTangentZ;
    outTangentZ = p->outTangentZ;
    tangentModeZ = p->tangentModeZ;
    useX = CopiedUse(p->useX, frame);
    useY = CopiedUse(p->useY, frame);
    useZ = CopiedUse(p->useZ, frame);
}

// The default is fully transparent black. The keyframe code passes opaque white instead.
KeyframeColorCurveParameter::KeyframeColorCurveParameter() : KeyframeColorCurveParameter(Color(0.0f, 0.0f, 0.0f, 0.0f)) {}

KeyframeColorCurveParameter::KeyframeColorCurveParameter(Color c)
    : val(c), inTangentR(0.0f), outTangentR(0.0f), tangentModeR(0), inTangentG(0.0f), outTangentG(0.0f),
      tangentModeG(0), inTangentB(0.0f), outTangentB(0.0f), tangentModeB(0), inTangentA(0.0f), outTangentA(0.0f),
      tangentModeA(0), use(true), blendWeight(0.0f), inTangentBlendWeight(0.0f), outTangentBlendWeight(0.0f),
      tangentModeBlendWeight(0)
{
}

void KeyframeColorCurveParameter::Copy(KeyframeColorCurveParameter* p, int32_t frame)
{
    val = p->val;
    inTangentR = p->inTangentR;
    outTangentR = p->outTangentR;
    tangentModeR = p->tangentModeR;
    inTangentG = p->inTangentG;
    outTangentG = p->outTangentG;
    tangentModeG = p->tangentModeG;
    inTangentB = p->inTangentB;
    outTangentB = p->outTangentB;
    tangentModeB = p->tangentModeB;
    inTangentA = p->inTangentA;
    outTangentA = p->outTangentA;
    tangentModeA = p->tangentModeA;
    // One flag covers all four channels and the blend weight, unlike the vector parameters with a
    // flag per axis.
    use = CopiedUse(p->use, frame);
    blendWeight = p->blendWeight;
    inTangentBlendWeight = p->inTangentBlendWeight;
    outTangentBlendWeight = p->outTangentBlendWeight;
    tangentModeBlendWeight = p->tangentModeBlendWeight;
}

ColliderSM::ColliderSM()
{
    Reset();
}

// The reset comes first so that a null source still yields a valid collider with default values.
ColliderSM::ColliderSM(ColliderSM* copyCollider)
{
    Reset();
    if (copyCollider != nullptr)
        CopyCollider(copyCollider);
}

// The defaults describe no collider at all: type None, zero sizes, trigger on, and the layer taken
// from the animated object. The tag becomes the shared empty string instead of null.
void ColliderSM::Reset()
{
    type = COLLIDER_TYPE::None;
    center = Vector3(0.0f, 0.0f, 0.0f);
    boxSize = Vector3(0.0f, 0.0f, 0.0f);
    sphereRadius = 0.0f;
    useAnimationLayer = true;
    layer = 0;
    isTrigger = true;
    tag = BoneEmptyString();
}

// Overwrites every field that Reset sets, so nothing of the former collider remains. The source
// must not be null.
void ColliderSM::CopyCollider(ColliderSM* copyCollider)
{
    type = copyCollider->type;
    center = copyCollider->center;
    boxSize = copyCollider->boxSize;
    sphereRadius = copyCollider->sphereRadius;
    useAnimationLayer = copyCollider->useAnimationLayer;
    layer = copyCollider->layer;
    isTrigger = copyCollider->isTrigger;
    tag = copyCollider->tag;
}

// The collider has to be null before Reset runs, because Reset tests it to choose between creating
// and reusing one. The frame, the user trigger fields and keyframeType are set here since Reset
// leaves them alone. The 2D localPosition stays null and is read only by ConvertToLocalPosition3.
KeyframeSM::KeyframeSM(int32_t bdIndex, DEFAULT_SETTING defaultSetting)
    : boneDataIndex(bdIndex), frame(0), userTriggerCallback(false), userTriggerTag(BoneEmptyString()),
      keyframeType(KEYFRAME_TYPE::TransformOnly), localPosition(nullptr), collider(nullptr)
{
    Reset(defaultSetting);
}

void KeyframeSM::set_Depth(int32_t value)
{
    // Values outside the range are pulled to its ends, so -3 becomes 0 and MAX_DEPTH + 1 becomes
    // MAX_DEPTH. Reset and CopyKeyframe write the field directly and bypass this.
    depth = std::clamp(value, 0, MAX_DEPTH);
}

// True as soon as the key sets one property or fires a user trigger. Values are not looked at,
// only flags, so a key whose values are all defaults still counts. A parameter object that is
// missing counts as unused, and the 2D localPosition is not considered.
bool KeyframeSM::get_BeingUsed() const
{
    if (userTriggerCallback || useKeyframeType || useAtlas || useTextureGUID || usePivotOffset || useDepth ||
        useCollider)
        return true;
    if (localPosition3 != nullptr && (localPosition3->useX || localPosition3->useY || localPosition3->useZ))
        return true;
    if (localRotation != nullptr && localRotation->use)
        return true;
    if (localScale3 != nullptr && (localScale3->useX || localScale3->useY || localScale3->useZ))
        return true;
    if (imageScale != nullptr && (imageScale->useX || imageScale->useY))
        return true;
    return color != nullptr && color->use;
}

// Restores default values and picks the use flags by setting. It keeps the bone index, frame, user
// trigger fields and keyframeType, so a reset key stays in its place on the timeline.
void KeyframeSM::Reset(DEFAULT_SETTING defaultSetting)
{
    // All implies the two narrower settings. Any value besides these three turns every use flag
    // off.
    const bool all = defaultSetting == DEFAULT_SETTING::All;
    const bool positionRotation = all || defaultSetting == DEFAULT_SETTING::PositionRotation;
    const bool texture = all || defaultSetting == DEFAULT_SETTING::Texture;

    // The parameters are new objects after each reset, so a pointer to an earlier one no longer
    // refers to this key's data.
    localPosition3 = ScriptNew<KeyframeVector3CurveParameter>(Vector3(0.0f, 0.0f, 0.0f));
    localRotation = ScriptNew<KeyframeFloatCurveParameter>();
    localScale3 = ScriptNew<KeyframeVector3CurveParameter>(Vector3(1.0f, 1.0f, 1.0f));
    imageScale = ScriptNew<KeyframeVector2CurveParameter>(Vector2(1.0f, 1.0f));
    color = ScriptNew<KeyframeColorCurveParameter>(Color(1.0f, 1.0f, 1.0f, 1.0f));

    // The parameter constructors switch their flags on, so each flag has to be set here. One left
    // out would make get_BeingUsed report an otherwise empty key as used.
    useKeyframeType = all;
    localPosition3->useX = positionRotation;
    localPosition3->useY = positionRotation;
    // Z follows All only. PositionRotation therefore turns on X, Y and the rotation but leaves the
    // Z position unused.
    localPosition3->useZ = all;
    localRotation->use = positionRotation;
    localScale3->useX = all;
    localScale3->useY = all;
    localScale3->useZ = all;
    imageScale->useX = all;
    imageScale->useY = all;
    color->use = all;
    useAtlas = all;
    // The Texture setting turns on this flag alone; atlas and pivot offset stay off.
    useTextureGUID = texture;
    usePivotOffset = all;
    useDepth = all;
    useCollider = all;

    atlas = nullptr;
    textureGUID = BoneEmptyString();
    pivotOffset = Vector2(0.0f, 0.0f);
    useDefaultPivot = true;
    depth = 0;
    // Unlike the curve parameters, an existing collider object is kept and cleared, so pointers to
    // it stay valid.
    if (collider == nullptr)
        collider = ScriptNew<ColliderSM>();
    else
        collider->Reset();
    textureIndex = -1;
}

// Copies values into this key's own parameter objects, so later edits to one key do not show in
// the other; only the atlas and the strings are shared by pointer. Both keys need all their
// parameter objects and a collider, as none is checked for null. The 2D localPosition is not
// copied.
void KeyframeSM::CopyKeyframe(KeyframeSM* copyKeyframe)
{
    // The source's frame decides the flags, not the frame this key had before. If the copy of a
    // frame 0 key is then moved elsewhere, its flags stay on.
    const int32_t sourceFrame = copyKeyframe->frame;
    boneDataIndex = copyKeyframe->boneDataIndex;
    frame = sourceFrame;
    // A user trigger is not a property with a starting value, so it is copied as it is, even at
    // frame 0.
    userTriggerCallback = copyKeyframe->userTriggerCallback;
    userTriggerTag = copyKeyframe->userTriggerTag;
    useKeyframeType = CopiedUse(copyKeyframe->useKeyframeType, sourceFrame);
    keyframeType = copyKeyframe->keyframeType;
    localPosition3->Copy(copyKeyframe->localPosition3, sourceFrame);
    localRotation->Copy(copyKeyframe->localRotation, sourceFrame);
    localScale3->Copy(copyKeyframe->localScale3, sourceFrame);
    imageScale->Copy(copyKeyframe->imageScale, sourceFrame);
    color->Copy(copyKeyframe->color, sourceFrame);
    useAtlas = CopiedUse(copyKeyframe->useAtlas, sourceFrame);
    atlas = copyKeyframe->atlas;
    useTextureGUID = CopiedUse(copyKeyframe->useTextureGUID, sourceFrame);
    textureGUID = copyKeyframe->textureGUID;
    usePivotOffset = CopiedUse(copyKeyframe->usePivotOffset, sourceFrame);
    pivotOffset = copyKeyframe->pivotOffset;
    useDefaultPivot = copyKeyframe->useDefaultPivot;
    useDepth = CopiedUse(copyKeyframe->useDepth, sourceFrame);
    depth = copyKeyframe->depth;
    useCollider = CopiedUse(copyKeyframe->useCollider, sourceFrame);
    // Goes by value into this key's own ColliderSM, so the two keys never share a collider.
    collider->CopyCollider(copyKeyframe->collider);
    textureIndex = copyKeyframe->textureIndex;
}

// Carries X and Y of the 2D position over into the 3D parameter and adds a flat Z. A 2D value of
// (3, 5) at frame 10 with only X in use becomes (3, 5, 0) with only X in use; at frame 0 all three
// axes are on. The 2D position is kept, so a second call overwrites X and Y from it again and
// resets Z.
void KeyframeSM::ConvertToLocalPosition3()
{
    // The new parameter starts with all axes in use, but both branches and the Z lines below set
    // each flag.
    if (localPosition3 == nullptr)
        localPosition3 = ScriptNew<KeyframeVector3CurveParameter>();
    const bool atStart = frame == 0;
    if (localPosition != nullptr)
    {
        localPosition3->val.x = localPosition->val.x;
        localPosition3->inTangentX = localPosition->inTangentX;
        localPosition3->outTangentX = localPosition->outTangentX;
        localPosition3->tangentModeX = localPosition->tangentModeX;
        localPosition3->val.y = localPosition->val.y;
        localPosition3->inTangentY = localPosition->inTangentY;
        localPosition3->outTangentY = localPosition->outTangentY;
        localPosition3->tangentModeY = localPosition->tangentModeY;
        localPosition3->useX = CopiedUse(localPosition->useX, frame);
        localPosition3->useY = CopiedUse(localPosition->useY, frame);
    }
    else
    {
        // A keyframe stored without its 2D position: nothing to carry but the frame-0 rule.
        localPosition3->val.x = 0.0f;
        localPosition3->val.y = 0.0f;
        localPosition3->useX = atStart;
        localPosition3->useY = atStart;
    }
    // The 2D data has no depth axis, so Z is 0 with flat tangents and counts as a key only at
    // frame 0.
    localPosition3->val.z = 0.0f;
    localPosition3->inTangentZ = 0.0f;
    localPosition3->outTangentZ = 0.0f;
    localPosition3->tangentModeZ = 0;
    localPosition3->useZ = atStart;
}

// Replaces any colour the key had with opaque white. Away from frame 0 the colour is present but
// unused, so the call adds no new colour key to the animation.
void KeyframeSM::CreateColor()
{
    color = ScriptNew<KeyframeColorCurveParameter>(Color(1.0f, 1.0f, 1.0f, 1.0f));
    color->use = frame == 0;
}

// Does for the scale what CreateColor does for the colour: a neutral (1, 1, 1) that is in use only
// at frame 0.
void KeyframeSM::AddLocalScale3()
{
    localScale3 = ScriptNew<KeyframeVector3CurveParameter>(Vector3(1.0f, 1.0f, 1.0f));
    const bool atStart = frame == 0;
    localScale3->useX = atStart;
    localScale3->useY = atStart;
    localScale3->useZ = atStart;
}

// Changes only the tag and keeps the collider's shape and layer. A key without a collider first
// gets a default one.
void KeyframeSM::SetDefaultColliderTag()
{
    if (collider == nullptr)
        collider = ScriptNew<ColliderSM>();
    collider->tag = BoneEmptyString();
}

AnimationCurveSerializable::AnimationCurveSerializable() : keyframes(NewBoneList<KeyframeSerializable*>()) {}

// Makes new key objects instead of sharing those of the source, so the two curves can be edited
// separately. A null source, or one without a list, gives an empty curve.
AnimationCurveSerializable::AnimationCurveSerializable(AnimationCurveSerializable* copyAnimationCurveSerializable)
    : keyframes(NewBoneList<KeyframeSerializable*>())
{
    if (copyAnimationCurveSerializable == nullptr)
        return;
    for (int32_t i = 0; i < BoneListCount(copyAnimationCurveSerializable->keyframes); ++i)
    {
        KeyframeSerializable* key = (*copyAnimationCurveSerializable->keyframes)[i];
        AddKeyframe(key->time, key->value, key->inTangent, key->outTangent);
    }
}

// An existing list is emptied in place, so others that hold it see it empty too.
void AnimationCurveSerializable::Clear()
{
    if (keyframes == nullptr)
        keyframes = NewBoneList<KeyframeSerializable*>();
    else
        keyframes->Clear();
}

// Appends without sorting or looking for an equal time, so the stored keys stay in the order of
// the calls.
void AnimationCurveSerializable::AddKeyframe(float time, float value, float inTangent, float outTangent)
{
    auto* key = ScriptNew<KeyframeSerializable>();
    key->time = time;
    key->value = value;
    key->inTangent = inTangent;
    key->outTangent = outTangent;
    // The list is a stored field and may be null, so it is created on demand.
    if (keyframes == nullptr)
        keyframes = NewBoneList<KeyframeSerializable*>();
    keyframes->Add(key);
}

// Builds a new curve on each call, so later changes to the stored keys do not reach a curve made
// earlier. A missing list gives a curve without keys, but a null entry in the list is not allowed.
RevazErevav::AnimationCurve* AnimationCurveSerializable::ToAnimationCurve()
{
    const int32_t count = BoneListCount(keyframes);
    auto* keys = ScriptNewArray<RevazErevav::Keyframe>(count);
    for (int32_t i = 0; i < count; ++i)
    {
        KeyframeSerializable* key = (*keyframes)[i];
        (*keys)[i] = RevazErevav::Keyframe(key->time, key->value, key->inTangent, key->outTangent);
    }
    return ScriptNew<RevazErevav::AnimationCurve>(keys);
}

// The frame and originalFrame start out equal; they drift apart once Set moves the record.
BoneFrame::BoneFrame(int32_t bdIndex, int32_t bnIndex, int32_t fr)
    : boneDataIndex(bdIndex), boneNodeIndex(bnIndex), frame(fr), originalFrame(fr)
{
}

// Leaves originalFrame alone on purpose of keeping the starting frame: a record built at frame 10
// and set to 14 has frame 14 and originalFrame 10.
void BoneFrame::Set(int32_t bdIndex, int32_t bnIndex, int32_t fr)
{
    boneDataIndex = bdIndex;
    boneNodeIndex = bnIndex;
    frame = fr;
}

// Unlike Set, this also takes over originalFrame, so the record's own starting frame is lost.
void BoneFrame::Copy(BoneFrame* otherBoneFrame)
{
    boneDataIndex = otherBoneFrame->boneDataIndex;
    boneNodeIndex = otherBoneFrame->boneNodeIndex;
    frame = otherBoneFrame->frame;
    originalFrame = otherBoneFrame->originalFrame;
}

// The Copy methods list their fields by hand as well, so a new field needs a line both there and
// in its member block to be copied and declared.
SCRIPT_MEMBERS(KeyframeFloatCurveParameter)
{
    builder.Serializable();
    BONE_STORED_FIELD(val);
    BONE_STORED_FIELD(inTangent);
    BONE_STORED_FIELD(outTangent);
    BONE_STORED_FIELD(tangentMode);
    BONE_STORED_FIELD(use);
    SCRIPT_METHOD(Copy);
}

SCRIPT_MEMBERS(KeyframeVector2CurveParameter)
{
    builder.Serializable();
    BONE_STORED_FIELD(val);
    BONE_STORED_FIELD(inTangentX);
    BONE_STORED_FIELD(outTangentX);
    BONE_STORED_FIELD(tangentModeX);
    BONE_STORED_FIELD(inTangentY);
    BONE_STORED_FIELD(outTangentY);
    BONE_STORED_FIELD(tangentModeY);
    BONE_STORED_FIELD(useX);
    BONE_STORED_FIELD(useY);
    SCRIPT_METHOD(Copy);
}

SCRIPT_MEMBERS(KeyframeVector3CurveParameter)
{
    builder.Serializable();
    BONE_STORED_FIELD(val);
    BONE_STORED_FIELD(inTangentX);
    BONE_STORED_FIELD(outTangentX);
    BONE_STORED_FIELD(tangentModeX);
    BONE_STORED_FIELD(inTangentY);
    BONE_STORED_FIELD(outTangentY);
    BONE_STORED_FIELD(tangentModeY);
    BONE_STORED_FIELD(inTangentZ);
    BONE_STORED_FIELD(outTangentZ);
    BONE_STORED_FIELD(tangentModeZ);
    BONE_STORED_FIELD(useX);
    BONE_STORED_FIELD(useY);
    BONE_STORED_FIELD(useZ);
    SCRIPT_METHOD(Copy);
}

SCRIPT_MEMBERS(KeyframeColorCurveParameter)
{
    builder.Serializable();
    BONE_STORED_FIELD(val);
    BONE_STORED_FIELD(inTangentR);
    BONE_STORED_FIELD(outTangentR);
    BONE_STORED_FIELD(tangentModeR);
    BONE_STORED_FIELD(inTangentG);
    BONE_STORED_FIELD(outTangentG);
    BONE_STORED_FIELD(tangentModeG);
    BONE_STORED_FIELD(inTangentB);
    BONE_STORED_FIELD(outTangentB);
    BONE_STORED_FIELD(tangentModeB);
    BONE_STORED_FIELD(inTangentA);
    BONE_STORED_FIELD(outTangentA);
    BONE_STORED_FIELD(tangentModeA);
    BONE_STORED_FIELD(use);
    BONE_STORED_FIELD(blendWeight);
    BONE_STORED_FIELD(inTangentBlendWeight);
    BONE_STORED_FIELD(outTangentBlendWeight);
    BONE_STORED_FIELD(tangentModeBlendWeight);
    SCRIPT_METHOD(Copy);
}

SCRIPT_MEMBERS(ColliderSM)
{
    builder.Serializable();
    BONE_STORED_FIELD(type);
    BONE_STORED_FIELD(center);
    BONE_STORED_FIELD(boxSize);
    BONE_STORED_FIELD(sphereRadius);
    BONE_STORED_FIELD(useAnimationLayer);
    BONE_STORED_FIELD(layer);
    BONE_STORED_FIELD(isTrigger);
    BONE_STORED_FIELD(tag);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(CopyCollider);
}

// Both localPosition and localPosition3 are declared, so data stored with only the 2D position can
// be loaded and then passed through ConvertToLocalPosition3.
SCRIPT_MEMBERS(KeyframeSM)
{
    builder.Serializable();
    BONE_STORED_FIELD(boneDataIndex);
    BONE_STORED_FIELD(frame);
    BONE_STORED_FIELD(userTriggerCallback);
    BONE_STORED_FIELD(userTriggerTag);
    BONE_STORED_FIELD(useKeyframeType);
    BONE_STORED_FIELD(keyframeType);
    BONE_STORED_FIELD(localPosition);
    BONE_STORED_FIELD(localPosition3);
    BONE_STORED_FIELD(localRotation);
    BONE_STORED_FIELD(localScale3);
    BONE_STORED_FIELD(imageScale);
    BONE_STORED_FIELD(color);
    BONE_STORED_FIELD(useAtlas);
    BONE_STORED_FIELD(atlas);
    BONE_STORED_FIELD(useTextureGUID);
    BONE_STORED_FIELD(textureGUID);
    BONE_STORED_FIELD(usePivotOffset);
    BONE_STORED_FIELD(pivotOffset);
    BONE_STORED_FIELD(useDefaultPivot);
    BONE_STORED_FIELD(useDepth);
    BONE_STORED_FIELD(depth);
    BONE_STORED_FIELD(useCollider);
    BONE_STORED_FIELD(collider);
    BONE_STORED_FIELD(textureIndex);
    SCRIPT_METHOD(get_Depth);
    SCRIPT_METHOD(set_Depth);
    SCRIPT_METHOD(get_BeingUsed);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(CopyKeyframe);
    SCRIPT_METHOD(ConvertToLocalPosition3);
    SCRIPT_METHOD(CreateColor);
    SCRIPT_METHOD(AddLocalScale3);
    SCRIPT_METHOD(SetDefaultColliderTag);
}

SCRIPT_MEMBERS(KeyframeSerializable)
{
    builder.Serializable();
    BONE_STORED_FIELD(time);
    BONE_STORED_FIELD(value);
    BONE_STORED_FIELD(inTangent);
    BONE_STORED_FIELD(outTangent);
}

SCRIPT_MEMBERS(AnimationCurveSerializable)
{
    builder.Serializable();
    BONE_STORED_FIELD(keyframes);
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(AddKeyframe);
    SCRIPT_METHOD(ToAnimationCurve);
}

// Not marked serializable, and its fields are declared without BONE_STORED_FIELD, unlike the
// keyframe records above.
SCRIPT_MEMBERS(BoneFrame)
{
    SCRIPT_FIELD(boneDataIndex);
    SCRIPT_FIELD(boneNodeIndex);
    SCRIPT_FIELD(frame);
    SCRIPT_FIELD(originalFrame);
    SCRIPT_METHOD(Set);
    SCRIPT_METHOD(Copy);
}
}
