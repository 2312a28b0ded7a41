/*
 * Gives one read interface over the library's separate joint classes. Getters for settings that
 * only some kinds have look at the native type, cast to the matching class and read from there; a
 * kind without a case gets a neutral value instead of an error. A returned 0 or false can
 * therefore mean either the joint's real setting or that the kind was not asked, and GetType tells
 * these apart. The handle is used unchecked and must refer to a living joint.
 */
#include "Runtime/physics2d/box2d/Box2DJoint.h"

#include "Runtime/physics2d/box2d/Box2DNative.h"

Box2DJointType Box2DJoint::GetType() const
{
    switch (m_Joint->GetType())
    {
    case e_revoluteJoint:
        return Box2DJointType::kRevolute;
    case e_prismaticJoint:
        return Box2DJointType::kPrismatic;
    case e_wheelJoint:
        return Box2DJointType::kWheel;
    // The distance joint has no case of its own: every native type other than the three above is
    // reported as kDistance.
    default:
        return Box2DJointType::kDistance;
    }
}

void* Box2DJoint::GetUserData() const
{
    return reinterpret_cast<void*>(m_Joint->GetUserData().pointer);
}

Box2DBody Box2DJoint::GetBodyA() const
{
    return Box2DBody(m_Joint->GetBodyA());
}

Box2DBody Box2DJoint::GetBodyB() const
{
    return Box2DBody(m_Joint->GetBodyB());
}

bool Box2DJoint::GetCollideConnected() const
{
    return m_Joint->GetCollideConnected();
}

// Each joint kind keeps its anchors and settings in its own class.
Vector2f Box2DJoint::GetLocalAnchorA() const
{
    // The casts are not checked at run time, so each case must name the class that belongs to its
    // type value. The anchor is in body A's local space and does not change as the bodies move.
    switch (m_Joint->GetType())
    {
    case e_distanceJoint:
        return FromBox2D(static_cast<b2DistanceJoint*>(m_Joint)->GetLocalAnchorA());
    case e_revoluteJoint:
        return FromBox2D(static_cast<b2RevoluteJoint*>(m_Joint)->GetLocalAnchorA());
    case e_prismaticJoint:
        return FromBox2D(static_cast<b2PrismaticJoint*>(m_Joint)->GetLocalAnchorA());
    case e_wheelJoint:
        return FromBox2D(static_cast<b2WheelJoint*>(m_Joint)->GetLocalAnchorA());
    default:
        return Vector2f();
    }
}

// In body B's local space, so it cannot be compared with anchor A until both are taken to world
// space.
Vector2f Box2DJoint::GetLocalAnchorB() const
{
    switch (m_Joint->GetType())
    {
    case e_distanceJoint:
        return FromBox2D(static_cast<b2DistanceJoint*>(m_Joint)->GetLocalAnchorB());
    case e_revoluteJoint:
        return FromBox2D(static_cast<b2RevoluteJoint*>(m_Joint)->GetLocalAnchorB());
    case e_prismaticJoint:
        return FromBox2D(static_cast<b2PrismaticJoint*>(m_Joint)->GetLocalAnchorB());
    case e_wheelJoint:
        return FromBox2D(static_cast<b2WheelJoint*>(m_Joint)->GetLocalAnchorB());
    default:
        return Vector2f();
    }
}

Vector2f Box2DJoint::GetLocalAxisA() const
{
    switch (m_Joint->GetType())
    {
    case e_prismaticJoint:
        return FromBox2D(static_cast<b2PrismaticJoint*>(m_Joint)->GetLocalAxisA());
    case e_wheelJoint:
        return FromBox2D(static_cast<b2WheelJoint*>(m_Joint)->GetLocalAxisA());
    default:
        // Kinds without an axis get the x axis rather than a zero vector, so the result still has
        // a direction.
        return Vector2f{1.0f, 0.0f};
    }
}

// The angle of body B minus that of body A, in radians, at which the joint counts as unturned.
// With a reference of 1.5, A at 0.5 and B at 2.25, the joint angle is 2.25 - 0.5 - 1.5 = 0.25.
float Box2DJoint::GetReferenceAngle() const
{
    switch (m_Joint->GetType())
    {
    case e_revoluteJoint:
        return static_cast<b2RevoluteJoint*>(m_Joint)->GetReferenceAngle();
    case e_prismaticJoint:
        return static_cast<b2PrismaticJoint*>(m_Joint)->GetReferenceAngle();
    default:
        return 0.0f;
    }
}

bool Box2DJoint::IsLimitEnabled() const
{
    switch (m_Joint->GetType())
    {
    case e_revoluteJoint:
        return static_cast<b2RevoluteJoint*>(m_Joint)->IsLimitEnabled();
    case e_prismaticJoint:
        return static_cast<b2PrismaticJoint*>(m_Joint)->IsLimitEnabled();
    default:
        return false;
    }
}

