/*
 * Feeds four stored vectors to the rigidbody on the same game object. AddToManager and
 * RemoveFromManager link and unlink the behaviour's own list node in the fixed behaviour manager,
 * and FixedUpdate reads the vectors as they stand, so a value given to a setter counts from the
 * next call. Nothing about the body is kept between calls.
 */
#include "Runtime/dynamics/ConstantForce.h"

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/serialize/SerializeMath.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// Before script behaviours of the default order 0.
constexpr int32_t kConstantForceExecutionOrder = -1;
}

ConstantForce::ConstantForce(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode), m_FixedUpdateNode(this)
{
}

void ConstantForce::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

void ConstantForce::Reset()
{
    Super::Reset();
    m_Force = m_RelativeForce = m_Torque = m_RelativeTorque = Vector3f::Zero();
}

void ConstantForce::AddToManager()
{
    // The node is a member of this object, so it has to be out of the manager's list before the
    // object goes away.
    GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, kConstantForceExecutionOrder);
}

void ConstantForce::RemoveFromManager()
{
    GetFixedBehaviourManager().RemoveBehaviour(m_FixedUpdateNode);
}

// The rigidbody's operations ignore a kinematic body and wake a dynamic one, so zero vectors
// still go through all four.
void ConstantForce::FixedUpdate()
{
    // Looked up again on every call, so a rigidbody added or removed between steps is noticed and
    // no pointer can go stale.
    GameObject* gameObject = GetGameObject();
    Rigidbody* body = gameObject != nullptr ? gameObject->QueryComponent<Rigidbody>() : nullptr;
    if (body == nullptr)
    {
        // Logged again on each call for as long as the body is missing.
        LogError("ConstantForce requires a Rigidbody component, but non is present.", GetInstanceID());
        return;
    }
    body->AddForce(m_Force, kForceModeForce);
    body->AddRelativeForce(m_RelativeForce, kForceModeForce);
    body->AddTorque(m_Torque, kForceModeForce);
    body->AddRelativeTorque(m_RelativeTorque, kForceModeForce);
}

template <class TransferFunction>
void ConstantForce::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Force, "m_Force");
    transfer.Transfer(m_RelativeForce, "m_RelativeForce");
    transfer.Transfer(m_Torque, "m_Torque");
    transfer.Transfer(m_RelativeTorque, "m_RelativeTorque");
}

IMPLEMENT_OBJECT_SERIALIZE(ConstantForce)
