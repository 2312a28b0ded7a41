// CircleCollider2D (class 58): a circle of m_Radius about m_Center, the radius scaled by the
// larger of the transform's absolute lossy scales and kept within 0.0001 to 1000000.
#pragma once

#include "Runtime/core/math/Vector2.h"
#include "Runtime/physics2d/Collider2D.h"

class CircleCollider2D : public Collider2D
{
    DECLARE_OBJECT_CLASS(CircleCollider2D, Collider2D, 58, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    CircleCollider2D(MemLabel label, ObjectCreationMode mode) : Collider2D(label, mode) {}
    static void RegisterClassCallbacks();

    void Reset() override;
    void SmartReset() override;
    void CheckConsistency() override;
    void Create(const Rigidbody2D* ignored) override;

    float GetRadius() const { return m_Radius; }
    const Vector2f& GetCenter() const { return m_Center; }

private:
    float m_Radius = 0.0f;
    Vector2f m_Center;
};
