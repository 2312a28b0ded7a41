/*
 * Keeps a sphere shape in the physics kit in step with a local radius, a local centre and the
 * transform's scale. Create builds the shape; from then on each setter stores its value first and
 * reaches the kit only while m_Shape exists. The radius goes through GetScaledRadius and the
 * centre through WorldPoseAt, so the stored fields remain unscaled.
 */
#include "Runtime/dynamics/SphereCollider.h"

#include <algorithm>

#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/dynamics/PrimitiveColliderDimensions.h"
#include "Runtime/dynamics/PrimitiveColliderSkeletons.h"
#include "Runtime/dynamics/kit/KitShape.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/TransferFunctions.h"

void SphereCollider::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void SphereCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Center = Vector3f::Zero();
}

void SphereCollider::SmartReset()
{
    Super::SmartReset();
    AABB bounds;
    GameObject* gameObject = GetGameObject();
    // The radius is the local box's largest half extent: extents (1, 2, 0.5) give 2, which reaches
    // the farthest face but not the corners.
    if (gameObject != nullptr && CalculateLocalAABB(*gameObject, bounds))
    {
        SetRadius(std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z}));
        SetCenter(bounds.center);
        return;
    }
    SetRadius(0.5f);
    SetCenter(Vector3f::Zero());
}

void SphereCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // A shape built before the load still has the old values, so the loaded fields are sent
    // through the setters; without a shape, Create reads the radius later.
    if (m_Shape != nullptr)
    {
        SetRadius(m_Radius);
        SetCenter(m_Center);
    }
    Super::AwakeFromLoad(mode);
}

float SphereCollider::GetScaledRadius()
{
    Transform* transform = GetTransform();
    return ScaledSphereRadius(m_Radius, transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f::One());
}

void SphereCollider::Create(Rigidbody* excluded)
{
    Cleanup();
    KitShapeDesc description;
    // The centre is not part of the description; ComputeLocalPose and PlaceStaticShape work it
    // out.
    description.type = kKitShapeSphere;
    description.radius = GetScaledRadius();
    CreateShapeFromDescription(description, true, excluded);
}

void SphereCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    // Unlike SetRadius, this makes no call to refresh the body's mass.
    m_Shape->SetRadius(GetScaledRadius());
    RefreshCCDSkeleton();
}

void SphereCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetRadius(GetScaledRadius());
    RefreshBodyMass();
    RefreshCCDSkeleton();
}

void SphereCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kPrimitiveCentreChangeMask);
}

ColliderBounds SphereCollider::GetBounds()
{
    if (m_Shape == nullptr)
        return Super::GetBounds();
    // A sphere's box does not depend on its rotation, so the scaled radius serves all three axes.
    const float radius = GetScaledRadius();
    ColliderBounds bounds;
    bounds.center = WorldPoseAt(m_Center).position;
    bounds.extents = Vector3f(radius, radius, radius);
    return bounds;
}

bool SphereCollider::ComputeLocalPose(Transform&, Transform& bodyTransform, KitPose& pose)
{
    return ComputeLocalPoseFromWorld(WorldPoseAt(m_Center), bodyTransform, pose);
}

void SphereCollider::PlaceStaticShape()
{
    if (m_Shape == nullptr)
        return;
    const KitPose world = WorldPoseAt(m_Center);
    if (AcceptsStaticPose(world))
        m_Shape->SetGlobalPose(world);
}

void SphereCollider::TransformChanged(uint32_t mask)
{
    RePoseShape(mask);
}

KitSkeleton* SphereCollider::BuildCCDSkeleton(float scale)
{
    return BuildSphereSkeleton(GetScaledRadius() * scale);
}

template <class TransferFunction>
void SphereCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Radius, "m_Radius", 0x800);
    transfer.Transfer(m_Center, "m_Center");
}

IMPLEMENT_OBJECT_SERIALIZE(SphereCollider)
