/*
 * Keeps a game object's Transform and its Box2D body in step, in both directions. Create makes the
 * body and Cleanup takes it down after dealing with its colliders, contacts and joints; while
 * m_Body is empty, the property setters just store their value. TransformChanged carries moves
 * into the body, WriteBackPose carries simulated poses out, and InterpolatePose shows poses
 * between steps without moving the body. The stored poses and m_WritingTransform let
 * TransformChanged tell these writes from real moves. Root motion enters through AnimatorMove,
 * which may take over the angular velocity and damping until RestoreVelocityOverrides gives them
 * back.
 */
#include "Runtime/physics2d/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/modules/RootMotionData.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/searches/GameObjectSearches.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/physics2d/Collider2D.h"
#include "Runtime/physics2d/Joint2D.h"
#include "Runtime/physics2d/Physics2DManager.h"
#include "Runtime/physics2d/box2d/Box2DWorld.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace rigidbody2d
{
constexpr float kMinimumMass = 0.0001f;
constexpr float kMaximumValue = 1000000.0f;

// The clamp of a stored or set value; one that is no number, which a clamp keeps and which would
// take the body's pose with it, is the field's default.
float Clamped(float value, float minimum, float maximum, float fallback)
{
    return std::isnan(value) ? fallback : std::clamp(value, minimum, maximum);
}
constexpr float kRadiansToDegrees = 57.29578f;
// Interpolation that put the transform within this of where it stands is no move.
constexpr float kInterpolatedPositionTolerance = 0.0001f;

// Gives the twist about z in radians, also for a rotation tilted about x or y. A quarter turn has
// z = w = 0.7071, so atan2 gives pi/4 and doubling gives pi/2. The result spans -2pi to 2pi, and q
// and -q, the same rotation, give angles 2pi apart.
float ZAngle(const Quaternionf& q)
{
    return 2.0f * std::atan2(q.z, q.w);
}

Quaternionf ZRotation(float angle)
{
    return Quaternionf(0.0f, 0.0f, std::sin(angle * 0.5f), std::cos(angle * 0.5f));
}

void HandleTransformChanged(Object* receiver, int, MessageData& data)
{
    static_cast<Rigidbody2D*>(receiver)->TransformChanged(static_cast<uint32_t>(data.data));
}

// The message carries a pointer to the sender's record, so the didApply flag set by AnimatorMove
// is seen by the sender.
void HandleAnimatorMove(Object* receiver, int, MessageData& data)
{
    static_cast<Rigidbody2D*>(receiver)->AnimatorMove(*reinterpret_cast<RootMotionData*>(data.data));
}

// The game object's own rigid body, when it may take colliders: not excluded and active.
Rigidbody2D* QualifyingRigidbody(GameObject& gameObject, const Rigidbody2D* excluded)
{
    // An inactive or excluded body counts as none, which lets FindAttachedRigidbody2D go on to the
    // parents.
    auto* body = static_cast<Rigidbody2D*>(gameObject.QueryComponentExactClassID(Rigidbody2D::kClassID));
    return body != nullptr && body != excluded && gameObject.IsActive() ? body : nullptr;
}
}

Rigidbody2D::Rigidbody2D(MemLabel label, ObjectCreationMode mode)
    : Component(label, mode), m_DepthNode(this), m_InterpolationNode(this)
{
}

// A component destroyed without being deactivated first still takes its body with it, so no
// fixture, joint or contact is left pointing at it.
Rigidbody2D::~Rigidbody2D()
{
    // After an ordinary Deactivate the body handle is already empty and this returns at once.
    Cleanup(kWillDestroySingleComponentDeactivate);
}

void Rigidbody2D::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, nullptr);
}

void Rigidbody2D::InitializeClass()
{
    RegisterMessageHandler(kClassID, kOnTransformChanged, &rigidbody2d::HandleTransformChanged, kMessageParameterInt);
    RegisterMessageHandler(kClassID, kOnAnimatorMoveBuiltin, &rigidbody2d::HandleAnimatorMove,
                           kMessageParameterRootMotion);
}

