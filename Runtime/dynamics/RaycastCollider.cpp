/*
 * Derives a kit capsule from a stored centre and length. Create builds the shape; the setters
 * store their value first and then update the shape if there is one, so they also work before it
 * exists. Every placement starts from GetWorldPose, which is then either made local to the
 * attached body or given to the shape's own actor.
 */
#include "Runtime/dynamics/RaycastCollider.h"

#include <algorithm>
#include <cmath>

#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitShape.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace raycast_collider
{
constexpr float kMinimumDimension = 1e-5f;
constexpr float kSolidRadius = 1e-5f;
constexpr float kTriggerRadius = 0.05f;
constexpr uint32_t kScaleBit = 8;
constexpr uint32_t kPositionAndRotation = 3;
// A half turn about x: the kit capsule's axis runs down the game object's y axis.
const Quaternionf kHalfTurnAboutX(1.0f, 0.0f, 0.0f, -4.371139e-8f);
}

void RaycastCollider::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void RaycastCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f::Zero();
    m_Length = 1.0f;
}

// Half the local box's height, not the whole: the probe reaches from its centre to its bottom.
void RaycastCollider::SmartReset()
{
    Super::SmartReset();
    AABB bounds;
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && CalculateLocalAABB(*gameObject, bounds))
    {
        // Bounds 2 tall centred at y 1 have extents.y 1, so the probe runs from y 1 down to y 0.
        SetLength(bounds.extents.y);
        SetCenter(bounds.center);
        return;
    }
    SetLength(1.0f);
    SetCenter(Vector3f::Zero());
}

void RaycastCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        // The length goes first: SetCenter re-poses the shape through GetWorldPose, whose middle
        // point depends on m_Length.
        SetLength(m_Length);
        SetCenter(m_Center);
    }
    Super::AwakeFromLoad(mode);
}

float RaycastCollider::GetScaledLength()
{
    Transform* transform = GetTransform();
    const float scaleY = transform != nullptr ? transform->GetWorldScaleLossy().y : 1.0f;
    // Length 2 at y scale -3 gives 6; a zero scale gives the floor instead of an empty capsule.
    return std::max(std::fabs(m_Length * scaleY), raycast_collider::kMinimumDimension);
}

KitPose RaycastCollider::GetWorldPose()
{
    // The kit places a capsule by its middle, so the pose sits half a length below the centre:
    // centre y 1 and length 2 give local y 0. The length is unscaled here because the point is in
    // local units.
    KitPose world = WorldPoseAt(Vector3f(m_Center.x, m_Center.y - 0.5f * m_Length, m_Center.z));
    world.rotation = world.rotation * raycast_collider::kHalfTurnAboutX;
    return world;
}

void RaycastCollider::Create(Rigidbody* excluded)
{
    Cleanup();
    KitShapeDesc description;
    description.type = kKitShapeCapsule;
    // A trigger gets a thicker capsule than a solid probe. The radius is chosen only here, while
    // the height can be changed later on the live shape.
    description.radius = GetIsTrigger() ? raycast_collider::kTriggerRadius : raycast_collider::kSolidRadius;
    description.height = GetScaledLength();
    description.capsuleFlags = kKitSweptShape;
    CreateShapeFromDescription(description, true, excluded);
}

void RaycastCollider::ScaleChanged()
{
    if (m_Shape != nullptr)
        m_Shape->SetHeight(GetScaledLength());
}

void RaycastCollider::SetLength(float length)
{
    m_Length = length;
    if (m_Shape != nullptr)
        m_Shape->SetHeight(GetScaledLength());
}

void RaycastCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    // The mask 3 lacks the scale bit 8, so this re-poses the shape and leaves its height alone.
    if (m_Shape != nullptr)
        TransformChanged(raycast_collider::kPositionAndRotation);
}

bool RaycastCollider::ComputeLocalPose(Transform&, Transform& bodyTransform, KitPose& pose)
{
    return ComputeLocalPoseFromWorld(GetWorldPose(), bodyTransform, pose);
}

void RaycastCollider::PlaceStaticShape()
{
    if (m_Shape == nullptr)
        return;
    const KitPose world = GetWorldPose();
    // A refused pose leaves the actor where it was.
    if (AcceptsStaticPose(world))
        m_Shape->GetActor().SetGlobalPose(world);
}

// Re-poses (and rescales) the probe where it is; a new owner waits for the next rebuild, and the
// body's mass never changes with it.
void RaycastCollider::TransformChanged(uint32_t mask)
{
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
        // If a transform is missing or the local pose can't be computed, the shape keeps its
        // previous local pose.
        if (transform != nullptr && bodyTransform != nullptr && ComputeLocalPose(*transform, *bodyTransform, pose))
            m_Shape->SetLocalPose(pose);
    }
    else
    {
        PlaceStaticShape();
    }
    // The height is handled apart from the pose, for attached and static shapes alike; a mask of
    // 11 (3 + 8) updates both.
    if ((mask & raycast_collider::kScaleBit) != 0)
        ScaleChanged();
}

template <class TransferFunction>
void RaycastCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_Center, "m_Center", 0x800);
    transfer.Transfer(m_Length, "m_Length", 0x800);
}

IMPLEMENT_OBJECT_SERIALIZE(RaycastCollider)
