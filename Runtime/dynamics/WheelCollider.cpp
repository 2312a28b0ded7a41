/*
 * Describes a ray-cast wheel to the physics kit and keeps it in step with the component. Create
 * gathers the stored fields into one shape description; the setters afterwards store a field, push
 * its converted value to the kit and wake the body, stopping after the first step while no shape
 * exists. Radius and suspension travel pass through the y scale, and the mass is handed over as
 * its inverse. AwakeFromLoad replays the loaded fields through the setters, so they take the same
 * path as values set by a caller.
 */
#include "Runtime/dynamics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitShape.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace wheel_collider
{
// Floor for the scaled radius and travel, and the threshold below which a mass counts as minimal.
constexpr float kMinimumValue = 1e-5f;
// One divided by the floor above: 1 / 0.00001 = 100000. The two must change together.
constexpr float kInverseOfMinimumMass = 100000.0f;
// The kit's standard wake interval.
constexpr float kWakeInterval = 0.39999998f;
// The frictionless material every new active scene makes second.
constexpr uint16_t kWheelMaterialIndex = 2;
// Has the kit read both tire curves by slip velocity, so the slip fields of a curve are speeds.
constexpr uint32_t kSlipAsVelocities = kKitWheelInputLateralSlipVelocity | kKitWheelInputLongitudinalSlipVelocity;
// TransformChanged resizes the wheel only when this bit is in its mask.
constexpr uint32_t kScaleBit = 8;
// Sent by SetCenter: 3 does not contain bit 8, so a moved centre re-poses the wheel without
// resizing it.
constexpr uint32_t kPositionAndRotation = 3;
const WheelFrictionCurve kDefaultCurve{1.0f, 20000.0f, 2.0f, 10000.0f, 1.0f};

KitTireFunctionDesc ToKit(const WheelFrictionCurve& curve)
{
    // Filled by position, so the order here must match the members of KitTireFunctionDesc.
    return KitTireFunctionDesc{curve.extremumSlip, curve.extremumValue, curve.asymptoteSlip, curve.asymptoteValue,
                               curve.stiffnessFactor};
}

KitSpringDesc ToKit(const JointSpring& spring)
{
    return KitSpringDesc{spring.spring, spring.damper, spring.targetPosition};
}
}

template <class TransferFunction>
void WheelFrictionCurve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(extremumSlip, "extremumSlip", 0x800);
    transfer.Transfer(extremumValue, "extremumValue", 0x800);
    transfer.Transfer(asymptoteSlip, "asymptoteSlip", 0x800);
    transfer.Transfer(asymptoteValue, "asymptoteValue", 0x800);
    transfer.Transfer(stiffnessFactor, "stiffnessFactor", 0x800);
}

void WheelCollider::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void WheelCollider::Reset()
{
    Super::Reset();
    // The members are written directly, with no call to the kit; SmartReset goes through the
    // setters instead.
    m_Center = Vector3f::Zero();
    m_SuspensionSpring = JointSpring{1.0f, 0.0f, 0.0f};
    m_ForwardFriction = wheel_collider::kDefaultCurve;
    m_SidewaysFriction = wheel_collider::kDefaultCurve;
    m_Radius = 1.0f;
    m_SuspensionDistance = 0.1f;
    m_Mass = 1.0f;
}

// The spring and the mass keep their values.
void WheelCollider::SmartReset()
{
    Super::SmartReset();
    AABB bounds;
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && CalculateLocalAABB(*gameObject, bounds))
    {
        // The box's half height becomes the radius and a tenth of it the travel: 0.4 gives 0.4 and
        // 0.04. The x and z extents play no part.
        SetCenter(bounds.center);
        SetRadius(bounds.extents.y);
        SetSuspensionDistance(0.1f * bounds.extents.y);
    }
    else
    {
        SetCenter(Vector3f::Zero());
        SetRadius(1.0f);
        SetSuspensionDistance(0.1f);
    }
    SetForwardFriction(wheel_collider::kDefaultCurve);
    SetSidewaysFriction(wheel_collider::kDefaultCurve);
}

void WheelCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // A shape that already exists was built from the values before the load, so each one is sent
    // again.
    if (m_Shape != nullptr)
    {
        SetCenter(m_Center);
        SetRadius(m_Radius);
        SetSuspensionDistance(m_SuspensionDistance);
        SetSuspensionSpring(m_SuspensionSpring);
        SetForwardFriction(m_ForwardFriction);
        SetSidewaysFriction(m_SidewaysFriction);
        SetMass(m_Mass);
    }
    Super::AwakeFromLoad(mode);
}

float WheelCollider::GetScaledRadius()
{
    Transform* transform = GetTransform();
    const float scaleY = transform != nullptr ? transform->GetWorldScaleLossy().y : 1.0f;
    // A mirrored scale gives a negative product, so its size is used: radius 0.5 under a y scale
    // of -2 is 1. A zero scale ends at the floor.
    return std::max(std::fabs(m_Radius * scaleY), wheel_collider::kMinimumValue);
}

float WheelCollider::GetScaledSuspensionDistance()
{
    Transform* transform = GetTransform();
    const float scaleY = transform != nullptr ? transform->GetWorldScaleLossy().y : 1.0f;
    return std::max(std::fabs(m_SuspensionDistance * scaleY), wheel_collider::kMinimumValue);
}

float WheelCollider::GetInverseWheelMass() const
{
    // A loaded mass does not pass the floor in SetMass, since setting an equal value stores
    // nothing. This guard keeps a loaded 0 from being divided by and returns 100000.
    return m_Mass < wheel_collider::kMinimumValue ? wheel_collider::kInverseOfMinimumMass : 1.0f / m_Mass;
}

void WheelCollider::WakeBody()
{
    // Without this a sleeping body would not react to the changed wheel until something else woke
    // it.
    if (m_Shape != nullptr)
        m_Shape->GetActor().WakeUp(wheel_collider::kWakeInterval);
}

void WheelCollider::Create(Rigidbody* excluded)
{
    using namespace wheel_collider;
    Cleanup();
    KitShapeDesc description;
    description.type = kKitShapeWheel;
    description.radius = GetScaledRadius();
    description.suspensionTravel = GetScaledSuspensionDistance();
    description.suspension = ToKit(m_SuspensionSpring);
    description.inverseWheelMass = GetInverseWheelMass();
    description.wheelFlags = kSlipAsVelocities;
    description.materialIndex = kWheelMaterialIndex;
    description.longitudinalTireForceFunction = ToKit(m_ForwardFriction);
    description.lateralTireForceFunction = ToKit(m_SidewaysFriction);
    // Motor, brake and steering start at zero on each rebuild; they are not carried over from the
    // earlier shape.
    description.motorTorque = 0.0f;
    description.brakeTorque = 0.0f;
    description.steerAngle = 0.0f;
    m_IsTrigger = false;
    if (FindOwningRigidbody(excluded) == nullptr)
    {
        LogError("WheelCollider requires an attached Rigidbody to function.", GetInstanceID());
        return;
    }
    // Without the material: the wheel keeps material 2.
    CreateShapeFromDescription(description, false, excluded);
}

void WheelCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    m_Shape->SetRadius(GetScaledRadius());
    m_Shape->SetSuspensionTravel(GetScaledSuspensionDistance());
    WakeBody();
}

bool WheelCollider::ComputeLocalPose(Transform&, Transform& bodyTransform, KitPose& pose)
{
    return ComputeLocalPoseFromWorld(WorldPoseAt(m_Center), bodyTransform, pose);
}

void WheelCollider::PlaceStaticShape()
{
    if (m_Shape != nullptr)
        m_Shape->SetGlobalPose(WorldPoseAt(m_Center));
}

