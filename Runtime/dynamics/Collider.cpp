// Where a collider's shape lives and how it follows the game object: built on load and
// enabling, released on disabling, deactivation and destruction, moved to another rigidbody
// after a parent change, and kept in step with layer, trigger flag and material.
#include "Runtime/dynamics/Collider.h"

#include <algorithm>
#include <cmath>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/dynamics/PhysicMaterial.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/KitShape.h"
#include "Runtime/dynamics/kit/PhysicsKit.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace collider_base
{
constexpr ClassID kRaycastColliderClassID = 140;
// Passed to BuildCCDSkeleton by both callers, so a refreshed skeleton has the same size as the one
// made with the shape.
constexpr float kSkeletonScale = 0.5f;
constexpr int32_t kContinuousDynamicCollision = 2;
// The bit of the transform change mask a parent change sets.
constexpr uint32_t kParentBit = 0x20;

const char* const kIllegalParameters =
    "This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it.";
const char* const kCouldNotCreateActor =
    "Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?";

// The excluded body is treated as if it were not there, which lets a collider look for its next
// owner while that body is still on the game object.
Rigidbody* ActiveRigidbodyOf(GameObject& gameObject, Rigidbody* excluded)
{
    auto* body = gameObject.QueryComponent<Rigidbody>();
    if (body == nullptr || body == excluded || !gameObject.IsActive())
        return nullptr;
    return body;
}

// Accepts null, so callers need not check whether a skeleton was ever built.
void ReleaseSkeleton(KitSkeleton* skeleton)
{
    if (skeleton == nullptr)
        return;
    if (PhysicsKit* kit = GetPhysicsKit())
        kit->ReleaseCCDSkeleton(*skeleton);
}

void HandleLayersChanged(Object* receiver, int, MessageData&)
{
    auto* collider = static_cast<Collider*>(receiver);
    GameObject* gameObject = collider->GetGameObject();
    // Uses the same layer-to-group mapping as shape creation. Without a shape nothing is lost,
    // since the layer is read again when one is built.
    if (collider->GetShape() != nullptr && gameObject != nullptr)
        collider->GetShape()->SetGroup(static_cast<uint16_t>(gameObject->GetLayer()));
}

void HandleForceRecreate(Object* receiver, int, MessageData&)
{
    static_cast<Collider*>(receiver)->CreateIfActive(nullptr);
}

void HandleTransformChanged(Object* receiver, int, MessageData& data)
{
    // The mask arrives as a signed int. The cast keeps all 32 bits, including the top one that
    // RePoseShape tests.
    static_cast<Collider*>(receiver)->TransformChanged(static_cast<uint32_t>(data.data));
}
}

Collider::~Collider()
{
    // The derived parts are already destroyed here, so only the base release can run. Whatever a
    // subclass owns beyond the shape must be freed in its own destructor.
    Collider::Cleanup();
}

void Collider::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, nullptr);
}

void Collider::InitializeClass()
{
    RegisterMessageHandler(kClassID, kOnLayersChanged, &collider_base::HandleLayersChanged, 0);
    RegisterMessageHandler(kClassID, kForceRecreateCollider, &collider_base::HandleForceRecreate, 0);
    RegisterMessageHandler(kClassID, kOnTransformChanged, &collider_base::HandleTransformChanged,
                           kMessageParameterInt);
}

Transform* Collider::GetTransform() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}

bool Collider::HasActiveGameObject()
{
    return GetGameObject() != nullptr && IsActive();
}

// ---------------------------------------------------------------------------------------------
// Life

void Collider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // A collider that is disabled or has no active game object must not own a shape, so one left
    // from before the load is released.
    if (!HasActiveGameObject() || !m_Enabled)
    {
        Cleanup();
        return;
    }
    // Loading writes the members directly, past the setters. An existing shape therefore gets
    // material and trigger state pushed to it again. The SupportsMaterial test avoids the error
    // SetMaterial would log for types without one.
    if (m_Shape != nullptr)
    {
        if (SupportsMaterial())
            SetMaterial(m_Material);
        SetIsTrigger(m_IsTrigger);
    }
    if (m_Shape == nullptr)
        Create(nullptr);
}

void Collider::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    // Released in both directions, so enabling always starts from no shape. Enabling on an
    // inactive game object only stores the flag, and a later awake builds the shape.
    Cleanup();
    if (m_Shape == nullptr && HasActiveGameObject() && m_Enabled)
        Create(nullptr);
}

void Collider::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Cleanup();
}

