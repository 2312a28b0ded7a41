// EdgeCollider2D (class 68): an open chain through m_Points. The library's chains collide from
// one side only, so the chain becomes one two-sided edge fixture per segment; points closer
// than about 0.0071 to the previous kept one are dropped, and fewer than 2 left make nothing.
#pragma once

#include "Runtime/core/math/Vector2.h"
#include "Runtime/physics2d/Collider2D.h"
#include "Runtime/serialize/DynamicArray.h"

class EdgeCollider2D : public Collider2D
{
    DECLARE_OBJECT_CLASS(EdgeCollider2D, Collider2D, 68, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    EdgeCollider2D(MemLabel label, ObjectCreationMode mode) : Collider2D(label, mode) {}
    static void RegisterClassCallbacks();

    void Reset() override;
    void SmartReset() override;
    void Create(const Rigidbody2D* ignored) override;

    const DynamicArray<Vector2f>& GetPoints() const { return m_Points; }
    // False, with nothing changed, for fewer than 2 points; else the points replace the old ones
    // and the collider rebuilds.
    bool SetPoints(const Vector2f* points, size_t count);

private:
    DynamicArray<Vector2f> m_Points{kMemPhysics};
};