// Re-poses the wheel on its body; a new owner waits for the next rebuild, and the body's mass
// never changes with it.
void WheelCollider::TransformChanged(uint32_t mask)
{
    if (m_Shape == nullptr)
        return;
    // With an owner the pose is relative to its body; without one, or without a transform, the
    // wheel is placed in the world.
    Rigidbody* body = GetAttachedRigidbody();
    GameObject* bodyObject = body != nullptr ? body->GetGameObject() : nullptr;
    Transform* transform = GetTransform();
    Transform* bodyTransform =
        bodyObject != nullptr ? static_cast<Transform*>(bodyObject->GetTransformComponent()) : nullptr;
    KitPose pose;
    if (transform != nullptr && bodyTransform != nullptr)
    {
        // A pose that cannot be computed leaves the wheel where it was.
        if (ComputeLocalPose(*transform, *bodyTransform, pose))
            m_Shape->SetLocalPose(pose);
    }
    else
    {
        PlaceStaticShape();
    }
    // The y scale enters the radius and the travel as well as the place, so both are sent again.
    if ((mask & wheel_collider::kScaleBit) != 0)
        ScaleChanged();
    WakeBody();
}

void WheelCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape == nullptr)
        return;
    TransformChanged(wheel_collider::kPositionAndRotation);
    WakeBody();
}

void WheelCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetRadius(GetScaledRadius());
    WakeBody();
}

void WheelCollider::SetSuspensionDistance(float distance)
{
    m_SuspensionDistance = distance;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetSuspensionTravel(GetScaledSuspensionDistance());
    WakeBody();
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring)
{
    m_SuspensionSpring = spring;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetSuspension(wheel_collider::ToKit(spring));
    WakeBody();
}

void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve)
{
    if (!(curve == m_ForwardFriction))
        m_ForwardFriction = curve;
    // The curve is sent on even when it equals the stored one: AwakeFromLoad passes the member
    // itself, and the shape may still hold the earlier curve.
    if (m_Shape == nullptr)
        return;
    m_Shape->SetLongitudalTireForceFunction(wheel_collider::ToKit(curve));
    WakeBody();
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve)
{
    if (!(curve == m_SidewaysFriction))
        m_SidewaysFriction = curve;
    if (m_Shape == nullptr)
        return;
    m_Shape->SetLateralTireForceFunction(wheel_collider::ToKit(curve));
    WakeBody();
}

void WheelCollider::SetMass(float mass)
{
    // A NaN mass is no larger than the floor: the floor is stored, so the wheel keeps a mass above 0.
    if (mass != m_Mass)
        m_Mass = mass > wheel_collider::kMinimumValue ? mass : wheel_collider::kMinimumValue;
    if (m_Shape == nullptr)
        return;
    // The inverse comes from the stored value, not from the argument: a mass of -1 set over 1
    // stores 0.00001 and sends about 100000.
    m_Shape->SetInverseWheelMass(GetInverseWheelMass());
    WakeBody();
}

// Only the component's fields come before the wheel's: no material, no trigger flag.
template <class TransferFunction>
void WheelCollider::Transfer(TransferFunction& transfer)
{
    Component::Transfer(transfer);
    transfer.Transfer(m_Center, "m_Center");
    transfer.Transfer(m_Radius, "m_Radius", 0x800);
    transfer.Transfer(m_SuspensionDistance, "m_SuspensionDistance", 0x800);
    transfer.Transfer(m_SuspensionSpring, "m_SuspensionSpring", 0x800);
    transfer.Transfer(m_Mass, "m_Mass", 0x800);
    transfer.Transfer(m_ForwardFriction, "m_ForwardFriction");
    transfer.Transfer(m_SidewaysFriction, "m_SidewaysFriction");
    transfer.Transfer(m_Enabled, "m_Enabled", 0x101);
    transfer.Align();
}

IMPLEMENT_OBJECT_SERIALIZE(WheelCollider)
