// The five 2D joints over AnchoredJoint2D: distance (rigid, or a rope with m_MaxDistanceOnly),
// hinge (revolute, with limits and motor), slider (prismatic along m_Angle), spring (a soft
// distance) and wheel (a suspension spring along its angle, needing a connected body). Angles
// are degrees in the fields and radians in the library; hinges and sliders keep their reference
// angle over rebuilds of a live joint.
#pragma once

#include "Runtime/physics2d/Joint2D.h"

// Motor settings shared by hinge, slider and wheel; they take effect only when the joint's own
// m_UseMotor is set. The speed is multiplied by pi / 180 on its way to the library.
struct JointMotor2D
{
    float m_MotorSpeed = 0.0f;
    float m_MaximumMotorForce = 10000.0f;
    static const char* GetTypeString() { return "JointMotor2D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// In degrees, measured from the reference angle. Either order works, as HingeJoint2D::Create sorts
// the two. The default upper limit is about 6.266 radians.
struct JointAngleLimit2D
{
    float m_LowerAngle = 0.0f;
    float m_UpperAngle = 359.0f;
    static const char* GetTypeString() { return "JointAngleLimit2D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// With both defaults at 0, switching limits on without setting them holds the slider at zero
// translation.
struct JointTranslationLimits2D
{
    float m_LowerTranslation = 0.0f;
    float m_UpperTranslation = 0.0f;
    static const char* GetTypeString() { return "JointTranslationLimits2D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The wheel's spring. The angle picks the direction of travel in the space of the body that owns
// the joint; the default of 90 degrees is its local y axis.
struct JointSuspension2D
{
    float m_DampingRatio = 0.7f;
    float m_Frequency = 2.0f;
    float m_Angle = 90.0f;
    static const char* GetTypeString() { return "JointSuspension2D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Holds two anchors at a set distance, or at most that far apart. The library joint type is chosen
// in Create, and the setters only store, so a live joint keeps its kind and length until it is
// made again.
class DistanceJoint2D : public AnchoredJoint2D
{
    DECLARE_OBJECT_CLASS(DistanceJoint2D, AnchoredJoint2D, 232, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    DistanceJoint2D(MemLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}
    static void RegisterClassCallbacks();
    void Reset() override;
    void CheckConsistency() override;
    void Create() override;

    float GetDistance() const { return m_Distance; }
    void SetDistance(float distance) { m_Distance = distance; }
    void SetMaxDistanceOnly(bool only) { m_MaxDistanceOnly = only; }

private:
    float m_Distance = 1.0f;
    bool m_MaxDistanceOnly = false;
};

// Lets two bodies turn about a common anchor. The saved angle is runtime state: Transfer leaves it
// out, and Cleanup decides whether it lasts until the next Create.
class HingeJoint2D : public AnchoredJoint2D
{
    DECLARE_OBJECT_CLASS(HingeJoint2D, AnchoredJoint2D, 233, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    HingeJoint2D(MemLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}
    static void RegisterClassCallbacks();
    void Reset() override;
    void CheckConsistency() override;
    void Create() override;
    void Cleanup(bool forget) override;

    void SetUseLimits(bool use) { m_UseLimits = use; }
    void SetLimits(const JointAngleLimit2D& limits) { m_AngleLimits = limits; }
    void SetUseMotor(bool use) { m_UseMotor = use; }
    void SetMotor(const JointMotor2D& motor) { m_Motor = motor; }

private:
    bool m_UseMotor = false;
    JointMotor2D m_Motor;
    bool m_UseLimits = false;
    JointAngleLimit2D m_AngleLimits;
    // In radians, and meaningful only while m_HasSavedReferenceAngle is true. Thanks to it, a
    // hinge rebuilt while open at 30 degrees still counts 30 instead of starting again from 0.
    float m_SavedReferenceAngle = 0.0f;
    bool m_HasSavedReferenceAngle = false;
};

// Allows travel along one axis fixed in body A's space, with the relative rotation held at the
// reference angle.
class SliderJoint2D : public AnchoredJoint2D
{
    DECLARE_OBJECT_CLASS(SliderJoint2D, AnchoredJoint2D, 234, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    SliderJoint2D(MemLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}
    static void RegisterClassCallbacks();
    void Reset() override;
    void CheckConsistency() override;
    void Create() override;
    void Cleanup(bool forget) override;

    // Measured from body A's local x axis. A live joint keeps its old axis until the next Create.
    void SetAngle(float degrees) { m_Angle = degrees; }
    void SetUseLimits(bool use) { m_UseLimits = use; }
    void SetLimits(const JointTranslationLimits2D& limits) { m_TranslationLimits = limits; }
    void SetUseMotor(bool use) { m_UseMotor = use; }
    void SetMotor(const JointMotor2D& motor) { m_Motor = motor; }

private:
    float m_Angle = 0.0f;
    bool m_UseMotor = false;
    JointMotor2D m_Motor;
    bool m_UseLimits = false;
    JointTranslationLimits2D m_TranslationLimits;
    // Without this, a rebuild would take any rotation the bodies had picked up since as the new
    // rest pose.
    float m_SavedReferenceAngle = 0.0f;
    bool m_HasSavedReferenceAngle = false;
};

// A distance that gives way: the frequency sets the stiffness and the damping ratio how quickly
// the swing dies down. With the default ratio of 0 the joint itself adds no damping.
class SpringJoint2D : public AnchoredJoint2D
{
    DECLARE_OBJECT_CLASS(SpringJoint2D, AnchoredJoint2D, 231, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    SpringJoint2D(MemLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}
    static void RegisterClassCallbacks();
    void Reset() override;
    void CheckConsistency() override;
    void Create() override;

    void SetDistance(float distance) { m_Distance = distance; }
    void SetDampingRatio(float ratio) { m_DampingRatio = ratio; }
    void SetFrequency(float frequency) { m_Frequency = frequency; }

private:
    // Reset repeats these defaults, so both places must change together.
    float m_Distance = 1.0f;
    float m_DampingRatio = 0.0f;
    float m_Frequency = 1.0f;
};

// Has no saved reference angle, since a wheel turns freely and has no angle limits to measure
// from; the base Cleanup is enough.
class WheelJoint2D : public AnchoredJoint2D
{
    DECLARE_OBJECT_CLASS(WheelJoint2D, AnchoredJoint2D, 235, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    WheelJoint2D(MemLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode) {}
    static void RegisterClassCallbacks();
    void Reset() override;
    void CheckConsistency() override;
    void Create() override;

    void SetSuspension(const JointSuspension2D& suspension) { m_Suspension = suspension; }
    void SetUseMotor(bool use) { m_UseMotor = use; }
    void SetMotor(const JointMotor2D& motor) { m_Motor = motor; }

private:
    JointSuspension2D m_Suspension;
    bool m_UseMotor = false;
    JointMotor2D m_Motor;
};