Transform* Rigidbody2D::GetTransform() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}

// Sets the fields alone. A live body takes the new values when the setters or AwakeFromLoad pass
// them on.
void Rigidbody2D::Reset()
{
    Super::Reset();
    m_Mass = 1.0f;
    m_LinearDrag = 0.0f;
    m_AngularDrag = 0.05f;
    m_GravityScale = 1.0f;
    m_FixedAngle = false;
    m_IsKinematic = false;
    m_Interpolate = kInterpolation2DNone;
    m_SleepingMode = kSleepMode2DStartAwake;
    m_CollisionDetection = 0;
}

void Rigidbody2D::CheckConsistency()
{
    using namespace rigidbody2d;
    Super::CheckConsistency();
    // A mass of -5 becomes 0.0001 and a NaN mass becomes 1. The mass stays above zero because
    // ResetMassData scales the inertia by it.
    m_Mass = Clamped(m_Mass, kMinimumMass, kMaximumValue, 1.0f);
    m_LinearDrag = Clamped(m_LinearDrag, 0.0f, kMaximumValue, 0.0f);
    m_AngularDrag = Clamped(m_AngularDrag, 0.0f, kMaximumValue, 0.05f);
    m_GravityScale = Clamped(m_GravityScale, -kMaximumValue, kMaximumValue, 1.0f);
    // The mode fields are stored as plain numbers, so data can hold one beyond the last mode; such
    // a value falls back to the default.
    if (m_Interpolate > kInterpolation2DExtrapolate)
        m_Interpolate = kInterpolation2DNone;
    if (m_SleepingMode > kSleepMode2DStartAsleep)
        m_SleepingMode = kSleepMode2DStartAwake;
    if (m_CollisionDetection > 1)
        m_CollisionDetection = 0;
}

// ---------------------------------------------------------------------------------------------
// The body's life

void Rigidbody2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    using namespace rigidbody2d;
    // The player's loading leaves the check to the class: data read or copied in is checked here.
    if ((mode & (kAwakeLoadedFromDisk | kAwakeInstantiated)) != 0)
        CheckConsistency();
    Super::AwakeFromLoad(mode);
    if (IsActive() && !m_Body)
        Create();
    // Neither loaded nor instantiated: the fields may have changed under a live body, so each is
    // pushed into it, mostly through the setters.
    if ((mode & (kAwakeLoadedFromDisk | kAwakeInstantiated)) == 0 && m_Body)
    {
        SetMass(m_Mass);
        m_LinearDrag = std::clamp(m_LinearDrag, 0.0f, kMaximumValue);
        m_AngularDrag = std::clamp(m_AngularDrag, 0.0f, kMaximumValue);
        m_Body.SetLinearDamping(m_LinearDrag);
        // During an angular override the damping has to stay 0; RestoreVelocityOverrides applies
        // the new drag later.
        if (m_AngularOverride == 0)
            m_Body.SetAngularDamping(m_AngularDrag);
        SetGravityScale(m_GravityScale);
        SetIsKinematic(m_IsKinematic);
        SetFixedAngle(m_FixedAngle);
        // The older pose is dropped, so interpolation does not start from it.
        m_HasPreviousPose = 0;
        m_Body.SetBullet(m_CollisionDetection == 1);
        SetSleepingMode(static_cast<RigidbodySleepMode2D>(m_SleepingMode));
    }
    // Serialized data was copied in: the colliders below attach to this body now.
    if ((mode & kAwakeInstantiated) != 0 && GetGameObject() != nullptr)
    {
        std::vector<Component*> colliders;
        GetComponentsInChildren(*GetGameObject(), false, Collider2D::kClassID, colliders);
        for (Component* component : colliders)
        {
            auto* collider = static_cast<Collider2D*>(component);
            if (collider->GetEnabled())
                collider->Recreate(false, nullptr);
        }
    }
}

