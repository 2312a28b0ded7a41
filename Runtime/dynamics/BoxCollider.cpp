/*
 * Keeps a kit box shape in step with a size and a centre held in local space. The two take
 * separate paths: the size, scaled by the transform, becomes the shape's dimensions, while the
 * centre enters only through the world pose built by WorldPoseAt. The setters store their value
 * first and touch the kit only once a shape exists, so they can run before Create, which then
 * reads the stored size.
 */
#include "Runtime/dynamics/BoxCollider.h"

#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/dynamics/PrimitiveColliderDimensions.h"
#include "Runtime/dynamics/PrimitiveColliderSkeletons.h"
#include "Runtime/dynamics/kit/KitShape.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/TransferFunctions.h"

void BoxCollider::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void BoxCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f::Zero();
    m_Size = Vector3f::One();
}

void BoxCollider::SmartReset()
{
    Super::SmartReset();
    AABB bounds;
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && CalculateLocalAABB(*gameObject, bounds))
    {
        // The bounds carry half sizes: extents (1, 2, 0.5) give a size of (2, 4, 1).
        SetSize(bounds.extents * 2.0f);
        SetCenter(bounds.center);
        return;
    }
    SetSize(Vector3f::One());
    SetCenter(Vector3f::Zero());
}

void BoxCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        // Transfer fills the fields without telling the kit, so an existing shape is updated by
        // handing each setter its own stored value.
        SetSize(m_Size);
        SetCenter(m_Center);
    }
    Super::AwakeFromLoad(mode);
}

Vector3f BoxCollider::GetScaledExtents()
{
    Transform* transform = GetTransform();
    return ScaledBoxExtents(m_Size, transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f::One());
}

void BoxCollider::Create(Rigidbody* excluded)
{
    Cleanup();
    KitShapeDesc description;
    description.type = kKitShapeBox;
    description.dimensions = GetScaledExtents();
    CreateShapeFromDescription(description, true, excluded);
}

void BoxCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    m_Shape->SetDimensions(GetScaledExtents());
    RefreshCCDSkeleton();
}

void BoxCollider::SetSize(const Vector3f& size)
{
    m_Size = size;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetDimensions(GetScaledExtents());
    RefreshBodyMass();
    RefreshCCDSkeleton();
}

void BoxCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kPrimitiveCentreChangeMask);
}

bool BoxCollider::ComputeLocalPose(Transform&, Transform& bodyTransform, KitPose& pose)
{
    return ComputeLocalPoseFromWorld(WorldPoseAt(m_Center), bodyTransform, pose);
}

void BoxCollider::PlaceStaticShape()
{
    if (m_Shape == nullptr)
        return;
    const KitPose world = WorldPoseAt(m_Center);
    if (AcceptsStaticPose(world))
        m_Shape->SetGlobalPose(world);
}

void BoxCollider::TransformChanged(uint32_t mask)
{
    RePoseShape(mask);
}

KitSkeleton* BoxCollider::BuildCCDSkeleton(float scale)
{
    // A size of 2 under a lossy scale of 3 has a half extent of 3, and a scale of 0.5 here brings
    // it to 1.5.
    return BuildBoxSkeleton(GetScaledExtents() * scale);
}

template <class TransferFunction>
void BoxCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    // Size goes before centre, the reverse of their declaration; data read by position depends on
    // this order.
    transfer.Transfer(m_Size, "m_Size", 0x800);
    transfer.Transfer(m_Center, "m_Center");
}

IMPLEMENT_OBJECT_SERIALIZE(BoxCollider)
