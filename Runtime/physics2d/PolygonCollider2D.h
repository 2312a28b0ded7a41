// PolygonColliderBase2D (class 69, abstract) and PolygonCollider2D (class 60): a shape made of
// closed outline paths (m_Poly), such as a sprite's traced outline. The paths, mapped into the
// body's space, are tessellated with the odd winding rule (a path inside another cuts a hole)
// into convex pieces of at most 8 vertices, one fixture each; pieces that fail the polygon check
// and paths with a non-finite point or one beyond 1000000 are dropped.
#pragma once

#include "Runtime/physics2d/Collider2D.h"
#include "Runtime/textures/Polygon2D.h"

class PolygonColliderBase2D : public Collider2D
{
    DECLARE_OBJECT_CLASS(PolygonColliderBase2D, Collider2D, 69, true)

public:
    PolygonColliderBase2D(MemLabel label, ObjectCreationMode mode) : Collider2D(label, mode) {}
    static void RegisterClassCallbacks();

    void Create(const Rigidbody2D* ignored) override;
    virtual const Polygon2D& GetPaths() const = 0;
};

class PolygonCollider2D : public PolygonColliderBase2D
{
    DECLARE_OBJECT_CLASS(PolygonCollider2D, PolygonColliderBase2D, 60, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    PolygonCollider2D(MemLabel label, ObjectCreationMode mode) : PolygonColliderBase2D(label, mode) {}
    static void RegisterClassCallbacks();

    // A clockwise pentagon of radius 1 whose first point is (0, 1).
    void Reset() override;
    // The outline of the game object's sprite, else a pentagon sized by the local bounds.
    void SmartReset() override;

    const Polygon2D& GetPaths() const override { return m_Poly; }
    Polygon2D& GetPolygon() { return m_Poly; }
    // Rebuilds from the current paths, keeping contacts.
    void RecreateCollider();
    // n points, point k at angle k * 2pi / n: (sin a * radiusX + centerX, cos a * radiusY + centerY).
    void CreateRegularPolygon(int sides, float radiusX, float radiusY, float centerX, float centerY);

private:
    Polygon2D m_Poly;
};
