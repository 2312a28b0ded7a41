// A contact of the 2D physics library between two fixtures, as its listener sees it during a
// step: the fixtures, the manifold's point count and the contact geometry in world space.
// Box2DContact is a handle, valid only inside the listener call that hands it over.
#pragma once

#include <cstdint>

#include "Runtime/core/math/Vector2.h"
#include "Runtime/physics2d/box2d/Box2DFixture.h"

class b2Contact;

// The normal points from fixture A to fixture B; a negative separation is an overlap.
struct Box2DWorldManifold
{
    Vector2f normal;
    Vector2f points[2];
    float separations[2] = {0.0f, 0.0f};
};

class Box2DContact
{
public:
    explicit Box2DContact(b2Contact* contact) : m_Contact(contact) {}

    Box2DFixture GetFixtureA() const;
    Box2DFixture GetFixtureB() const;
    int32_t GetManifoldPointCount() const;
    // From the manifold, the two bodies' transforms and the two shapes' radii.
    Box2DWorldManifold GetWorldManifold() const;

private:
    b2Contact* m_Contact;
};
