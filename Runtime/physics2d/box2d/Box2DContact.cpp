/*
 * Reads a contact through its handle and copies the geometry into plain values that outlive the
 * listener call.
 */
#include "Runtime/physics2d/box2d/Box2DContact.h"

#include "Runtime/physics2d/box2d/Box2DNative.h"

Box2DFixture Box2DContact::GetFixtureA() const
{
    return Box2DFixture(m_Contact->GetFixtureA());
}

Box2DFixture Box2DContact::GetFixtureB() const
{
    return Box2DFixture(m_Contact->GetFixtureB());
}

int32_t Box2DContact::GetManifoldPointCount() const
{
    return m_Contact->GetManifold()->pointCount;
}

Box2DWorldManifold Box2DContact::GetWorldManifold() const
{
    // A manifold without points leaves the record as it was.
    b2WorldManifold manifold = {};
    m_Contact->GetWorldManifold(&manifold);
    Box2DWorldManifold result;
    result.normal = FromBox2D(manifold.normal);
    // Both entries are copied whatever the count; with one manifold point entry 1 stays zero, so
    // read only the first GetManifoldPointCount().
    for (int i = 0; i < 2; ++i)
    {
        result.points[i] = FromBox2D(manifold.points[i]);
        result.separations[i] = manifold.separations[i];
    }
    return result;
}
