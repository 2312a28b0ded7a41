/*
 * Turns joint settings into kit joint descriptions and keeps one kit joint per component in step
 * with them. A Create override reads the live joint back into a description, writes its own
 * settings over it and ends in FinishCreate, which has SetupCommonDescription add actors and break
 * limits and then loads or creates the joint. Anchor and axis setters take a shorter path through
 * ApplyChanges, which recomputes only the frames asked for. The scene holds the kit joint and may
 * drop it by itself, so methods here call GetKitJoint before they use m_Joint.
 */
#include "Runtime/dynamics/Joint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/camera/renderers/Renderer.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitJoint.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/TransferFunctions.h"

// Takes the angle as a share of a full turn: 90 gives 0.25 * 2 * pi, about 1.5708. Angular
// velocities go through it too, since the factor is the same.
float JointDegreesToRadians(float degrees)
{
    return degrees / 360.0f * 2.0f * 3.1415927f;
}

namespace joint_base
{
// Positive infinity, the default of both break limits, becomes the largest finite float for the
// kit. Every other value passes unchanged.
float KitLimitOf(float value)
{
    return std::isinf(value) && value > 0.0f ? std::numeric_limits<float>::max() : value;
}

// Converts only the limit itself, and only for an angle: a swing of 40 degrees becomes about
// 0.698, while a linear limit of 40 stays 40.
KitSoftLimit ToKitLimit(const SoftJointLimit& limit, bool angle)
{
    return KitSoftLimit{angle ? JointDegreesToRadians(limit.limit) : limit.limit, limit.bounciness, limit.spring,
                        limit.damper};
}
}

// Life

Joint::~Joint()
{
    // The kit joint carries this component's address as user data, so it has to go before the
    // component does.
    ReleaseKitJoint();
}

void Joint::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

// Puts the anchor on the object's own y axis at the top of its local bounds: a centre at y 0 with
// a half height of 0.5 gives (0, 0.5, 0). Without a game object or bounds it stays at the origin.
void Joint::Reset()
{
    Super::Reset();
    m_Anchor = Vector3f::Zero();
    AABB bounds;
    if (GameObject* gameObject = GetGameObject(); gameObject != nullptr && CalculateLocalAABB(*gameObject, bounds))
        m_Anchor = Vector3f(0.0f, bounds.center.y + bounds.extents.y, 0.0f);
    m_ConnectedAnchor = Vector3f::Zero();
    m_AutoConfigureConnectedAnchor = true;
    m_Axis = Vector3f(1.0f, 0.0f, 0.0f);
}

// A component that is on no game object counts as inactive, and IsActive is not asked.
bool Joint::IsGameObjectActive()
{
    return GetGameObject() != nullptr && IsActive();
}

void Joint::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Create updates a joint that is already live, so waking twice does not make a second one. An
    // inactive object keeps no kit joint.
    if (IsGameObjectActive())
        Create();
    else
        ReleaseKitJoint();
}

void Joint::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    ReleaseKitJoint();
}

// Clears a connection to the body on the joint's own game object, which would put one actor in
// both slots. The joint then connects to the world.
void Joint::CheckConsistency()
{
    Super::CheckConsistency();
    Rigidbody* connected = m_ConnectedBody;
    if (connected != nullptr && GetGameObject() != nullptr && connected->GetGameObject() == GetGameObject())
        m_ConnectedBody = PPtr<Rigidbody>();
}

KitJoint* Joint::GetKitJoint()
{
    // The kit releases a body's joints with the body. The kit may then make another joint where
    // ours was: one found in the scene is ours only while it carries this component.
    KitScene* scene = GetActiveScene();
    // The order of the tests matters: m_Joint may point to a joint the kit has freed, so its
    // address is looked up in the scene's list before GetUserData reads through it. Without an
    // active scene no joint counts as live.
    if (m_Joint != nullptr &&
        (scene == nullptr ||
         std::find(scene->GetJoints().begin(), scene->GetJoints().end(), m_Joint) == scene->GetJoints().end() ||
         m_Joint->GetUserData() != this))
        m_Joint = nullptr;
    return m_Joint;
}

void Joint::ReleaseKitJoint()
{
    if (GetKitJoint() == nullptr)
        return;
    // The scene needs no null test here: GetKitJoint returns a joint only while there is an active
    // scene.
    GetActiveScene()->ReleaseJoint(*m_Joint);
    m_Joint = nullptr;
}

// Frames

Transform* Joint::GetTransform() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}

