// Joints: Joint (class 57, abstract) connects its game object's Rigidbody to a second one (or
// to the world) through one kit joint, keeping anchor, axis and connected anchor in local
// space and turning them into the kit's per-body frames. HingeJoint (59) is a revolute kit
// joint with limits, motor and spring; FixedJoint (138) and CharacterJoint (144) are
// six-degree-of-freedom kit joints, all motions locked, or a limb's twist and swings;
// SpringJoint (145) is a distance kit joint that springs back into a range of distances;
// ConfigurableJoint (153) is a six-degree-of-freedom kit joint set up motion by motion.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/serialize/SerializeTraits.h"

class KitJoint;
struct KitJointDesc;
class Rigidbody;
class Transform;

// Update kinds of ApplyChanges: 1 axes and normals, 2 anchors.
enum JointUpdateKind : int
{
    kJointUpdateAxes = 1,
    kJointUpdateAnchors = 2,
    kJointUpdateAll = 3,
};

// Degrees to the kit's radians.
float JointDegreesToRadians(float degrees);

class Joint : public Component
{
    DECLARE_OBJECT_CLASS(Joint, Component, 57, true)
    DECLARE_OBJECT_SERIALIZE()

public:
    Joint(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    ~Joint() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;

    virtual void SetAxis(const Vector3f& axis);
    virtual void SetAnchor(const Vector3f& anchor);
    virtual void SetConnectedAnchor(const Vector3f& anchor);
    virtual void SetAutoConfigureConnectedAnchor(bool on);
    virtual void SetEnableCollision(bool enable);
    virtual void CalculateGlobalAnchorAndAxis(Vector3f& anchor, Vector3f& axis, Vector3f& normal);
    // Builds or updates the kit joint.
    virtual void Create() = 0;
    virtual void ApplyChanges(int kind);
    // A description of the joint's kit type with the kit's defaults and the fixed settings.
    virtual std::unique_ptr<KitJointDesc> NewDescription() const = 0;
    // The description slot of the own body (the other holds the connected one).
    virtual int OwnSlot() const { return 0; }

    void SetConnectedBody(PPtr<Rigidbody> body);
    PPtr<Rigidbody> GetConnectedBody() const { return m_ConnectedBody; }
    const Vector3f& GetAnchor() const { return m_Anchor; }
    const Vector3f& GetConnectedAnchor() const { return m_ConnectedAnchor; }
    const Vector3f& GetAxis() const { return m_Axis; }
    void SetBreakForce(float force) { m_BreakForce = force; }
    void SetBreakTorque(float torque) { m_BreakTorque = torque; }
    // The kit joint while one exists (none once the kit released it with an actor).
    KitJoint* GetKitJoint();
    // The kit broke and frees the joint: forget it.
    void ForgetBrokenJoint() { m_Joint = nullptr; }

    Vector3f GetWorldConnectedAnchor();
    void CalculateLocalFrames(KitJointDesc& desc, int kind, int ownSlot = 0);
    // Break limits, user data, collision flag and the two actors; rebuilds a joint whose
    // actors changed. False without a Rigidbody on the game object (logged).
    bool SetupCommonDescription(KitJointDesc& desc, int ownSlot = 0);
    void ReleaseKitJoint();

protected:
    // Reads the live joint into the description, or fills the defaults (returns false).
    bool ReadBack(KitJointDesc& desc);
    // The common Create steps after the kind's own settings: load into or create the kit joint.
    void FinishCreate(KitJointDesc& desc);
    Transform* GetTransform() const;
    Transform* ConnectedTransform();
    bool IsGameObjectActive();

    template <class TransferFunction>
    void TransferConnectedBody(TransferFunction& transfer);
    template <class TransferFunction>
    void TransferAnchors(TransferFunction& transfer, bool withAxis);
    template <class TransferFunction>
    void TransferBreak(TransferFunction& transfer);

    KitJoint* m_Joint = nullptr;
    bool m_AutoConfigureConnectedAnchor = true;
    Vector3f m_Anchor = Vector3f::Zero();
    Vector3f m_ConnectedAnchor = Vector3f::Zero();
    Vector3f m_Axis = Vector3f(1.0f, 0.0f, 0.0f);
    float m_BreakForce = std::numeric_limits<float>::infinity();
    float m_BreakTorque = std::numeric_limits<float>::infinity();
    bool m_EnableCollision = false;
    PPtr<Rigidbody> m_ConnectedBody;
};

struct JointLimits
{
    float min = 0.0f, minBounce = 0.0f, minHardness = 0.0f;
    float max = 0.0f, maxBounce = 0.0f, maxHardness = 0.0f;
    DECLARE_SERIALIZE(JointLimits)
};

struct JointSpring
{
    float spring = 0.0f, damper = 0.0f, targetPosition = 0.0f;
    DECLARE_SERIALIZE(JointSpring)
};

// In the header: the wheel collider's suspension is a JointSpring too.
template <class TransferFunction>
void JointSpring::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(spring, "spring", 2048);
    transfer.Transfer(damper, "damper", 2048);
    transfer.Transfer(targetPosition, "targetPosition", 2048);
}

struct JointMotor
{
    float targetVelocity = 0.0f, force = 0.0f;
    int32_t freeSpin = 0;
    DECLARE_SERIALIZE(JointMotor)
};

