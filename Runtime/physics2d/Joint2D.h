// Joint2D (class 230, abstract) and AnchoredJoint2D (class 229, abstract): a behaviour that
// constrains its game object's Rigidbody2D to a connected Rigidbody2D, or to a fixed point of the
// world (the ground body) when none is connected. A concrete joint fills one library joint
// definition; the joint is destroyed and made again whenever it is enabled, an anchor changes or
// the attached body is moved from outside the simulation. Anchors are scaled by each side's lossy
// scale, never rotated. The five concrete joints are in Joints2D.h.
#pragma once

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/physics2d/box2d/Box2DJoint.h"
#include "Runtime/serialize/SerializeMacros.h"

class Rigidbody2D;

class Joint2D : public Behaviour
{
    DECLARE_OBJECT_CLASS(Joint2D, Behaviour, 230, true)
    DECLARE_OBJECT_SERIALIZE()

public:
    Joint2D(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    // Destroys a library joint deactivation left.
    ~Joint2D() override;
    static void RegisterClassCallbacks();

    // Destroys the library joint (forgetting saved angles), then the defaults.
    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Forgets saved angles when the component or its game object is being destroyed.
    void Deactivate(DeactivateOperation operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Makes the library joint when the game object is active and everything it needs is there.
    virtual void Create() = 0;
    // Destroys the library joint; hinges and sliders keep its reference angle unless forget.
    virtual void Cleanup(bool forget);
    void Recreate(bool forget);

    Box2DJoint GetJoint() const { return m_Joint; }
    bool GetCollideConnected() const { return m_CollideConnected; }
    void SetCollideConnected(bool collide) { m_CollideConnected = collide; }
    PPtr<Rigidbody2D> GetConnectedRigidBody() const { return m_ConnectedRigidBody; }
    void SetConnectedRigidBody(PPtr<Rigidbody2D> body) { m_ConnectedRigidBody = body; }

protected:
    // The connected rigid body, null when none is set (or it is gone).
    Rigidbody2D* GetConnectedRigidbody2D() const;
    // Body A (the game object's own rigid body's) and body B (the connected one's, else the
    // ground), made first where missing; false when the game object has no rigid body (logged)
    // or there is no world.
    bool GetJointBodies(Box2DBody& bodyA, Box2DBody& bodyB);
    // Bodies, collide-connected flag and user data, then the joint; a joint of a body to itself
    // logs a warning and makes nothing.
    void CreateJoint(Box2DJointDef& def);

    Box2DJoint m_Joint;

private:
    bool m_CollideConnected = false;
    PPtr<Rigidbody2D> m_ConnectedRigidBody;
};

class AnchoredJoint2D : public Joint2D
{
    DECLARE_OBJECT_CLASS(AnchoredJoint2D, Joint2D, 229, true)
    DECLARE_OBJECT_SERIALIZE()

public:
    AnchoredJoint2D(MemLabel label, ObjectCreationMode mode) : Joint2D(label, mode) {}
    static void RegisterClassCallbacks();

    void Reset() override;
    // A non-finite anchor becomes (0, 0).
    void CheckConsistency() override;

    const Vector2f& GetAnchor() const { return m_Anchor; }
    const Vector2f& GetConnectedAnchor() const { return m_ConnectedAnchor; }
    // A live joint is made again with the new anchor.
    void SetAnchor(const Vector2f& anchor);
    void SetConnectedAnchor(const Vector2f& anchor);

protected:
    // The common start of every Create: false when nothing is to be made (inactive game object,
    // connected body on an inactive game object); else the scaled local anchors in def.
    bool PrepareDefinition(Box2DJointDef& def) const;

private:
    Vector2f m_Anchor;
    Vector2f m_ConnectedAnchor;
};
