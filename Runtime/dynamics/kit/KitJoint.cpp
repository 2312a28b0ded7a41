/*
 * Checks joint descriptions and turns them into constraints of the rigid-body library. A joint
 * keeps its own copy of the description, and Build makes the constraint from it: a distance joint
 * gets the kit's own constraint, while revolute and D6 joints share the library's six-axis one,
 * set up by BuildD6. Build starts by dropping the previous constraint, so loading a new
 * description is a plain rebuild. The solver writes the joint's load into the feedback object made
 * by Build; CheckBreak reads it and drops the constraint once a limit is passed. A broken joint
 * keeps its description but is not rebuilt by a later load.
 */
#include "Runtime/dynamics/kit/KitJoint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitDistanceConstraint.h"
#include "Runtime/dynamics/kit/KitInternals.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/PhysicsKit.h"

namespace
{
constexpr float kKitPi = 3.1415927f;

// Accepts lengths from about 0.9 to 1.1, which KitJointFrame then normalizes. A NaN component
// fails the comparison and is refused.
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
    // The matrix constructor takes its numbers row by row, so the axes are written as columns; the
    // basis then carries (1, 0, 0) onto the joint's axis.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, ToBullet(anchor));
}

// Copies through the concrete type, as copying the base alone would slice off the joint's own
// settings. A type that is neither revolute nor distance is taken for a D6. The caller owns the
// result.
KitJointDesc* KitCopyDesc(const KitJointDesc& desc)
{
    if (desc.type == kKitJointRevolute)
        return new KitRevoluteJointDesc(static_cast<const KitRevoluteJointDesc&>(desc));
    if (desc.type == kKitJointDistance)
        return new KitDistanceJointDesc(static_cast<const KitDistanceJointDesc&>(desc));
    return new KitD6JointDesc(static_cast<const KitD6JointDesc&>(desc));
}

// Both descriptions must have the same concrete type, since the casts go by the source's type
// alone; SaveToDesc and LoadFromDesc compare the types before calling.
void KitAssignDesc(KitJointDesc& to, const KitJointDesc& from)
{
    if (from.type == kKitJointRevolute)
        static_cast<KitRevoluteJointDesc&>(to) = static_cast<const KitRevoluteJointDesc&>(from);
    else if (from.type == kKitJointDistance)
        static_cast<KitDistanceJointDesc&>(to) = static_cast<const KitDistanceJointDesc&>(from);
    else
        static_cast<KitD6JointDesc&>(to) = static_cast<const KitD6JointDesc&>(from);
}

// A limited pair, locked (0, 0) or free (the library's lower above upper).
void KitSetAngular(btGeneric6DofSpring2Constraint& constraint, int axis, KitD6Motion motion, float low, float high)
{
    float lower = motion == kKitD6Locked ? 0.0f : motion == kKitD6Limited ? low : 1.0f;
    float upper = motion == kKitD6Locked ? 0.0f : motion == kKitD6Limited ? high : -1.0f;
    // The library sets the limits of three axes at once, so the current ones are read first and
    // put back with one axis changed.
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

// A drive on one of the library's six axes (0-2 linear, 3-5 angular). Without spring and
// damping a position drive has no strength, without damping a velocity drive none.
void KitSetDrive(btGeneric6DofSpring2Constraint& constraint, int index, const KitJointDrive& drive, float target,
                 float targetVelocity)
{
    // Bit 1 of the drive type asks for a position drive, bit 2 for a velocity drive, and both may
    // run together. Type 3 with spring 100 and damping 0 yields the spring alone, because the
    // motor needs damping.
    bool position = (drive.driveType & 1) != 0 && (drive.spring > 0.0f || drive.damping > 0.0f);
    bool velocity = (drive.driveType & 2) != 0 && drive.damping > 0.0f;
    constraint.enableSpring(index, position);
    if (position)
    {
        constraint.setStiffness(index, drive.spring);
        constraint.setDamping(index, drive.damping);
        constraint.setEquilibriumPoint(index, target);
    }
    constraint.enableMotor(index, velocity);
    if (velocity)
    {
        constraint.setTargetVelocity(index, targetVelocity);
        // The force limit reaches the motor only; a position drive with a finite limit is reported
        // by WarnUncarried instead.
        constraint.setMaxMotorForce(index, drive.forceLimit);
    }
}

bool KitLimitIsSoft(KitD6Motion motion, const KitSoftLimit& limit)
{
    // Springs on a locked or free axis don't count, because its limit is not in use.
    return motion == kKitD6Limited && (limit.spring != 0.0f || limit.damping != 0.0f);
}

bool KitDriveIsCapped(const KitJointDrive& drive)
{
    return (drive.driveType & 1) != 0 && drive.forceLimit < kKitMaxFloat;
}
}

