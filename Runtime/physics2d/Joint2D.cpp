/*
 * Ties the life of one library joint to a component and supplies the parts that concrete joints
 * share. AddToManager and an anchor change lead to Recreate, which destroys the old joint and, for
 * an active and enabled component, calls the concrete Create. That fills a definition, starting
 * with PrepareDefinition, and ends in CreateJoint, which finds both bodies and stores the result
 * in m_Joint. The handle is the shared state: it tells the setters whether there is a joint to
 * rebuild and Cleanup whether there is one to destroy.
 */
#include "Runtime/physics2d/Joint2D.h"

#include <string>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/physics2d/Physics2DManager.h"
#include "Runtime/physics2d/Rigidbody2D.h"
#include "Runtime/physics2d/box2d/Box2DWorld.h"
#include "Runtime/serialize/SerializeVector2.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace joint2d
{
// A scale of one stands in when there is no game object or transform, which leaves anchors
// unscaled.
Vector3f LossyScaleOf(const Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    auto* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransformComponent()) : nullptr;
    return transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f::One();
}
}

Joint2D::~Joint2D()
{
    // A virtual call in a destructor does not reach derived classes, whose parts are already gone,
    // so only the library joint is dealt with here.
    Joint2D::Cleanup(true);
}

void Joint2D::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void Joint2D::Reset()
{
    Super::Reset();
    // This call is virtual, so a hinge or slider drops its saved angle too.
    Cleanup(true);
    m_ConnectedRigidBody = PPtr<Rigidbody2D>();
    m_CollideConnected = false;
}

void Joint2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // The player's loading leaves the check to the class: data read or copied in is checked here.
    if ((mode & (kAwakeLoadedFromDisk | kAwakeInstantiated)) != 0)
        CheckConsistency();
    Super::AwakeFromLoad(mode);
    // An exact comparison: a mode that carries a loading or instantiating flag makes no joint
    // here.
    if (mode == kAwakeDefault)
        Recreate(false);
}

void Joint2D::Deactivate(DeactivateOperation operation)
{
    Cleanup(operation == kWillDestroySingleComponentDeactivate || operation == kWillDestroyGameObjectDeactivate);
    Super::Deactivate(operation);
}

void Joint2D::AddToManager()
{
    Recreate(false);
}

void Joint2D::RemoveFromManager()
{
    Cleanup(false);
}

void Joint2D::Cleanup(bool)
{
    if (!m_Joint)
        return;
    // Without a world there is nothing to destroy the joint in, but the handle is still cleared,
    // so a second clean-up does nothing.
    if (Box2DWorld* world = GetPhysics2DWorld())
        world->DestroyJoint(m_Joint);
    m_Joint = Box2DJoint();
}

// Destroying first keeps a component from holding two library joints; an inactive or disabled one
// ends with none.
void Joint2D::Recreate(bool forget)
{
    Cleanup(forget);
    if (GetGameObject() != nullptr && IsActive() && GetEnabled())
        Create();
}

Rigidbody2D* Joint2D::GetConnectedRigidbody2D() const
{
    return m_ConnectedRigidBody.Get();
}

bool Joint2D::GetJointBodies(Box2DBody& bodyA, Box2DBody& bodyB)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return false;
    auto* own = static_cast<Rigidbody2D*>(gameObject->QueryComponentExactClassID(Rigidbody2D::kClassID));
    if (own == nullptr)
    {
        LogWarning(std::string("Cannot create 2D joint on '") + gameObject->GetName() +
                       "' as it has no Rigidbody2D.\n",
                   GetInstanceID());
        return false;
    }
    // The rigid body is asked to make its body before the handle is read, so the joint does not
    // depend on which component was set up first.
    own->Create();
    bodyA = own->GetBody();
    if (Rigidbody2D* connected = GetConnectedRigidbody2D())
    {
        connected->Create();
        bodyB = connected->GetBody();
    }
    else
        bodyB = GetPhysics2DGroundBody();
    return bodyA && bodyB;
}

// Concrete joints call this last, with the type, anchors and limits already in def. GetJointBodies
// comes last in the test because it can make bodies and log, which is pointless without a world.
void Joint2D::CreateJoint(Box2DJointDef& def)
{
    GameObject* gameObject = GetGameObject();
    Box2DWorld* world = GetPhysics2DWorld();
    Box2DBody bodyA;
    Box2DBody bodyB;
    if (gameObject == nullptr || !IsActive() || world == nullptr || !GetJointBodies(bodyA, bodyB))
        return;
    if (bodyA == bodyB)
    {
        LogWarning(std::string("Cannot create 2D joint on '") + gameObject->GetName() + "' as it connects to itself.\n",
                   GetInstanceID());
        return;
    }
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.collideConnected = m_CollideConnected;
    def.userData = this;
    m_Joint = world->CreateJoint(def);
    // Box2D does not wake bodies when a joint is made, so a sleeping pair would not react to it
    // until something else woke them.
    bodyA.SetAwake(true);
    bodyB.SetAwake(true);
}

template <class TransferFunction>
void Joint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_CollideConnected, "m_CollideConnected");
    transfer.Align();
    transfer.Transfer(m_ConnectedRigidBody, "m_ConnectedRigidBody");
}

IMPLEMENT_OBJECT_SERIALIZE(Joint2D)

// ---------------------------------------------------------------------------------------------
// Anchors

void AnchoredJoint2D::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void AnchoredJoint2D::Reset()
{
    Super::Reset();
    m_Anchor = Vector2f();
    m_ConnectedAnchor = Vector2f();
}

void AnchoredJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    if (!IsFinite(m_Anchor))
        m_Anchor = Vector2f();
    if (!IsFinite(m_ConnectedAnchor))
        m_ConnectedAnchor = Vector2f();
}

void AnchoredJoint2D::SetAnchor(const Vector2f& anchor)
{
    m_Anchor = anchor;
    // Without a live joint the value just waits for the next Create.
    if (m_Joint)
        Recreate(false);
}

void AnchoredJoint2D::SetConnectedAnchor(const Vector2f& anchor)
{
    m_ConnectedAnchor = anchor;
    if (m_Joint)
        Recreate(false);
}

bool AnchoredJoint2D::PrepareDefinition(Box2DJointDef& def) const
{
    if (GetGameObject() == nullptr || !IsActive())
        return false;
    const Rigidbody2D* connected = GetConnectedRigidbody2D();
    if (connected != nullptr && (connected->GetGameObject() == nullptr || !connected->IsActive()))
        return false;
    // In each body's space, scaled but not rotated.
    const Vector3f scale = joint2d::LossyScaleOf(*this);
    const Vector3f connectedScale = connected != nullptr ? joint2d::LossyScaleOf(*connected) : Vector3f::One();
    // An anchor of (0.5, 1) under a scale of (2, 3) becomes (1, 3); with nothing connected, the B
    // side uses a scale of one.
    def.localAnchorA = Vector2f{m_Anchor.x * scale.x, m_Anchor.y * scale.y};
    def.localAnchorB = Vector2f{m_ConnectedAnchor.x * connectedScale.x, m_ConnectedAnchor.y * connectedScale.y};
    return true;
}

template <class TransferFunction>
void AnchoredJoint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Anchor, "m_Anchor");
    transfer.Transfer(m_ConnectedAnchor, "m_ConnectedAnchor");
}

IMPLEMENT_OBJECT_SERIALIZE(AnchoredJoint2D)