// Null without a connected body or when that body has no game object; the frame code then works in
// world space on the connected side.
Transform* Joint::ConnectedTransform()
{
    Rigidbody* body = m_ConnectedBody;
    GameObject* gameObject = body != nullptr ? body->GetGameObject() : nullptr;
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}

// Gives the joint's frame in world space. An axis shorter than about 0.0032 (squared length below
// 0.00001) has no usable direction and is replaced by x. The normal starts as the cross product of
// axis and anchor: (1, 0, 0) and (0, 1, 0) give (0, 0, 1). Kinds with a second axis setting
// override this and take the normal from there.
void Joint::CalculateGlobalAnchorAndAxis(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    Vector3f localAxis = SqrMagnitude(m_Axis) < 0.00001f ? Vector3f(1.0f, 0.0f, 0.0f) : m_Axis;
    Vector3f localNormal = Cross(localAxis, m_Anchor);
    OrthoNormalize(localAxis, localNormal);
    Transform& transform = *GetTransform();
    anchor = transform.TransformPoint(m_Anchor);
    axis = transform.TransformDirection(localAxis);
    normal = transform.TransformDirection(localNormal);
}

// More than a getter: with auto configuration on it rewrites m_ConnectedAnchor so that both
// anchors meet at one world point. If the own anchor lies at (1, 2, 3) in the world and no body is
// connected, (1, 2, 3) is stored; with a body, the same point is stored in that body's space. With
// auto configuration off the stored value is used as set, and without a body it is read as a world
// point.
Vector3f Joint::GetWorldConnectedAnchor()
{
    Transform* connected = ConnectedTransform();
    if (m_AutoConfigureConnectedAnchor)
    {
        Vector3f world = GetTransform()->TransformPoint(m_Anchor);
        if (connected == nullptr)
        {
            m_ConnectedAnchor = world;
            return world;
        }
        m_ConnectedAnchor = connected->InverseTransformPoint(world);
        return connected->TransformPoint(m_ConnectedAnchor);
    }
    return connected != nullptr ? connected->TransformPoint(m_ConnectedAnchor) : m_ConnectedAnchor;
}

// Writes the frames that kind asks for and leaves the others as desc holds them, which is why
// ApplyChanges reads the live joint back first. Both slots get the same world axis and normal,
// each in its own body's space, so the bodies' present pose becomes the joint's rest pose. The
// world anchors are computed for every kind, so even an axes update can refresh m_ConnectedAnchor.
void Joint::CalculateLocalFrames(KitJointDesc& desc, int kind, int ownSlot)
{
    Vector3f anchor, axis, normal;
    CalculateGlobalAnchorAndAxis(anchor, axis, normal);
    Vector3f connectedAnchor = GetWorldConnectedAnchor();
    Transform& own = *GetTransform();
    Transform* connected = ConnectedTransform();
    // Slots are 0 and 1, so the exclusive or gives the opposite one.
    int other = ownSlot ^ 1;
    if ((kind & kJointUpdateAnchors) != 0)
    {
        // The offset from the body's position is turned as a direction, not passed through
        // InverseTransformPoint as m_ConnectedAnchor is. The two local anchors are thus computed
        // differently and should not be swapped for one another.
        desc.localAnchor[ownSlot] = own.InverseTransformDirection(anchor - own.GetPosition());
        desc.localAnchor[other] = connected != nullptr
                                      ? connected->InverseTransformDirection(connectedAnchor - connected->GetPosition())
                                      : connectedAnchor;
    }
    if ((kind & kJointUpdateAxes) != 0)
    {
        desc.localNormal[ownSlot] = own.InverseTransformDirection(normal);
        desc.localAxis[ownSlot] = own.InverseTransformDirection(axis);
        desc.localNormal[other] = connected != nullptr ? connected->InverseTransformDirection(normal) : normal;
        desc.localAxis[other] = connected != nullptr ? connected->InverseTransformDirection(axis) : axis;
    }
}