void Collider::CreateIfActive(Rigidbody* excluded)
{
    // Nothing is released here: an override of Create has to deal with a shape that already
    // exists.
    if (HasActiveGameObject() && m_Enabled)
        Create(excluded);
}

void Collider::Recreate()
{
    // Without a shape there is nothing to rebuild, so a disabled or inactive collider does not
    // gain one through this path.
    if (m_Shape == nullptr)
        return;
    Cleanup();
    Create(nullptr);
}

void Collider::Cleanup()
{
    if (m_Shape == nullptr)
        return;
    KitShape* shape = m_Shape;
    // Cleared before the release, so a nested call finds no shape and returns. The skeleton and
    // the actor are read now because the shape cannot be asked once it is released.
    m_Shape = nullptr;
    KitSkeleton* skeleton = shape->GetCCDSkeleton();
    KitActor& actor = shape->GetActor();
    // A static actor carries only this shape and goes with it; a rigidbody keeps its mass.
    if (actor.GetUserData() != nullptr)
        actor.ReleaseShape(*shape);
    else
        actor.GetScene().ReleaseActor(actor);
    // Last, when the shape that referred to the skeleton is gone.
    collider_base::ReleaseSkeleton(skeleton);
}

Rigidbody* Collider::FindOwningRigidbody(Rigidbody* excluded)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return nullptr;
    // A body on the collider's own object goes before those of its ancestors. The walk covers the
    // whole parent chain, so a collider two levels below a body still belongs to it.
    if (Rigidbody* body = collider_base::ActiveRigidbodyOf(*gameObject, excluded))
        return body;
    Transform* transform = GetTransform();
    // The nearest passing ancestor wins; a failing one does not stop the walk.
    for (Transform* parent = transform != nullptr ? transform->GetParent() : nullptr; parent != nullptr;
         parent = parent->GetParent())
    {
        if (GameObject* ancestor = parent->GetGameObject())
        {
            if (Rigidbody* body = collider_base::ActiveRigidbodyOf(*ancestor, excluded))
                return body;
        }
    }
    return nullptr;
}

Rigidbody* Collider::GetAttachedRigidbody() const
{
    // Tells which body the shape sits on now, read from the kit actor, whereas FindOwningRigidbody
    // tells which one it should sit on. Null means a static shape or none at all.
    return m_Shape != nullptr ? static_cast<Rigidbody*>(m_Shape->GetActor().GetUserData()) : nullptr;
}

