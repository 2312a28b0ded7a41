// A fixture of the 2D physics library: one shape on a body with its material, sensor flag and
// owner (the engine collider). Shapes are described as plain values; the library copies them.
// Box2DFixture is a handle: copying it copies the reference, and it dangles once the fixture
// is destroyed.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Vector2.h"

class b2Fixture;
class Box2DBody;

enum class Box2DShapeType : int32_t
{
    kCircle = 0,
    kEdge = 1,
    kPolygon = 2,
};

// A circle (centre, radius), a two-sided segment (two vertices) or a convex polygon (3 to 8
// vertices, in hull order), each with its skin radius.
struct Box2DShape
{
    static constexpr int kMaxPolygonVertices = 8;

    Box2DShapeType type = Box2DShapeType::kPolygon;
    float radius = 0.0f;
    Vector2f center;
    int32_t vertexCount = 0;
    Vector2f vertices[kMaxPolygonVertices];

    static Box2DShape Circle(const Vector2f& center, float radius);
    static Box2DShape Edge(const Vector2f& a, const Vector2f& b, float radius);
    // The points must already form a valid convex polygon (the engine checks every polygon
    // before it gets here); the library keeps their hull.
    static Box2DShape Polygon(const Vector2f* points, int32_t count, float radius);
};

struct Box2DFixtureDef
{
    Box2DShape shape;
    void* userData = nullptr;
    float friction = 0.2f;
    float restitution = 0.0f;
    float density = 0.0f;
    bool isSensor = false;
};

// Mass, centre of mass and rotational inertia about the body origin.
struct Box2DMassData
{
    float mass = 0.0f;
    Vector2f center;
    float inertia = 0.0f;
};

class Box2DFixture
{
public:
    Box2DFixture() = default;
    explicit Box2DFixture(b2Fixture* fixture) : m_Fixture(fixture) {}
    explicit operator bool() const { return m_Fixture != nullptr; }
    bool operator==(const Box2DFixture& other) const = default;
    b2Fixture* GetNative() const { return m_Fixture; }

    void* GetUserData() const;
    bool IsSensor() const;
    Box2DBody GetBody() const;
    // The next fixture of the same body, or none.
    Box2DFixture GetNext() const;
    // Under the body's current transform.
    bool TestPoint(const Vector2f& point) const;
    // Its contacts are filtered again at the next step.
    void Refilter();
    // From the shape and the density.
    Box2DMassData GetMassData() const;
    float GetDensity() const;
    float GetFriction() const;
    float GetRestitution() const;
    float GetRestitutionThreshold() const;
    // The shape in body space.
    Box2DShape GetShape() const;

private:
    b2Fixture* m_Fixture = nullptr;
};