class HingeJoint : public Joint
{
    DECLARE_OBJECT_CLASS(HingeJoint, Joint, 59, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    HingeJoint(MemLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
    static void RegisterClassCallbacks();
    void Create() override;
    std::unique_ptr<KitJointDesc> NewDescription() const override;

    JointLimits m_Limits;
    JointSpring m_Spring;
    JointMotor m_Motor;
    bool m_UseLimits = false, m_UseMotor = false, m_UseSpring = false;
};

class FixedJoint : public Joint
{
    DECLARE_OBJECT_CLASS(FixedJoint, Joint, 138, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    FixedJoint(MemLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
    static void RegisterClassCallbacks();
    void Create() override;
    std::unique_ptr<KitJointDesc> NewDescription() const override;
};

// Four floats: the limit (degrees for angles), bounciness, spring, damper.
struct SoftJointLimit
{
    float limit = 0.0f, bounciness = 0.0f, spring = 0.0f, damper = 0.0f;
    DECLARE_SERIALIZE(SoftJointLimit)
};

class CharacterJoint : public Joint
{
    DECLARE_OBJECT_CLASS(CharacterJoint, Joint, 144, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    CharacterJoint(MemLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
    static void RegisterClassCallbacks();
    void Reset() override;
    void CheckConsistency() override;
    void CalculateGlobalAnchorAndAxis(Vector3f& anchor, Vector3f& axis, Vector3f& normal) override;
    void Create() override;
    std::unique_ptr<KitJointDesc> NewDescription() const override;
    void ApplyChanges(int kind) override;
    void SetEnableCollision(bool enable) override;
    virtual void SetSwingAxis(const Vector3f& axis);

    Vector3f m_SwingAxis = Vector3f(0.0f, 1.0f, 0.0f);
    SoftJointLimit m_LowTwistLimit, m_HighTwistLimit, m_Swing1Limit, m_Swing2Limit;
    // The rotation drive nothing switches on: off, with the reset's spring, damper and force.
    uint8_t m_RotationDriveMode = 0;
    Quaternionf m_TargetRotation = Quaternionf::Identity();
    Vector3f m_TargetAngularVelocity = Vector3f::Zero();
    float m_RotationDriveSpring = 0.0f, m_RotationDriveDamper = 0.0f, m_RotationDriveMaximumForce = 0.0f;
};

class SpringJoint : public Joint
{
    DECLARE_OBJECT_CLASS(SpringJoint, Joint, 145, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    SpringJoint(MemLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
    static void RegisterClassCallbacks();
    void Reset() override;
    void Create() override;
    std::unique_ptr<KitJointDesc> NewDescription() const override;

    // The anchors move freely between the two distances; past them the spring pulls back.
    float m_MinDistance = 0.0f;
    float m_MaxDistance = 0.0f;
    float m_Spring = 0.0f;
    float m_Damper = 0.0f;
};

// A drive towards the joint's targets: mode bits 1 position, 2 velocity (0 off).
struct JointDrive
{
    int32_t mode = 0;
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = std::numeric_limits<float>::max();
    DECLARE_SERIALIZE(JointDrive)
};

// Motions of a configurable joint's axes.
enum ConfigurableJointMotion : int32_t
{
    kJointMotionLocked = 0,
    kJointMotionLimited = 1,
    kJointMotionFree = 2,
};

class ConfigurableJoint : public Joint
{
    DECLARE_OBJECT_CLASS(ConfigurableJoint, Joint, 153, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    ConfigurableJoint(MemLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
    static void RegisterClassCallbacks();
    void Reset() override;
    void CalculateGlobalAnchorAndAxis(Vector3f& anchor, Vector3f& axis, Vector3f& normal) override;
    void Create() override;
    std::unique_ptr<KitJointDesc> NewDescription() const override;
    int OwnSlot() const override { return m_SwapBodies ? 1 : 0; }
    virtual void SetSecondaryAxis(const Vector3f& axis);

    int32_t m_XMotion = kJointMotionFree, m_YMotion = kJointMotionFree, m_ZMotion = kJointMotionFree;
    int32_t m_AngularXMotion = kJointMotionFree, m_AngularYMotion = kJointMotionFree,
            m_AngularZMotion = kJointMotionFree;
    SoftJointLimit m_LinearLimit;  // its limit is a distance
    SoftJointLimit m_LowAngularXLimit, m_HighAngularXLimit, m_AngularYLimit, m_AngularZLimit;
    JointDrive m_XDrive, m_YDrive, m_ZDrive;
    JointDrive m_AngularYZDrive, m_AngularXDrive, m_SlerpDrive;
    int32_t m_ProjectionMode = 0;
    float m_ProjectionDistance = 0.1f;
    float m_ProjectionAngle = 5.0f;  // degrees
    int32_t m_RotationDriveMode = 0;  // 0 twist and swing drives, otherwise the slerp drive
    bool m_ConfiguredInWorldSpace = false;
    bool m_SwapBodies = false;
    Vector3f m_TargetPosition = Vector3f::Zero();
    Quaternionf m_TargetRotation = Quaternionf::Identity();
    Vector3f m_TargetVelocity = Vector3f::Zero();
    Vector3f m_TargetAngularVelocity = Vector3f::Zero();
    // Zero until reset or loaded.
    Vector3f m_SecondaryAxis = Vector3f::Zero();
};