// Fills in what all kinds share and decides whether a live joint can be kept. It compares the
// actors already in desc with the bodies' current ones, so ReadBack has to come before it. On
// false the joint has been released and the caller must stop.
bool Joint::SetupCommonDescription(KitJointDesc& desc, int ownSlot)
{
    desc.maxForce = joint_base::KitLimitOf(m_BreakForce);
    desc.maxTorque = joint_base::KitLimitOf(m_BreakTorque);
    desc.userData = this;
    desc.jointFlags = m_EnableCollision ? (desc.jointFlags | kKitJointCollisionEnabled)
                                        : (desc.jointFlags & ~kKitJointCollisionEnabled);
    GameObject* gameObject = GetGameObject();
    Rigidbody* own = gameObject != nullptr ? gameObject->QueryComponent<Rigidbody>() : nullptr;
    if (own == nullptr)
    {
        LogError("A joint needs a Rigidbody on its game object; no joint was made.", GetInstanceID());
        ReleaseKitJoint();
        return false;
    }
    // The body is created before its actor is read, so the comparison below sees the current
    // actor.
    own->Create(true);
    bool changed = false;
    if (desc.actors[ownSlot] != own->GetActor())
    {
        desc.actors[ownSlot] = own->GetActor();
        changed = true;
    }
    Rigidbody* connected = m_ConnectedBody;
    // Stays null without a connected body or while that body's game object is inactive; the joint
    // is then made with no second actor.
    KitActor* other = nullptr;
    if (connected != nullptr && connected->GetGameObject() != nullptr && connected->GetGameObject()->IsActive())
    {
        connected->Create(true);
        other = connected->GetActor();
    }
    if (desc.actors[ownSlot ^ 1] != other)
    {
        desc.actors[ownSlot ^ 1] = other;
        changed = true;
    }
    // A live joint is not moved to other actors. It is released here, and FinishCreate makes a new
    // one from desc, which still holds the settings.
    if (changed)
        ReleaseKitJoint();
    // Frames are computed only for a joint about to be made. One that stays keeps the frames read
    // back from it, since recomputing them would take the bodies' present, perhaps already bent,
    // pose as its rest pose.
    if (GetKitJoint() == nullptr)
        CalculateLocalFrames(desc, kJointUpdateAll, ownSlot);
    return true;
}

// The description must be of the joint's own kit type. Without a joint in the simulating state it
// is left as the caller built it, so Create starts from defaults the first time.
bool Joint::ReadBack(KitJointDesc& desc)
{
    KitJoint* joint = GetKitJoint();
    return joint != nullptr && joint->GetState() == kKitJointSimulating && joint->SaveToDesc(desc);
}

void Joint::FinishCreate(KitJointDesc& desc)
{
    if (!SetupCommonDescription(desc, OwnSlot()))
        return;
    // Looked up only now because SetupCommonDescription may have released the joint. If none is
    // left and there is no active scene, nothing is made and a later Create can try again.
    if (KitJoint* joint = GetKitJoint())
    {
        joint->LoadFromDesc(desc);
        return;
    }
    if (KitScene* scene = GetActiveScene())
        m_Joint = scene->CreateJoint(desc);
}

// Pushes changed anchors or axes into the live joint without rebuilding it. With no live joint it
// does nothing: the setter has already stored the value, and the frames are computed from it when
// a joint is made.
void Joint::ApplyChanges(int kind)
{
    if (!IsGameObjectActive() || GetKitJoint() == nullptr)
        return;
    std::unique_ptr<KitJointDesc> desc = NewDescription();
    ReadBack(*desc);
    CalculateLocalFrames(*desc, kind, OwnSlot());
    m_Joint->LoadFromDesc(*desc);
}

// Settings

void Joint::SetAxis(const Vector3f& axis)
{
    m_Axis = axis;
    ApplyChanges(kJointUpdateAxes);
}

void Joint::SetAnchor(const Vector3f& anchor)
{
    m_Anchor = anchor;
    ApplyChanges(kJointUpdateAnchors);
}

// With auto configuration on, a live joint replaces this value at once, because ApplyChanges
// reaches GetWorldConnectedAnchor, which derives it from the own anchor again.
void Joint::SetConnectedAnchor(const Vector3f& anchor)
{
    m_ConnectedAnchor = anchor;
    ApplyChanges(kJointUpdateAnchors);
}

void Joint::SetAutoConfigureConnectedAnchor(bool on)
{
    m_AutoConfigureConnectedAnchor = on;
    ApplyChanges(kJointUpdateAll);
}

// Changes one flag on the live joint and leaves its frames alone. The field is set in either case,
// so SetupCommonDescription applies it to a joint made later.
void Joint::SetEnableCollision(bool enable)
{
    if (GetKitJoint() != nullptr)
    {
        std::unique_ptr<KitJointDesc> desc = NewDescription();
        ReadBack(*desc);
        desc->jointFlags = enable ? (desc->jointFlags | kKitJointCollisionEnabled)
                                  : (desc->jointFlags & ~kKitJointCollisionEnabled);
        m_Joint->LoadFromDesc(*desc);
    }
    m_EnableCollision = enable;
}

void Joint::SetConnectedBody(PPtr<Rigidbody> body)
{
    if (body.GetInstanceID() != m_ConnectedBody.GetInstanceID())
        m_ConnectedBody = body;
    // Runs even if the same body is set again. For a different body, Create finds another actor in
    // the connected slot and rebuilds the joint with new frames.
    if (IsGameObjectActive())
        Create();
}