void Rigidbody2D::Create()
{
    using namespace rigidbody2d;
    Box2DWorld* world = GetPhysics2DWorld();
    // With a body in place a second call does nothing, so the component never owns two.
    if (m_Body || world == nullptr)
        return;
    Box2DBodyDef def;
    def.type = m_IsKinematic ? Box2DBodyType::kKinematic : Box2DBodyType::kDynamic;
    // The body points back to this component, so it must be destroyed before the component is; the
    // destructor sees to that.
    def.userData = this;
    def.bullet = m_CollisionDetection == 1;
    def.linearDamping = m_LinearDrag;
    def.angularDamping = m_AngularDrag;
    def.gravityScale = m_GravityScale;
    def.fixedRotation = m_FixedAngle;
    // Never-sleep forbids sleeping and starts awake. Start-asleep allows sleeping and is the one
    // mode that creates the body asleep.
    def.allowSleep = m_SleepingMode != kSleepMode2DNeverSleep;
    def.awake = m_SleepingMode != kSleepMode2DStartAsleep;
    Transform* transform = GetTransform();
    if (transform != nullptr && IsActive())
    {
        transform->GetPositionAndRotation(m_CurrentPose.position, m_CurrentPose.rotation);
        // Both poses start equal, so extrapolation has a valid base before the first write-back.
        m_LastPhysicsPose = m_CurrentPose;
        def.position = Vector2f{m_CurrentPose.position.x, m_CurrentPose.position.y};
        def.angle = ZAngle(m_CurrentPose.rotation);
    }
    m_Body = world->CreateBody(def);
    // The new body has no fixtures yet, so it gets m_Mass about its own origin with inertia 1, or
    // 0 when the angle is fixed.
    ResetMassData();
    m_HasPreviousPose = 0;
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->AddRigidbody(*this);
}

void Rigidbody2D::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Cleanup(operation);
}

// The order matters: colliders, contacts and joints let go of the body while it still exists, then
// the body is destroyed. Box2D destroys the joints and fixtures still attached to a body along
// with it, which would leave their owners with dead handles.
void Rigidbody2D::Cleanup(DeactivateOperation operation)
{
    if (!m_Body)
        return;
    // The colliders on the body go to another body, or lose their fixtures with the game object.
    std::vector<Collider2D*> colliders;
    // The colliders are collected first, since recreating or cleaning them up changes the fixture
    // list being walked. A collider with five fixtures is listed once.
    for (Box2DFixture fixture = m_Body.GetFirstFixture(); fixture; fixture = fixture.GetNext())
    {
        auto* collider = static_cast<Collider2D*>(fixture.GetUserData());
        if (collider != nullptr && std::find(colliders.begin(), colliders.end(), collider) == colliders.end())
            colliders.push_back(collider);
    }
    const bool active = IsActive();
    for (Collider2D* collider : colliders)
    {
        // When the object is still active only this component goes away. The colliders are then
        // rebuilt with this body excluded, or they would attach to it again.
        if (active)
            collider->Recreate(false, this);
        else
            collider->Cleanup(false);
    }
    Physics2DManager* manager = GetPhysics2DManager();
    if (manager != nullptr)
        manager->RemoveRigidbodyContacts(*this);
    // True when the component or its game object is being destroyed, false for a mere
    // deactivation, after which the joints may be needed again.
    const bool forget = operation == kWillDestroySingleComponentDeactivate || operation == kWillDestroyGameObjectDeactivate;
    for (Box2DJoint joint : m_Body.GetJoints())
        if (auto* owner = static_cast<Joint2D*>(joint.GetUserData()))
            owner->Cleanup(forget);
    if (Box2DWorld* world = GetPhysics2DWorld())
        world->DestroyBody(m_Body);
    // The empty handle turns a later Cleanup into a no-op. The override ends too, because its
    // saved velocity belonged to the destroyed body and must not reach the next one.
    m_Body = Box2DBody();
    m_AngularOverride = 0;
    if (manager != nullptr)
        manager->RemoveRigidbody(*this);
}

// ---------------------------------------------------------------------------------------------
// Properties

Vector2f Rigidbody2D::GetVelocity() const
{
    return m_Body ? m_Body.GetLinearVelocity() : Vector2f();
}