// Validity

bool KitJointDesc::IsValid() const
{
    // Also refuses a joint with both slots empty, as the two null pointers are equal.
    if (actors[0] == actors[1])
        return false;
    bool dynamic0 = actors[0] != nullptr && actors[0]->IsDynamic();
    bool dynamic1 = actors[1] != nullptr && actors[1]->IsDynamic();
    // A slot without a dynamic actor is attached to the library's fixed body, so at least one side
    // must be able to move.
    if (!dynamic0 && !dynamic1)
        return false;
    for (int slot = 0; slot < 2; ++slot)
    {
        // For exact unit vectors, a dot product of 0.1 allows the normal to lean about 5.7 degrees
        // from perpendicular to the axis.
        if (!KitUnit(localAxis[slot]) || !KitUnit(localNormal[slot]) ||
            std::fabs(Dot(localAxis[slot], localNormal[slot])) > 0.1f || !std::isfinite(localAnchor[slot].x) || !std::isfinite(localAnchor[slot].y) ||
            !std::isfinite(localAnchor[slot].z))
            return false;
    }
    // Written as comparisons that must hold, so a NaN in any of these numbers makes the
    // description invalid.
    return maxForce > 0.0f && maxTorque > 0.0f && solverExtrapolationFactor >= 0.5f &&
           solverExtrapolationFactor <= 2.0f;
}

// A motor speed or spring target that is not a number would make the hinged bodies' positions
// NaN within a step, so it is refused like the numbers the kit cannot take.
bool KitRevoluteJointDesc::IsValid() const
{
    return KitJointDesc::IsValid() && projectionDistance >= 0.0f && projectionAngle >= 0.02f &&
           KitLimitIsValid(low) && KitLimitIsValid(high) && low.value <= high.value && motorMaxForce >= 0.0f &&
           spring.spring >= 0.0f && spring.damper >= 0.0f && !std::isnan(motorVelocityTarget) &&
           std::isfinite(spring.targetValue);
}

bool KitDistanceJointDesc::IsValid() const
{
    return KitJointDesc::IsValid() && minDistance >= 0.0f && maxDistance >= 0.0f && spring.spring >= 0.0f &&
           spring.damper >= 0.0f;
}

bool KitD6JointDesc::IsValid() const
{
    if (!KitJointDesc::IsValid())
        return false;
    for (KitD6Motion motion : {xMotion, yMotion, zMotion, swing1Motion, swing2Motion, twistMotion})
    {
        if (motion < kKitD6Locked || motion > kKitD6Free)
            return false;
    }
    // Flag 1 puts the single slerp drive on all three rotation axes, so none of them may be
    // locked.
    if ((flags & 1) != 0 && (swing1Motion == kKitD6Locked || swing2Motion == kKitD6Locked || twistMotion == kKitD6Locked))
        return false;
    auto swingValid = [](KitD6Motion motion, const KitSoftLimit& limit) {
        // The angle is checked only where the motion is limited; a leftover value on a locked or
        // free swing does no harm to validity.
        return motion != kKitD6Limited || (limit.value >= 0.0f && limit.value <= kKitPi);
    };
    if (!swingValid(swing1Motion, swing1Limit) || !swingValid(swing2Motion, swing2Limit))
        return false;
    if (twistMotion == kKitD6Limited &&
        (twistLimitLow.value < -kKitPi || twistLimitHigh.value > kKitPi || twistLimitLow.value > twistLimitHigh.value))
        return false;
    // Beside a free swing, a limited one may open no more than a quarter turn: 2.0 radians is
    // refused here, but passes when the other swing is limited or locked.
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
    // The world holds a plain pointer to the constraint, so it is taken out before it is deleted.
    // The feedback goes after the constraint that points to it, and the cleared pointers let Drop
    // run again without effect.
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
            // The library places a body's frame at its centre of mass, so the actor-local frame is
            // re-expressed there. With an unrotated centre of mass at (0, 1, 0), an anchor at (0,
            // 3, 0) becomes (0, 2, 0).
            frames[slot] = ToBullet(actor->GetCMassLocalPose()).inverse() * frame;
        }
        else
        {
            // The world, or a static actor's frame in it.
            bodies[slot] = &btTypedConstraint::getFixedBody();
            // The actor's pose is read once, here, and becomes part of the frame; a non-dynamic
            // actor moved later does not carry the joint along until the next Build.
            frames[slot] = actor != nullptr ? ToBullet(actor->GetGlobalPose()) * frame : frame;
        }
    }
    WarnUncarried();
    if (m_Desc->type == kKitJointDistance)
    {
        const auto& desc = static_cast<const KitDistanceJointDesc&>(*m_Desc);
        // Only the anchors matter to a distance joint; the axis and normal of the frames are not
        // passed on.
        auto* distance = new KitDistanceConstraint(*bodies[0], *bodies[1], frames[0].getOrigin(), frames[1].getOrigin());
        distance->SetRange(desc.minDistance, desc.maxDistance, desc.flags);
        distance->SetSpring(desc.spring.spring, desc.spring.damper);
        m_Constraint = distance;
    }
    else
    {
        // The rotation order must match the XYZ angles BuildD6 computes for the drive targets.
        auto* constraint = new btGeneric6DofSpring2Constraint(*bodies[0], *bodies[1], frames[0], frames[1], RO_XYZ);
        m_Constraint = constraint;
        BuildD6(*constraint);
    }
    m_Feedback = new btJointFeedback();
    m_Constraint->setJointFeedback(m_Feedback);
    m_Constraint->enableFeedback(true);
    // The library's argument asks whether to disable collision between the linked bodies, the
    // reverse of the joint's flag.
    bool disableCollision = (m_Desc->jointFlags & kKitJointCollisionEnabled) == 0;
    m_Scene.GetWorld().world->addConstraint(m_Constraint, disableCollision);
    // A sleeping body would not respond to the new or changed constraint until something else woke
    // it.
    for (KitActor* actor : m_Desc->actors)
    {
        if (actor != nullptr && actor->IsDynamic())
            actor->WakeUp();
    }
}

