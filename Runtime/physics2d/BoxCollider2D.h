// BoxCollider2D (class 61): a rectangle of m_Size about m_Center in the collider's space, one
// polygon fixture; a rectangle whose mapped corners fail the polygon check (thinner than the
// weld distance, a zero scale) has no fixture.
#pragma once

#include "Runtime/core/math/Vector2.h"
#include "Runtime/physics2d/Collider2D.h"

class BoxCollider2D : public Collider2D
{
    DECLARE_OBJECT_CLASS(BoxCollider2D, Collider2D, 61, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    BoxCollider2D(MemLabel label, ObjectCreationMode mode) : Collider2D(label, mode) {}
    static void RegisterClassCallbacks();

    void Reset() override;
    // From the local bounds of the game object's renderer, else (1, 1) about the origin.
    void SmartReset() override;
    void CheckConsistency() override;
    void Create(const Rigidbody2D* ignored) override;

    const Vector2f& GetSize() const { return m_Size; }
    // Each side at least 0.0001; a change rebuilds. A size or centre that is not finite would give
    // the box no shape: it is refused (false), changing nothing, and the script binding says so.
    bool SetSize(const Vector2f& size);
    const Vector2f& GetCenter() const { return m_Center; }
    bool SetCenter(const Vector2f& center);

private:
    Vector2f m_Size;
    Vector2f m_Center;
};
