/*
 * Keeps a kit capsule in step with a radius, height, axis direction and centre held in local
 * space. Radius and height reach the shape through GetScaledDimensions, which works them out
 * together because the kit height depends on the radius too. Direction and centre go into the pose
 * instead: GetWorldPose combines them, and the bounds, the body-relative pose and the static
 * placement start from it. The setters store first and reach the kit only when a shape exists.
 */
#include "Runtime/dynamics/CapsuleCollider.h"

#include <algorithm>

#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/dynamics/PrimitiveColliderSkeletons.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitShape.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace capsule_collider
{
// The turn that lays the kit capsule's own y axis along the chosen direction. The y turn is a
// half turn about x, which keeps the axis on y.
Quaternionf AxisTurn(int32_t direction)
{
    switch (direction)
    {
    // A quarter turn about z; 0.7071 is the sine and cosine of 45 degrees, half the angle. It
    // sends +y to -x, and since both ends of a capsule are alike the sign does not matter.
    case 0:
        return Quaternionf(0.0f, 0.0f, 0.70710677f, 0.70710677f);
    // A quarter turn about x, which sends +y to +z.
    case 2:
        return Quaternionf(0.70710677f, 0.0f, 0.0f, 0.70710677f);
    // Direction 1 and every value other than 0 and 2 end here, so an unexpected loaded direction
    // acts as y. The tiny w is the cosine of 90 degrees in single precision.
    default:
        return Quaternionf(1.0f, 0.0f, 0.0f, -4.371139e-8f);
    }
}

// The re-pose that follows a load: a new direction takes effect.
constexpr uint32_t kOwnChangeMask = 0x80000000u;
}

void CapsuleCollider::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void CapsuleCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 1.0f;
    m_Direction = 1;
    m_Center = Vector3f::Zero();
}

void CapsuleCollider::SmartReset()
{
    Super::SmartReset();
    AABB bounds;
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && CalculateLocalAABB(*gameObject, bounds))
    {
        // The box is measured as for an upright capsule: extents (0.5, 1, 0.3) give radius 0.5 and
        // height 2. The radius is set first so that SetHeight works out the kit height from the
        // new radius.
        SetRadius(std::max(bounds.extents.x, bounds.extents.z));
        SetHeight(bounds.extents.y * 2.0f);
        SetCenter(bounds.center);
        return;
    }
    SetRadius(0.5f);
    SetHeight(1.0f);
    SetCenter(Vector3f::Zero());
}

void CapsuleCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        SetRadius(m_Radius);
        SetHeight(m_Height);
        SetCenter(m_Center);
        // The direction has no setter and is part of the pose, not of the dimensions, so it takes
        // a re-pose of its own.
        TransformChanged(capsule_collider::kOwnChangeMask);
    }
    Super::AwakeFromLoad(mode);
}

CapsuleKitDimensions CapsuleCollider::GetScaledDimensions()
{
    Transform* transform = GetTransform();
    return ScaledCapsuleDimensions(m_Radius, m_Height,
                                   transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f::One());
}

void CapsuleCollider::GetWorldPose(Vector3f& position, Quaternionf& rotation)
{
    const KitPose world = WorldPoseAt(m_Center);
    position = world.position;
    // The axis turn stands on the right so that it acts first, in the capsule's own frame, before
    // the collider's rotation; swapped, it would turn about world axes.
    rotation = world.rotation * capsule_collider::AxisTurn(m_Direction);
}

void CapsuleCollider::Create(Rigidbody* excluded)
{
    Cleanup();
    const CapsuleKitDimensions dimensions = GetScaledDimensions();
    KitShapeDesc description;
    description.type = kKitShapeCapsule;
    description.radius = dimensions.radius;
    description.height = dimensions.height;
    description.capsuleFlags = 0;
    CreateShapeFromDescription(description, true, excluded);
}

void CapsuleCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    const CapsuleKitDimensions dimensions = GetScaledDimensions();
    m_Shape->SetRadius(dimensions.radius);
    m_Shape->SetHeight(dimensions.height);
    RefreshCCDSkeleton();
}

// The kit height keeps the value of the previous radius until the next height, scale or load.
void CapsuleCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetRadius(GetScaledDimensions().radius);
    RefreshBodyMass();
    RefreshCCDSkeleton();
}

void CapsuleCollider::SetHeight(float height)
{
    m_Height = height;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetHeight(GetScaledDimensions().height);
    RefreshBodyMass();
    RefreshCCDSkeleton();
}

void CapsuleCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kPrimitiveCentreChangeMask);
}

ColliderBounds CapsuleCollider::GetBounds()
{
    if (m_Shape == nullptr)
        return Super::GetBounds();
    const CapsuleKitDimensions dimensions = GetScaledDimensions();
    Vector3f position;
    Quaternionf rotation;
    GetWorldPose(position, rotation);
    // Half the kit height along the capsule's own y axis reaches the centre of one end hemisphere.
    const Vector3f axis = RotateVectorByQuat(rotation, Vector3f(0.0f, dimensions.height * 0.5f, 0.0f));
    const Vector3f a = position - axis;
    const Vector3f b = position + axis;
    // Sorted per component, because a rotated axis may point to the negative side, as it does for
    // direction 0.
    const Vector3f min(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
    const Vector3f max(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
    ColliderBounds bounds;
    bounds.center = (min + max) * 0.5f;
    // The box round the two hemisphere centres grows by the radius on every side. An upright
    // capsule with kit radius 0.5 and kit height 1 gives extents (0.5, 1, 0.5), a whole height of
    // 2.
    bounds.extents = (max - min) * 0.5f + Vector3f(dimensions.radius, dimensions.radius, dimensions.radius);
    return bounds;
}

bool CapsuleCollider::ComputeLocalPose(Transform&, Transform& bodyTransform, KitPose& pose)
{
    KitPose world;
    GetWorldPose(world.position, world.rotation);
    return ComputeLocalPoseFromWorld(world, bodyTransform, pose);
}

// A static capsule moves its actor, which carries only this shape.
void CapsuleCollider::PlaceStaticShape()
{
    if (m_Shape == nullptr)
        return;
    KitPose world;
    GetWorldPose(world.position, world.rotation);
    if (AcceptsStaticPose(world))
        m_Shape->GetActor().SetGlobalPose(world);
}

void CapsuleCollider::TransformChanged(uint32_t mask)
{
    RePoseShape(mask);
}

KitSkeleton* CapsuleCollider::BuildCCDSkeleton(float scale)
{
    const CapsuleKitDimensions dimensions = GetScaledDimensions();
    // Both measures take the same factor, which keeps the capsule's proportions.
    return BuildCapsuleSkeleton(dimensions.radius * scale, dimensions.height * scale);
}

template <class TransferFunction>
void CapsuleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius", 0x800);
    transfer.Transfer(m_Height, "m_Height", 0x800);
    transfer.Transfer(m_Direction, "m_Direction");
    transfer.Transfer(m_Center, "m_Center");
}

IMPLEMENT_OBJECT_SERIALIZE(CapsuleCollider)