void KitJoint::BuildD6(btTypedConstraint& typed)
{
    auto& constraint = static_cast<btGeneric6DofSpring2Constraint&>(typed);
    if (m_Desc->type == kKitJointRevolute)
    {
        const auto& desc = static_cast<const KitRevoluteJointDesc&>(*m_Desc);
        // A hinge is the six-axis constraint with everything locked but the turn about x. That
        // axis is angular axis 0 for KitSetAngular and index 3 in the library's calls that number
        // the linear axes first.
        for (int axis = 0; axis < 3; ++axis)
            KitSetLinear(constraint, axis, kKitD6Locked, 0.0f);
        // The library's twist reaches half a turn each way.
        KitSetAngular(constraint, 0, (desc.flags & 1) != 0 ? kKitD6Limited : kKitD6Free,
                      std::max(desc.low.value, -kKitPi), std::min(desc.high.value, kKitPi));
        KitSetAngular(constraint, 1, kKitD6Locked, 0.0f, 0.0f);
        KitSetAngular(constraint, 2, kKitD6Locked, 0.0f, 0.0f);
        // The library has one bounce value for an axis, not one for each end, so the larger wins:
        // 0.2 and 0.6 give 0.6.
        constraint.setBounce(3, std::max(desc.low.restitution, desc.high.restitution));
        constraint.enableMotor(3, (desc.flags & 2) != 0);
        constraint.setTargetVelocity(3, desc.motorVelocityTarget);
        constraint.setMaxMotorForce(3, desc.motorMaxForce);
        constraint.enableSpring(3, (desc.flags & 4) != 0);
        constraint.setStiffness(3, desc.spring.spring);
        constraint.setDamping(3, desc.spring.damper);
        constraint.setEquilibriumPoint(3, desc.spring.targetValue);
        return;
    }
    const auto& desc = static_cast<const KitD6JointDesc&>(*m_Desc);
    const KitD6Motion linear[3] = {desc.xMotion, desc.yMotion, desc.zMotion};
    const KitJointDrive* linearDrives[3] = {&desc.xDrive, &desc.yDrive, &desc.zDrive};
    for (int axis = 0; axis < 3; ++axis)
    {
        // One limit value serves the three axes, and each is bounded separately, so the reach is a
        // box: with 0.5 on three limited axes, a corner lies about 0.87 from the centre.
        KitSetLinear(constraint, axis, linear[axis], desc.linearLimit.value);
        constraint.setBounce(axis, desc.linearLimit.restitution);
        KitSetDrive(constraint, axis, *linearDrives[axis], desc.drivePosition[axis], desc.driveLinearVelocity[axis]);
    }
    // Twist has its own low and high ends, while each swing is symmetric: a swing1 limit of 0.5
    // allows -0.5 to 0.5 radians about y.
    KitSetAngular(constraint, 0, desc.twistMotion, desc.twistLimitLow.value, desc.twistLimitHigh.value);
    KitSetAngular(constraint, 1, desc.swing1Motion, -desc.swing1Limit.value, desc.swing1Limit.value);
    KitSetAngular(constraint, 2, desc.swing2Motion, -desc.swing2Limit.value, desc.swing2Limit.value);
    constraint.setBounce(3, std::max(desc.twistLimitLow.restitution, desc.twistLimitHigh.restitution));
    constraint.setBounce(4, desc.swing1Limit.restitution);
    constraint.setBounce(5, desc.swing2Limit.restitution);
    // The drive orientation as the library measures the frames' relative rotation: angles
    // about x, then y, then z.
    btVector3 angles(0.0f, 0.0f, 0.0f);
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBullet(desc.driveOrientation).normalized()),
                                                     angles);
    bool slerp = (desc.flags & 1) != 0;
    const KitJointDrive* angularDrives[3] = {&desc.twistDrive, &desc.swingDrive, &desc.swingDrive};
    for (int axis = 0; axis < 3; ++axis)
    {
        // With slerp on, the three axes share one drive's strength, but each still aims at its own
        // angle and velocity.
        KitSetDrive(constraint, 3 + axis, slerp ? desc.slerpDrive : *angularDrives[axis], angles[axis],
                    desc.driveAngularVelocity[axis]);
    }
}

