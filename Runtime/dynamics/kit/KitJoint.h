// Kit joints: revolute, distance and six-degree-of-freedom joints between two actors (an
// empty slot, or a static actor, is the world), built from descriptions, read back into
// them and updated in place. A joint whose force or torque over a step exceeds its
// description's maximum breaks: it stops acting and the scene's user notify is told after
// the step. Releasing an actor first releases its joints.
#pragma once

#include <cstdint>
#include <limits>

#include "Runtime/dynamics/kit/KitTypes.h"

class KitScene;
class btTypedConstraint;
struct btJointFeedback;

enum KitJointType : int
{
    kKitJointRevolute = 1,
    kKitJointDistance = 6,
    kKitJointD6 = 9,
};

enum KitJointState : int
{
    kKitJointSimulating = 1,
    kKitJointBroken = 2,
};

enum KitJointFlag : uint32_t
{
    kKitJointCollisionEnabled = 1,
    kKitJointVisualization = 2,
};

enum KitD6Motion : int
{
    kKitD6Locked = 0,
    kKitD6Limited = 1,
    kKitD6Free = 2,
};

constexpr float kKitMaxFloat = std::numeric_limits<float>::max();

struct KitJointLimit
{
    float value = 0.0f;
    float restitution = 0.0f;
    float hardness = 1.0f;
};

struct KitSoftLimit
{
    float value = 0.0f;
    float restitution = 0.0f;
    float spring = 0.0f;
    float damping = 0.0f;
};

struct KitJointDrive
{
    int driveType = 0;  // 1 position, 2 velocity
    float spring = 0.0f;
    float damping = 0.0f;
    float forceLimit = kKitMaxFloat;
};

struct KitJointSpring
{
    float spring = 0.0f;
    float damper = 0.0f;
    float targetValue = 0.0f;
};

// What every joint description holds. Slots: an actor or none (the world).
struct KitJointDesc
{
    KitJointType type = kKitJointD6;
    KitActor* actors[2] = {nullptr, nullptr};
    Vector3f localNormal[2] = {Vector3f(1, 0, 0), Vector3f(1, 0, 0)};
    Vector3f localAxis[2] = {Vector3f(0, 0, 1), Vector3f(0, 0, 1)};
    Vector3f localAnchor[2];
    float maxForce = kKitMaxFloat;
    float maxTorque = kKitMaxFloat;
    float solverExtrapolationFactor = 1.0f;
    bool useAccelerationSpring = false;
    void* userData = nullptr;
    uint32_t jointFlags = kKitJointVisualization;

    // Different slots, not both empty, one dynamic; unit, perpendicular axes and normals
    // (within 0.1); forces above 0; extrapolation in [0.5, 2]; and the kind's own rules.
    virtual bool IsValid() const;
    virtual ~KitJointDesc() = default;
};

struct KitRevoluteJointDesc : KitJointDesc
{
    KitRevoluteJointDesc() { type = kKitJointRevolute; }
    KitJointLimit low;
    KitJointLimit high;
    float motorVelocityTarget = kKitMaxFloat;
    float motorMaxForce = 0.0f;
    bool motorFreeSpin = false;
    KitJointSpring spring;
    float projectionDistance = 1.0f;
    float projectionAngle = 0.0872f;
    int projectionMode = 0;
    uint32_t flags = 0;  // 1 limit, 2 motor, 4 spring
    bool IsValid() const override;
};

// Keeps the two anchors between a minimum and a maximum distance. Flags: 1 the maximum is
// enforced, 2 the minimum; 4 makes the enforced bounds a spring (spring, damper) acting on
// how far the distance is past them, so inside the range the bodies move freely. The
// spring's target value is not used: the bounds are its rest lengths.
struct KitDistanceJointDesc : KitJointDesc
{
    KitDistanceJointDesc() { type = kKitJointDistance; }
    float maxDistance = 0.0f;
    float minDistance = 0.0f;
    KitJointSpring spring;
    uint32_t flags = 0;
    bool IsValid() const override;
};

// Motions per axis of the joint frame (x along the axis, y along the normal): twist about
// x, swing 1 about y, swing 2 about z. Drives: a position drive is a spring towards the
// drive position or orientation with the drive's damping; a velocity drive moves towards
// the drive velocity with at most the drive's force limit. The slerp drive (flag 1) acts
// through the three angular axes with one spring. The library carries no projection, no
// spring or damper on a limit (limits are hard, with their restitution) and no force limit
// on a position drive: a description asking for them is logged as a warning when the
// joint is built, and the joint acts without them.
struct KitD6JointDesc : KitJointDesc
{
    KitD6JointDesc() { type = kKitJointD6; }
    KitD6Motion xMotion = kKitD6Free, yMotion = kKitD6Free, zMotion = kKitD6Free;
    KitD6Motion swing1Motion = kKitD6Free, swing2Motion = kKitD6Free, twistMotion = kKitD6Free;
    KitSoftLimit linearLimit, swing1Limit, swing2Limit, twistLimitLow, twistLimitHigh;
    KitJointDrive xDrive, yDrive, zDrive, swingDrive, twistDrive, slerpDrive;
    Vector3f drivePosition;
    Quaternionf driveOrientation;
    Vector3f driveLinearVelocity;
    Vector3f driveAngularVelocity;
    int projectionMode = 0;
    float projectionDistance = 0.1f;
    float projectionAngle = 0.0872f;
    float gearRatio = 1.0f;
    uint32_t flags = 0;  // 1 slerp drive
    bool IsValid() const override;
};

class KitJoint
{
public:
    KitJointType GetType() const { return m_Desc->type; }
    KitJointState GetState() const { return m_State; }
    void* GetUserData() const { return m_Desc->userData; }
    KitActor* GetActor(int slot) const { return m_Desc->actors[slot]; }
    // Reads the current description into one of the joint's type; false for another type.
    bool SaveToDesc(KitJointDesc& desc) const;
    // Applies a whole description of the joint's type; false, with nothing changed, for an
    // invalid one.
    bool LoadFromDesc(const KitJointDesc& desc);

private:
    friend class KitScene;
    KitJoint(KitScene& scene, const KitJointDesc& desc);
    ~KitJoint();

    void Build();
    void Drop();

    // After a step of dt: whether the force or torque over it broke the joint, and the force.
    bool CheckBreak(float dt, float& force);

    KitScene& m_Scene;
    KitJointDesc* m_Desc;
    KitJointState m_State = kKitJointSimulating;
    void BuildD6(btTypedConstraint& constraint);
    void WarnUncarried() const;

    btTypedConstraint* m_Constraint = nullptr;
    btJointFeedback* m_Feedback = nullptr;
};
