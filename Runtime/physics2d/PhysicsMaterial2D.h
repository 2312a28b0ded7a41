// PhysicsMaterial2D (class 62): the asset that gives 2D colliders their friction and bounciness.
// It has no effect of its own when changed: colliders read it when they build their fixtures.
#pragma once

#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/serialize/SerializeMacros.h"

class PhysicsMaterial2D : public NamedObject
{
    DECLARE_OBJECT_CLASS(PhysicsMaterial2D, NamedObject, 62, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    PhysicsMaterial2D(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    static void RegisterClassCallbacks();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Both values are kept within 0 to 100000.
    void CheckConsistency() override;

    float GetFriction() const { return m_Friction; }
    void SetFriction(float friction) { m_Friction = friction; }
    float GetBounciness() const { return m_Bounciness; }
    void SetBounciness(float bounciness) { m_Bounciness = bounciness; }

private:
    float m_Friction = 0.4f;
    float m_Bounciness = 0.0f;
};
