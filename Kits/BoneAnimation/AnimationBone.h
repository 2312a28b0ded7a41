// Bones at run time: the bone record of a character (its two transforms, its quad's mesh
// indices and drawing state), the collider component that forwards a bone's physics messages,
// the three event records handed to the character's listeners and the listener types.
// Uses the stored data records and the script side's transforms, colliders and rigid bodies.
#pragma once

#include "Kits/BoneAnimation/BoneAnimationData.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace ZiruvoZedez
{
class BoneAnimation;
class AnimationBone;

// Declared in ColliderTriggerEvent.
enum class TRIGGER_TYPE : int32_t
{
    None = 0,
    Enter = 1,
    Stay = 2,
    Exit = 3,
};

// Declared in CollisionEvent.
enum class COLLISION_TYPE : int32_t
{
    None = 0,
    Enter = 1,
    Stay = 2,
    Exit = 3,
};
}

SCRIPT_ENUM(ZiruvoZedez::TRIGGER_TYPE, kBoneAnimationAssemblyName, "ZiruvoZedez", "ColliderTriggerEvent/TRIGGER_TYPE");
SCRIPT_ENUM(ZiruvoZedez::COLLISION_TYPE, kBoneAnimationAssemblyName, "ZiruvoZedez", "CollisionEvent/COLLISION_TYPE");

namespace ZiruvoZedez
{
// The six mesh indices of one bone quad: (upper-left, upper-right, bottom-left) and
// (upper-right, bottom-right, bottom-left) over vertices 4n to 4n+3.
class BoneQuad : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(BoneQuad, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez", "BoneQuad")
public:
    explicit BoneQuad(int32_t bnIndex);

    int32_t boneNodeIndex;
    ScriptArrayOf<int32_t>* vertexIndices;
};

// The records a character refills for every event; listeners copy what they keep.
class UserTriggerEvent : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UserTriggerEvent, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                                   "UserTriggerEvent")
public:
    UserTriggerEvent();
    explicit UserTriggerEvent(UserTriggerEvent* copyEvent) { CopyEvent(copyEvent); }

    BoneAnimation* boneAnimation;
    ScriptString* boneName;
    int32_t clipIndex;
    ScriptString* animationName;
    int32_t frame;
    float time;
    float normalizedTime;
    int32_t boneNodeIndex;
    RevazErevav::ObjectRef<RevazErevav::Transform> boneTransform;
    RevazErevav::ObjectRef<RevazErevav::Transform> spriteTransform;
    ScriptString* tag;

    void CopyEvent(UserTriggerEvent* copyEvent);
};

class ColliderTriggerEvent : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ColliderTriggerEvent, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                                   "ColliderTriggerEvent")
public:
    ColliderTriggerEvent();
    explicit ColliderTriggerEvent(ColliderTriggerEvent* copyEvent) { CopyEvent(copyEvent); }

    TRIGGER_TYPE triggerType;
    BoneAnimation* boneAnimation;
    int32_t boneNodeIndex;
    ScriptString* boneName;
    RevazErevav::ObjectRef<RevazErevav::Collider> otherCollider;
    RevazErevav::Vector3 otherColliderClosestPointToBone;
    ScriptString* tag;

    void CopyEvent(ColliderTriggerEvent* copyEvent);
};

class CollisionEvent : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CollisionEvent, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                                   "CollisionEvent")
public:
    CollisionEvent();
    explicit CollisionEvent(CollisionEvent* copyEvent) { CopyEvent(copyEvent); }

    COLLISION_TYPE collisionType;
    BoneAnimation* boneAnimation;
    int32_t boneNodeIndex;
    ScriptString* boneName;
    RevazErevav::Collision* collision;
    ScriptString* tag;

    void CopyEvent(CollisionEvent* copyEvent);
};

class UserTriggerDelegate : public ScriptDelegateOf<void(UserTriggerEvent*)>
{
    SCRIPT_CLASS(UserTriggerDelegate, System::MulticastDelegate, kBoneAnimationAssemblyName, "ZiruvoZedez",
                 "UserTriggerDelegate")
};

