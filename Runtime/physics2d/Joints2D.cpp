/*
 * Translates the stored settings of five joint kinds into library joint definitions. Each Create
 * starts from PrepareDefinition for the anchors, adds its type, limits, motor or spring values,
 * and passes the definition to CreateJoint. The helpers at the top hold what the kinds share:
 * bounding of loaded values, the degree conversion for motors, and the reference angle that hinges
 * and sliders carry from one library joint to the next. CheckConsistency bounds the fields,
 * calling the base version first, and Create converts units without changing the fields.
 */
#include "Runtime/physics2d/Joints2D.h"

#include <algorithm>
#include <cmath>

#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/physics2d/Rigidbody2D.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace joints2d
{
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kMinimumDistance = 0.005f;
// Caps the size of checked values, so an infinite input becomes finite.
constexpr float kMaximumValue = 1000000.0f;
constexpr float kTwoPi = 6.28318530718f;

// Values that are not numbers take the lower bound.
float Clamped(float value, float minimum, float maximum)
{
    // The comparison is false for NaN and so picks minimum, while positive infinity ends at
    // maximum. Clamped(NaN, 0, 1) gives 0 and Clamped(3, 0, 1) gives 1.
    return value >= minimum ? std::min(value, maximum) : minimum;
}

void CheckMotor(JointMotor2D& motor)
{
    motor.m_MotorSpeed = Clamped(motor.m_MotorSpeed, -kMaximumValue, kMaximumValue);
    // The force is a magnitude: a negative or NaN one becomes 0, which leaves the motor without
    // any push.
    motor.m_MaximumMotorForce = Clamped(motor.m_MaximumMotorForce, 0.0f, kMaximumValue);
}

// Hinges and sliders keep the reference angle they were first made with over rebuilds.
float ReferenceAngle(bool hasSaved, float saved, Box2DBody bodyA, Box2DBody bodyB)
{
    // In radians: bodies at 0.5 and 0.8 give 0.3, and the joint then counts that pose as its zero.
    return hasSaved ? saved : bodyB.GetAngle() - bodyA.GetAngle();
}

// A clean-up that forgets the joint forgets its angle; one before a rebuild keeps the live one's.
void KeepReferenceAngle(bool forget, Box2DJoint joint, float& saved, bool& hasSaved)
{
    // With neither a forget nor a live joint the saved angle is left alone, so two keeping
    // clean-ups in a row do not lose it.
    if (forget)
        hasSaved = false;
    else if (joint)
    {
        saved = joint.GetReferenceAngle();
        hasSaved = true;
    }
}

// The speed is stored in degrees a second for every motor: the stored data was made with the
// hinge's conversion applied to the slider's and the wheel's motors too.
void DefineMotor(Box2DJointDef& def, bool useMotor, const JointMotor2D& motor)
{
    def.enableMotor = useMotor;
    // 90 degrees a second becomes about 1.571.
    def.motorSpeed = motor.m_MotorSpeed * kDegreesToRadians;
    def.maxMotorForce = motor.m_MaximumMotorForce;
}
}

template <class TransferFunction>
void JointMotor2D::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_MotorSpeed, "m_MotorSpeed");
    transfer.Transfer(m_MaximumMotorForce, "m_MaximumMotorForce");
}

template <class TransferFunction>
void JointAngleLimit2D::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_LowerAngle, "m_LowerAngle");
    transfer.Transfer(m_UpperAngle, "m_UpperAngle");
}

template <class TransferFunction>
void JointTranslationLimits2D::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_LowerTranslation, "m_LowerTranslation");
    transfer.Transfer(m_UpperTranslation, "m_UpperTranslation");
}

template <class TransferFunction>
void JointSuspension2D::Transfer(TransferFunction& transfer)
{
    // The version is set before the three fields it describes are transferred.
    transfer.SetVersion(2);
    transfer.Transfer(m_DampingRatio, "m_DampingRatio");
    transfer.Transfer(m_Frequency, "m_Frequency");
    transfer.Transfer(m_Angle, "m_Angle");
}

// ---------------------------------------------------------------------------------------------
// Distance

void DistanceJoint2D::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void DistanceJoint2D::Reset()
{
    Super::Reset();
    m_Distance = 1.0f;
    m_MaxDistanceOnly = false;
}

void DistanceJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    // Zero, negative and NaN distances become 0.005, so a checked length is never zero.
    m_Distance = joints2d::Clamped(m_Distance, joints2d::kMinimumDistance, joints2d::kMaximumValue);
}

// The same stored distance is an upper bound for the rope and an exact length for the distance
// joint.
void DistanceJoint2D::Create()
{
    Box2DJointDef def;
    if (!PrepareDefinition(def))
        return;
    def.length = m_Distance;
    if (m_MaxDistanceOnly)
        def.type = Box2DJointType::kRope;
    else
    {
        def.type = Box2DJointType::kDistance;
        // In Box2D a frequency of 0 turns the spring off and makes the distance rigid, so the
        // damping ratio below has no effect.
        def.frequencyHz = 0.0f;
        def.dampingRatio = 1.0f;
    }
    CreateJoint(def);
}

