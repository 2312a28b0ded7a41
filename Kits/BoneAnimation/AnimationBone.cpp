/*
 * Builds a character's bones as scene objects and carries their physics messages back to the
 * character. A bone makes its own object and sprite child at once, but its collider component only
 * when a box or sphere is first asked for. Switching calls go from the bone to that component,
 * which sets up the engine's colliders; trigger and collision messages take the way back through
 * it to BoneAnimation, along with the bone and the current tag. The component's links are not
 * serialized, so Awake has to restore them before messages get through. The event records are
 * plain carriers with a copy method.
 */
#include "Kits/BoneAnimation/AnimationBone.h"

#include "Kits/BoneAnimation/BoneAnimation.h"
#include "ScriptEngine/TypedLookups.h"

namespace ZiruvoZedez
{
using RevazErevav::Collider;
using RevazErevav::GameObject;
using RevazErevav::Quaternion;
using RevazErevav::Transform;
using RevazErevav::Vector3;

namespace
{
void SetIdentityLocal(Transform* transform)
{
    transform->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
    transform->set_localRotation(Quaternion::get_identity());
    transform->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
}
}

// Each bone owns four vertices in a row, so the quad's indices follow from the bone index alone.
// For bone 2 the first vertex is 8 and the indices are 8, 11, 9 and 11, 10, 9; both triangles
// share the edge between 11 and 9.
BoneQuad::BoneQuad(int32_t bnIndex) : boneNodeIndex(bnIndex), vertexIndices(ScriptNewArray<int32_t>(6))
{
    const int32_t first = 4 * bnIndex;
    const int32_t order[6] = {0, 3, 1, 3, 2, 1};
    for (int32_t i = 0; i < 6; ++i)
        (*vertexIndices)[i] = first + order[i];
}

// ---------------------------------------------------------------------------------------
// Event records

UserTriggerEvent::UserTriggerEvent()
    : boneAnimation(nullptr), boneName(BoneEmptyString()), clipIndex(-1), animationName(BoneEmptyString()), frame(-1),
      time(-1.0f), normalizedTime(-1.0f), boneNodeIndex(-1), tag(BoneEmptyString())
{
}

// Copies field by field and shares what the pointers refer to. The copying constructor fills a
// record through this method alone, so a field added to the class has to be added here too. The
// source must not be null.
void UserTriggerEvent::CopyEvent(UserTriggerEvent* copyEvent)
{
    boneAnimation = copyEvent->boneAnimation;
    boneName = copyEvent->boneName;
    clipIndex = copyEvent->clipIndex;
    animationName = copyEvent->animationName;
    frame = copyEvent->frame;
    time = copyEvent->time;
    normalizedTime = copyEvent->normalizedTime;
    boneNodeIndex = copyEvent->boneNodeIndex;
    boneTransform = copyEvent->boneTransform;
    spriteTransform = copyEvent->spriteTransform;
    tag = copyEvent->tag;
}

// The fresh state stands for no event: type None, bone index -1, empty names. An index of -1 keeps
// it apart from bone 0, which is a valid bone.
ColliderTriggerEvent::ColliderTriggerEvent()
    : triggerType(TRIGGER_TYPE::None), boneAnimation(nullptr), boneNodeIndex(-1), boneName(BoneEmptyString()),
      otherColliderClosestPointToBone(0.0f, 0.0f, 0.0f), tag(BoneEmptyString())
{
}

// The other collider is taken over as a reference, so a kept copy still points at the live
// collider, while the closest point is a value of its own.
void ColliderTriggerEvent::CopyEvent(ColliderTriggerEvent* copyEvent)
{
    triggerType = copyEvent->triggerType;
    boneAnimation = copyEvent->boneAnimation;
    boneNodeIndex = copyEvent->boneNodeIndex;
    boneName = copyEvent->boneName;
    otherCollider = copyEvent->otherCollider;
    otherColliderClosestPointToBone = copyEvent->otherColliderClosestPointToBone;
    tag = copyEvent->tag;
}

CollisionEvent::CollisionEvent()
    : collisionType(COLLISION_TYPE::None), boneAnimation(nullptr), boneNodeIndex(-1), boneName(BoneEmptyString()),
      collision(nullptr), tag(BoneEmptyString())
{
}

// The collision is shared by pointer, not cloned: a listener's copy of the record refers to the
// same Collision object as the original.
void CollisionEvent::CopyEvent(CollisionEvent* copyEvent)
{
    collisionType = copyEvent->collisionType;
    boneAnimation = copyEvent->boneAnimation;
    boneNodeIndex = copyEvent->boneNodeIndex;
    boneName = copyEvent->boneName;
    collision = copyEvent->collision;
    tag = copyEvent->tag;
}

// ---------------------------------------------------------------------------------------
// AnimationBoneCollider

void AnimationBoneCollider::Initialize(BoneAnimation* boneAnimation, AnimationBone* animationBone)
{
    // Runs both when the component is first added and again from the bone's Awake. It looks up
    // whatever body and colliders the object already has; a kind that is not there leaves its
    // reference empty, and the switching methods then skip it. The tag is left as it was.
    _boneAnimation = boneAnimation;
    _animationBone = animationBone;
    _rigidBody = GetComponent<RevazErevav::Rigidbody>();
    _boxCollider = GetComponent<RevazErevav::BoxCollider>();
    _sphereCollider = GetComponent<RevazErevav::SphereCollider>();
}

void AnimationBoneCollider::EnsureRigidbody()
{
    _rigidBody = GetComponent<RevazErevav::Rigidbody>();
    // A body that is already there keeps its own settings; only one added here is made kinematic
    // and free of gravity, so that the animated transform moves the bone and not the simulation.
    if (_rigidBody)
        return;
    _rigidBody = get_gameObject()->AddComponent<RevazErevav::Rigidbody>();
    _rigidBody->set_isKinematic(true);
    _rigidBody->set_useGravity(false);
}

// The object's collider of that kind, added as a switched-off trigger when it has none.
template <class T>
T* AnimationBoneCollider::TriggerCollider()
{
    // The body comes first, so that by the time a collider is added it has a rigid body on the
    // same object to belong to.
    EnsureRigidbody();
    // A collider found on the object is returned as it is, with its trigger flag and enabled state
    // untouched. Repeated creation therefore adds no second one.
    if (T* existing = GetComponent<T>())
        return existing;
    T* added = get_gameObject()->AddComponent<T>();
    added->set_isTrigger(true);
    added->set_enabled(false);
    return added;
}

void AnimationBoneCollider::CreateBoxCollider()
{
    _boxCollider = TriggerCollider<RevazErevav::BoxCollider>();
}

void AnimationBoneCollider::CreateSphereCollider()
{
    _sphereCollider = TriggerCollider<RevazErevav::SphereCollider>();
}

void AnimationBoneCollider::TurnOnBoxCollider(Vector3 center, Vector3 boxSize, ScriptString* tag)
{
    // The tag is stored before the collider check, so it changes even when there is no box. Box
    // and sphere share this one field: a box switched on with "hit" and then a sphere with "guard"
    // both report "guard".
    _tag = tag;
    if (!_boxCollider)
        return;
    _boxCollider->set_enabled(true);
    _boxCollider->set_center(center);
    _boxCollider->set_size(boxSize);
}

void AnimationBoneCollider::TurnOffBoxCollider()
{
    if (!_boxCollider)
        return;
    // Besides being disabled, the box is shrunk to nothing at the origin, so the next switch-on
    // has to supply centre and size again. The tag stays, and a message that still arrives
    // afterwards carries it.
    _boxCollider->set_enabled(false);
    _boxCollider->set_center(Vector3(0.0f, 0.0f, 0.0f));
    _boxCollider->set_size(Vector3(0.0f, 0.0f, 0.0f));
}

void AnimationBoneCollider::TurnOnSphereCollider(Vector3 center, float radius, ScriptString* tag)
{
    _tag = tag;
    if (!_sphereCollider)
        return;
    _sphereCollider->set_enabled(true);
    _sphereCollider->set_center(center);
    _sphereCollider->set_radius(radius);
}

void AnimationBoneCollider::TurnOffSphereCollider()
{
    // Mirrors the box: without a sphere nothing happens, otherwise it is disabled with radius 0
    // and the shared tag is kept.
    if (!_sphereCollider)
        return;
    _sphereCollider->set_enabled(false);
    _sphereCollider->set_center(Vector3(0.0f, 0.0f, 0.0f));
    _sphereCollider->set_radius(0.0f);
}

// Applies to both shapes, whether they are enabled or not. It decides which messages the engine
// sends: a trigger raises the OnTrigger ones, a solid collider the OnCollision ones.
void AnimationBoneCollider::SetTrigger(bool triggerOn)
{
    if (_boxCollider)
        _boxCollider->set_isTrigger(triggerOn);
    if (_sphereCollider)
        _sphereCollider->set_isTrigger(triggerOn);
}

void AnimationBoneCollider::ForwardTrigger(TRIGGER_TYPE type, Collider* otherCollider)
{
    // Messages are dropped while the component is not linked to a character and a bone, as before
    // Initialize has run. The link is tested through Get, since it is an object reference and not
    // a plain pointer.
    if (_boneAnimation.Get() == nullptr || _animationBone == nullptr)
        return;
    _boneAnimation->ColliderTrigger(type, _animationBone, otherCollider, _tag);
}

void AnimationBoneCollider::ForwardCollision(COLLISION_TYPE type, RevazErevav::Collision* collision)
{
    if (_boneAnimation.Get() == nullptr || _animationBone == nullptr)
        return;
    // Passes the engine's Collision on as received, with the tag that is current at the time of
    // the message and not the one from when the contact began.
    _boneAnimation->Collision(type, _animationBone, collision, _tag);
}

void AnimationBoneCollider::OnTriggerEnter(Collider* otherCollider)
{
    ForwardTrigger(TRIGGER_TYPE::Enter, otherCollider);
}

void AnimationBoneCollider::OnTriggerStay(Collider* otherCollider)
{
    ForwardTrigger(TRIGGER_TYPE::Stay, otherCollider);
}

void AnimationBoneCollider::OnTriggerExit(Collider* otherCollider)
{
    ForwardTrigger(TRIGGER_TYPE::Exit, otherCollider);
}

void AnimationBoneCollider::OnCollisionEnter(RevazErevav::Collision* collision)
{
    ForwardCollision(COLLISION_TYPE::Enter, collision);
}

void AnimationBoneCollider::OnCollisionStay(RevazErevav::Collision* collision)
{
    ForwardCollision(COLLISION_TYPE::Stay, collision);
}

void AnimationBoneCollider::OnCollisionExit(RevazErevav::Collision* collision)
{
    ForwardCollision(COLLISION_TYPE::Exit, collision);
}

// ---------------------------------------------------------------------------------------
// AnimationBone

AnimationBone::AnimationBone(BoneAnimation* ba, int32_t bnIndex, int32_t bdIndex, ScriptString* name,
                             Transform* parentTransform, int32_t, bool a, BoneColor* bColor)
    : boneNodeIndex(bnIndex), boneDataIndex(bdIndex), boneName(name), boneQuad(ScriptNew<BoneQuad>(bnIndex)),
      boneAnimation(ba), boneColor(bColor), active(a), visible(false), materialIndex(-1), depth(0)
{
    // The layer is read once from the character and given to both objects made here; a later
    // change on the character does not reach them by itself.
    const int32_t layer = ba->get_gameObject()->get_layer();
    gameObject = ScriptNew<GameObject>(name);
    gameObject->set_layer(layer);
    boneTransform = gameObject->get_transform();
    // The parent is set before the local transform is reset, so whatever local values the
    // parenting leaves behind are overwritten with identity. In the other order the bone could end
    // up offset from its parent.
    boneTransform->set_parent(parentTransform);
    SetIdentityLocal(boneTransform.Get());

    // A bone named "Arm" gets a child named "Arm_Sprite". Only the child's transform is kept in a
    // field; its object is reached through that.
    std::string spriteName = BoneText(name) + "_Sprite";
    GameObject* sprite = ScriptNew<GameObject>(BoneString(spriteName));
    sprite->set_layer(layer);
    spriteTransform = sprite->get_transform();
    spriteTransform->set_parent(boneTransform.Get());
    SetIdentityLocal(spriteTransform.Get());
}

void AnimationBone::Awake(BoneAnimation* owner)
{
    // Links the component to its owner and this bone anew, because those links are not serialized
    // with it. A bone that never had a collider has nothing to restore.
    if (boneCollider)
        boneCollider->Initialize(owner, this);
}

void AnimationBone::SetLayer(int32_t layer)
{
    // Moves the bone object, which is the one that carries the colliders; the sprite child is not
    // touched.
    gameObject->set_layer(layer);
}

// Adds the component on first need and links it at once. Later calls return early, so box and
// sphere share one component, and with it one rigid body and one tag.
void AnimationBone::EnsureCollider()
{
    if (boneCollider)
        return;
    boneCollider = gameObject->AddComponent<AnimationBoneCollider>();
    boneCollider->Initialize(boneAnimation.Get(), this);
}

void AnimationBone::CreateBoxCollider()
{
    // Has to come first: the next line uses boneCollider without a check.
    EnsureCollider();
    boneCollider->CreateBoxCollider();
}

void AnimationBone::CreateSphereCollider()
{
    EnsureCollider();
    boneCollider->CreateSphereCollider();
}

void AnimationBone::TurnOnBoxCollider(Vector3 center, Vector3 boxSize, ScriptString* tag)
{
    // A bone without a collider component ignores the call altogether, tag included; switching on
    // never creates anything, so CreateBoxCollider must have been called earlier.
    if (boneCollider)
        boneCollider->TurnOnBoxCollider(center, boxSize, tag);
}

void AnimationBone::TurnOffBoxCollider()
{
    if (boneCollider)
        boneCollider->TurnOffBoxCollider();
}

void AnimationBone::TurnOnSphereCollider(Vector3 center, float radius, ScriptString* tag)
{
    if (boneCollider)
        boneCollider->TurnOnSphereCollider(center, radius, tag);
}

void AnimationBone::TurnOffSphereCollider()
{
    if (boneCollider)
        boneCollider->TurnOffSphereCollider();
}

void AnimationBone::SetTrigger(bool triggerOn)
{
    // Affects the colliders that exist now. One created later starts as a trigger, whatever was
    // set here before.
    if (boneCollider)
        boneCollider->SetTrigger(triggerOn);
}
}

