/*
 * Builds plain shape descriptions and reads fixtures of the library back into them. Shapes made by
 * the three factories go to Box2DBody::CreateFixture, and GetShape makes the reverse trip through
 * the same factories. The fixture handle is used unchecked, so a walk with GetNext has to stop at
 * the empty handle.
 */
#include "Runtime/physics2d/box2d/Box2DFixture.h"

#include <algorithm>

#include "Runtime/physics2d/box2d/Box2DBody.h"
#include "Runtime/physics2d/box2d/Box2DNative.h"

Box2DShape Box2DShape::Circle(const Vector2f& center, float radius)
{
    Box2DShape shape;
    shape.type = Box2DShapeType::kCircle;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

Box2DShape Box2DShape::Edge(const Vector2f& a, const Vector2f& b, float radius)
{
    Box2DShape shape;
    shape.type = Box2DShapeType::kEdge;
    shape.radius = radius;
    shape.vertexCount = 2;
    shape.vertices[0] = a;
    shape.vertices[1] = b;
    return shape;
}

Box2DShape Box2DShape::Polygon(const Vector2f* points, int32_t count, float radius)
{
    Box2DShape shape;
    shape.type = Box2DShapeType::kPolygon;
    shape.radius = radius;
    // Bounds the copy below to the array: 10 points keep the first 8, and a negative count keeps
    // none.
    shape.vertexCount = std::clamp(count, 0, kMaxPolygonVertices);
    std::copy(points, points + shape.vertexCount, shape.vertices);
    return shape;
}

void* Box2DFixture::GetUserData() const
{
    return reinterpret_cast<void*>(m_Fixture->GetUserData().pointer);
}

bool Box2DFixture::IsSensor() const
{
    return m_Fixture->IsSensor();
}

Box2DBody Box2DFixture::GetBody() const
{
    return Box2DBody(m_Fixture->GetBody());
}

Box2DFixture Box2DFixture::GetNext() const
{
    return Box2DFixture(m_Fixture->GetNext());
}

// An edge has no inside, so the answer for one is false.
bool Box2DFixture::TestPoint(const Vector2f& point) const
{
    return m_Fixture->TestPoint(ToBox2D(point));
}

void Box2DFixture::Refilter()
{
    m_Fixture->Refilter();
}

// The mass is density times area, so a circle of radius 2 and density 1 gives about 12.57, and a
// fixture without density gives 0.
Box2DMassData Box2DFixture::GetMassData() const
{
    b2MassData data;
    m_Fixture->GetMassData(&data);
    return Box2DMassData{data.mass, FromBox2D(data.center), data.I};
}

float Box2DFixture::GetDensity() const
{
    return m_Fixture->GetDensity();
}

float Box2DFixture::GetFriction() const
{
    return m_Fixture->GetFriction();
}

float Box2DFixture::GetRestitution() const
{
    return m_Fixture->GetRestitution();
}

float Box2DFixture::GetRestitutionThreshold() const
{
    return m_Fixture->GetRestitutionThreshold();
}

// A polygon comes back in the library's hull order, which can differ from the order it was created
// with.
Box2DShape Box2DFixture::GetShape() const
{
    const b2Shape& shape = *m_Fixture->GetShape();
    switch (shape.GetType())
    {
    case b2Shape::e_circle:
    {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        return Box2DShape::Circle(FromBox2D(circle.m_p), circle.m_radius);
    }
    case b2Shape::e_edge:
    {
        const auto& edge = static_cast<const b2EdgeShape&>(shape);
        return Box2DShape::Edge(FromBox2D(edge.m_vertex1), FromBox2D(edge.m_vertex2), edge.m_radius);
    }
    case b2Shape::e_polygon:
    {
        const auto& polygon = static_cast<const b2PolygonShape&>(shape);
        Vector2f points[Box2DShape::kMaxPolygonVertices];
        for (int32 i = 0; i < polygon.m_count; ++i)
            points[i] = FromBox2D(polygon.m_vertices[i]);
        return Box2DShape::Polygon(points, polygon.m_count, polygon.m_radius);
    }
    default:
        // Any other native kind yields the default shape, a polygon with vertexCount 0, so check
        // the count before using the vertices.
        return Box2DShape();
    }
}
