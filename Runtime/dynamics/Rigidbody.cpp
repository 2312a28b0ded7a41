// The rigidbody's life: its body in the active or parking scene, the settings applied to it,
// the colliders rebuilt around it and its place in the depth and interpolation lists.
#include "Runtime/dynamics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/dynamics/Collider.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/RigidbodyInterpolation.h"
#include "Runtime/core/modules/RootMotionData.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/KitShape.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace rigidbody_lifecycle
{
constexpr float kMinimumMass = 1e-7f;
constexpr float kWakeUpCounter = 0.4f;
// Must match the class number declared by RaycastCollider, or probes would count as solid in
// IsSolidShape.
constexpr int32_t kRaycastColliderClassID = 140;

// Awake modes of the object model.
constexpr int kAwakeModeSkipsSettings = 1;
constexpr int kAwakeModeRecreatesColliders = 8;

Transform* TransformOf(const Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
}

// Decides which shapes may give the body its mass: triggers and raycast probes don't, while a
// shape without a collider does.
bool IsSolidShape(const KitShape& shape)
{
    if (shape.IsTrigger())
        return false;
    auto* collider = static_cast<Collider*>(shape.GetUserData());
    return collider == nullptr || collider->GetClassID() != kRaycastColliderClassID;
}

void HandleTransformChanged(Object* receiver, int, MessageData& data)
{
    // The message carries the change mask as an integer, as registered in InitializeClass; the
    // cast of the receiver relies on the handler being registered for this class.
    static_cast<Rigidbody*>(receiver)->TransformChanged(static_cast<uint32_t>(data.data));
}

void HandleRootMotion(Object* receiver, int, MessageData& data)
{
    // Here the integer holds the address of the motion data, which stays the sender's.
    static_cast<Rigidbody*>(receiver)->ApplyRootMotion(*reinterpret_cast<RootMotionData*>(data.data));
}
}

Rigidbody::Rigidbody(MemLabel label, ObjectCreationMode mode) : Component(label, mode), m_DepthNode(this) {}

Rigidbody::~Rigidbody()
{
    // The colliders keep no shape until something rebuilds them.
    ReleaseBody(false);
}

void Rigidbody::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &InitializeClass, nullptr, nullptr);
}

void Rigidbody::InitializeClass()
{
    RegisterMessageHandler(kClassID, kOnTransformChanged, &rigidbody_lifecycle::HandleTransformChanged,
                           kMessageParameterInt);
    RegisterMessageHandler(kClassID, kOnAnimatorMoveBuiltin, &rigidbody_lifecycle::HandleRootMotion,
                           kMessageParameterRootMotion);
}

void Rigidbody::CheckConsistency()
{
    Super::CheckConsistency();
    if (!std::isfinite(m_Mass))
    {
        LogError("Rigidbody mass is not finite; it is set to 1", GetInstanceID());
        m_Mass = 1.0f;
    }
    // The finite test has to come first: std::max with NaN as its first argument returns NaN, so
    // the floor alone wouldn't catch it.
    m_Mass = std::max(m_Mass, rigidbody_lifecycle::kMinimumMass);
}

void Rigidbody::Reset()
{
    Super::Reset();
    // With a body the defaults go through the setters, so that the kit follows; without one the
    // fields are enough, as Create reads them later.
    if (m_Actor != nullptr)
    {
        SetMass(1.0f);
        SetAngularDrag(0.05f);
        SetDrag(0.0f);
        SetConstraints(0);
        SetIsKinematic(false);
        SetUseGravity(true);
        SetCollisionDetectionMode(0);
    }
    else
    {
        m_Mass = 1.0f;
        m_Drag = 0.0f;
        m_AngularDrag = 0.05f;
        m_Constraints = 0;
        m_IsKinematic = false;
        m_UseGravity = true;
        m_CollisionDetection = 0;
        m_AppliedCollisionDetection = 0;
    }
    m_Interpolate = kInterpolateNone;
    UpdateInterpolationNode();
}