template <class TransferFunction>
void DistanceJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Distance, "m_Distance");
    transfer.Transfer(m_MaxDistanceOnly, "m_MaxDistanceOnly");
    // Pads after the bool so that whatever follows starts aligned.
    transfer.Align();
}

IMPLEMENT_OBJECT_SERIALIZE(DistanceJoint2D)

// ---------------------------------------------------------------------------------------------
// Hinge

void HingeJoint2D::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

// Super::Reset leads to a clean-up with forget set, which clears the saved reference angle, so the
// next joint takes its angle afresh from the bodies.
void HingeJoint2D::Reset()
{
    Super::Reset();
    m_UseMotor = false;
    m_Motor = JointMotor2D();
    m_UseLimits = false;
    m_AngleLimits = JointAngleLimit2D();
}

void HingeJoint2D::CheckConsistency()
{
    using namespace joints2d;
    Super::CheckConsistency();
    CheckMotor(m_Motor);
    // The two limits are bounded separately and may stay reversed; Create puts them in order.
    m_AngleLimits.m_LowerAngle = Clamped(m_AngleLimits.m_LowerAngle, -kMaximumValue, kMaximumValue);
    m_AngleLimits.m_UpperAngle = Clamped(m_AngleLimits.m_UpperAngle, -kMaximumValue, kMaximumValue);
}

// The angle must be read first, as Super::Cleanup destroys the joint and clears m_Joint.
void HingeJoint2D::Cleanup(bool forget)
{
    joints2d::KeepReferenceAngle(forget, m_Joint, m_SavedReferenceAngle, m_HasSavedReferenceAngle);
    Super::Cleanup(forget);
}

// The bodies are fetched here for the reference angle, and CreateJoint fetches them again for the
// definition. If either is missing, no joint is made.
void HingeJoint2D::Create()
{
    using namespace joints2d;
    Box2DJointDef def;
    Box2DBody bodyA;
    Box2DBody bodyB;
    if (!PrepareDefinition(def) || !GetJointBodies(bodyA, bodyB))
        return;
    def.type = Box2DJointType::kRevolute;
    def.referenceAngle = ReferenceAngle(m_HasSavedReferenceAngle, m_SavedReferenceAngle, bodyA, bodyB);
    def.enableLimit = m_UseLimits;
    const float lower = m_AngleLimits.m_LowerAngle * kDegreesToRadians;
    const float upper = m_AngleLimits.m_UpperAngle * kDegreesToRadians;
    // Limits of 90 and -45 degrees arrive as -0.785 and 1.571 radians.
    def.lower = std::min(lower, upper);
    def.upper = std::max(lower, upper);
    DefineMotor(def, m_UseMotor, m_Motor);
    CreateJoint(def);
}

template <class TransferFunction>
void HingeJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_AngleLimits, "m_AngleLimits");
}

IMPLEMENT_OBJECT_SERIALIZE(HingeJoint2D)

// ---------------------------------------------------------------------------------------------
// Slider

void SliderJoint2D::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void SliderJoint2D::Reset()
{
    Super::Reset();
    m_Angle = 0.0f;
    m_UseMotor = false;
    m_Motor = JointMotor2D();
    m_UseLimits = false;
    m_TranslationLimits = JointTranslationLimits2D();
}

void SliderJoint2D::CheckConsistency()
{
    using namespace joints2d;
    Super::CheckConsistency();
    m_Angle = Clamped(m_Angle, -kMaximumValue, kMaximumValue);
    CheckMotor(m_Motor);
    // The lower limit is bounded first because it serves as the floor of the upper one: 3 and 1
    // become 3 and 3.
    m_TranslationLimits.m_LowerTranslation =
        Clamped(m_TranslationLimits.m_LowerTranslation, -kMaximumValue, kMaximumValue);
    m_TranslationLimits.m_UpperTranslation = Clamped(m_TranslationLimits.m_UpperTranslation,
                                                     m_TranslationLimits.m_LowerTranslation, kMaximumValue);
}

// Same order as the hinge: save the live joint's angle, then let the base destroy it.
void SliderJoint2D::Cleanup(bool forget)
{
    joints2d::KeepReferenceAngle(forget, m_Joint, m_SavedReferenceAngle, m_HasSavedReferenceAngle);
    Super::Cleanup(forget);
}

