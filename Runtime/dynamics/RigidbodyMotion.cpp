// How a rigidbody moves: velocities, forces, placing and kinematic moves, sleep, the transform
// moving the body, and root motion from the animator.
#include <cmath>
#include <string>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/dynamics/Collider.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/PhysicsTransformMessages.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/core/modules/RootMotionData.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitShape.h"

namespace rigidbody_motion
{
constexpr float kWakeUpCounter = 0.4f;
constexpr float kMinimumExplosionRadius = 1e-5f;
constexpr float kMinimumExplosionDirection = 1e-5f;

// Bits of the transform change mask.
constexpr uint32_t kPositionBit = 1;
constexpr uint32_t kRotationBit = 2;
constexpr uint32_t kScaleBit = 8;
// Set when a kinematic body should only get a new target; without it TransformChanged also puts
// the body at the new pose at once.
constexpr uint32_t kMoveKinematicByTargetOnly = 16;

KitForceMode ToKitForceMode(ForceMode mode)
{
    return static_cast<KitForceMode>(mode);
}

// A value that is not a number or infinite would make the body's pose NaN for good (and take it
// out of the simulation): it is refused, and the body keeps what it had.
template <class Value>
bool AcceptFinite(const Rigidbody& body, const Value& value, const char* operation)
{
    if (IsFinite(value))
        return true;
    LogError(std::string("Rigidbody.") + operation + " was given a value that is not finite; it is ignored",
             body.GetInstanceID());
    return false;
}
}

// The getters give neutral values without an actor: zero velocity and position, identity rotation.
Vector3f Rigidbody::GetVelocity() const
{
    return m_Actor != nullptr ? m_Actor->GetLinearVelocity() : Vector3f::Zero();
}

// Unlike the force methods, the velocity setters neither test for a kinematic body nor call WakeUp
// themselves.
void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr && rigidbody_motion::AcceptFinite(*this, velocity, "velocity"))
        m_Actor->SetLinearVelocity(velocity);
}

Vector3f Rigidbody::GetAngularVelocity() const
{
    return m_Actor != nullptr ? m_Actor->GetAngularVelocity() : Vector3f::Zero();
}

void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr && rigidbody_motion::AcceptFinite(*this, velocity, "angularVelocity"))
        m_Actor->SetAngularVelocity(velocity);
}

void Rigidbody::AddForce(const Vector3f& force, ForceMode mode)
{
    // The finite test comes last, so a bad value is logged only when the force would otherwise
    // have been applied.
    if (m_Actor == nullptr || m_IsKinematic || !rigidbody_motion::AcceptFinite(*this, force, "AddForce"))
        return;
    m_Actor->AddForce(force, rigidbody_motion::ToKitForceMode(mode));
    // Each accepted force restarts the wake counter, even a force of zero.
    m_Actor->WakeUp(rigidbody_motion::kWakeUpCounter);
}

void Rigidbody::AddRelativeForce(const Vector3f& force, ForceMode mode)
{
    if (m_Actor == nullptr || m_IsKinematic || !rigidbody_motion::AcceptFinite(*this, force, "AddRelativeForce"))
        return;
    // Same path as AddForce, but the vector is given in the body's own axes.
    m_Actor->AddLocalForce(force, rigidbody_motion::ToKitForceMode(mode));
    m_Actor->WakeUp(rigidbody_motion::kWakeUpCounter);
}

void Rigidbody::AddTorque(const Vector3f& torque, ForceMode mode)
{
    if (m_Actor == nullptr || m_IsKinematic || !rigidbody_motion::AcceptFinite(*this, torque, "AddTorque"))
        return;
    m_Actor->AddTorque(torque, rigidbody_motion::ToKitForceMode(mode));
    m_Actor->WakeUp(rigidbody_motion::kWakeUpCounter);
}

void Rigidbody::AddRelativeTorque(const Vector3f& torque, ForceMode mode)
{
    if (m_Actor == nullptr || m_IsKinematic || !rigidbody_motion::AcceptFinite(*this, torque, "AddRelativeTorque"))
        return;
    m_Actor->AddLocalTorque(torque, rigidbody_motion::ToKitForceMode(mode));
    m_Actor->WakeUp(rigidbody_motion::kWakeUpCounter);
}