// Makes the body in the active or the parking scene, or moves it between them. A move is a release
// and a new creation, since an actor belongs to one scene. m_Actor can still be null afterwards,
// with no scene or a refused description, so callers test it again.
void Rigidbody::Create(bool active)
{
    if (GetPhysicsKit() == nullptr)
        return;
    if (m_Actor != nullptr && m_InActiveScene == active)
        return;

    KitBodyDesc body;
    body.massSpaceInertia = Vector3f::One();
    body.mass = m_Mass;
    body.linearDamping = m_Drag;
    body.angularDamping = m_AngularDrag;
    body.flags = static_cast<uint32_t>(m_Constraints & kFreezeAllBits);
    if (!m_UseGravity)
        body.flags |= kKitBodyDisableGravity;
    if (m_IsKinematic)
        body.flags |= kKitBodyKinematic;
    if (PhysicsManager* manager = GetPhysicsManagerPointer())
        body.solverIterationCount = manager->GetSolverIterationCount();
    body.wakeUpCounter = rigidbody_lifecycle::kWakeUpCounter;
    // A body moving between scenes takes everything it had along, velocities included.
    if (m_Actor != nullptr)
    {
        // Saved after the fields are filled in, so the live state wins over them, and before the
        // release, which destroys the actor it is read from.
        m_Actor->SaveBodyDesc(body);
        ReleaseBody(true);
    }

    KitActorDesc actor;
    // The actor description only points at the local body description, which must be complete
    // before CreateActor.
    actor.body = &body;
    actor.userData = this;
    KitScene* scene = active ? GetActiveScene() : GetParkingScene();
    m_Actor = scene != nullptr ? scene->CreateActor(actor) : nullptr;
    m_InActiveScene = active;
    // A new actor doesn't know which contact messages the scripts want, so the group is set again;
    // a parked body goes without.
    if (m_Actor != nullptr && active)
    {
        if (GameObject* gameObject = GetGameObject())
            SupportedMessagesDidChange(gameObject->GetSupportedMessages());
    }
    // Comes after m_InActiveScene is set, because the node is wanted only in the active scene.
    UpdateInterpolationNode();
}

// Takes the shapes off their colliders, releases the actor and, if asked, rebuilds the colliders
// without it. Without a body only the depth list entry is removed.
void Rigidbody::ReleaseBody(bool recreateColliders)
{
    if (m_Actor == nullptr)
    {
        m_DepthNode.RemoveFromList();
        return;
    }
    // The shapes leave the actor as their colliders let go of them.
    const std::vector<KitShape*> shapes = m_Actor->GetShapes();
    std::vector<Collider*> colliders;
    colliders.reserve(shapes.size());
    // Walks a copy of the list, as Cleanup changes the actor's own. The colliders are remembered
    // separately because the shapes that lead to them are gone by the time of the rebuild.
    for (KitShape* shape : shapes)
    {
        auto* collider = static_cast<Collider*>(shape->GetUserData());
        if (collider == nullptr)
            continue;
        colliders.push_back(collider);
        collider->Cleanup();
    }
    // The member is cleared before the release and the rebuild, so code reached from either finds
    // no body instead of a dying one.
    KitActor* actor = m_Actor;
    m_Actor = nullptr;
    actor->GetScene().ReleaseActor(*actor);
    if (recreateColliders)
    {
        for (Collider* collider : colliders)
            collider->CreateIfActive(this);
    }
    DestroyInterpolationNode(m_InterpolationNode);
    m_InterpolationNode = nullptr;
    // No shape of the old body is left with an earlier mode, so the applied mode can be set level
    // with the wanted one.
    m_AppliedCollisionDetection = m_CollisionDetection;
    m_DepthNode.RemoveFromList();
}

void Rigidbody::AwakeFromLoad(AwakeFromLoadMode mode)
{
    using namespace rigidbody_lifecycle;
    Super::AwakeFromLoad(mode);
    if (GetPhysicsKit() == nullptr)
        return;
    // Loading runs no consistency check of its own: a stored mass below the floor (or not a
    // number) would make a body description the kit refuses, and leave the rigidbody bodiless.
    CheckConsistency();
    const bool active = GetGameObject() != nullptr && IsActive();
    Create(active);
    if (m_Actor == nullptr)
        return;
    // Create returns early when the body is already in the right scene, so newly loaded values
    // reach it only through this call. It comes before the placement, because SetIsKinematic
    // clears the m_KinematicMoved that PlaceAtTransform sets.
    if ((mode & kAwakeModeSkipsSettings) == 0)
        ApplySettingsToBody();
    UpdateInterpolationNode();
    if (active)
        PlaceAtTransform();
    if (!m_IsKinematic)
        m_KinematicMoved = false;
    // Sent once the body exists and has its pose, so colliders rebuilt by the message meet a
    // finished body.
    if ((mode & kAwakeModeRecreatesColliders) != 0)
    {
        if (Transform* transform = TransformOf(*this))
        {
            MessageData none;
            transform->BroadcastMessageAny(kForceRecreateCollider, none);
        }
    }
    RegisterInDepthList();
}

// Each setter gets its own field back: the values stay as they are, and the effect is the push to
// the actor.
void Rigidbody::ApplySettingsToBody()
{
    SetIsKinematic(m_IsKinematic);
    SetMass(m_Mass);
    SetDrag(m_Drag);
    SetAngularDrag(m_AngularDrag);
    SetUseGravity(m_UseGravity);
    SetCollisionDetectionMode(m_CollisionDetection);
    SetConstraints(m_Constraints);
}