// In degrees per second, while the body works in radians: 2 rad/s reads as about 114.59. During an
// override the saved velocity is reported, not the one that merely steers the body to its target
// angle.
float Rigidbody2D::GetAngularVelocity() const
{
    if (!m_Body)
        return 0.0f;
    return (m_AngularOverride != 0 ? m_SavedAngularVelocity : m_Body.GetAngularVelocity()) *
           rigidbody2d::kRadiansToDegrees;
}

void Rigidbody2D::SetMass(float mass)
{
    m_Mass = rigidbody2d::Clamped(mass, rigidbody2d::kMinimumMass, rigidbody2d::kMaximumValue, 1.0f);
    ResetMassData();
}

void Rigidbody2D::SetLinearDrag(float drag)
{
    m_LinearDrag = rigidbody2d::Clamped(drag, 0.0f, rigidbody2d::kMaximumValue, 0.0f);
    if (m_Body)
        m_Body.SetLinearDamping(m_LinearDrag);
}

// During an override only the field changes; the damping stays 0 until RestoreVelocityOverrides
// reads the field.
void Rigidbody2D::SetAngularDrag(float drag)
{
    m_AngularDrag = rigidbody2d::Clamped(drag, 0.0f, rigidbody2d::kMaximumValue, 0.05f);
    if (m_Body && m_AngularOverride == 0)
        m_Body.SetAngularDamping(m_AngularDrag);
}

void Rigidbody2D::SetGravityScale(float scale)
{
    m_GravityScale = rigidbody2d::Clamped(scale, -rigidbody2d::kMaximumValue, rigidbody2d::kMaximumValue, 1.0f);
    if (!m_Body)
        return;
    m_Body.SetGravityScale(m_GravityScale);
    // A sleeping body would not start to fall under the new gravity by itself. With a scale of 0
    // there is nothing to wake it for.
    if (m_GravityScale != 0.0f)
        m_Body.SetAwake(true);
}

void Rigidbody2D::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic;
    if (!m_Body)
        return;
    m_Body.SetType(kinematic ? Box2DBodyType::kKinematic : Box2DBodyType::kDynamic);
    // Does nothing for a kinematic body, but one turned dynamic again needs its mass, centre and
    // inertia set.
    ResetMassData();
    m_Body.SetAwake(true);
    if (!kinematic)
        return;
    // The steering velocity stays until the override ends; clearing the saved one means the body
    // does not resume its old spin then.
    if (m_AngularOverride != 0)
    {
        m_SavedAngularVelocity = 0.0f;
        return;
    }
    m_Body.SetLinearVelocity(Vector2f());
    m_Body.SetAngularVelocity(0.0f);
}

void Rigidbody2D::SetFixedAngle(bool fixed)
{
    m_FixedAngle = fixed;
    if (!m_Body)
        return;
    m_Body.SetFixedRotation(fixed);
    // The inertia depends on the flag: 0 with a fixed angle, otherwise computed from the fixtures.
    ResetMassData();
}

void Rigidbody2D::SetInterpolation(RigidbodyInterpolation2D interpolation)
{
    m_Interpolate = interpolation <= kInterpolation2DExtrapolate ? interpolation : kInterpolation2DNone;
    // The fixed step files it into the interpolation list or out of it.
    if (Physics2DManager* manager = GetPhysics2DManager(); manager != nullptr && m_Body)
        manager->AddRigidbody(*this);
}

// Start-asleep takes effect in Create only. Set on a live body it allows sleeping but does not put
// the body to sleep.
void Rigidbody2D::SetSleepingMode(RigidbodySleepMode2D mode)
{
    m_SleepingMode = mode <= kSleepMode2DStartAsleep ? mode : kSleepMode2DStartAwake;
    if (!m_Body)
        return;
    m_Body.SetSleepingAllowed(m_SleepingMode != kSleepMode2DNeverSleep);
    if (m_SleepingMode == kSleepMode2DNeverSleep)
        m_Body.SetAwake(true);
}