void Rigidbody::AddForceAtPosition(const Vector3f& force, const Vector3f& position, ForceMode mode)
{
    // The two values are tested one after the other, so a bad force is reported without looking at
    // the position, and one call logs at most one error.
    if (m_Actor == nullptr || m_IsKinematic || !rigidbody_motion::AcceptFinite(*this, force, "AddForceAtPosition") ||
        !rigidbody_motion::AcceptFinite(*this, position, "AddForceAtPosition"))
        return;
    m_Actor->AddForceAtPos(force, position, rigidbody_motion::ToKitForceMode(mode));
    m_Actor->WakeUp(rigidbody_motion::kWakeUpCounter);
}

// Measures against axis-aligned world boxes, not the real surfaces, so for a rotated or round
// shape the result can lie off the shape. sqrDistance is written on every path; without a body it
// is 0 and the point itself comes back.
Vector3f Rigidbody::ClosestPointOnBody(const Vector3f& point, float& sqrDistance) const
{
    if (m_Actor == nullptr)
    {
        sqrDistance = 0.0f;
        return point;
    }
    const std::vector<KitShape*>& shapes = m_Actor->GetShapes();
    if (shapes.empty())
    {
        const Vector3f center = m_Actor->GetCMassGlobalPosition();
        sqrDistance = SqrMagnitude(center - point);
        return center;
    }
    Vector3f best = point;
    // Starting at infinity lets the first shape with a finite distance replace the starting value.
    sqrDistance = INFINITY;
    for (const KitShape* shape : shapes)
    {
        Vector3f min;
        Vector3f max;
        shape->GetWorldBounds(min, max);
        float distance = 0.0f;
        // The bounds arrive as corners and are turned into centre and half size: min 1 and max 3
        // on an axis become centre 2 and extent 1.
        const Vector3f closest = ClosestPointOnBounds(ColliderBounds{(min + max) * 0.5f, (max - min) * 0.5f}, point,
                                                      distance);
        // The first strictly nearest shape wins.
        if (distance < sqrDistance)
        {
            sqrDistance = distance;
            best = closest;
        }
    }
    return best;
}

// Pushes the body away from the explosion at the closest point of its boxes. Strength comes from
// the true distance and direction from the shifted source, which is why the closest point may be
// looked up twice.
void Rigidbody::AddExplosionForce(float force, const Vector3f& position, float radius, float upwardsModifier,
                                  ForceMode mode)
{
    using namespace rigidbody_motion;
    // The two scalars are packed into one vector so a single test covers both.
    if (m_Actor == nullptr ||
        !AcceptFinite(*this, Vector3f(force, upwardsModifier, 0.0f), "AddExplosionForce") ||
        !AcceptFinite(*this, position, "AddExplosionForce"))
        return;
    float sqrDistance = 0.0f;
    Vector3f closest = ClosestPointOnBody(position, sqrDistance);
    Vector3f source = position;
    if (upwardsModifier != 0.0f)
    {
        // The push comes from below the explosion; the falloff keeps the true distance.
        source = position - Vector3f(0.0f, upwardsModifier, 0.0f);
        // With the explosion at height 0 and a modifier of 2 the source sits at height -2, which
        // tilts the push upwards. The closest point is taken again for that source, while
        // sqrDistance keeps the value for the real position.
        float ignored = 0.0f;
        closest = ClosestPointOnBody(source, ignored);
    }
    float falloff = 1.0f;
    // With radius 10 and a squared distance of 16 the distance is 4 and the falloff 0.6; at 10 or
    // beyond it is 0. A radius of practically zero skips this, so the full force applies at any
    // distance.
    if (radius > kMinimumExplosionRadius)
        falloff = 1.0f - std::fmin(std::fmax(std::sqrt(sqrDistance) / radius, 0.0f), 1.0f);
    Vector3f direction = closest - source;
    const float length = Magnitude(direction);
    // When the source lies on or inside the closest point's tolerance there is no usable
    // direction, and dividing by the length would blow up, so the push goes straight up.
    direction = length > kMinimumExplosionDirection ? direction / length : Vector3f(0.0f, 1.0f, 0.0f);
    if (m_IsKinematic)
        return;
    // Goes through AddForceAtPosition, so a body outside the radius gets a zero force but is still
    // woken.
    AddForceAtPosition(force * falloff * direction, closest, mode);
}