using namespace ZiruvoZedez;

SCRIPT_ENUM_MEMBERS(ZiruvoZedez::TRIGGER_TYPE)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(Enter);
    SCRIPT_ENUM_MEMBER(Stay);
    SCRIPT_ENUM_MEMBER(Exit);
}

SCRIPT_ENUM_MEMBERS(ZiruvoZedez::COLLISION_TYPE)
{
    SCRIPT_ENUM_MEMBER(None);
    SCRIPT_ENUM_MEMBER(Enter);
    SCRIPT_ENUM_MEMBER(Stay);
    SCRIPT_ENUM_MEMBER(Exit);
}

SCRIPT_MEMBERS(BoneQuad)
{
    // The index array is stored along with the bone index, so a loaded quad does not have to
    // compute it again.
    builder.Serializable();
    BONE_STORED_FIELD(boneNodeIndex);
    BONE_STORED_FIELD(vertexIndices);
}

SCRIPT_MEMBERS(UserTriggerEvent)
{
    // Event records are registered without being marked serializable, unlike the quad and the
    // bone.
    SCRIPT_FIELD(boneAnimation);
    SCRIPT_FIELD(boneName);
    SCRIPT_FIELD(clipIndex);
    SCRIPT_FIELD(animationName);
    SCRIPT_FIELD(frame);
    SCRIPT_FIELD(time);
    SCRIPT_FIELD(normalizedTime);
    SCRIPT_FIELD(boneNodeIndex);
    SCRIPT_FIELD(boneTransform);
    SCRIPT_FIELD(spriteTransform);
    SCRIPT_FIELD(tag);
    SCRIPT_METHOD(CopyEvent);
}

