// A joint of the 2D physics library between two bodies. Definitions come in the older library's
// terms, which the engine's joints are written in: a distance joint of a length (rigid, or a
// spring with a frequency and damping ratio), a rope of a maximum length, a revolute, a
// prismatic and a wheel joint (a spring along its axis by frequency and damping ratio). The
// adapter turns them into this library's joints: a rope is a distance joint ranging from 0 to
// its length, and springs take the stiffness and damping that frequency and damping ratio give
// for the two bodies' masses. Box2DJoint is a handle: it dangles once the joint is destroyed.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Vector2.h"
#include "Runtime/physics2d/box2d/Box2DBody.h"

class b2Joint;

enum class Box2DJointType : int32_t
{
    kDistance = 0,
    kRope = 1,
    kRevolute = 2,
    kPrismatic = 3,
    kWheel = 4,
};

struct Box2DJointDef
{
    Box2DJointType type = Box2DJointType::kDistance;
    Box2DBody bodyA;
    Box2DBody bodyB;
    bool collideConnected = false;
    void* userData = nullptr;
    // In each body's local space.
    Vector2f localAnchorA;
    Vector2f localAnchorB;
    // Distance: the rest length; rope: the maximum length.
    float length = 1.0f;
    // Distance and wheel springs; a distance joint of frequency 0 keeps its length rigidly,
    // a wheel of frequency 0 moves freely along its axis.
    float frequencyHz = 0.0f;
    float dampingRatio = 0.0f;
    // Prismatic and wheel: the axis in body A's space.
    Vector2f localAxisA{1.0f, 0.0f};
    // Revolute and prismatic: body B's angle minus body A's when the joint is at rest.
    float referenceAngle = 0.0f;
    // Revolute: angles in radians; prismatic: translations.
    bool enableLimit = false;
    float lower = 0.0f;
    float upper = 0.0f;
    // Radians per second for revolute and wheel, units per second for prismatic; the maximum
    // is a torque for revolute and wheel, a force for prismatic.
    bool enableMotor = false;
    float motorSpeed = 0.0f;
    float maxMotorForce = 0.0f;
};

class Box2DJoint
{
public:
    Box2DJoint() = default;
    explicit Box2DJoint(b2Joint* joint) : m_Joint(joint) {}
    explicit operator bool() const { return m_Joint != nullptr; }
    bool operator==(const Box2DJoint& other) const = default;
    b2Joint* GetNative() const { return m_Joint; }

    // A rope reads back as a distance joint.
    Box2DJointType GetType() const;
    void* GetUserData() const;
    Box2DBody GetBodyA() const;
    Box2DBody GetBodyB() const;
    bool GetCollideConnected() const;
    Vector2f GetLocalAnchorA() const;
    Vector2f GetLocalAnchorB() const;
    // Prismatic and wheel; (1, 0) for the others.
    Vector2f GetLocalAxisA() const;
    // Revolute and prismatic; 0 for the others.
    float GetReferenceAngle() const;
    bool IsLimitEnabled() const;
    float GetLowerLimit() const;
    float GetUpperLimit() const;
    bool IsMotorEnabled() const;
    float GetMotorSpeed() const;
    float GetMaxMotorForce() const;
    // Distance joints: rest, minimum and maximum length.
    float GetLength() const;
    float GetMinLength() const;
    float GetMaxLength() const;
    // Distance and wheel springs.
    float GetStiffness() const;
    float GetDamping() const;

private:
    b2Joint* m_Joint = nullptr;
};
