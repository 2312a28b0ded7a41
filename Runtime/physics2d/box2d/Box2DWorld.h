// The world of the 2D physics library: gravity, bodies, joints, the step, the contact
// listener and filter, ray casts and box queries. The engine's callbacks implement the
// interfaces below; the world forwards the library's calls to them. Owns the library's world.
#pragma once

#include "Runtime/core/math/Vector2.h"
#include "Runtime/physics2d/box2d/Box2DBody.h"
#include "Runtime/physics2d/box2d/Box2DContact.h"
#include "Runtime/physics2d/box2d/Box2DFixture.h"
#include "Runtime/physics2d/box2d/Box2DJoint.h"

class b2World;

// Called during a step (and EndContact also while fixtures are destroyed).
class Box2DContactListener
{
public:
    virtual ~Box2DContactListener() = default;
    virtual void BeginContact(Box2DContact contact) = 0;
    virtual void EndContact(Box2DContact contact) = 0;
    // For touching contacts between solid fixtures, before they are solved.
    virtual void PreSolve(Box2DContact contact) = 0;
};

// Decides once per new pair of fixtures whose boxes overlap; the library's own category
// filtering is not used.
class Box2DContactFilter
{
public:
    virtual ~Box2DContactFilter() = default;
    virtual bool ShouldCollide(Box2DFixture fixtureA, Box2DFixture fixtureB) = 0;
};

class Box2DRayCastCallback
{
public:
    virtual ~Box2DRayCastCallback() = default;
    // The ray goes on to the returned fraction: -1 ignores the fixture, the given fraction
    // clips the ray there, 1 goes on unclipped, 0 stops.
    virtual float ReportFixture(Box2DFixture fixture, const Vector2f& point, const Vector2f& normal,
                                float fraction) = 0;
};

class Box2DQueryCallback
{
public:
    virtual ~Box2DQueryCallback() = default;
    // Every fixture whose box overlaps the query box; false stops the query.
    virtual bool ReportFixture(Box2DFixture fixture) = 0;
};

class Box2DWorld
{
public:
    explicit Box2DWorld(const Vector2f& gravity);
    ~Box2DWorld();
    Box2DWorld(const Box2DWorld&) = delete;
    Box2DWorld& operator=(const Box2DWorld&) = delete;
    b2World* GetNative() const { return m_World; }

    Vector2f GetGravity() const;
    void SetGravity(const Vector2f& gravity);
    // Null for none; the world does not own them.
    void SetContactListener(Box2DContactListener* listener);
    void SetContactFilter(Box2DContactFilter* filter);

    void Step(float timeStep, int velocityIterations, int positionIterations);

    Box2DBody CreateBody(const Box2DBodyDef& def);
    // Its fixtures and joints go with it.
    void DestroyBody(Box2DBody body);
    Box2DJoint CreateJoint(const Box2DJointDef& def);
    void DestroyJoint(Box2DJoint joint);
    Box2DBody GetFirstBody() const;
    int GetBodyCount() const;
    int GetJointCount() const;

    // Every fixture the segment start-end crosses, until the callback stops it.
    void RayCast(Box2DRayCastCallback& callback, const Vector2f& start, const Vector2f& end) const;
    void QueryAABB(Box2DQueryCallback& callback, const Vector2f& lower, const Vector2f& upper) const;

    // Every existing fixture takes the threshold (new ones take the tuning's).
    void SetRestitutionThreshold(float threshold);

private:
    class ListenerAdapter;
    class FilterAdapter;

    b2World* m_World;
    ListenerAdapter* m_Listener;
    FilterAdapter* m_Filter;
};