void Rigidbody2D::SetCollisionDetection(uint8_t mode)
{
    m_CollisionDetection = mode <= 1 ? mode : 0;
    if (m_Body)
        m_Body.SetBullet(m_CollisionDetection == 1);
}

// The body's mass is m_Mass whatever its fixtures weigh; they decide only the centre and how the
// inertia is spread. It has to run again when the mass, the body type or the fixed angle changes,
// as the setters here do.
void Rigidbody2D::ResetMassData()
{
    if (!m_Body || m_Body.GetType() != Box2DBodyType::kDynamic)
        return;
    float fixtureMass = 0.0f;
    Vector2f center;
    float originInertia = 0.0f;
    for (Box2DFixture fixture = m_Body.GetFirstFixture(); fixture; fixture = fixture.GetNext())
    {
        // Triggers add nothing to the centre of mass or the inertia.
        if (fixture.GetDensity() == 0.0f || fixture.IsSensor())
            continue;
        // The inertia of a fixture is about the body's origin, so the sums can be added directly.
        // The centre is summed weighted by mass: mass 1 at x = 0 and mass 3 at x = 4 give 12 / 4 =
        // 3.
        const Box2DMassData data = fixture.GetMassData();
        fixtureMass += data.mass;
        center.x += data.mass * data.center.x;
        center.y += data.mass * data.center.y;
        originInertia += data.inertia;
    }
    if (fixtureMass > 0.0f)
    {
        center.x /= fixtureMass;
        center.y /= fixtureMass;
    }
    const float centerSquared = center.x * center.x + center.y * center.y;
    // Moves the summed inertia from the origin to the centre of mass, then scales it from the
    // fixtures' mass to m_Mass. With fixture mass 2, centre (1, 0), origin inertia 3 and m_Mass 4:
    // (3 - 2 * 1) * 4 / 2 = 2, and the moment about the origin becomes 2 + 4 * 1 = 6.
    float inertia = 1.0f;
    if (m_FixedAngle)
        inertia = 0.0f;
    else if (originInertia > 0.0f)
        inertia = (originInertia - fixtureMass * centerSquared) * m_Mass / fixtureMass;
    // Fixtures too large or too far out for their mass to fit a float (a scale of the largest
    // float) leave the body as one without fixtures: the library stops on an inertia that is no
    // positive number.
    float originMoment = inertia + m_Mass * centerSquared;
    // The negated comparison also catches a NaN inertia. With a fixed angle an inertia of 0 is
    // intended, so only finiteness is tested.
    if (!std::isfinite(originMoment) || (!m_FixedAngle && !(inertia > 0.0f)))
    {
        center = Vector2f();
        inertia = m_FixedAngle ? 0.0f : 1.0f;
        originMoment = inertia;
    }
    // The library takes the inertia about the origin and moves it to the centre itself.
    m_Body.SetMassData(Box2DMassData{m_Mass, center, originMoment});
}

// ---------------------------------------------------------------------------------------------
// Transform moves, root motion and angular overrides