// Completes the description a subclass began and puts the shape on the owning rigidbody's actor,
// or on a static actor of its own when there is no owner. Success shows as m_Shape being set; the
// failures are not returned. m_Shape is overwritten without a release, so any earlier shape must
// be gone before the call.
void Collider::CreateShapeFromDescription(KitShapeDesc& description, bool applyMaterial, Rigidbody* excluded)
{
    using namespace collider_base;
    GameObject* gameObject = GetGameObject();
    KitScene* scene = GetActiveScene();
    if (GetPhysicsKit() == nullptr || scene == nullptr || gameObject == nullptr)
        return;
    if (m_IsTrigger)
    {
        description.shapeFlags |= kKitTriggerEnable;
        const PhysicsManager* manager = GetPhysicsManagerPointer();
        // A missing manager counts as ray casts hitting triggers, as in SetIsTrigger.
        if (manager != nullptr && !manager->GetRaycastsHitTriggers())
            description.shapeFlags |= kKitShapeDisableRaycasting;
    }
    Rigidbody* body = FindOwningRigidbody(excluded);
    description.userData = this;
    // With applyMaterial false the material index the caller put into the description stays.
    if (applyMaterial)
        description.materialIndex = static_cast<uint16_t>(GetMaterialIndex());
    description.group = static_cast<uint16_t>(gameObject->GetLayer());
    // Checked before the skeleton is built, so this exit has nothing to release.
    if (!description.IsValid())
    {
        LogError(kIllegalParameters, GetInstanceID());
        return;
    }

    if (body == nullptr)
    {
        KitActorDesc actorDesc;
        // No user data is set on this actor. Cleanup, GetAttachedRigidbody and
        // SupportedMessagesDidChange tell a static actor from a rigidbody's by that.
        actorDesc.shapes.push_back(description);
        KitActor* actor = scene->CreateActor(actorDesc);
        if (actor == nullptr || actor->GetShapes().empty())
        {
            LogError(kCouldNotCreateActor, GetInstanceID());
            return;
        }
        m_Shape = actor->GetShapes().front();
        // PlaceStaticShape returns nothing, so a refused pose is reported through this flag. It
        // must be reset first, or a refusal from an earlier attempt would discard the new shape.
        m_StaticPoseRefused = false;
        PlaceStaticShape();
        // Collider's own release: a mesh collider releases its private kit mesh itself.
        if (m_StaticPoseRefused)
        {
            Collider::Cleanup();
            return;
        }
        // A new actor has not been told which messages the game object handles, so its group is
        // set once here.
        SupportedMessagesDidChange(gameObject->GetSupportedMessages());
        return;
    }

    if (body->GetCollisionDetectionMode() != 0)
    {
        if (body->GetCollisionDetectionMode() == kContinuousDynamicCollision)
            description.shapeFlags |= kKitShapeDynamicDynamicCCD;
        // From here until CreateShape succeeds the skeleton belongs to this method, and each
        // failure exit below releases it. Afterwards it is reached through the shape, and Cleanup
        // releases it.
        description.ccdSkeleton = BuildCCDSkeleton(kSkeletonScale);
    }
    // Asked for before the actor is read, since the collider may be built earlier than its
    // rigidbody.
    body->Create(true);
    KitActor* actor = body->GetActor();
    if (actor == nullptr)
    {
        LogError(kCouldNotCreateActor, GetInstanceID());
        ReleaseSkeleton(description.ccdSkeleton);
        return;
    }
    Transform* transform = GetTransform();
    Transform* bodyTransform = body->GetGameObject() != nullptr
                                   ? static_cast<Transform*>(body->GetGameObject()->GetTransformComponent())
                                   : nullptr;
    KitPose pose;
    if (transform == nullptr || bodyTransform == nullptr || !ComputeLocalPose(*transform, *bodyTransform, pose))
    {
        ReleaseSkeleton(description.ccdSkeleton);
        return;
    }
    description.localPose = pose;
    m_Shape = actor->CreateShape(description);
    if (m_Shape == nullptr)
    {
        ReleaseSkeleton(description.ccdSkeleton);
        return;
    }
    // The kit recomputes centre of mass and inertia from the shapes even when a script set the
    // centre of mass.
    if (!m_IsTrigger && GetClassID() != kRaycastColliderClassID)
        actor->UpdateMassFromShapes(0.0f, body->GetMass());
}

// ---------------------------------------------------------------------------------------------
// Poses

KitPose Collider::WorldPoseAt(const Vector3f& localCenter)
{
    KitPose world;
    Transform* transform = GetTransform();
    if (transform == nullptr)
        return world;
    // The centre is given in the collider's local space. Without a transform the default pose is
    // returned.
    world.rotation = transform->GetRotation();
    world.position = transform->TransformPoint(localCenter);
    return world;
}

bool Collider::ComputeLocalPoseFromWorld(const KitPose& world, Transform& bodyTransform, KitPose& pose)
{
    KitPose body;
    bodyTransform.GetPositionAndRotation(body.position, body.rotation);
    // The collider's pose as seen from the body. With an unrotated body at (1, 0, 0) and a
    // collider at (3, 0, 0) the local position is (2, 0, 0). A NaN in either input reaches this
    // product, so one test covers both, and pose is written only on success.
    const KitPose local = Multiply(Inverse(body), world);
    if (!local.IsFinite())
    {
        LogError("Invalid parameter because it was infinity or nan.");
        return false;
    }
    pose = local;
    return true;
}

// A static actor placed at no number would answer bounds and ray casts of NaN, so it stays
// where it was, as a shape on a rigidbody does.
bool Collider::AcceptsStaticPose(const KitPose& world)
{
    if (world.IsFinite())
        return true;
    LogError("Invalid parameter because it was infinity or nan.");
    // Only shape creation reads and resets this. On a later move the shape just keeps its last
    // good pose.
    m_StaticPoseRefused = true;
    return false;
}

bool Collider::ComputeLocalPose(Transform& colliderTransform, Transform& bodyTransform, KitPose& pose)
{
    // A collider on the body's own object has the identity pose by definition, which avoids
    // rounding from inverting and multiplying equal poses.
    if (&colliderTransform == &bodyTransform)
    {
        pose = KitPose();
        return true;
    }
    // WorldPoseAt uses the collider's own transform, so colliderTransform has to be that same one.
    return ComputeLocalPoseFromWorld(WorldPoseAt(Vector3f::Zero()), bodyTransform, pose);
}