Vector3f Rigidbody::GetPosition() const
{
    return m_Actor != nullptr ? m_Actor->GetGlobalPosition() : Vector3f::Zero();
}

Quaternionf Rigidbody::GetRotation() const
{
    return m_Actor != nullptr ? m_Actor->GetGlobalOrientation() : Quaternionf::Identity();
}

// Places the body at once. A kinematic body gets its target set to the same place, so no earlier
// target stays in force. Clearing m_KinematicMoved makes the body the source of the pose again,
// and the fixed step's write-back then copies it to the transform.
void Rigidbody::SetPosition(const Vector3f& position)
{
    if (m_Actor == nullptr || !rigidbody_motion::AcceptFinite(*this, position, "position"))
        return;
    if (m_IsKinematic)
    {
        m_Actor->SetGlobalPosition(position);
        m_Actor->MoveGlobalPosition(position);
        m_KinematicMoved = false;
        return;
    }
    // Without the mark, interpolation would blend from the pose before the jump and show the body
    // sliding to its new place.
    MarkTeleported();
    m_Actor->SetGlobalPosition(position);
}

void Rigidbody::SetRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr || !rigidbody_motion::AcceptFinite(*this, rotation, "rotation"))
        return;
    if (m_IsKinematic)
    {
        m_Actor->SetGlobalOrientation(rotation);
        m_Actor->MoveGlobalOrientation(rotation);
        m_KinematicMoved = false;
        return;
    }
    MarkTeleported();
    m_Actor->SetGlobalOrientation(rotation);
}

// A kinematic body only receives a target here, unlike in SetPosition. A dynamic body is placed
// directly but not marked as teleported, so interpolation keeps smoothing across the move.
void Rigidbody::MovePosition(const Vector3f& position)
{
    if (m_Actor == nullptr || !rigidbody_motion::AcceptFinite(*this, position, "MovePosition"))
        return;
    if (m_IsKinematic)
    {
        m_Actor->MoveGlobalPosition(position);
        m_KinematicMoved = false;
        return;
    }
    m_Actor->SetGlobalPosition(position);
}

// The rotation counterpart of MovePosition, with the same split between kinematic target and
// direct placement.
void Rigidbody::MoveRotation(const Quaternionf& rotation)
{
    if (m_Actor == nullptr || !rigidbody_motion::AcceptFinite(*this, rotation, "MoveRotation"))
        return;
    if (m_IsKinematic)
    {
        m_Actor->MoveGlobalOrientation(rotation);
        m_KinematicMoved = false;
        return;
    }
    m_Actor->SetGlobalOrientation(rotation);
}

void Rigidbody::Sleep()
{
    if (m_Actor != nullptr)
        m_Actor->PutToSleep();
}

// A rigidbody without an actor counts as awake, so callers that skip sleeping bodies go on and
// read the neutral pose.
bool Rigidbody::IsSleeping() const
{
    return m_Actor != nullptr && m_Actor->IsSleeping();
}

void Rigidbody::WakeUp()
{
    if (m_Actor != nullptr)
        m_Actor->WakeUp(rigidbody_motion::kWakeUpCounter);
}

