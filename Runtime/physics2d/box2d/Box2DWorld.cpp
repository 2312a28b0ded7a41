/*
 * Wraps one b2World: engine definitions and vectors are converted on the way in, and native
 * pointers come back as thin handles. Callbacks travel the other way. The library gets one
 * listener adapter and one filter adapter for the world's whole life, and setting an engine
 * listener or filter only changes the target pointer inside them. Ray casts and box queries use an
 * adapter on the stack that lives for that one call. Bodies must exist before a joint between
 * them, since a spring's stiffness is worked out from their masses.
 */
#include "Runtime/physics2d/box2d/Box2DWorld.h"

#include <cfloat>

#include "Runtime/physics2d/box2d/Box2DNative.h"

// Stays registered while no engine listener is set; the null test in each method then drops the
// event. PostSolve is not overridden, so the library's empty default takes it and contact impulses
// are not forwarded.
class Box2DWorld::ListenerAdapter final : public b2ContactListener
{
public:
    void BeginContact(b2Contact* contact) override
    {
        if (target != nullptr)
            target->BeginContact(Box2DContact(contact));
    }
    void EndContact(b2Contact* contact) override
    {
        if (target != nullptr)
            target->EndContact(Box2DContact(contact));
    }
    void PreSolve(b2Contact* contact, const b2Manifold*) override
    {
        if (target != nullptr)
            target->PreSolve(Box2DContact(contact));
    }

    // Borrowed: a listener that goes away before the world must first be replaced, by null or
    // another one, because the next contact event calls through this pointer.
    Box2DContactListener* target = nullptr;
};

class Box2DWorld::FilterAdapter final : public b2ContactFilter
{
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override
    {
        // Without a target each pair asked about may collide. This override replaces the library's
        // own category, mask and group test, so those bits have no effect in either case.
        return target == nullptr || target->ShouldCollide(Box2DFixture(fixtureA), Box2DFixture(fixtureB));
    }

    Box2DContactFilter* target = nullptr;
};

namespace box2d_world
{
class RayCastAdapter final : public b2RayCastCallback
{
public:
    explicit RayCastAdapter(Box2DRayCastCallback& target) : m_Target(target) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        // The result goes back unchanged because it steers the ray. On a ray from (0, 0) to (10,
        // 0), a hit at (4, 0) has fraction 0.4; returning 0.4 ends the ray there, so later reports
        // can only be nearer. Hits do not arrive sorted by distance.
        return m_Target.ReportFixture(Box2DFixture(fixture), FromBox2D(point), FromBox2D(normal), fraction);
    }

private:
    Box2DRayCastCallback& m_Target;
};

class QueryAdapter final : public b2QueryCallback
{
public:
    explicit QueryAdapter(Box2DQueryCallback& target) : m_Target(target) {}
    bool ReportFixture(b2Fixture* fixture) override { return m_Target.ReportFixture(Box2DFixture(fixture)); }

private:
    Box2DQueryCallback& m_Target;
};

// Turns frequency and damping ratio into stiffness k = m * w^2 and damping c = 2 * m * ratio * w,
// where w = 2 * pi * frequency and m is the pair's reduced mass. Two bodies of mass 1 give m =
// 0.5; at 2 Hz and ratio 0.5, k is about 79 and c about 6.3. The masses are read now, so a later
// mass change does not adjust the spring.
void SetSpring(float frequencyHz, float dampingRatio, b2Body* bodyA, b2Body* bodyB, float& stiffness, float& damping)
{
    stiffness = 0.0f;
    damping = 0.0f;
    if (frequencyHz > 0.0f)
        b2LinearStiffness(stiffness, damping, frequencyHz, dampingRatio, bodyA, bodyB);
}

// Leaves the native type alone: the constructor of each derived definition has set it, and the
// library picks the joint class to build by it.
void FillCommon(const Box2DJointDef& def, b2JointDef& native)
{
    native.bodyA = def.bodyA.GetNative();
    native.bodyB = def.bodyB.GetNative();
    native.collideConnected = def.collideConnected;
    native.userData.pointer = reinterpret_cast<uintptr_t>(def.userData);
}
}

