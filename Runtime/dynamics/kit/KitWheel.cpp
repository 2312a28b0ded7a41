// The kit's ray-cast wheel. Before every library step each wheel casts a ray from its origin
// down its -y axis over its travel and radius; on ground it pushes its body up by its
// suspension spring (and stops it where the suspension bottoms out), and its two tire curves,
// fed the lateral and longitudinal slip velocities, push against the slip. Every impulse is
// held to what removes the slip within the step, so stiff curves stay stable. The free-rolling
// wheel's own speed follows the ground through its inverse mass.
#include <algorithm>
#include <cmath>

#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitInternals.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/KitShape.h"

namespace
{
// The closest solid shape along the ray other than the wheel's own actor's, of a group the
// wheel's group collides with.
class WheelRayCallback final : public btCollisionWorld::ClosestRayResultCallback
{
public:
    WheelRayCallback(const btVector3& from, const btVector3& to, const KitShape& wheel)
        : ClosestRayResultCallback(from, to), m_Wheel(wheel)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != m_Wheel.GetActor().GetCollisionObject() && object->getUserIndex() == kKitObjectActor &&
               ClosestRayResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        const KitShape* shape = KitShapeOfContact(result.m_collisionObject, child);
        if (shape == nullptr || !shape->IsSolid() ||
            !m_Wheel.GetActor().GetScene().GetGroupCollisionFlag(m_Wheel.GetGroup(), shape->GetGroup()))
            return m_closestHitFraction;
        hitShape = shape;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const KitShape* hitShape = nullptr;

private:
    const KitShape& m_Wheel;
};

btRigidBody* DynamicBodyOf(const btCollisionObject* object)
{
    btRigidBody* body = const_cast<btRigidBody*>(btRigidBody::upcast(object));
    return body != nullptr && body->getInvMass() > 0.0f ? body : nullptr;
}

btVector3 PointVelocity(const btRigidBody* body, const btVector3& point)
{
    return body != nullptr ? body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

float ImpulseDenominator(const btRigidBody* body, const btVector3& point, const btVector3& direction)
{
    return body != nullptr ? body->computeImpulseDenominator(point, direction) : 0.0f;
}

void ApplyImpulse(btRigidBody* body, const btVector3& impulse, const btVector3& point)
{
    if (body == nullptr)
        return;
    body->activate();
    body->applyImpulse(impulse, point - body->getCenterOfMassPosition());
}

// The direction along the ground of a wheel axis; zero when the axis stands on the ground.
btVector3 AlongGround(const btVector3& axis, const btVector3& normal)
{
    btVector3 along = axis - normal * axis.dot(normal);
    const btScalar length = along.length();
    return length > 1e-6f ? along / length : btVector3(0, 0, 0);
}

// The impulse of a tire curve against a slip velocity, held to what stops the slip in the step.
float TireImpulse(const KitTireFunctionDesc& curve, float slip, float denominator, float dt)
{
    if (slip == 0.0f || denominator <= 0.0f)
        return 0.0f;
    const float stopping = std::fabs(slip) / denominator;
    return std::min(curve.Evaluate(slip) * dt, stopping) * (slip > 0.0f ? 1.0f : -1.0f);
}
}

void KitShape::StepWheel(float dt)
{
    btRigidBody* body = m_Actor.GetBody();
    // A sleeping body keeps its wheels' last contacts.
    if (body == nullptr || dt <= 0.0f || body->getInvMass() <= 0.0f ||
        body->getActivationState() == ISLAND_SLEEPING)
        return;
    m_Wheel.touching = false;
    const KitPose pose = GetGlobalPose();
    const btQuaternion rotation = ToBullet(pose.rotation);
    const btVector3 down = quatRotate(rotation, btVector3(0, -1, 0));
    const btVector3 from = ToBullet(pose.position);
    const float reach = m_Wheel.suspensionTravel + m_Radius;
    const btVector3 to = from + down * reach;
    WheelRayCallback ray(from, to, *this);
    m_Actor.GetScene().GetWorld().world->rayTest(from, to, ray);
    if (!ray.hasHit())
        return;

    const btVector3 point = ray.m_hitPointWorld;
    const btVector3 normal = ray.m_hitNormalWorld.normalized();
    btRigidBody* ground = DynamicBodyOf(ray.m_collisionObject);
    m_Wheel.touching = true;
    m_Wheel.contactPoint = FromBullet(point);
    m_Wheel.contactNormal = FromBullet(normal);

    // Suspension: compressed as far as the ground reaches into the travel.
    const float distance = ray.m_closestHitFraction * reach;
    const float travel = m_Wheel.suspensionTravel;
    const float compression = std::clamp(travel - (distance - m_Radius), 0.0f, travel);
    // The spring pushes along the ground's normal: on a tilted body its own axis would drive
    // the free-rolling wheels along the ground.
    const btVector3 up = normal.dot(down) < 0.0f ? normal : -down;
    const btVector3 velocity = PointVelocity(body, point) - PointVelocity(ground, point);
    const float closing = -velocity.dot(up);  // compressing speed
    const KitSpringDesc& spring = m_Wheel.suspension;
    float push = (spring.spring * (compression - spring.targetValue * travel) + spring.damper * closing) * dt;
    push = std::max(push, 0.0f);
    // Bottomed out: the suspension cannot give further, the ground stops the closing speed.
    const float upDenominator = ImpulseDenominator(body, point, up) + ImpulseDenominator(ground, point, up);
    if (distance <= m_Radius && closing > 0.0f && upDenominator > 0.0f)
        push = std::max(push, closing / upDenominator);
    ApplyImpulse(body, up * push, point);
    ApplyImpulse(ground, -up * push, point);

    // Tires, after the suspension's impulse. They push, and their slip is taken, at the height
    // of the body's centre of mass: at the ground, wheels each stopping their own slip would
    // rock the body against one another (the roll is the suspension's to damp).
    const btVector3 centre = body->getCenterOfMassPosition();
    const btVector3 tirePoint = point + up * (centre - point).dot(up);
    const btVector3 slipVelocity = PointVelocity(body, tirePoint) - PointVelocity(ground, point);
    const float steer = m_Wheel.steerAngle;
    const btVector3 forwardAxis =
        quatRotate(rotation, btVector3(std::sin(steer), 0, std::cos(steer)));
    const btVector3 sideAxis = quatRotate(rotation, btVector3(std::cos(steer), 0, -std::sin(steer)));
    const btVector3 forward = AlongGround(forwardAxis, normal);
    const btVector3 side = AlongGround(sideAxis, normal);

    if (!forward.isZero())
    {
        const float longitudinalSlip = slipVelocity.dot(forward) - m_Wheel.axleSpeed;
        const float denominator = ImpulseDenominator(body, tirePoint, forward) +
                                  ImpulseDenominator(ground, point, forward) + m_Wheel.inverseWheelMass;
        const float impulse = TireImpulse(m_Wheel.longitudinal, longitudinalSlip, denominator, dt);
        ApplyImpulse(body, -forward * impulse, tirePoint);
        ApplyImpulse(ground, forward * impulse, point);
        m_Wheel.axleSpeed += impulse * m_Wheel.inverseWheelMass;
    }
    if (!side.isZero())
    {
        const float lateralSlip = slipVelocity.dot(side);
        const float denominator = ImpulseDenominator(body, tirePoint, side) + ImpulseDenominator(ground, point, side);
        const float impulse = TireImpulse(m_Wheel.lateral, lateralSlip, denominator, dt);
        ApplyImpulse(body, -side * impulse, tirePoint);
        ApplyImpulse(ground, side * impulse, point);
    }
}

bool KitShape::GetWheelContact(Vector3f& point, Vector3f& normal) const
{
    if (m_Type != kKitShapeWheel || !m_Wheel.touching)
        return false;
    point = m_Wheel.contactPoint;
    normal = m_Wheel.contactNormal;
    return true;
}

// Each setting is refused, the wheel keeping its last one, where the description test would
// refuse it.
void KitShape::SetSuspensionTravel(float travel)
{
    if (AcceptsValue(KitValidNotNegative(travel), "Suspension travel must be finite and not negative"))
        m_Wheel.suspensionTravel = travel;
}

void KitShape::SetSuspension(const KitSpringDesc& spring)
{
    if (AcceptsValue(spring.IsValid(), "Suspension spring and damper must be finite and not negative"))
        m_Wheel.suspension = spring;
}

void KitShape::SetInverseWheelMass(float inverseMass)
{
    if (AcceptsValue(KitValidPositive(inverseMass), "Inverse wheel mass must be finite and above 0"))
        m_Wheel.inverseWheelMass = inverseMass;
}

void KitShape::SetLongitudalTireForceFunction(const KitTireFunctionDesc& curve)
{
    if (AcceptsValue(curve.IsValid(), "Tire force function is invalid"))
        m_Wheel.longitudinal = curve;
}

void KitShape::SetLateralTireForceFunction(const KitTireFunctionDesc& curve)
{
    if (AcceptsValue(curve.IsValid(), "Tire force function is invalid"))
        m_Wheel.lateral = curve;
}