// Stored form

template <class TransferFunction>
void Joint::TransferConnectedBody(TransferFunction& transfer)
{
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody", 2048);
}

// SpringJoint passes false for withAxis, as its distance joint is set up without one. Align pads
// after the single bool so that the vector behind it starts aligned.
template <class TransferFunction>
void Joint::TransferAnchors(TransferFunction& transfer, bool withAxis)
{
    transfer.Transfer(m_Anchor, "m_Anchor", 2048);
    if (withAxis)
        transfer.Transfer(m_Axis, "m_Axis", 2048);
    transfer.Transfer(m_AutoConfigureConnectedAnchor, "m_AutoConfigureConnectedAnchor", 2048);
    transfer.Align();
    transfer.Transfer(m_ConnectedAnchor, "m_ConnectedAnchor", 2048);
}

template <class TransferFunction>
void Joint::TransferBreak(TransferFunction& transfer)
{
    transfer.Transfer(m_BreakForce, "m_BreakForce");
    transfer.Transfer(m_BreakTorque, "m_BreakTorque");
    transfer.Transfer(m_EnableCollision, "m_EnableCollision");
}

// Stores only the base class's fields. Each kind calls the helpers it needs itself, so its own
// fields can lie between the anchors and the break limits; moving the helpers in here would change
// the stored layout of every kind.
template <class TransferFunction>
void Joint::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

IMPLEMENT_OBJECT_SERIALIZE(Joint)

// Hinge

template <class TransferFunction>
void JointLimits::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(min, "min", 2048);
    transfer.Transfer(max, "max", 2048);
    transfer.Transfer(minBounce, "minBounce", 2048);
    transfer.Transfer(maxBounce, "maxBounce", 2048);
}

template <class TransferFunction>
void JointMotor::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(targetVelocity, "targetVelocity", 2048);
    transfer.Transfer(force, "force");
    transfer.Transfer(freeSpin, "freeSpin", 256);
}

void HingeJoint::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

// Has to return the same kit type that Create fills, because ApplyChanges and SetEnableCollision
// read the live joint into it.
std::unique_ptr<KitJointDesc> HingeJoint::NewDescription() const
{
    return std::make_unique<KitRevoluteJointDesc>();
}

void HingeJoint::Create()
{
    KitRevoluteJointDesc desc;
    ReadBack(desc);
    desc.motorVelocityTarget = JointDegreesToRadians(m_Motor.targetVelocity);
    desc.motorMaxForce = m_Motor.force;
    desc.motorFreeSpin = m_Motor.freeSpin != 0;
    // A value out of range is logged and pulled to the nearest bound: 400 becomes 360, about 6.283
    // radians. Only the copy for the kit changes; m_Limits keeps what was set.
    auto clamp = [](float degrees) {
        if (degrees >= -360.0f && degrees <= 360.0f)
            return degrees;
        LogError("Joint limits for hinge joint out of bounds. Limits need to be between -360 and 360 degrees.");
        return std::clamp(degrees, -360.0f, 360.0f);
    };
    float min = JointDegreesToRadians(clamp(m_Limits.min));
    float max = JointDegreesToRadians(clamp(m_Limits.max));
    KitJointLimit minLimit{min, m_Limits.minBounce, m_Limits.minHardness};
    KitJointLimit maxLimit{max, m_Limits.maxBounce, m_Limits.maxHardness};
    // The kit gets the smaller angle as low even if the two were set the other way round. Whole
    // limits change places, so each bounce stays with its angle: min 90 and max 0 give low 0 with
    // maxBounce and high 1.5708 with minBounce.
    desc.low = min > max ? maxLimit : minLimit;
    desc.high = min > max ? minLimit : maxLimit;
    desc.spring = KitJointSpring{m_Spring.spring, m_Spring.damper, JointDegreesToRadians(m_Spring.targetPosition)};
    // Bit 1 switches on the limits, 2 the motor and 4 the spring, so limits with spring give 5.
    // Assigning the flags instead of adding to those read back lets a switch that was turned off
    // take effect on a live joint.
    desc.flags = (m_UseLimits ? 1u : 0u) | (m_UseMotor ? 2u : 0u) | (m_UseSpring ? 4u : 0u);
    FinishCreate(desc);
}

template <class TransferFunction>
void HingeJoint::Transfer(TransferFunction& transfer)
{
    Joint::Transfer(transfer);
    TransferConnectedBody(transfer);
    TransferAnchors(transfer, true);
    transfer.Transfer(m_UseSpring, "m_UseSpring");
    transfer.Align();
    transfer.Transfer(m_Spring, "m_Spring");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_Limits, "m_Limits");
    TransferBreak(transfer);
}