void Rigidbody2D::TransformChanged(uint32_t mask)
{
    using namespace rigidbody2d;
    Transform* transform = GetTransform();
    if (!m_Body || transform == nullptr)
        return;
    // False from GetCollidersFollowTransforms marks the time in which the physics module writes
    // transforms itself. Changes arriving then are mostly echoes of the simulation and must not be
    // fed back as moves.
    Physics2DManager* manager = GetPhysics2DManager();
    const bool moduleWriting = manager != nullptr && !manager->GetCollidersFollowTransforms();
    // The module's own write, or a parent's write-back under an awake dynamic body whose own
    // write-back follows.
    if (moduleWriting && (m_WritingTransform != 0 ||
                          (m_Body.GetType() == Box2DBodyType::kDynamic && m_Body.IsAwake())))
        return;
    if ((mask & kParentChanged) != 0 && manager != nullptr)
        manager->AddRigidbody(*this);

    const bool positionBit = (mask & kPositionChanged) != 0;
    const bool rotationBit = (mask & kRotationChanged) != 0;
    Physics2DPose pose;
    transform->GetPositionAndRotation(pose.position, pose.rotation);
    // A transform still standing where interpolation put it is no move.
    const bool standsInterpolated =
        m_HasPreviousPose != 0 && m_Interpolate == kInterpolation2DInterpolate &&
        std::fabs(pose.position.x - m_CurrentPose.position.x) <= kInterpolatedPositionTolerance &&
        std::fabs(pose.position.y - m_CurrentPose.position.y) <= kInterpolatedPositionTolerance;
    const bool moved = positionBit && !standsInterpolated;
    if (positionBit || rotationBit)
    {
        // Stored after the comparison above, which needs the old value. Only the part that changed
        // is taken from the transform; the other comes from the body, which can be ahead of an
        // interpolated transform.
        m_CurrentPose = pose;
        const Vector2f position =
            positionBit ? Vector2f{pose.position.x, pose.position.y} : m_Body.GetPosition();
        const float angle = rotationBit ? ZAngle(pose.rotation) : m_Body.GetAngle();
        if (rotationBit || moved)
        {
            m_Body.SetTransform(position, angle);
            m_Body.SetAwake(true);
            // Interpolation and extrapolation continue from the new place, not from the last
            // simulated one.
            m_LastPhysicsPose = pose;
        }
    }
    if (!moduleWriting)
    {
        // A teleport is not interpolated.
        if (moved)
            m_HasPreviousPose = 0;
        // A rotation set from outside ends the steering towards a root motion angle and gives the
        // body its own angular velocity back.
        if (rotationBit)
            RestoreVelocityOverrides();
    }
    // A scale change counts here although it does not move the body.
    if ((mask & (kPositionChanged | kRotationChanged | kScaleChanged)) != 0)
        RecreateAttachedJoints();
}

void Rigidbody2D::RecreateAttachedJoints()
{
    if (!m_Body)
        return;
    // Joints are destroyed and made again: the body's list changes under the walk.
    for (Box2DJoint joint : m_Body.GetJoints())
        if (auto* owner = static_cast<Joint2D*>(joint.GetUserData()))
            owner->Recreate(false);
}

// Steers the body to the angle through its angular velocity, so the simulation turns it and
// contacts can resist. The override lasts until RestoreVelocityOverrides.
void Rigidbody2D::TurnTowardsAngle(float angle)
{
    if (!m_Body)
        return;
    const float current = m_Body.GetAngle();
    // Wraps the difference to the short way round. From 3.0 to -3.0 the plain difference is -6.0,
    // but the result is about 0.283.
    const float delta = std::atan2(std::sin(angle - current), std::cos(angle - current));
    // Saved on the first call alone: a repeated call would store the steering velocity as the
    // body's own.
    if (m_AngularOverride == 0)
        m_SavedAngularVelocity = m_Body.GetAngularVelocity();
    const TimeManager* time = GetTimeManagerPointer();
    const float fixedDelta = time != nullptr ? time->GetFixedDeltaTime() : 0.0f;
    // The speed that covers the turn in one fixed step: 0.1 rad in 0.02 s is 5 rad/s. Damping is
    // switched off below, as it would make the turn fall short.
    if (m_Body.GetType() != Box2DBodyType::kStatic && fixedDelta > 0.0f)
        m_Body.SetAngularVelocity(delta / fixedDelta);
    m_Body.SetAngularDamping(0.0f);
    m_AngularOverride = 1;
}

void Rigidbody2D::RestoreVelocityOverrides()
{
    if (m_AngularOverride == 0 || !m_Body)
        return;
    m_AngularOverride = 0;
    if (m_Body.GetType() != Box2DBodyType::kStatic)
        m_Body.SetAngularVelocity(m_SavedAngularVelocity);
    // Read from the field, so a drag set during the override takes effect now.
    m_Body.SetAngularDamping(m_AngularDrag);
}

