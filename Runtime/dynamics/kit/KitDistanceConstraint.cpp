#include "Runtime/dynamics/kit/KitDistanceConstraint.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace
{
// Below this the anchors have no direction between them.
constexpr btScalar kKitCoincident = 1e-6f;
}

KitDistanceConstraint::KitDistanceConstraint(btRigidBody& bodyA, btRigidBody& bodyB, const btVector3& pivotA,
                                             const btVector3& pivotB)
    : btTypedConstraint(POINT2POINT_CONSTRAINT_TYPE, bodyA, bodyB), m_PivotA(pivotA), m_PivotB(pivotB)
{
}

void KitDistanceConstraint::SetRange(float minDistance, float maxDistance, uint32_t flags)
{
    m_MinDistance = minDistance;
    m_MaxDistance = maxDistance;
    m_Flags = flags;
}

void KitDistanceConstraint::SetSpring(float spring, float damper)
{
    m_Spring = spring;
    m_Damper = damper;
}

btScalar KitDistanceConstraint::GetDistance() const
{
    btVector3 a = m_rbA.getCenterOfMassTransform() * m_PivotA;
    btVector3 b = m_rbB.getCenterOfMassTransform() * m_PivotB;
    return (b - a).length();
}

bool KitDistanceConstraint::Excess(btVector3& direction, btScalar& excess) const
{
    btVector3 a = m_rbA.getCenterOfMassTransform() * m_PivotA;
    btVector3 b = m_rbB.getCenterOfMassTransform() * m_PivotB;
    btVector3 line = b - a;
    btScalar distance = line.length();
    if (distance < kKitCoincident)
        return false;
    direction = line / distance;
    if ((m_Flags & 1) != 0 && distance > m_MaxDistance)
        excess = distance - m_MaxDistance;
    else if ((m_Flags & 2) != 0 && distance < m_MinDistance)
        excess = distance - m_MinDistance;
    else
        return false;
    return true;
}

void KitDistanceConstraint::getInfo1(btConstraintInfo1* info)
{
    btVector3 direction;
    btScalar excess;
    info->m_numConstraintRows = Excess(direction, excess) ? 1 : 0;
    info->nub = info->m_numConstraintRows == 1 ? 5 : 6;
}

void KitDistanceConstraint::getInfo2(btConstraintInfo2* info)
{
    btVector3 n;
    btScalar excess;
    if (!Excess(n, excess))
        return;
    // The row's velocity is the rate at which the anchors close in along the line: a
    // positive impulse pulls them together, a negative one pushes them apart.
    btVector3 rA = m_rbA.getCenterOfMassTransform().getBasis() * m_PivotA;
    btVector3 rB = m_rbB.getCenterOfMassTransform().getBasis() * m_PivotB;
    btVector3 angularA = rA.cross(n);
    btVector3 angularB = rB.cross(n);
    for (int i = 0; i < 3; ++i)
    {
        info->m_J1linearAxis[i] = n[i];
        info->m_J1angularAxis[i] = angularA[i];
        info->m_J2linearAxis[i] = -n[i];
        info->m_J2angularAxis[i] = -angularB[i];
    }
    if ((m_Flags & 4) == 0)
    {
        info->m_constraintError[0] = info->fps * info->erp * excess;
        info->m_lowerLimit[0] = excess > 0.0f ? 0.0f : -SIMD_INFINITY;
        info->m_upperLimit[0] = excess > 0.0f ? SIMD_INFINITY : 0.0f;
        return;
    }
    // The spring's impulse over the step, given exactly by equal bounds. Stiffness and
    // damping are held where an explicit spring stays stable at this step: a period of at
    // least four steps and no more damping than stops the excess in one.
    btScalar inverseMass = m_rbA.getInvMass() + m_rbB.getInvMass() +
                           angularA.dot(m_rbA.getInvInertiaTensorWorld() * angularA) +
                           angularB.dot(m_rbB.getInvInertiaTensorWorld() * angularB);
    if (inverseMass <= 0.0f)
        return;
    btScalar mass = 1.0f / inverseMass;
    btScalar dt = 1.0f / info->fps;
    btScalar spring = std::min<btScalar>(m_Spring, mass / (dt * dt * 16.0f));
    btScalar damper = std::min<btScalar>(m_Damper, mass / dt);
    btVector3 velocityA = m_rbA.getVelocityInLocalPoint(rA);
    btVector3 velocityB = m_rbB.getVelocityInLocalPoint(rB);
    btScalar opening = n.dot(velocityB - velocityA);
    btScalar impulse = (spring * excess + damper * opening) * dt;
    info->m_constraintError[0] = 0.0f;
    info->m_lowerLimit[0] = impulse;
    info->m_upperLimit[0] = impulse;
}