IMPLEMENT_OBJECT_SERIALIZE(HingeJoint)

// Fixed

void FixedJoint::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

// The motions are locked here and not in Create, so the descriptions that ApplyChanges and
// SetEnableCollision build start out locked as well.
std::unique_ptr<KitJointDesc> FixedJoint::NewDescription() const
{
    auto desc = std::make_unique<KitD6JointDesc>();
    desc->xMotion = desc->yMotion = desc->zMotion = kKitD6Locked;
    desc->swing1Motion = desc->swing2Motion = desc->twistMotion = kKitD6Locked;
    return desc;
}

void FixedJoint::Create()
{
    std::unique_ptr<KitJointDesc> desc = NewDescription();
    ReadBack(*desc);
    FinishCreate(*desc);
}

// Anchors and axis are not part of a fixed joint's stored form.
template <class TransferFunction>
void FixedJoint::Transfer(TransferFunction& transfer)
{
    Joint::Transfer(transfer);
    TransferConnectedBody(transfer);
    TransferBreak(transfer);
}

IMPLEMENT_OBJECT_SERIALIZE(FixedJoint)

// Character

template <class TransferFunction>
void SoftJointLimit::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(limit, "limit", 2048);
    transfer.Transfer(bounciness, "bounciness", 2048);
    transfer.Transfer(spring, "spring", 2048);
    transfer.Transfer(damper, "damper", 2048);
}

void CharacterJoint::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

// The default twist runs from -20 to 70 degrees, the first swing reaches 40 and the second 0.
void CharacterJoint::Reset()
{
    Super::Reset();
    m_RotationDriveSpring = 50.0f;
    m_RotationDriveDamper = 5.0f;
    m_RotationDriveMaximumForce = 20.0f;
    m_LowTwistLimit = SoftJointLimit{-20.0f, 0.0f, 0.0f, 0.0f};
    m_HighTwistLimit = SoftJointLimit{70.0f, 0.0f, 0.0f, 0.0f};
    m_Swing1Limit = SoftJointLimit{40.0f, 0.0f, 0.0f, 0.0f};
    m_Swing2Limit = SoftJointLimit{0.0f, 0.0f, 0.0f, 0.0f};
}

// Works on the stored degrees, before Create converts them: a low twist of -200 becomes -180 and a
// swing of -10 becomes 0. It does not order low and high twist; Create does that.
void CharacterJoint::CheckConsistency()
{
    Super::CheckConsistency();
    m_LowTwistLimit.limit = std::clamp(m_LowTwistLimit.limit, -180.0f, 180.0f);
    m_HighTwistLimit.limit = std::clamp(m_HighTwistLimit.limit, -180.0f, 180.0f);
    m_Swing1Limit.limit = std::clamp(m_Swing1Limit.limit, 0.0f, 180.0f);
    m_Swing2Limit.limit = std::clamp(m_Swing2Limit.limit, 0.0f, 180.0f);
}

// Takes the normal from m_SwingAxis instead of the anchor. The swing axis need not be
// perpendicular to the twist axis: with axis (1, 0, 0), a swing axis of (1, 1, 0) is straightened
// to (0, 1, 0).
void CharacterJoint::CalculateGlobalAnchorAndAxis(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    Vector3f localAxis = SqrMagnitude(m_Axis) < 0.00001f ? Vector3f(1.0f, 0.0f, 0.0f) : m_Axis;
    Vector3f localNormal = m_SwingAxis;
    OrthoNormalize(localAxis, localNormal);
    Transform& transform = *GetTransform();
    anchor = transform.TransformPoint(m_Anchor);
    axis = transform.TransformDirection(localAxis);
    normal = transform.TransformDirection(localNormal);
}

std::unique_ptr<KitJointDesc> CharacterJoint::NewDescription() const
{
    return std::make_unique<KitD6JointDesc>();
}

namespace joint_base
{
// Callers apply this after ReadBack, so the angular motions end up limited whatever was read. A
// swing limit of 0 therefore stays a limited motion with no range, not a locked one.
void LimitAngularMotions(KitD6JointDesc& desc)
{
    desc.swing1Motion = desc.swing2Motion = desc.twistMotion = kKitD6Limited;
}
}