class ColliderTriggerDelegate : public ScriptDelegateOf<void(ColliderTriggerEvent*)>
{
    SCRIPT_CLASS(ColliderTriggerDelegate, System::MulticastDelegate, kBoneAnimationAssemblyName, "ZiruvoZedez",
                 "ColliderTriggerDelegate")
};

class CollisionDelegate : public ScriptDelegateOf<void(CollisionEvent*)>
{
    SCRIPT_CLASS(CollisionDelegate, System::MulticastDelegate, kBoneAnimationAssemblyName, "ZiruvoZedez",
                 "CollisionDelegate")
};

// On a bone object: switches the bone's box and sphere colliders and forwards the engine's
// trigger and collision messages to the character with the tag of the last collider switched on.
class AnimationBoneCollider : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AnimationBoneCollider, RevazErevav::ScriptBehaviour, kBoneAnimationAssemblyName, "ZiruvoZedez",
                 "AnimationBoneCollider")
public:
    void Initialize(BoneAnimation* boneAnimation, AnimationBone* animationBone);
    void CreateBoxCollider();
    void CreateSphereCollider();
    void TurnOnBoxCollider(RevazErevav::Vector3 center, RevazErevav::Vector3 boxSize, ScriptString* tag);
    void TurnOffBoxCollider();
    void TurnOnSphereCollider(RevazErevav::Vector3 center, float radius, ScriptString* tag);
    void TurnOffSphereCollider();
    void SetTrigger(bool triggerOn);

    void OnTriggerEnter(RevazErevav::Collider* otherCollider);
    void OnTriggerStay(RevazErevav::Collider* otherCollider);
    void OnTriggerExit(RevazErevav::Collider* otherCollider);
    void OnCollisionEnter(RevazErevav::Collision* collision);
    void OnCollisionStay(RevazErevav::Collision* collision);
    void OnCollisionExit(RevazErevav::Collision* collision);

private:
    void EnsureRigidbody();
    template <class T>
    T* TriggerCollider();
    void ForwardTrigger(TRIGGER_TYPE type, RevazErevav::Collider* otherCollider);
    void ForwardCollision(COLLISION_TYPE type, RevazErevav::Collision* collision);

    RevazErevav::ObjectRef<BoneAnimation> _boneAnimation;
    AnimationBone* _animationBone;
    RevazErevav::ObjectRef<RevazErevav::Rigidbody> _rigidBody;
    RevazErevav::ObjectRef<RevazErevav::BoxCollider> _boxCollider;
    RevazErevav::ObjectRef<RevazErevav::SphereCollider> _sphereCollider;
    ScriptString* _tag;
};

class AnimationBone : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AnimationBone, ScriptObject, kBoneAnimationAssemblyName, "ZiruvoZedez",
                                   "AnimationBone")
public:
    // Makes the bone object (named name) under parentTransform and its "_Sprite" child, both on
    // the character's layer with identity local transforms. clipCount is not used.
    AnimationBone(BoneAnimation* ba, int32_t bnIndex, int32_t bdIndex, ScriptString* name,
                  RevazErevav::Transform* parentTransform, int32_t clipCount, bool a, BoneColor* bColor);

    int32_t boneNodeIndex;
    int32_t boneDataIndex;
    ScriptString* boneName;
    BoneQuad* boneQuad;
    RevazErevav::ObjectRef<RevazErevav::GameObject> gameObject;
    RevazErevav::ObjectRef<RevazErevav::Transform> boneTransform;
    RevazErevav::ObjectRef<RevazErevav::Transform> spriteTransform;
    RevazErevav::ObjectRef<BoneAnimation> boneAnimation;
    RevazErevav::ObjectRef<AnimationBoneCollider> boneCollider;
    BoneColor* boneColor;
    bool active;
    bool visible;
    int32_t materialIndex;
    int32_t depth;

    void Awake(BoneAnimation* owner);
    void SetLayer(int32_t layer);
    void CreateBoxCollider();
    void CreateSphereCollider();
    void TurnOnBoxCollider(RevazErevav::Vector3 center, RevazErevav::Vector3 boxSize, ScriptString* tag);
    void TurnOffBoxCollider();
    void TurnOnSphereCollider(RevazErevav::Vector3 center, float radius, ScriptString* tag);
    void TurnOffSphereCollider();
    void SetTrigger(bool triggerOn);

private:
    void EnsureCollider();
};
}