SCRIPT_MEMBERS(ColliderTriggerEvent)
{
    SCRIPT_FIELD(triggerType);
    SCRIPT_FIELD(boneAnimation);
    SCRIPT_FIELD(boneNodeIndex);
    SCRIPT_FIELD(boneName);
    SCRIPT_FIELD(otherCollider);
    SCRIPT_FIELD(otherColliderClosestPointToBone);
    SCRIPT_FIELD(tag);
    SCRIPT_METHOD(CopyEvent);
}

SCRIPT_MEMBERS(CollisionEvent)
{
    SCRIPT_FIELD(collisionType);
    SCRIPT_FIELD(boneAnimation);
    SCRIPT_FIELD(boneNodeIndex);
    SCRIPT_FIELD(boneName);
    SCRIPT_FIELD(collision);
    SCRIPT_FIELD(tag);
    SCRIPT_METHOD(CopyEvent);
}

SCRIPT_DELEGATE_MEMBERS(UserTriggerDelegate);
SCRIPT_DELEGATE_MEMBERS(ColliderTriggerDelegate);
SCRIPT_DELEGATE_MEMBERS(CollisionDelegate);

SCRIPT_MEMBERS(AnimationBoneCollider)
{
    // These fields are all rebuilt or set at run time: Initialize fills the first five and the
    // switch-on methods set the tag.
    SCRIPT_FIELD(_boneAnimation).Private().NotSerialized();
    SCRIPT_FIELD(_animationBone).Private().NotSerialized();
    SCRIPT_FIELD(_rigidBody).Private().NotSerialized();
    SCRIPT_FIELD(_boxCollider).Private().NotSerialized();
    SCRIPT_FIELD(_sphereCollider).Private().NotSerialized();
    SCRIPT_FIELD(_tag).Private().NotSerialized();
    SCRIPT_METHOD(Initialize);
    SCRIPT_METHOD(CreateBoxCollider);
    SCRIPT_METHOD(CreateSphereCollider);
    SCRIPT_METHOD(TurnOnBoxCollider);
    SCRIPT_METHOD(TurnOffBoxCollider);
    SCRIPT_METHOD(TurnOnSphereCollider);
    SCRIPT_METHOD(TurnOffSphereCollider);
    SCRIPT_METHOD(SetTrigger);
    // The engine finds these six handlers by name, so renaming one would silently stop its
    // messages.
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerStay);
    SCRIPT_METHOD(OnTriggerExit);
    SCRIPT_METHOD(OnCollisionEnter);
    SCRIPT_METHOD(OnCollisionStay);
    SCRIPT_METHOD(OnCollisionExit);
}

