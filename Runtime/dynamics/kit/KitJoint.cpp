#include "Runtime/dynamics/kit/KitJoint.h"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitInternals.h"
#include "Runtime/dynamics/kit/KitScene.h"

namespace
{
constexpr float kKitPi = 3.1415927f;

bool KitUnit(const Vector3f& v)
{
    return std::fabs(Magnitude(v) - 1.0f) <= 0.1f;
}

bool KitLimitIsValid(const KitJointLimit& limit)
{
    return limit.restitution >= 0.0f && limit.restitution <= 1.0f && limit.hardness >= 0.0f && limit.hardness <= 1.0f;
}

// The joint frame of a slot: x along the axis, y along the normal, at the anchor.
btTransform KitJointFrame(const Vector3f& anchor, const Vector3f& axis, const Vector3f& normal)
{
    btVector3 x = ToBullet(axis).normalized();
    btVector3 y = ToBullet(normal).normalized();
    btVector3 z = x.cross(y);
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, ToBullet(anchor));
}

KitJointDesc* KitCopyDesc(const KitJointDesc& desc)
{
    if (desc.type == kKitJointRevolute)
        return new KitRevoluteJointDesc(static_cast<const KitRevoluteJointDesc&>(desc));
    return new KitD6JointDesc(static_cast<const KitD6JointDesc&>(desc));
}

void KitAssignDesc(KitJointDesc& to, const KitJointDesc& from)
{
    if (from.type == kKitJointRevolute)
        static_cast<KitRevoluteJointDesc&>(to) = static_cast<const KitRevoluteJointDesc&>(from);
    else
        static_cast<KitD6JointDesc&>(to) = static_cast<const KitD6JointDesc&>(from);
}

// A limited pair, locked (0, 0) or free (the library's lower above upper).
void KitSetAngular(btGeneric6DofSpring2Constraint& constraint, int axis, KitD6Motion motion, float low, float high)
{
    float lower = motion == kKitD6Locked ? 0.0f : motion == kKitD6Limited ? low : 1.0f;
    float upper = motion == kKitD6Locked ? 0.0f : motion == kKitD6Limited ? high : -1.0f;
    btVector3 lowers, uppers;
    constraint.getAngularLowerLimit(lowers);
    constraint.getAngularUpperLimit(uppers);
    lowers[axis] = lower;
    uppers[axis] = upper;
    constraint.setAngularLowerLimit(lowers);
    constraint.setAngularUpperLimit(uppers);
}

void KitSetLinear(btGeneric6DofSpring2Constraint& constraint, int axis, KitD6Motion motion, float limit)
{
    btVector3 lowers, uppers;
    constraint.getLinearLowerLimit(lowers);
    constraint.getLinearUpperLimit(uppers);
    lowers[axis] = motion == kKitD6Locked ? 0.0f : motion == kKitD6Limited ? -limit : 1.0f;
    uppers[axis] = motion == kKitD6Locked ? 0.0f : motion == kKitD6Limited ? limit : -1.0f;
    constraint.setLinearLowerLimit(lowers);
    constraint.setLinearUpperLimit(uppers);
}
}

// Validity

bool KitJointDesc::IsValid() const
{
    if (actors[0] == actors[1])
        return false;
    bool dynamic0 = actors[0] != nullptr && actors[0]->IsDynamic();
    bool dynamic1 = actors[1] != nullptr && actors[1]->IsDynamic();
    if (!dynamic0 && !dynamic1)
        return false;
    for (int slot = 0; slot < 2; ++slot)
    {
        if (!KitUnit(localAxis[slot]) || !KitUnit(localNormal[slot]) ||
            std::fabs(Dot(localAxis[slot], localNormal[slot])) > 0.1f || !std::isfinite(localAnchor[slot].x) || !std::isfinite(localAnchor[slot].y) ||
            !std::isfinite(localAnchor[slot].z))
            return false;
    }
    return maxForce > 0.0f && maxTorque > 0.0f && solverExtrapolationFactor >= 0.5f &&
           solverExtrapolationFactor <= 2.0f;
}

bool KitRevoluteJointDesc::IsValid() const
{
    return KitJointDesc::IsValid() && projectionDistance >= 0.0f && projectionAngle >= 0.02f &&
           KitLimitIsValid(low) && KitLimitIsValid(high) && low.value <= high.value && motorMaxForce >= 0.0f &&
           spring.spring >= 0.0f && spring.damper >= 0.0f;
}

bool KitD6JointDesc::IsValid() const
{
    if (!KitJointDesc::IsValid())
        return false;
    if ((flags & 1) != 0 && (swing1Motion == kKitD6Locked || swing2Motion == kKitD6Locked || twistMotion == kKitD6Locked))
        return false;
    auto swingValid = [](KitD6Motion motion, const KitSoftLimit& limit) {
        return motion != kKitD6Limited || (limit.value >= 0.0f && limit.value <= kKitPi);
    };
    if (!swingValid(swing1Motion, swing1Limit) || !swingValid(swing2Motion, swing2Limit))
        return false;
    if (twistMotion == kKitD6Limited &&
        (twistLimitLow.value < -kKitPi || twistLimitHigh.value > kKitPi || twistLimitLow.value > twistLimitHigh.value))
        return false;
    if (swing1Motion == kKitD6Limited && swing2Motion == kKitD6Free && swing1Limit.value > kKitPi * 0.5f)
        return false;
    if (swing2Motion == kKitD6Limited && swing1Motion == kKitD6Free && swing2Limit.value > kKitPi * 0.5f)
        return false;
    return true;
}

// The joint