// Carries a change of the transform over to the body. The mask picks which parts are copied, and a
// kinematic body gets a target as well as, or instead of, a direct placement.
void Rigidbody::TransformChanged(uint32_t mask)
{
    using namespace rigidbody_motion;
    if (m_Actor == nullptr || AreRigidbodyTransformMessagesMuted())
        return;
    // While the fixed step writes transforms, an awake dynamic body is the source of the
    // change; a sleeping or kinematic one (a child moved with its parent) still follows.
    const PhysicsManager* manager = GetPhysicsManagerPointer();
    if (manager != nullptr && !manager->GetTransformMessagesEnabled() && !m_IsKinematic && !IsSleeping())
        return;
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
    if (transform == nullptr)
        return;

    // A transform placed at NaN or infinity would take the body out of the simulation for good:
    // the body stays where it was (and the write-back puts the transform back on a moving one).
    Vector3f worldPosition;
    Quaternionf worldRotation;
    transform->GetPositionAndRotation(worldPosition, worldRotation);
    if (!IsFinite(worldPosition) || !IsFinite(worldRotation))
    {
        LogError("The transform of a Rigidbody was moved to a place that is not finite; the body stays where it was",
                 GetInstanceID());
        return;
    }

    // Matters only for kinematic bodies; a dynamic body is placed directly in either case.
    const bool teleport = (mask & kMoveKinematicByTargetOnly) == 0;
    // A scale change counts as a full pose change. Masks 3 and 8 both copy position and rotation,
    // 1 copies the position alone, and 17 copies the position as a target without a teleport.
    const bool both = ((mask & kPositionBit) != 0 && (mask & kRotationBit) != 0) || (mask & kScaleBit) != 0;
    if (both)
    {
        KitPose pose;
        transform->GetPositionAndRotation(pose.position, pose.rotation);
        if (m_IsKinematic)
        {
            if (teleport)
                m_Actor->SetGlobalPose(pose);
            m_Actor->MoveGlobalPose(pose);
            // Marks the transform as the source of the pose, so the write-back leaves it alone.
            // SetPosition, SetRotation and the Move methods clear the mark again.
            m_KinematicMoved = true;
            return;
        }
        m_Actor->SetGlobalPose(pose);
        MarkTeleported();
    }
    else if ((mask & kRotationBit) != 0)
    {
        // Only the rotation is copied. The transform's position may be an interpolated one that
        // differs from the simulated one, and it must not overwrite the body's position.
        const Quaternionf rotation = transform->GetRotation();
        if (m_IsKinematic)
        {
            if (teleport)
                m_Actor->SetGlobalOrientation(rotation);
            m_Actor->MoveGlobalOrientation(rotation);
            m_KinematicMoved = true;
            return;
        }
        m_Actor->SetGlobalOrientation(rotation);
        MarkTeleported();
    }
    else if ((mask & kPositionBit) != 0)
    {
        const Vector3f position = transform->GetPosition();
        if (m_IsKinematic)
        {
            if (teleport)
                m_Actor->SetGlobalPosition(position);
            m_Actor->MoveGlobalPosition(position);
            m_KinematicMoved = true;
            return;
        }
        m_Actor->SetGlobalPosition(position);
        MarkTeleported();
    }
}

// Applies the animator's motion to the body at most once: didApply is set when it is done and
// tested on entry. Without an actor the flag stays as it was, so the motion is not marked as used.
void Rigidbody::ApplyRootMotion(RootMotionData& motion)
{
    if (m_Actor == nullptr || motion.didApply)
        return;
    if (m_IsKinematic)
    {
        // The step is added to the body's own position rather than the transform's, and both
        // setters leave the body as the source for the write-back.
        SetPosition(GetPosition() + motion.deltaPosition);
        SetRotation(motion.targetRotation);
        motion.didApply = true;
        return;
    }
    const TimeManager* time = GetTimeManagerPointer();
    // Turns the frame's displacement into a velocity: 0.1 units in a frame of 0.02 s become 5
    // units per second. Without a time manager the displacement is taken as the velocity.
    const float inverseDelta = time != nullptr ? time->GetInvDeltaTime() : 1.0f;
    const Vector3f desired = motion.deltaPosition * inverseDelta;
    const float weight = motion.gravityWeight;
    if (m_UseGravity)
    {
        if (const PhysicsManager* manager = GetPhysicsManagerPointer())
            AddForce(-(1.0f - weight) * manager->GetGravity(), kForceModeForce);
    }
    // Horizontal motion comes from the animation; vertical blends gravity's by the weight.
    const Quaternionf rotation = GetRotation();
    const Quaternionf inverse = Conjugate(rotation);
    // The blend works in the body's axes, so "vertical" means the body's own up axis, not the
    // world's.
    const Vector3f localDesired = RotateVectorByQuat(inverse, desired);
    const Vector3f localCurrent = RotateVectorByQuat(inverse, GetVelocity());
    // With weight 0.25, a current vertical speed of -4 and a desired one of 2, the result is -1 +
    // 1.5 = 0.5. Weight 1 keeps the current vertical speed, weight 0 takes the animation's.
    const Vector3f local(localDesired.x, weight * localCurrent.y + (1.0f - weight) * localDesired.y, localDesired.z);
    SetVelocity(RotateVectorByQuat(rotation, local));
    // On this dynamic path the rotation is set directly, without a teleport mark, so interpolation
    // is not interrupted each frame.
    MoveRotation(motion.targetRotation);
    motion.didApply = true;
}