void KitJoint::WarnUncarried() const
{
    std::string uncarried;
    auto note = [&uncarried](bool asked, const char* what) {
        if (!asked)
            return;
        // The first item gets a space and later ones a comma, so two of them make "left out:
        // projection, limit springs."
        uncarried += uncarried.empty() ? " " : ", ";
        uncarried += what;
    };
    if (m_Desc->type == kKitJointRevolute)
    {
        note(static_cast<const KitRevoluteJointDesc&>(*m_Desc).projectionMode != 0, "projection");
    }
    else if (m_Desc->type == kKitJointD6)
    {
        const auto& desc = static_cast<const KitD6JointDesc&>(*m_Desc);
        note(desc.projectionMode != 0, "projection");
        note(KitLimitIsSoft(desc.xMotion, desc.linearLimit) || KitLimitIsSoft(desc.yMotion, desc.linearLimit) ||
                 KitLimitIsSoft(desc.zMotion, desc.linearLimit) || KitLimitIsSoft(desc.twistMotion, desc.twistLimitLow) ||
                 KitLimitIsSoft(desc.twistMotion, desc.twistLimitHigh) ||
                 KitLimitIsSoft(desc.swing1Motion, desc.swing1Limit) ||
                 KitLimitIsSoft(desc.swing2Motion, desc.swing2Limit),
             "limit springs");
        bool slerp = (desc.flags & 1) != 0;
        // Looks only at the angular drives that BuildD6 will apply, so a cap on the slerp drive
        // goes unreported while the flag is off.
        note(KitDriveIsCapped(desc.xDrive) || KitDriveIsCapped(desc.yDrive) || KitDriveIsCapped(desc.zDrive) ||
                 (slerp ? KitDriveIsCapped(desc.slerpDrive)
                        : KitDriveIsCapped(desc.twistDrive) || KitDriveIsCapped(desc.swingDrive)),
             "position drive force limits");
    }
    if (uncarried.empty())
        return;
    std::string message = "Joint settings the physics kit does not carry are left out:" + uncarried + ".";
    // A warning only: Build goes on and makes the joint without these settings. Each rebuild
    // reports them again.
    m_Scene.GetKit().ReportError(kKitWarning, message.c_str(), __FILE__, __LINE__);
}

bool KitJoint::SaveToDesc(KitJointDesc& desc) const
{
    // A description of another type is left untouched, since KitAssignDesc would cast it to the
    // wrong class.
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
    // The whole description is replaced, actors included, so a load can move the joint to other
    // bodies. A joint that isn't simulating just stores it.
    KitAssignDesc(*m_Desc, desc);
    if (m_State == kKitJointSimulating)
        Build();
    return true;
}

bool KitJoint::CheckBreak(float dt, float& force)
{
    // These early returns leave force unwritten, so the caller may use it only after a true
    // result.
    if (m_State != kKitJointSimulating || m_Feedback == nullptr || dt <= 0.0f)
        return false;
    force = Magnitude(FromBullet(m_Feedback->m_appliedForceBodyA));
    float torque = Magnitude(FromBullet(m_Feedback->m_appliedTorqueBodyA));
    // Cleared once read: when the solver skips the joint, as it does for sleeping bodies, the next
    // check would otherwise see the old load again.
    m_Feedback->m_appliedForceBodyA.setZero();
    m_Feedback->m_appliedTorqueBodyA.setZero();
    m_Feedback->m_appliedForceBodyB.setZero();
    m_Feedback->m_appliedTorqueBodyB.setZero();
    // A load equal to its limit holds; either one above it breaks the joint. With maxForce 100, a
    // force of 100 holds and 100.5 breaks. The reported force stays the linear one even when
    // torque was the cause.
    if (force <= m_Desc->maxForce && torque <= m_Desc->maxTorque)
        return false;
    // The state makes later calls return false, so a break is reported once, and it keeps
    // LoadFromDesc from building the constraint again.
    m_State = kKitJointBroken;
    Drop();
    return true;
}
