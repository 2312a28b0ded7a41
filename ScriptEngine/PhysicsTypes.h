// The script side of the 3D physics as far as messages carry it: the component wrappers of
// rigid bodies, colliders, character controllers and constant forces, the Collision record
// (with its contact points) that a collision message's script handler receives, and the record
// of a character controller's hit. Fields only; the engine finds them by name and fills them.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

namespace RevazErevav
{
class Rigidbody : public Component
{
    SCRIPT_CLASS(Rigidbody, Component, kEngineAssemblyName, "RevazErevav", "Rigidbody")
};

class Collider : public Component
{
    SCRIPT_CLASS(Collider, Component, kEngineAssemblyName, "RevazErevav", "Collider")
};

class BoxCollider : public Collider
{
    SCRIPT_CLASS(BoxCollider, Collider, kEngineAssemblyName, "RevazErevav", "BoxCollider")
};

class SphereCollider : public Collider
{
    SCRIPT_CLASS(SphereCollider, Collider, kEngineAssemblyName, "RevazErevav", "SphereCollider")
};

class CapsuleCollider : public Collider
{
    SCRIPT_CLASS(CapsuleCollider, Collider, kEngineAssemblyName, "RevazErevav", "CapsuleCollider")
};

class ConstantForce : public Behaviour
{
    SCRIPT_CLASS(ConstantForce, Behaviour, kEngineAssemblyName, "RevazErevav", "ConstantForce")
};

// One point of a contact as the receiver sees it: its own collider first, the normal towards it.
struct ContactPoint
{
    SCRIPT_STRUCT(ContactPoint, kEngineAssemblyName, "RevazErevav", "ContactPoint")
public:
    Vector3 m_Point;
    Vector3 m_Normal;
    Collider* m_ThisCollider;
    Collider* m_OtherCollider;
};

// The other object of a collision: its velocity relative to the receiver, its rigidbody (none
// for a static collider), its collider and the contact points.
class Collision : public ScriptObject
{
    SCRIPT_CLASS(Collision, ScriptObject, kEngineAssemblyName, "RevazErevav", "Collision")
public:
    Vector3 m_RelativeVelocity;
    Rigidbody* m_Rigidbody;
    Collider* m_Collider;
    ScriptArrayOf<ContactPoint>* m_Contacts;
};
}

namespace RevazErevav
{
class CharacterController : public Collider
{
    SCRIPT_CLASS(CharacterController, Collider, kEngineAssemblyName, "RevazErevav", "CharacterController")
};

// One surface a character controller hit while moving: the controller, the collider it hit, the
// contact point and normal, the move's direction and length, and whether to push.
class ControllerColliderHit : public ScriptObject
{
    SCRIPT_CLASS(ControllerColliderHit, ScriptObject, kEngineAssemblyName, "RevazErevav", "ControllerColliderHit")
public:
    CharacterController* m_Controller;
    Collider* m_Collider;
    Vector3 m_Point;
    Vector3 m_Normal;
    Vector3 m_MoveDirection;
    float m_MoveLength;
    bool m_Push;
};
}