void Collider::PlaceStaticShape()
{
    if (m_Shape == nullptr)
        return;
    const KitPose world = WorldPoseAt(Vector3f::Zero());
    if (AcceptsStaticPose(world))
        m_Shape->SetGlobalPose(world);
}

KitSkeleton* Collider::BuildCCDSkeleton(float)
{
    // No skeleton by default. The callers accept null, and a shape type that supports one
    // overrides this.
    return nullptr;
}

bool Collider::CalculateRaycastTexCoord(const Vector3f&, Vector2f&) const
{
    return false;
}

void Collider::RebuildIfOwnerChanged(uint32_t mask)
{
    if (m_Shape == nullptr || (mask & collider_base::kParentBit) == 0)
        return;
    // A new parent often leads to the same body, for instance when moving between two children of
    // it, and then the shape is kept. Otherwise it is rebuilt, since it has to move to another
    // actor.
    if (FindOwningRigidbody(nullptr) != GetAttachedRigidbody())
        Recreate();
}

void Collider::TransformChanged(uint32_t mask)
{
    // Handles only a change of owner; moving the shape is left to RePoseShape.
    RebuildIfOwnerChanged(mask);
}

void Collider::RePoseShape(uint32_t mask)
{
    constexpr uint32_t kScaleBit = 8;
    constexpr uint32_t kOwnCentreBit = 0x80000000u;
    // Comes first because it may replace or lose the shape. The shape and body are read only
    // afterwards.
    RebuildIfOwnerChanged(mask);
    if (m_Shape == nullptr)
        return;
    Rigidbody* body = GetAttachedRigidbody();
    if (body != nullptr)
    {
        Transform* transform = GetTransform();
        GameObject* bodyObject = body->GetGameObject();
        Transform* bodyTransform =
            bodyObject != nullptr ? static_cast<Transform*>(bodyObject->GetTransformComponent()) : nullptr;
        KitPose pose;
        // When the pose is not finite, the shape keeps its previous local pose.
        if (transform != nullptr && bodyTransform != nullptr && ComputeLocalPose(*transform, *bodyTransform, pose))
            m_Shape->SetLocalPose(pose);
        // On a child every move changes the mass distribution; on the body's own object only a
        // new scale or centre does.
        if (bodyObject != GetGameObject() || (mask & kScaleBit) != 0 || (mask & kOwnCentreBit) != 0)
            RefreshBodyMass();
    }
    else
    {
        PlaceStaticShape();
    }
    // A mask of 0x28, parent and scale together, first runs the owner check, then places the shape
    // and ends here. A mask of 0x20 alone skips this.
    if ((mask & kScaleBit) != 0)
        ScaleChanged();
}

// ---------------------------------------------------------------------------------------------
// Settings

void Collider::SetIsTrigger(bool trigger)
{
    // Stored even without a shape, because creation reads it. An unchanged value is not filtered
    // out, since AwakeFromLoad passes the current one to bring the shape up to date.
    m_IsTrigger = trigger;
    if (m_Shape == nullptr)
        return;
    const PhysicsManager* manager = GetPhysicsManagerPointer();
    const bool raycastsHitTriggers = manager == nullptr || manager->GetRaycastsHitTriggers();
    m_Shape->SetFlag(kKitTriggerEnable, trigger);
    // Ray casts are switched off only for a trigger while the manager does not let them hit
    // triggers. Turning the trigger off therefore always makes the shape hittable again.
    m_Shape->SetFlag(kKitShapeDisableRaycasting, trigger && !raycastsHitTriggers);
    RefreshBodyMass();
}

void Collider::SetMaterial(PPtr<PhysicMaterial> material)
{
    if (!SupportsMaterial())
        LogError(std::string("Setting the Material property is not supported for Colliders of type ") +
                     GetClassName() + ".",
                 GetInstanceID());
    m_Material = material;
    if (m_Shape != nullptr)
        m_Shape->SetMaterial(static_cast<uint16_t>(GetMaterialIndex()));
}

int Collider::GetMaterialIndex() const
{
    const PhysicMaterial* material = m_Material;
    // Index 0 stands in both for no material and for a material whose index is negative, so the
    // cast to 16 bits never sees a negative number.
    if (material == nullptr)
        return 0;
    const int index = material->GetMaterialIndex();
    return index >= 0 ? index : 0;
}