void SliderJoint2D::Create()
{
    using namespace joints2d;
    Box2DJointDef def;
    Box2DBody bodyA;
    Box2DBody bodyB;
    if (!PrepareDefinition(def) || !GetJointBodies(bodyA, bodyB))
        return;
    def.type = Box2DJointType::kPrismatic;
    const float angle = m_Angle * kDegreesToRadians;
    // A unit vector in body A's space: 0 degrees gives (1, 0) and 90 degrees gives (0, 1) to
    // within rounding.
    def.localAxisA = Vector2f{std::cos(angle), std::sin(angle)};
    def.referenceAngle = ReferenceAngle(m_HasSavedReferenceAngle, m_SavedReferenceAngle, bodyA, bodyB);
    def.enableLimit = m_UseLimits;
    // Translations are lengths and need no conversion. They are ordered here as well because
    // SetLimits stores its values without running CheckConsistency.
    def.lower = std::min(m_TranslationLimits.m_LowerTranslation, m_TranslationLimits.m_UpperTranslation);
    def.upper = std::max(m_TranslationLimits.m_LowerTranslation, m_TranslationLimits.m_UpperTranslation);
    DefineMotor(def, m_UseMotor, m_Motor);
    CreateJoint(def);
}

template <class TransferFunction>
void SliderJoint2D::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    Super::Transfer(transfer);
    transfer.Transfer(m_Angle, "m_Angle");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_TranslationLimits, "m_TranslationLimits");
}

IMPLEMENT_OBJECT_SERIALIZE(SliderJoint2D)

// ---------------------------------------------------------------------------------------------
// Spring

void SpringJoint2D::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void SpringJoint2D::Reset()
{
    Super::Reset();
    m_Distance = 1.0f;
    m_DampingRatio = 0.0f;
    m_Frequency = 1.0f;
}

void SpringJoint2D::CheckConsistency()
{
    using namespace joints2d;
    Super::CheckConsistency();
    m_Distance = Clamped(m_Distance, kMinimumDistance, kMaximumValue);
    // A ratio of 1 is critical damping, so a checked spring is never overdamped.
    m_DampingRatio = Clamped(m_DampingRatio, 0.0f, 1.0f);
    m_Frequency = Clamped(m_Frequency, 0.0f, kMaximumValue);
}

// Uses the same library joint type as the rigid DistanceJoint2D. The frequency is what makes it
// soft, so a frequency of 0 gives a rigid distance again.
void SpringJoint2D::Create()
{
    Box2DJointDef def;
    if (!PrepareDefinition(def))
        return;
    def.type = Box2DJointType::kDistance;
    def.length = m_Distance;
    def.frequencyHz = m_Frequency;
    def.dampingRatio = m_DampingRatio;
    CreateJoint(def);
}

template <class TransferFunction>
void SpringJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Distance, "m_Distance");
    transfer.Transfer(m_DampingRatio, "m_DampingRatio");
    transfer.Transfer(m_Frequency, "m_Frequency");
}

IMPLEMENT_OBJECT_SERIALIZE(SpringJoint2D)

// ---------------------------------------------------------------------------------------------
// Wheel

void WheelJoint2D::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void WheelJoint2D::Reset()
{
    Super::Reset();
    m_Suspension = JointSuspension2D();
    m_UseMotor = false;
    m_Motor = JointMotor2D();
}

void WheelJoint2D::CheckConsistency()
{
    using namespace joints2d;
    Super::CheckConsistency();
    m_Suspension.m_DampingRatio = Clamped(m_Suspension.m_DampingRatio, 0.0f, 1.0f);
    m_Suspension.m_Frequency = Clamped(m_Suspension.m_Frequency, 0.0f, kMaximumValue);
    m_Suspension.m_Angle = Clamped(m_Suspension.m_Angle, -kMaximumValue, kMaximumValue);
    CheckMotor(m_Motor);
}

// Needs no reference angle, so unlike the hinge and slider it leaves fetching the bodies to
// CreateJoint. With no connected body it returns without logging.
void WheelJoint2D::Create()
{
    using namespace joints2d;
    Box2DJointDef def;
    // A wheel always turns on another body.
    if (GetConnectedRigidbody2D() == nullptr || !PrepareDefinition(def))
        return;
    def.type = Box2DJointType::kWheel;
    // 90 degrees is a quarter turn, 0.25 * 6.283 = 1.571 radians, which points the axis along body
    // A's local y.
    const float angle = m_Suspension.m_Angle / 360.0f * kTwoPi;
    def.localAxisA = Vector2f{std::cos(angle), std::sin(angle)};
    // The motor drives the wheel's rotation, while the frequency and damping below act along the
    // axis.
    DefineMotor(def, m_UseMotor, m_Motor);
    def.frequencyHz = m_Suspension.m_Frequency;
    def.dampingRatio = m_Suspension.m_DampingRatio;
    CreateJoint(def);
}

template <class TransferFunction>
void WheelJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Suspension, "m_Suspension");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
}

IMPLEMENT_OBJECT_SERIALIZE(WheelJoint2D)