void CharacterJoint::Create()
{
    KitD6JointDesc desc;
    ReadBack(desc);
    desc.xMotion = desc.yMotion = desc.zMotion = kKitD6Locked;
    desc.twistLimitLow = joint_base::ToKitLimit(m_LowTwistLimit, true);
    desc.twistLimitHigh = joint_base::ToKitLimit(m_HighTwistLimit, true);
    // Low must not exceed high for the kit: 70 and -20 are exchanged, each with its bounciness,
    // spring and damper.
    if (desc.twistLimitLow.value > desc.twistLimitHigh.value)
        std::swap(desc.twistLimitLow, desc.twistLimitHigh);
    desc.swing1Limit = joint_base::ToKitLimit(m_Swing1Limit, true);
    desc.swing2Limit = joint_base::ToKitLimit(m_Swing2Limit, true);
    joint_base::LimitAngularMotions(desc);
    desc.driveAngularVelocity = m_TargetAngularVelocity;
    // The same flag that ConfigurableJoint sets to choose the slerp drive over the twist and swing
    // drives. All three get the same drive below.
    desc.flags = 1;
    KitJointDrive drive{m_RotationDriveMode, m_RotationDriveSpring, m_RotationDriveDamper, m_RotationDriveMaximumForce};
    desc.swingDrive = desc.twistDrive = desc.slerpDrive = drive;
    FinishCreate(desc);
}

// Differs from the base in limiting the angular motions again after the read-back. The default own
// slot of 0 is right here because this class does not override OwnSlot.
void CharacterJoint::ApplyChanges(int kind)
{
    if (!IsGameObjectActive() || GetKitJoint() == nullptr)
        return;
    KitD6JointDesc desc;
    ReadBack(desc);
    joint_base::LimitAngularMotions(desc);
    CalculateLocalFrames(desc, kind);
    m_Joint->LoadFromDesc(desc);
}

void CharacterJoint::SetEnableCollision(bool enable)
{
    if (GetKitJoint() != nullptr)
    {
        KitD6JointDesc desc;
        ReadBack(desc);
        // Needed as in ApplyChanges: the whole description is loaded back, angular motions
        // included.
        joint_base::LimitAngularMotions(desc);
        desc.jointFlags = enable ? (desc.jointFlags | kKitJointCollisionEnabled)
                                 : (desc.jointFlags & ~kKitJointCollisionEnabled);
        m_Joint->LoadFromDesc(desc);
    }
    m_EnableCollision = enable;
}

// Only the axes are recomputed; the anchors read back from the live joint stay.
void CharacterJoint::SetSwingAxis(const Vector3f& axis)
{
    m_SwingAxis = axis;
    ApplyChanges(kJointUpdateAxes);
}

template <class TransferFunction>
void CharacterJoint::Transfer(TransferFunction& transfer)
{
    Joint::Transfer(transfer);
    TransferConnectedBody(transfer);
    TransferAnchors(transfer, true);
    transfer.Transfer(m_SwingAxis, "m_SwingAxis");
    transfer.Transfer(m_LowTwistLimit, "m_LowTwistLimit");
    transfer.Transfer(m_HighTwistLimit, "m_HighTwistLimit");
    transfer.Transfer(m_Swing1Limit, "m_Swing1Limit");
    transfer.Transfer(m_Swing2Limit, "m_Swing2Limit");
    TransferBreak(transfer);
}

IMPLEMENT_OBJECT_SERIALIZE(CharacterJoint)

// Spring

void SpringJoint::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

// Sets a range of 0 to 0.5 with a soft spring, in place of the zeros a new component starts with.
void SpringJoint::Reset()
{
    Super::Reset();
    m_MinDistance = 0.0f;
    m_MaxDistance = 0.5f;
    m_Spring = 2.0f;
    m_Damper = 0.2f;
}

std::unique_ptr<KitJointDesc> SpringJoint::NewDescription() const
{
    return std::make_unique<KitDistanceJointDesc>();
}

void SpringJoint::Create()
{
    KitDistanceJointDesc desc;
    ReadBack(desc);
    desc.spring.spring = m_Spring;
    desc.spring.damper = m_Damper;
    // The two distances may be set in either order: 0.5 and 0.2 give the kit a range from 0.2 to
    // 0.5, while the fields keep their values.
    desc.minDistance = std::min(m_MinDistance, m_MaxDistance);
    desc.maxDistance = std::max(m_MinDistance, m_MaxDistance);
    // Added to the flags already in desc, so other bits read back from the live joint survive.
    desc.flags |= 7u;
    FinishCreate(desc);
}