void Collider::SupportedMessagesDidChange(uint32_t mask)
{
    // Shapes on a rigidbody report with the rigidbody's group.
    if (m_Shape == nullptr || m_Shape->GetActor().GetUserData() != nullptr)
        return;
    // The lowest bit wins: a mask of 3 gives group 2, a mask of 2 gives group 1 and a mask of 4
    // gives group 0.
    m_Shape->GetActor().SetGroup((mask & 1) != 0 ? 2 : (mask & 2) != 0 ? 1 : 0);
}

void Collider::RefreshBodyMass()
{
    // Does nothing for a static shape, so callers need not check.
    if (Rigidbody* body = GetAttachedRigidbody())
        body->UpdateMassDistribution();
}

void Collider::RefreshCCDSkeleton()
{
    Rigidbody* body = GetAttachedRigidbody();
    if (m_Shape == nullptr || body == nullptr || body->GetCollisionDetectionMode() == 0)
        return;
    // The old skeleton is remembered, replaced on the shape and only then released, so the shape
    // never refers to a freed one.
    KitSkeleton* old = m_Shape->GetCCDSkeleton();
    m_Shape->SetCCDSkeleton(BuildCCDSkeleton(collider_base::kSkeletonScale));
    collider_base::ReleaseSkeleton(old);
}

// ---------------------------------------------------------------------------------------------
// Queries

Vector3f ClosestPointOnBounds(const ColliderBounds& bounds, const Vector3f& point, float& sqrDistance)
{
    const Vector3f min = bounds.center - bounds.extents;
    const Vector3f max = bounds.center + bounds.extents;
    // Each axis is clamped on its own. For a box around the origin with extents of 1, the point
    // (3, 0, 0) gives (1, 0, 0) and a squared distance of 4. A point inside comes back unchanged
    // with distance 0. The extents must not be negative, because std::clamp needs its lower limit
    // not above the upper one.
    const Vector3f closest(std::clamp(point.x, min.x, max.x), std::clamp(point.y, min.y, max.y),
                           std::clamp(point.z, min.z, max.z));
    sqrDistance = SqrMagnitude(closest - point);
    return closest;
}

// As the last physics step left them: a body's transform moved since shows after the next step.
ColliderBounds Collider::GetKitBounds()
{
    ColliderBounds bounds;
    Vector3f min;
    Vector3f max;
    // The shape is used without a check, so callers test m_Shape first. Corners (1, 0, 0) and (3,
    // 2, 2) become centre (2, 1, 1) and extents (1, 1, 1).
    m_Shape->GetSteppedWorldBounds(min, max);
    bounds.center = (min + max) * 0.5f;
    bounds.extents = (max - min) * 0.5f;
    return bounds;
}

ColliderBounds Collider::GetBounds()
{
    if (m_Shape != nullptr)
        return GetKitBounds();
    // Without a shape, as on a disabled collider, the answer is centred on the transform's
    // position.
    ColliderBounds bounds;
    if (Transform* transform = GetTransform())
        bounds.center = transform->GetPosition();
    return bounds;
}

Vector3f Collider::ClosestPointOnBounds(const Vector3f& position, float& sqrDistance)
{
    if (m_Shape != nullptr)
    {
        const ColliderBounds bounds = GetKitBounds();
        // The leading :: is needed, since inside the class the plain name finds the member and not
        // the free function.
        return ::ClosestPointOnBounds(bounds, position, sqrDistance);
    }
    Transform* transform = GetTransform();
    const Vector3f origin = transform != nullptr ? transform->GetPosition() : Vector3f::Zero();
    sqrDistance = SqrMagnitude(origin - position);
    return origin;
}

// ---------------------------------------------------------------------------------------------
// Serialized form

template <class TransferFunction>
void Collider::Transfer(TransferFunction& transfer)
{
    constexpr uint32_t kSimpleEditingMetaFlag = 0x800;
    constexpr uint32_t kBoolToggleMetaFlags = 0x101;
    Super::Transfer(transfer);
    // The order of these transfers is the stored layout. The material is present only for types
    // that support one, so an override of SupportsMaterial must give the same answer when writing
    // and when reading.
    if (SupportsMaterial())
        transfer.Transfer(m_Material, "m_Material", kSimpleEditingMetaFlag);
    transfer.Transfer(m_IsTrigger, "m_IsTrigger", kSimpleEditingMetaFlag);
    transfer.Transfer(m_Enabled, "m_Enabled", kBoolToggleMetaFlags);
    // The two bools leave the stream off its alignment; a subclass's fields follow from an aligned
    // position.
    transfer.Align();
}

IMPLEMENT_OBJECT_SERIALIZE(Collider)