KitJoint::KitJoint(KitScene& scene, const KitJointDesc& desc) : m_Scene(scene), m_Desc(KitCopyDesc(desc))
{
    Build();
}

KitJoint::~KitJoint()
{
    Drop();
    delete m_Desc;
}

void KitJoint::Drop()
{
    if (m_Constraint == nullptr)
        return;
    m_Scene.GetWorld().world->removeConstraint(m_Constraint);
    delete m_Constraint;
    delete m_Feedback;
    m_Constraint = nullptr;
    m_Feedback = nullptr;
}

void KitJoint::Build()
{
    Drop();
    btRigidBody* bodies[2];
    btTransform frames[2];
    for (int slot = 0; slot < 2; ++slot)
    {
        KitActor* actor = m_Desc->actors[slot];
        btTransform frame = KitJointFrame(m_Desc->localAnchor[slot], m_Desc->localAxis[slot], m_Desc->localNormal[slot]);
        if (actor != nullptr && actor->IsDynamic())
        {
            bodies[slot] = actor->GetBody();
            frames[slot] = ToBullet(actor->GetCMassLocalPose()).inverse() * frame;
        }
        else
        {
            // The world, or a static actor's frame in it.
            bodies[slot] = &btTypedConstraint::getFixedBody();
            frames[slot] = actor != nullptr ? ToBullet(actor->GetGlobalPose()) * frame : frame;
        }
    }
    m_Constraint = new btGeneric6DofSpring2Constraint(*bodies[0], *bodies[1], frames[0], frames[1], RO_XYZ);
    btGeneric6DofSpring2Constraint& constraint = *m_Constraint;
    if (m_Desc->type == kKitJointRevolute)
    {
        const auto& desc = static_cast<const KitRevoluteJointDesc&>(*m_Desc);
        for (int axis = 0; axis < 3; ++axis)
            KitSetLinear(constraint, axis, kKitD6Locked, 0.0f);
        // The library's twist reaches half a turn each way.
        KitSetAngular(constraint, 0, (desc.flags & 1) != 0 ? kKitD6Limited : kKitD6Free,
                      std::max(desc.low.value, -kKitPi), std::min(desc.high.value, kKitPi));
        KitSetAngular(constraint, 1, kKitD6Locked, 0.0f, 0.0f);
        KitSetAngular(constraint, 2, kKitD6Locked, 0.0f, 0.0f);
        constraint.setBounce(3, std::max(desc.low.restitution, desc.high.restitution));
        constraint.enableMotor(3, (desc.flags & 2) != 0);
        constraint.setTargetVelocity(3, desc.motorVelocityTarget);
        constraint.setMaxMotorForce(3, desc.motorMaxForce);
        constraint.enableSpring(3, (desc.flags & 4) != 0);
        constraint.setStiffness(3, desc.spring.spring);
        constraint.setDamping(3, desc.spring.damper);
        constraint.setEquilibriumPoint(3, desc.spring.targetValue);
    }
    else
    {
        const auto& desc = static_cast<const KitD6JointDesc&>(*m_Desc);
        KitSetLinear(constraint, 0, desc.xMotion, desc.linearLimit.value);
        KitSetLinear(constraint, 1, desc.yMotion, desc.linearLimit.value);
        KitSetLinear(constraint, 2, desc.zMotion, desc.linearLimit.value);
        KitSetAngular(constraint, 0, desc.twistMotion, desc.twistLimitLow.value, desc.twistLimitHigh.value);
        KitSetAngular(constraint, 1, desc.swing1Motion, -desc.swing1Limit.value, desc.swing1Limit.value);
        KitSetAngular(constraint, 2, desc.swing2Motion, -desc.swing2Limit.value, desc.swing2Limit.value);
    }
    m_Feedback = new btJointFeedback();
    constraint.setJointFeedback(m_Feedback);
    constraint.enableFeedback(true);
    bool disableCollision = (m_Desc->jointFlags & kKitJointCollisionEnabled) == 0;
    m_Scene.GetWorld().world->addConstraint(m_Constraint, disableCollision);
    for (KitActor* actor : m_Desc->actors)
    {
        if (actor != nullptr && actor->IsDynamic())
            actor->WakeUp();
    }
}

bool KitJoint::SaveToDesc(KitJointDesc& desc) const
{
    if (desc.type != m_Desc->type)
        return false;
    KitAssignDesc(desc, *m_Desc);
    return true;
}

bool KitJoint::LoadFromDesc(const KitJointDesc& desc)
{
    if (desc.type != m_Desc->type || !desc.IsValid())
    {
        m_Scene.GetKit().ReportError(kKitErrorInvalidParameter, "Joint description is invalid", __FILE__, __LINE__);
        return false;
    }
    KitAssignDesc(*m_Desc, desc);
    if (m_State == kKitJointSimulating)
        Build();
    return true;
}

bool KitJoint::CheckBreak(float dt, float& force)
{
    if (m_State != kKitJointSimulating || m_Feedback == nullptr || dt <= 0.0f)
        return false;
    force = Magnitude(FromBullet(m_Feedback->m_appliedForceBodyA));
    float torque = Magnitude(FromBullet(m_Feedback->m_appliedTorqueBodyA));
    m_Feedback->m_appliedForceBodyA.setZero();
    m_Feedback->m_appliedTorqueBodyA.setZero();
    m_Feedback->m_appliedForceBodyB.setZero();
    m_Feedback->m_appliedTorqueBodyB.setZero();
    if (force <= m_Desc->maxForce && torque <= m_Desc->maxTorque)
        return false;
    m_State = kKitJointBroken;
    Drop();
    return true;
}