SCRIPT_MEMBERS(AnimationBone)
{
    builder.Serializable();
    BONE_STORED_FIELD(boneNodeIndex);
    BONE_STORED_FIELD(boneDataIndex);
    BONE_STORED_FIELD(boneName);
    BONE_STORED_FIELD(boneQuad);
    BONE_STORED_FIELD(gameObject);
    BONE_STORED_FIELD(boneTransform);
    BONE_STORED_FIELD(spriteTransform);
    BONE_STORED_FIELD(boneAnimation);
    // The reference to the component is stored with the bone, while the component's own links back
    // are not; this is what Awake tells a bone to repair.
    BONE_STORED_FIELD(boneCollider);
    BONE_STORED_FIELD(boneColor);
    BONE_STORED_FIELD(active);
    BONE_STORED_FIELD(visible);
    BONE_STORED_FIELD(materialIndex);
    BONE_STORED_FIELD(depth);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(SetLayer);
    SCRIPT_METHOD(CreateBoxCollider);
    SCRIPT_METHOD(CreateSphereCollider);
    SCRIPT_METHOD(TurnOnBoxCollider);
    SCRIPT_METHOD(TurnOffBoxCollider);
    SCRIPT_METHOD(TurnOnSphereCollider);
    SCRIPT_METHOD(TurnOffSphereCollider);
    SCRIPT_METHOD(SetTrigger);
}
