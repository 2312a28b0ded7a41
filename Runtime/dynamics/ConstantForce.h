// ConstantForce (class 75): a behaviour that pushes its game object's rigidbody in every fixed
// step with a world force, a force in the body's frame, a world torque and a torque in the
// body's frame. Runs among the fixed behaviours before the physics step; uses Rigidbody.
#pragma once

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/behaviours/BehaviourManager.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/serialize/SerializeMacros.h"

class ConstantForce : public Behaviour
{
    DECLARE_OBJECT_CLASS(ConstantForce, Behaviour, 75, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    ConstantForce(MemLabel label, ObjectCreationMode mode);
    static void RegisterClassCallbacks();

    void Reset() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    const Vector3f& GetForce() const { return m_Force; }
    const Vector3f& GetRelativeForce() const { return m_RelativeForce; }
    const Vector3f& GetTorque() const { return m_Torque; }
    const Vector3f& GetRelativeTorque() const { return m_RelativeTorque; }
    void SetForce(const Vector3f& force) { m_Force = force; }
    void SetRelativeForce(const Vector3f& force) { m_RelativeForce = force; }
    void SetTorque(const Vector3f& torque) { m_Torque = torque; }
    void SetRelativeTorque(const Vector3f& torque) { m_RelativeTorque = torque; }

private:
    Vector3f m_Force = Vector3f::Zero();
    Vector3f m_RelativeForce = Vector3f::Zero();
    Vector3f m_Torque = Vector3f::Zero();
    Vector3f m_RelativeTorque = Vector3f::Zero();
    BehaviourListNode m_FixedUpdateNode;
};