template <class TransferFunction>
void SpringJoint::Transfer(TransferFunction& transfer)
{
    Joint::Transfer(transfer);
    TransferConnectedBody(transfer);
    TransferAnchors(transfer, false);
    transfer.Transfer(m_Spring, "m_Spring", 2048);
    transfer.Transfer(m_Damper, "m_Damper", 2048);
    transfer.Transfer(m_MinDistance, "m_MinDistance", 2048);
    transfer.Transfer(m_MaxDistance, "m_MaxDistance", 2048);
    TransferBreak(transfer);
}

IMPLEMENT_OBJECT_SERIALIZE(SpringJoint)

// Configurable

template <class TransferFunction>
void JointDrive::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(mode, "mode", 2048);
    transfer.Transfer(positionSpring, "positionSpring", 2048);
    transfer.Transfer(positionDamper, "positionDamper", 2048);
    transfer.Transfer(maximumForce, "maximumForce", 2048);
}

void ConfigurableJoint::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

// Frees all six motions and empties limits and drives, so a reset joint holds nothing until
// motions are set. The drives' maximum force goes back to the largest float, not to zero.
void ConfigurableJoint::Reset()
{
    Super::Reset();
    m_XMotion = m_YMotion = m_ZMotion = kJointMotionFree;
    m_AngularXMotion = m_AngularYMotion = m_AngularZMotion = kJointMotionFree;
    m_LinearLimit = m_LowAngularXLimit = m_HighAngularXLimit = m_AngularYLimit = m_AngularZLimit = SoftJointLimit{};
    m_XDrive = m_YDrive = m_ZDrive = m_AngularYZDrive = m_AngularXDrive = m_SlerpDrive = JointDrive{};
    m_ProjectionMode = 0;
    m_ProjectionDistance = 0.1f;
    m_ProjectionAngle = 5.0f;
    m_RotationDriveMode = 0;
    m_ConfiguredInWorldSpace = false;
    m_SwapBodies = false;
    m_TargetPosition = Vector3f::Zero();
    m_TargetRotation = Quaternionf::Identity();
    m_TargetVelocity = Vector3f::Zero();
    m_TargetAngularVelocity = Vector3f::Zero();
    m_SecondaryAxis = Vector3f(0.0f, 1.0f, 0.0f);
}

// Takes the normal from m_SecondaryAxis. With m_ConfiguredInWorldSpace the two axes are already
// world directions and are only made perpendicular and of unit length; the anchor is in local
// space either way.
void ConfigurableJoint::CalculateGlobalAnchorAndAxis(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    Vector3f localAxis = SqrMagnitude(m_Axis) < 0.00001f ? Vector3f(1.0f, 0.0f, 0.0f) : m_Axis;
    Vector3f localNormal = m_SecondaryAxis;
    OrthoNormalize(localAxis, localNormal);
    Transform& transform = *GetTransform();
    anchor = transform.TransformPoint(m_Anchor);
    axis = m_ConfiguredInWorldSpace ? localAxis : transform.TransformDirection(localAxis);
    normal = m_ConfiguredInWorldSpace ? localNormal : transform.TransformDirection(localNormal);
}

std::unique_ptr<KitJointDesc> ConfigurableJoint::NewDescription() const
{
    return std::make_unique<KitD6JointDesc>();
}

namespace joint_base
{
// The kit drive is filled by position, so the order here must follow the kit's fields. The mode
// bits pass unchanged.
KitJointDrive ToKitDrive(const JointDrive& drive)
{
    return KitJointDrive{drive.mode, drive.positionSpring, drive.positionDamper, drive.maximumForce};
}
}