// Radians for a revolute joint, a distance along the axis for a prismatic one. The value is stored
// even while the limit is off, so ask IsLimitEnabled whether it applies.
float Box2DJoint::GetLowerLimit() const
{
    switch (m_Joint->GetType())
    {
    case e_revoluteJoint:
        return static_cast<b2RevoluteJoint*>(m_Joint)->GetLowerLimit();
    case e_prismaticJoint:
        return static_cast<b2PrismaticJoint*>(m_Joint)->GetLowerLimit();
    default:
        return 0.0f;
    }
}

float Box2DJoint::GetUpperLimit() const
{
    switch (m_Joint->GetType())
    {
    case e_revoluteJoint:
        return static_cast<b2RevoluteJoint*>(m_Joint)->GetUpperLimit();
    case e_prismaticJoint:
        return static_cast<b2PrismaticJoint*>(m_Joint)->GetUpperLimit();
    default:
        return 0.0f;
    }
}

bool Box2DJoint::IsMotorEnabled() const
{
    switch (m_Joint->GetType())
    {
    case e_revoluteJoint:
        return static_cast<b2RevoluteJoint*>(m_Joint)->IsMotorEnabled();
    case e_prismaticJoint:
        return static_cast<b2PrismaticJoint*>(m_Joint)->IsMotorEnabled();
    case e_wheelJoint:
        return static_cast<b2WheelJoint*>(m_Joint)->IsMotorEnabled();
    default:
        return false;
    }
}

// Radians per second for revolute and wheel joints, length per second for prismatic ones.
float Box2DJoint::GetMotorSpeed() const
{
    switch (m_Joint->GetType())
    {
    case e_revoluteJoint:
        return static_cast<b2RevoluteJoint*>(m_Joint)->GetMotorSpeed();
    case e_prismaticJoint:
        return static_cast<b2PrismaticJoint*>(m_Joint)->GetMotorSpeed();
    case e_wheelJoint:
        return static_cast<b2WheelJoint*>(m_Joint)->GetMotorSpeed();
    default:
        return 0.0f;
    }
}

// A force only for the prismatic joint; revolute and wheel joints turn, so theirs is a torque. Do
// not compare the values across kinds.
float Box2DJoint::GetMaxMotorForce() const
{
    switch (m_Joint->GetType())
    {
    case e_revoluteJoint:
        return static_cast<b2RevoluteJoint*>(m_Joint)->GetMaxMotorTorque();
    case e_prismaticJoint:
        return static_cast<b2PrismaticJoint*>(m_Joint)->GetMaxMotorForce();
    case e_wheelJoint:
        return static_cast<b2WheelJoint*>(m_Joint)->GetMaxMotorTorque();
    default:
        return 0.0f;
    }
}

// The length at which the joint's spring is at rest; GetMinLength and GetMaxLength bound the
// actual distance between the anchors.
float Box2DJoint::GetLength() const
{
    return m_Joint->GetType() == e_distanceJoint ? static_cast<b2DistanceJoint*>(m_Joint)->GetLength() : 0.0f;
}

float Box2DJoint::GetMinLength() const
{
    return m_Joint->GetType() == e_distanceJoint ? static_cast<b2DistanceJoint*>(m_Joint)->GetMinLength() : 0.0f;
}

// When this equals the minimum length, the joint acts as a rigid rod and its stiffness has no
// effect.
float Box2DJoint::GetMaxLength() const
{
    return m_Joint->GetType() == e_distanceJoint ? static_cast<b2DistanceJoint*>(m_Joint)->GetMaxLength() : 0.0f;
}

// Force per length, not a frequency: 1 Hz on an effective mass of 2 is 2 * (2 * pi)^2, about 79.
float Box2DJoint::GetStiffness() const
{
    switch (m_Joint->GetType())
    {
    case e_distanceJoint:
        return static_cast<b2DistanceJoint*>(m_Joint)->GetStiffness();
    case e_wheelJoint:
        return static_cast<b2WheelJoint*>(m_Joint)->GetStiffness();
    default:
        return 0.0f;
    }
}

// Force per velocity, not a ratio: a damping ratio of 0.5 at 1 Hz on an effective mass of 2 is 2 *
// 2 * 0.5 * 2 * pi, about 12.57.
float Box2DJoint::GetDamping() const
{
    switch (m_Joint->GetType())
    {
    case e_distanceJoint:
        return static_cast<b2DistanceJoint*>(m_Joint)->GetDamping();
    case e_wheelJoint:
        return static_cast<b2WheelJoint*>(m_Joint)->GetDamping();
    default:
        return 0.0f;
    }
}