// Needs a body: m_Actor is used unchecked, and AwakeFromLoad has returned by then if there is
// none.
void Rigidbody::PlaceAtTransform()
{
    Transform* transform = rigidbody_lifecycle::TransformOf(*this);
    if (transform == nullptr)
        return;
    KitPose pose;
    transform->GetPositionAndRotation(pose.position, pose.rotation);
    m_Actor->SetGlobalPose(pose);
    // A kinematic body gets the same pose as its move target too, and the flag records that a move
    // was given.
    if (m_IsKinematic)
    {
        m_Actor->MoveGlobalPose(pose);
        m_KinematicMoved = true;
    }
}

// Removing first lets this run again after a change of depth, and leaves the rigidbody unlisted
// when a condition below fails.
void Rigidbody::RegisterInDepthList()
{
    m_DepthNode.RemoveFromList();
    PhysicsManager* manager = GetPhysicsManagerPointer();
    Transform* transform = rigidbody_lifecycle::TransformOf(*this);
    if (manager != nullptr && transform != nullptr && IsInActiveScene())
        manager->AddToDepthList(transform->GetDepth(), m_DepthNode);
}

void Rigidbody::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    // A game object about to be destroyed keeps its body for the destruction to release.
    if (operation != kWillDestroyGameObjectDeactivate)
        Create(false);
    // Needed even after Create(false), which returns early without a kit or when the body is
    // already parked, and isn't called at all before destruction.
    m_DepthNode.RemoveFromList();
}

// The stay bit is tested first: mask 3 gives group 2, mask 2 gives group 1 and mask 0 gives group
// 0.
void Rigidbody::SupportedMessagesDidChange(uint32_t mask)
{
    if (m_Actor == nullptr)
        return;
    // 1: a script wants stay messages; 2: enter or exit only.
    m_Actor->SetGroup((mask & 1) != 0 ? 2 : (mask & 2) != 0 ? 1 : 0);
}

void Rigidbody::UpdateInterpolationNode()
{
    // The node exists exactly while interpolation is on and the body is in the active scene, so
    // whatever changes either must call this again.
    const bool wanted = m_Interpolate != kInterpolateNone && IsInActiveScene();
    if (!wanted)
    {
        DestroyInterpolationNode(m_InterpolationNode);
        m_InterpolationNode = nullptr;
        return;
    }
    // An existing node is kept, so repeated calls don't lose the state it holds.
    if (m_InterpolationNode != nullptr)
        return;
    m_InterpolationNode = CreateInterpolationNode(this);
}

void Rigidbody::MarkTeleported()
{
    if (m_InterpolationNode != nullptr)
        m_InterpolationNode->notYetStepped = true;
}

// ---------------------------------------------------------------------------------------------
// Settings

void Rigidbody::SetMass(float mass)
{
    // A mass that is not finite, or none at all, leaves the kit no motion to compute: the body's
    // pose would turn NaN. The consistency check's floor holds for a script's value too.
    if (!std::isfinite(mass))
    {
        LogError("Rigidbody.mass was given a value that is not finite; it is ignored", GetInstanceID());
        return;
    }
    mass = std::max(mass, rigidbody_lifecycle::kMinimumMass);
    // Stored even without a body, for Create to use.
    m_Mass = mass;
    if (m_Actor == nullptr)
        return;
    // Automatic mass recomputes centre and inertia for the new value; once a centre of mass was
    // set by hand, only the mass changes.
    if (m_AutomaticMass)
        UpdateMassDistribution();
    else
        m_Actor->SetMass(mass);
}

float Rigidbody::GetMass() const
{
    return m_Actor != nullptr ? m_Actor->GetMass() : m_Mass;
}

// Lets the kit derive centre and inertia from the shapes. With no solid shape, or if the kit
// reports failure, the body gets m_Mass, a centre at its origin and a unit inertia tensor. Does
// nothing after SetCenterOfMass, which would otherwise be overwritten.
void Rigidbody::UpdateMassDistribution()
{
    if (!m_AutomaticMass || m_Actor == nullptr)
        return;
    const std::vector<KitShape*>& shapes = m_Actor->GetShapes();
    const bool anySolid = std::any_of(shapes.begin(), shapes.end(),
                                      [](const KitShape* shape) { return rigidbody_lifecycle::IsSolidShape(*shape); });
    if (anySolid && m_Actor->UpdateMassFromShapes(0.0f, m_Mass))
        return;
    m_Actor->SetMass(m_Mass);
    m_Actor->SetCMassOffsetLocalPosition(Vector3f::Zero());
    m_Actor->SetMassSpaceInertiaTensor(Vector3f::One());
}

