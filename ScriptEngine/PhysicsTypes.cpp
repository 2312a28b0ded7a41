#include "ScriptEngine/PhysicsTypes.h"

using namespace RevazErevav;

SCRIPT_MEMBERS(Rigidbody) {}
SCRIPT_MEMBERS(Collider) {}
SCRIPT_MEMBERS(BoxCollider) {}
SCRIPT_MEMBERS(SphereCollider) {}
SCRIPT_MEMBERS(CapsuleCollider) {}
SCRIPT_MEMBERS(ConstantForce) {}

SCRIPT_MEMBERS(ContactPoint)
{
    SCRIPT_FIELD(m_Point);
    SCRIPT_FIELD(m_Normal);
    SCRIPT_FIELD(m_ThisCollider);
    SCRIPT_FIELD(m_OtherCollider);
}

SCRIPT_MEMBERS(Collision)
{
    SCRIPT_FIELD(m_RelativeVelocity);
    SCRIPT_FIELD(m_Rigidbody);
    SCRIPT_FIELD(m_Collider);
    SCRIPT_FIELD(m_Contacts);
}

SCRIPT_MEMBERS(CharacterController) {}

SCRIPT_MEMBERS(ControllerColliderHit)
{
    SCRIPT_FIELD(m_Controller);
    SCRIPT_FIELD(m_Collider);
    SCRIPT_FIELD(m_Point);
    SCRIPT_FIELD(m_Normal);
    SCRIPT_FIELD(m_MoveDirection);
    SCRIPT_FIELD(m_MoveLength);
    SCRIPT_FIELD(m_Push);
}