Box2DWorld::Box2DWorld(const Vector2f& gravity)
    : m_World(new b2World(ToBox2D(gravity))), m_Listener(new ListenerAdapter()), m_Filter(new FilterAdapter())
{
    m_World->SetContactListener(m_Listener);
    m_World->SetContactFilter(m_Filter);
}

Box2DWorld::~Box2DWorld()
{
    // The world goes first because it holds raw pointers to both adapters. Its bodies, fixtures
    // and joints are freed with it, so handles to them dangle afterwards.
    delete m_World;
    delete m_Listener;
    delete m_Filter;
}

Vector2f Box2DWorld::GetGravity() const
{
    return FromBox2D(m_World->GetGravity());
}

void Box2DWorld::SetGravity(const Vector2f& gravity)
{
    // Does not wake sleeping bodies; they feel the new gravity only once something else wakes
    // them.
    m_World->SetGravity(ToBox2D(gravity));
}

void Box2DWorld::SetContactListener(Box2DContactListener* listener)
{
    m_Listener->target = listener;
}

void Box2DWorld::SetContactFilter(Box2DContactFilter* filter)
{
    m_Filter->target = filter;
}

void Box2DWorld::Step(float timeStep, int velocityIterations, int positionIterations)
{
    // The world is locked while it steps, so listener and filter callbacks must not create or
    // destroy bodies or joints; such changes have to wait until this returns.
    m_World->Step(timeStep, velocityIterations, positionIterations);
}

Box2DBody Box2DWorld::CreateBody(const Box2DBodyDef& def)
{
    b2BodyDef native;
    switch (def.type)
    {
    case Box2DBodyType::kKinematic:
        native.type = b2_kinematicBody;
        break;
    case Box2DBodyType::kDynamic:
        native.type = b2_dynamicBody;
        break;
    // Catches the static type and also a value outside the enum, which therefore yields a body
    // that does not move.
    default:
        native.type = b2_staticBody;
        break;
    }
    native.position = ToBox2D(def.position);
    native.angle = def.angle;
    native.linearVelocity = ToBox2D(def.linearVelocity);
    native.angularVelocity = def.angularVelocity;
    native.linearDamping = def.linearDamping;
    native.angularDamping = def.angularDamping;
    native.gravityScale = def.gravityScale;
    native.allowSleep = def.allowSleep;
    native.awake = def.awake;
    native.fixedRotation = def.fixedRotation;
    native.bullet = def.bullet;
    native.enabled = def.enabled;
    native.userData.pointer = reinterpret_cast<uintptr_t>(def.userData);
    return Box2DBody(m_World->CreateBody(&native));
}

void Box2DWorld::DestroyBody(Box2DBody body)
{
    // Contacts of this body that are touching end here, so the listener can get EndContact outside
    // a step.
    m_World->DestroyBody(body.GetNative());
}