// Moves the body by the animation's root motion. A kinematic body is placed directly; otherwise
// the motion becomes a velocity, so collisions still act on it. A record already applied is left
// alone.
void Rigidbody2D::AnimatorMove(RootMotionData& motion)
{
    using namespace rigidbody2d;
    Transform* transform = GetTransform();
    if (!m_Body || motion.didApply || transform == nullptr)
        return;
    const Quaternionf rotation = transform->GetRotation();
    // The record carries where the root is to turn; the body turns by that much from its own
    // angle.
    const float targetAngle = m_Body.GetAngle() + (ZAngle(motion.targetRotation) - ZAngle(rotation));
    if (m_Body.GetType() == Box2DBodyType::kKinematic)
    {
        const Vector2f position = m_Body.GetPosition();
        m_Body.SetTransform(Vector2f{position.x + motion.deltaPosition.x, position.y + motion.deltaPosition.y},
                            targetAngle);
    }
    else
    {
        const TimeManager* time = GetTimeManagerPointer();
        const float deltaTime =
            time == nullptr ? 0.0f : (time->IsUsingFixedTimeStep() ? time->GetFixedDeltaTime() : time->GetDeltaTime());
        // At weight 1 gravity and the body's own vertical speed rule; at 0 the animation does. The
        // force cancels the rest of gravity: with weight 0.25, gravity scale 1, mass 2 and gravity
        // -9.81, it is 14.715 upwards against a pull of 19.62.
        const float weight = motion.gravityWeight;
        if (m_GravityScale > 0.0f)
            if (Box2DWorld* world = GetPhysics2DWorld())
            {
                const Vector2f gravity = world->GetGravity();
                const float scale = -(1.0f - weight) * m_GravityScale * m_Mass;
                m_Body.ApplyForceToCenter(Vector2f{scale * gravity.x, scale * gravity.y}, true);
            }
        // Without a frame's time the motion has no velocity: the body keeps its own.
        if (deltaTime > 0.0f && m_Body.GetType() != Box2DBodyType::kStatic)
        {
            const Vector3f velocity = motion.deltaPosition * (1.0f / deltaTime);
            const Vector2f bodyVelocity = m_Body.GetLinearVelocity();
            // The blend is done in the object's own frame, so its local y axis is the vertical
            // even when it is rotated. With weight 0.25, body speed -4 and motion speed 2, local y
            // becomes 0.25 * -4 + 0.75 * 2 = 0.5.
            const Quaternionf inverse = Conjugate(rotation);
            Vector3f local = RotateVectorByQuat(inverse, velocity);
            const Vector3f localBody = RotateVectorByQuat(inverse, Vector3f(bodyVelocity.x, bodyVelocity.y, 0.0f));
            local.y = weight * localBody.y + (1.0f - weight) * local.y;
            const Vector3f world = RotateVectorByQuat(rotation, local);
            m_Body.SetLinearVelocity(Vector2f{world.x, world.y});
        }
        TurnTowardsAngle(targetAngle);
    }
    m_Body.SetAwake(true);
    // Tells the sender that the motion is used and stops a second application of the same record.
    motion.didApply = true;
}

// ---------------------------------------------------------------------------------------------
// The module's pose writes

void Rigidbody2D::SavePreviousPose()
{
    // Has to run before WriteBackPose replaces m_LastPhysicsPose, or both ends of the
    // interpolation would be the same pose.
    if (m_Interpolate != kInterpolation2DNone)
    {
        m_PreviousPose = m_LastPhysicsPose;
        m_HasPreviousPose = 1;
    }
    else
        m_HasPreviousPose = 0;
}

void Rigidbody2D::WritePose(const Physics2DPose& pose)
{
    Transform* transform = GetTransform();
    if (transform == nullptr)
        return;
    // Setting the transform can call back into TransformChanged. While the module is writing, this
    // flag makes it ignore the change; otherwise the body would be placed and woken and its joints
    // rebuilt by its own result.
    m_WritingTransform = 1;
    transform->SetPositionAndRotation(pose.position, pose.rotation);
    m_CurrentPose = pose;
    m_WritingTransform = 0;
}

