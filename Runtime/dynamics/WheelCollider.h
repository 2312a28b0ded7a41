// WheelCollider (class 146): the kit's ray-cast wheel on the nearest rigidbody (without one it
// logs an error and has no shape): radius, suspension travel and spring, wheel mass and the
// forward and sideways tire curves, which take the lateral and longitudinal slip velocities.
// Only the y scale sizes it; it is never a trigger and takes the kit's frictionless material 2.
#pragma once

#include "Runtime/dynamics/Collider.h"
#include "Runtime/dynamics/Joint.h"
#include "Runtime/serialize/SerializeTraits.h"

// A tire force curve, in this order: extremumSlip, extremumValue, asymptoteSlip,
// asymptoteValue, stiffnessFactor.
struct WheelFrictionCurve
{
    float extremumSlip = 1.0f;
    float extremumValue = 20000.0f;
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 10000.0f;
    float stiffnessFactor = 1.0f;

    bool operator==(const WheelFrictionCurve& other) const = default;
    DECLARE_SERIALIZE(WheelFrictionCurve)
};

class WheelCollider : public Collider
{
    DECLARE_OBJECT_CLASS(WheelCollider, Collider, 146, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    WheelCollider(MemLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void SmartReset() override;

    bool SupportsMaterial() const override { return false; }
    void Create(Rigidbody* excluded) override;
    void ScaleChanged() override;
    bool ComputeLocalPose(Transform& colliderTransform, Transform& bodyTransform, KitPose& pose) override;
    void TransformChanged(uint32_t mask) override;
    void PlaceStaticShape() override;

    void SetCenter(const Vector3f& center);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetRadius(float radius);
    float GetRadius() const { return m_Radius; }
    void SetSuspensionDistance(float distance);
    float GetSuspensionDistance() const { return m_SuspensionDistance; }
    void SetSuspensionSpring(const JointSpring& spring);
    const JointSpring& GetSuspensionSpring() const { return m_SuspensionSpring; }
    void SetForwardFriction(const WheelFrictionCurve& curve);
    const WheelFrictionCurve& GetForwardFriction() const { return m_ForwardFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve);
    const WheelFrictionCurve& GetSidewaysFriction() const { return m_SidewaysFriction; }
    // Stores at least 1e-5 when the mass differs.
    void SetMass(float mass);
    float GetMass() const { return m_Mass; }

    // The kit's values: radius and travel under the y scale (at least 1e-5), the inverse mass.
    float GetScaledRadius();
    float GetScaledSuspensionDistance();
    float GetInverseWheelMass() const;

private:
    void WakeBody();

    Vector3f m_Center = Vector3f::Zero();
    JointSpring m_SuspensionSpring{1.0f, 0.0f, 0.0f};
    WheelFrictionCurve m_ForwardFriction;
    WheelFrictionCurve m_SidewaysFriction;
    float m_Radius = 1.0f;
    float m_SuspensionDistance = 0.1f;
    float m_Mass = 1.0f;
};