void Rigidbody::SetDrag(float drag)
{
    m_Drag = drag;
    if (m_Actor != nullptr)
        m_Actor->SetLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float drag)
{
    m_AngularDrag = drag;
    if (m_Actor != nullptr)
        m_Actor->SetAngularDamping(drag);
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    m_UseGravity = useGravity;
    if (m_Actor == nullptr)
        return;
    // A sleeping body would stay hanging when gravity returns, so it is woken; switching gravity
    // off needs no wake.
    if (useGravity)
    {
        m_Actor->ClearBodyFlag(kKitBodyDisableGravity);
        m_Actor->WakeUp(rigidbody_lifecycle::kWakeUpCounter);
    }
    else
    {
        m_Actor->RaiseBodyFlag(kKitBodyDisableGravity);
    }
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic;
    if (m_Actor != nullptr)
    {
        if (kinematic)
            m_Actor->RaiseBodyFlag(kKitBodyKinematic);
        else
            m_Actor->ClearBodyFlag(kKitBodyKinematic);
    }
    UpdateInterpolationNode();
    // A move recorded under the previous setting no longer counts.
    m_KinematicMoved = false;
}

bool Rigidbody::GetIsKinematic() const
{
    return m_Actor != nullptr ? m_Actor->ReadBodyFlag(kKitBodyKinematic) : m_IsKinematic;
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation mode)
{
    m_Interpolate = mode;
    UpdateInterpolationNode();
}

void Rigidbody::SetFreezeRotation(bool freeze)
{
    // The live flags are masked because the same word also holds the gravity and kinematic bits.
    const int32_t current =
        m_Actor != nullptr ? static_cast<int32_t>(m_Actor->GetBodyFlags()) & kFreezeAllBits : m_Constraints;
    SetConstraints(freeze ? (current | kFreezeRotationBits) : (current & ~kFreezeRotationBits));
}

// The wake test compares with the old m_Constraints, so the field is written last. Going from 6 to
// 2 frees bit 4 and wakes the body; going from 2 to 6 frees nothing.
void Rigidbody::SetConstraints(int32_t constraints)
{
    if (m_Actor != nullptr)
    {
        // Freeing an axis lets a resting body move again.
        if ((m_Constraints & ~constraints) != 0)
            m_Actor->WakeUp(rigidbody_lifecycle::kWakeUpCounter);
        // Raising only adds bits, so all freeze bits are cleared first to drop the ones no longer
        // wanted.
        m_Actor->ClearBodyFlag(kFreezeAllBits);
        m_Actor->RaiseBodyFlag(static_cast<uint32_t>(constraints & kFreezeAllBits));
    }
    m_Constraints = constraints & kFreezeAllBits;
}

void Rigidbody::SetCollisionDetectionMode(int32_t mode)
{
    // The comparison uses the applied mode, not m_CollisionDetection: loading writes that field
    // directly, and comparing with it would make a loaded change look already done.
    if (mode == m_AppliedCollisionDetection)
        return;
    m_CollisionDetection = mode;
    m_AppliedCollisionDetection = mode;
    if (m_Actor == nullptr)
        return;
    // The shapes pick the mode up when they are built.
    const std::vector<KitShape*> shapes = m_Actor->GetShapes();
    // Again a copy, since Recreate replaces shapes on the actor during the walk.
    for (KitShape* shape : shapes)
    {
        if (auto* collider = static_cast<Collider*>(shape->GetUserData()))
            collider->Recreate();
    }
}

void Rigidbody::SetCenterOfMass(const Vector3f& center)
{
    // The centre lives only in the body, with no field to keep it, so without a body the value is
    // dropped.
    if (m_Actor == nullptr)
        return;
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z))
    {
        LogError("Rigidbody.centerOfMass was given a value that is not finite; it is ignored", GetInstanceID());
        return;
    }
    m_Actor->SetCMassOffsetLocalPosition(center);
    // From here on UpdateMassDistribution leaves the body alone, which keeps this centre when the
    // mass or the shapes change.
    m_AutomaticMass = false;
}

Vector3f Rigidbody::GetCenterOfMass() const
{
    return m_Actor != nullptr ? m_Actor->GetCMassLocalPose().position : Vector3f::Zero();
}

// Loading fills the fields directly and bypasses the setters; AwakeFromLoad checks the mass and
// passes the values on to the body. The applied collision mode, the automatic mass switch and the
// kinematic move flag are not stored.
template <class TransferFunction>
void Rigidbody::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Mass, "m_Mass");
    transfer.Transfer(m_Drag, "m_Drag");
    transfer.Transfer(m_AngularDrag, "m_AngularDrag");
    transfer.Transfer(m_UseGravity, "m_UseGravity");
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Align();
    transfer.Transfer(m_Constraints, "m_Constraints");
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
}

IMPLEMENT_OBJECT_SERIALIZE(Rigidbody)