Box2DJoint Box2DWorld::CreateJoint(const Box2DJointDef& def)
{
    b2Body* bodyA = def.bodyA.GetNative();
    b2Body* bodyB = def.bodyB.GetNative();
    switch (def.type)
    {
    case Box2DJointType::kDistance:
    case Box2DJointType::kRope:
    {
        b2DistanceJointDef native;
        box2d_world::FillCommon(def, native);
        native.localAnchorA = ToBox2D(def.localAnchorA);
        native.localAnchorB = ToBox2D(def.localAnchorB);
        native.length = def.length;
        if (def.type == Box2DJointType::kRope)
        {
            // Slack up to the length: limits without a spring.
            native.minLength = 0.0f;
            native.maxLength = def.length;
        }
        else if (def.frequencyHz > 0.0f)
        {
            // A spring about the length, without limits.
            native.minLength = 0.0f;
            // The range must be open for the spring to act: with equal minimum and maximum the
            // library holds the length rigidly.
            native.maxLength = FLT_MAX;
            box2d_world::SetSpring(def.frequencyHz, def.dampingRatio, bodyA, bodyB, native.stiffness, native.damping);
        }
        else
        {
            // Equal limits make the joint rigid; stiffness and damping stay at the definition's
            // default of 0.
            native.minLength = def.length;
            native.maxLength = def.length;
        }
        return Box2DJoint(m_World->CreateJoint(&native));
    }
    case Box2DJointType::kRevolute:
    {
        b2RevoluteJointDef native;
        box2d_world::FillCommon(def, native);
        native.localAnchorA = ToBox2D(def.localAnchorA);
        native.localAnchorB = ToBox2D(def.localAnchorB);
        native.referenceAngle = def.referenceAngle;
        native.enableLimit = def.enableLimit;
        native.lowerAngle = def.lower;
        native.upperAngle = def.upper;
        native.enableMotor = def.enableMotor;
        native.motorSpeed = def.motorSpeed;
        native.maxMotorTorque = def.maxMotorForce;
        return Box2DJoint(m_World->CreateJoint(&native));
    }
    case Box2DJointType::kPrismatic:
    {
        b2PrismaticJointDef native;
        box2d_world::FillCommon(def, native);
        native.localAnchorA = ToBox2D(def.localAnchorA);
        native.localAnchorB = ToBox2D(def.localAnchorB);
        native.localAxisA = ToBox2D(def.localAxisA);
        native.referenceAngle = def.referenceAngle;
        native.enableLimit = def.enableLimit;
        native.lowerTranslation = def.lower;
        native.upperTranslation = def.upper;
        native.enableMotor = def.enableMotor;
        native.motorSpeed = def.motorSpeed;
        native.maxMotorForce = def.maxMotorForce;
        return Box2DJoint(m_World->CreateJoint(&native));
    }
    case Box2DJointType::kWheel:
    {
        b2WheelJointDef native;
        box2d_world::FillCommon(def, native);
        native.localAnchorA = ToBox2D(def.localAnchorA);
        native.localAnchorB = ToBox2D(def.localAnchorB);
        native.localAxisA = ToBox2D(def.localAxisA);
        native.enableMotor = def.enableMotor;
        native.motorSpeed = def.motorSpeed;
        // The limit fields and the reference angle of the definition are not passed on for a
        // wheel.
        native.maxMotorTorque = def.maxMotorForce;
        box2d_world::SetSpring(def.frequencyHz, def.dampingRatio, bodyA, bodyB, native.stiffness, native.damping);
        return Box2DJoint(m_World->CreateJoint(&native));
    }
    }
    // Reached only with a type outside the enum; the empty handle tests false.
    return Box2DJoint();
}

void Box2DWorld::DestroyJoint(Box2DJoint joint)
{
    m_World->DestroyJoint(joint.GetNative());
}

Box2DBody Box2DWorld::GetFirstBody() const
{
    // The library puts new bodies at the head of its list, so this is the newest one, or an empty
    // handle in an empty world.
    return Box2DBody(m_World->GetBodyList());
}

int Box2DWorld::GetBodyCount() const
{
    return m_World->GetBodyCount();
}

int Box2DWorld::GetJointCount() const
{
    return m_World->GetJointCount();
}

void Box2DWorld::RayCast(Box2DRayCastCallback& callback, const Vector2f& start, const Vector2f& end) const
{
    box2d_world::RayCastAdapter adapter(callback);
    // The two points must differ, as the library asserts a ray of non-zero length.
    m_World->RayCast(&adapter, ToBox2D(start), ToBox2D(end));
}

void Box2DWorld::QueryAABB(Box2DQueryCallback& callback, const Vector2f& lower, const Vector2f& upper) const
{
    box2d_world::QueryAdapter adapter(callback);
    b2AABB box;
    box.lowerBound = ToBox2D(lower);
    box.upperBound = ToBox2D(upper);
    // The test is against the library's stored boxes, which are slightly enlarged, so a reported
    // fixture may lie just outside. Each corner of lower must not exceed upper, or overlaps are
    // missed.
    m_World->QueryAABB(&adapter, box);
}

void Box2DWorld::SetRestitutionThreshold(float threshold)
{
    // Contacts that already exist keep the threshold mixed when they were created; the new value
    // shows in contacts made from now on.
    for (b2Body* body = m_World->GetBodyList(); body != nullptr; body = body->GetNext())
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
            fixture->SetRestitutionThreshold(threshold);
}