void Rigidbody2D::WriteBackPose()
{
    using namespace rigidbody2d;
    Transform* transform = GetTransform();
    // A sleeping body has not moved, so its transform is left alone.
    if (!m_Body || !m_Body.IsAwake() || transform == nullptr)
        return;
    Vector2f position = m_Body.GetPosition();
    float angle = m_Body.GetAngle();
    // A position or angle that is not finite would spoil the transform, so the body restarts at
    // the origin, at rest, and its joints are rebuilt for the new pose.
    if (!IsFinite(position) || !IsFinite(angle))
    {
        m_Body.SetTransform(Vector2f(), 0.0f);
        if (m_Body.GetType() != Box2DBodyType::kStatic)
        {
            m_Body.SetLinearVelocity(Vector2f());
            m_Body.SetAngularVelocity(0.0f);
        }
        RecreateAttachedJoints();
        position = m_Body.GetPosition();
        angle = m_Body.GetAngle();
    }
    Physics2DPose pose;
    // The current pose is read so that z and any tilt about x and y survive. With a body angle of
    // 0.8 and a twist of 0.5, the transform turns by 0.3.
    transform->GetPositionAndRotation(pose.position, pose.rotation);
    // The body turns the transform about world z only: its twist about z becomes the angle.
    pose.rotation = ZRotation(angle - ZAngle(pose.rotation)) * pose.rotation;
    pose.position.x = position.x;
    pose.position.y = position.y;
    WritePose(pose);
    // Recorded here and not in WritePose, because InterpolatePose also writes through WritePose
    // and must not shift the simulated pose it works from.
    m_LastPhysicsPose = pose;
}

// Interpolation blends the last two simulated poses by t: from x = 2 to x = 4 at t = 0.25 gives
// 2.5. It needs SavePreviousPose to have run. Any other mode extrapolates by elapsed seconds: a
// velocity of 3 and 0.01 s add 0.03, with the rotation held. That branch reads the body, so one
// must exist.
void Rigidbody2D::InterpolatePose(float t, float elapsed)
{
    Physics2DPose pose;
    if (m_Interpolate == kInterpolation2DInterpolate)
    {
        pose.position = m_LastPhysicsPose.position * t + m_PreviousPose.position * (1.0f - t);
        pose.rotation = Slerp(m_PreviousPose.rotation, m_LastPhysicsPose.rotation, t);
    }
    else
    {
        const Vector2f velocity = m_Body.GetLinearVelocity();
        pose.position = m_LastPhysicsPose.position;
        pose.position.x += elapsed * velocity.x;
        pose.position.y += elapsed * velocity.y;
        pose.rotation = m_LastPhysicsPose.rotation;
    }
    WritePose(pose);
}

template <class TransferFunction>
void Rigidbody2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mass, "m_Mass");
    transfer.Transfer(m_LinearDrag, "m_LinearDrag");
    transfer.Transfer(m_AngularDrag, "m_AngularDrag");
    transfer.Transfer(m_GravityScale, "m_GravityScale");
    transfer.Transfer(m_FixedAngle, "m_FixedAngle");
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Transfer(m_SleepingMode, "m_SleepingMode");
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
    // Pads the stream after the small fields above, so whatever follows starts aligned.
    transfer.Align();
}

IMPLEMENT_OBJECT_SERIALIZE(Rigidbody2D)

Rigidbody2D* FindAttachedRigidbody2D(GameObject& gameObject, const Rigidbody2D* excluded)
{
    // The object's own body wins, then the nearest qualifying one up the parent chain. Passing a
    // body as excluded finds where its colliders would go without it; null means that no body
    // qualifies.
    if (Rigidbody2D* own = rigidbody2d::QualifyingRigidbody(gameObject, excluded))
        return own;
    auto* transform = static_cast<Transform*>(gameObject.GetTransformComponent());
    for (Transform* parent = transform != nullptr ? transform->GetParent() : nullptr; parent != nullptr;
         parent = parent->GetParent())
        if (GameObject* owner = parent->GetGameObject())
            if (Rigidbody2D* body = rigidbody2d::QualifyingRigidbody(*owner, excluded))
                return body;
    return nullptr;
}