void ConfigurableJoint::Create()
{
    KitD6JointDesc desc;
    ReadBack(desc);
    // The casts carry the numbers over as they are, so the kit's motion values have to stay equal
    // to those of ConfigurableJointMotion. Angular x becomes the twist, y the first swing and z
    // the second.
    desc.xMotion = static_cast<KitD6Motion>(m_XMotion);
    desc.yMotion = static_cast<KitD6Motion>(m_YMotion);
    desc.zMotion = static_cast<KitD6Motion>(m_ZMotion);
    desc.twistMotion = static_cast<KitD6Motion>(m_AngularXMotion);
    desc.swing1Motion = static_cast<KitD6Motion>(m_AngularYMotion);
    desc.swing2Motion = static_cast<KitD6Motion>(m_AngularZMotion);
    // The only limit passed as a distance; the angular ones below are converted to radians.
    desc.linearLimit = joint_base::ToKitLimit(m_LinearLimit, false);
    desc.swing1Limit = joint_base::ToKitLimit(m_AngularYLimit, true);
    desc.swing2Limit = joint_base::ToKitLimit(m_AngularZLimit, true);
    desc.twistLimitLow = joint_base::ToKitLimit(m_LowAngularXLimit, true);
    desc.twistLimitHigh = joint_base::ToKitLimit(m_HighAngularXLimit, true);
    // Exchanges whole limits when low lies above high, so the spring and damper of each go with
    // its angle.
    if (desc.twistLimitLow.value > desc.twistLimitHigh.value)
        std::swap(desc.twistLimitLow, desc.twistLimitHigh);
    desc.xDrive = joint_base::ToKitDrive(m_XDrive);
    desc.yDrive = joint_base::ToKitDrive(m_YDrive);
    desc.zDrive = joint_base::ToKitDrive(m_ZDrive);
    desc.swingDrive = joint_base::ToKitDrive(m_AngularYZDrive);
    desc.twistDrive = joint_base::ToKitDrive(m_AngularXDrive);
    desc.slerpDrive = joint_base::ToKitDrive(m_SlerpDrive);
    desc.projectionMode = m_ProjectionMode;
    desc.projectionDistance = m_ProjectionDistance;
    // The default of 5 degrees reaches the kit as about 0.0873 radians.
    desc.projectionAngle = JointDegreesToRadians(m_ProjectionAngle);
    desc.flags = m_RotationDriveMode != 0 ? 1u : 0u;
    desc.drivePosition = m_TargetPosition;
    desc.driveOrientation = m_TargetRotation;
    desc.driveLinearVelocity = m_TargetVelocity;
    desc.driveAngularVelocity = m_TargetAngularVelocity;
    // Newly computed frames go with their slot's actor whichever body is first, so swapped
    // bodies need no exchange of frames afterwards.
    FinishCreate(desc);
}

// The axis may be of any length and slant, since CalculateGlobalAnchorAndAxis makes it
// perpendicular to the main axis when the frames are computed.
void ConfigurableJoint::SetSecondaryAxis(const Vector3f& axis)
{
    m_SecondaryAxis = axis;
    ApplyChanges(kJointUpdateAxes);
}

template <class TransferFunction>
void ConfigurableJoint::Transfer(TransferFunction& transfer)
{
    Joint::Transfer(transfer);
    TransferConnectedBody(transfer);
    TransferAnchors(transfer, true);
    transfer.Transfer(m_SecondaryAxis, "m_SecondaryAxis");
    transfer.Transfer(m_XMotion, "m_XMotion");
    transfer.Transfer(m_YMotion, "m_YMotion");
    transfer.Transfer(m_ZMotion, "m_ZMotion");
    transfer.Transfer(m_AngularXMotion, "m_AngularXMotion");
    transfer.Transfer(m_AngularYMotion, "m_AngularYMotion");
    transfer.Transfer(m_AngularZMotion, "m_AngularZMotion");
    transfer.Transfer(m_LinearLimit, "m_LinearLimit");
    transfer.Transfer(m_LowAngularXLimit, "m_LowAngularXLimit");
    transfer.Transfer(m_HighAngularXLimit, "m_HighAngularXLimit");
    transfer.Transfer(m_AngularYLimit, "m_AngularYLimit");
    transfer.Transfer(m_AngularZLimit, "m_AngularZLimit");
    transfer.Transfer(m_TargetPosition, "m_TargetPosition");
    transfer.Transfer(m_TargetVelocity, "m_TargetVelocity");
    transfer.Transfer(m_XDrive, "m_XDrive");
    transfer.Transfer(m_YDrive, "m_YDrive");
    transfer.Transfer(m_ZDrive, "m_ZDrive");
    transfer.Transfer(m_TargetRotation, "m_TargetRotation");
    transfer.Transfer(m_TargetAngularVelocity, "m_TargetAngularVelocity");
    transfer.Transfer(m_RotationDriveMode, "m_RotationDriveMode");
    transfer.Transfer(m_AngularXDrive, "m_AngularXDrive");
    transfer.Transfer(m_AngularYZDrive, "m_AngularYZDrive");
    transfer.Transfer(m_SlerpDrive, "m_SlerpDrive");
    transfer.Transfer(m_ProjectionMode, "m_ProjectionMode");
    transfer.Transfer(m_ProjectionDistance, "m_ProjectionDistance");
    transfer.Transfer(m_ProjectionAngle, "m_ProjectionAngle");
    transfer.Transfer(m_ConfiguredInWorldSpace, "m_ConfiguredInWorldSpace");
    transfer.Transfer(m_SwapBodies, "m_SwapBodies");
    // One Align covers both bools, which are stored side by side, and pads them before the break
    // limits.
    transfer.Align();
    TransferBreak(transfer);
}

IMPLEMENT_OBJECT_SERIALIZE(ConfigurableJoint)
