// The distance joint's constraint: one row along the line between two anchors, active only
// while their distance leaves [minimum, maximum] (either end may be left open). A hard bound
// is solved as a one-sided limit; with the spring on, a bound pulls back as a spring and
// damper acting on the excess, so the bodies move freely inside the range. Included only
// by the kit's source files.
#pragma once

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include <cstdint>

class KitDistanceConstraint : public btTypedConstraint
{
public:
    // Pivots in each body's centre-of-mass frame.
    KitDistanceConstraint(btRigidBody& bodyA, btRigidBody& bodyB, const btVector3& pivotA, const btVector3& pivotB);

    // Flags: 1 maximum enforced, 2 minimum enforced, 4 the bounds act as a spring.
    void SetRange(float minDistance, float maxDistance, uint32_t flags);
    void SetSpring(float spring, float damper);
    // The distance between the anchors now.
    btScalar GetDistance() const;

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    // No tunable parameters: the bounds carry their own stiffness.
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0.0f; }

private:
    // How far the anchors are past the range (positive beyond the maximum, negative below
    // the minimum, 0 inside); false inside the range or with anchors that coincide.
    bool Excess(btVector3& direction, btScalar& excess) const;

    btVector3 m_PivotA;
    btVector3 m_PivotB;
    float m_MinDistance = 0.0f;
    float m_MaxDistance = 0.0f;
    uint32_t m_Flags = 0;
    float m_Spring = 0.0f;
    float m_Damper = 0.0f;
};
