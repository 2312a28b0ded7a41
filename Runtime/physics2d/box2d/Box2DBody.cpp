/*
 * Forwards calls on a body handle to the library's body, converting vectors, enums and user data
 * on the way in and back on the way out. The handle holds only the pointer, so the state lives in
 * the library and copies of a handle act on the same body. The pointer is used unchecked: test the
 * handle before calling. When type, fixed rotation and fixtures are set up together, SetMassData
 * comes last, since the others overwrite its result.
 */
#include "Runtime/physics2d/box2d/Box2DBody.h"

#include "Runtime/physics2d/box2d/Box2DJoint.h"
#include "Runtime/physics2d/box2d/Box2DNative.h"
#include "Runtime/physics2d/box2d/Box2DTuning.h"

namespace box2d_body
{
// Mapped by name, so the two enums need not share their numbering; a value outside the enum
// becomes static.
b2BodyType ToBox2D(Box2DBodyType type)
{
    switch (type)
    {
    case Box2DBodyType::kKinematic:
        return b2_kinematicBody;
    case Box2DBodyType::kDynamic:
        return b2_dynamicBody;
    default:
        return b2_staticBody;
    }
}
}

void* Box2DBody::GetUserData() const
{
    return reinterpret_cast<void*>(m_Body->GetUserData().pointer);
}

Box2DBodyType Box2DBody::GetType() const
{
    switch (m_Body->GetType())
    {
    case b2_kinematicBody:
        return Box2DBodyType::kKinematic;
    case b2_dynamicBody:
        return Box2DBodyType::kDynamic;
    default:
        return Box2DBodyType::kStatic;
    }
}

// Setting the type the body already has does nothing. A real change drops the body's contacts, and
// a change to static also clears its velocities.
void Box2DBody::SetType(Box2DBodyType type)
{
    m_Body->SetType(box2d_body::ToBox2D(type));
}

Vector2f Box2DBody::GetPosition() const
{
    return FromBox2D(m_Body->GetPosition());
}

float Box2DBody::GetAngle() const
{
    return m_Body->GetAngle();
}

// The position is that of the body origin, not the centre of mass, and the angle is in radians.
// The velocities stay as they are.
void Box2DBody::SetTransform(const Vector2f& position, float angle)
{
    m_Body->SetTransform(ToBox2D(position), angle);
}

Vector2f Box2DBody::GetLocalCenter() const
{
    return FromBox2D(m_Body->GetLocalCenter());
}

Vector2f Box2DBody::GetLinearVelocity() const
{
    return FromBox2D(m_Body->GetLinearVelocity());
}

// Ignored on a static body. A velocity other than zero wakes the body; zero does not.
void Box2DBody::SetLinearVelocity(const Vector2f& velocity)
{
    m_Body->SetLinearVelocity(ToBox2D(velocity));
}

float Box2DBody::GetAngularVelocity() const
{
    return m_Body->GetAngularVelocity();
}

void Box2DBody::SetAngularVelocity(float velocity)
{
    m_Body->SetAngularVelocity(velocity);
}

// With velocity (1, 0), angular velocity 2 and a point one unit above the centre of mass, the
// result is (1, 0) + (-2, 0) = (-1, 0).
Vector2f Box2DBody::GetLinearVelocityFromWorldPoint(const Vector2f& point) const
{
    return FromBox2D(m_Body->GetLinearVelocityFromWorldPoint(ToBox2D(point)));
}

// Acts on dynamic bodies only and adds no torque. With wake false, a sleeping body loses the
// force.
void Box2DBody::ApplyForceToCenter(const Vector2f& force, bool wake)
{
    m_Body->ApplyForceToCenter(ToBox2D(force), wake);
}

float Box2DBody::GetLinearDamping() const
{
    return m_Body->GetLinearDamping();
}

void Box2DBody::SetLinearDamping(float damping)
{
    m_Body->SetLinearDamping(damping);
}

float Box2DBody::GetAngularDamping() const
{
    return m_Body->GetAngularDamping();
}

void Box2DBody::SetAngularDamping(float damping)
{
    m_Body->SetAngularDamping(damping);
}

float Box2DBody::GetGravityScale() const
{
    return m_Body->GetGravityScale();
}

void Box2DBody::SetGravityScale(float scale)
{
    m_Body->SetGravityScale(scale);
}

bool Box2DBody::IsFixedRotation() const
{
    return m_Body->IsFixedRotation();
}

// A change also clears the angular velocity.
void Box2DBody::SetFixedRotation(bool fixed)
{
    m_Body->SetFixedRotation(fixed);
}

bool Box2DBody::IsBullet() const
{
    return m_Body->IsBullet();
}

void Box2DBody::SetBullet(bool bullet)
{
    m_Body->SetBullet(bullet);
}

bool Box2DBody::IsSleepingAllowed() const
{
    return m_Body->IsSleepingAllowed();
}

void Box2DBody::SetSleepingAllowed(bool allowed)
{
    m_Body->SetSleepingAllowed(allowed);
}

bool Box2DBody::IsAwake() const
{
    return m_Body->IsAwake();
}

void Box2DBody::SetAwake(bool awake)
{
    m_Body->SetAwake(awake);
}

bool Box2DBody::IsEnabled() const
{
    return m_Body->IsEnabled();
}

Box2DFixture Box2DBody::CreateFixture(const Box2DFixtureDef& def)
{
    // The shapes live outside the switch because native.shape points at one of them until
    // CreateFixture has cloned it.
    b2CircleShape circle;
    b2EdgeShape edge;
    b2PolygonShape polygon;
    b2FixtureDef native;
    const Box2DShape& shape = def.shape;
    switch (shape.type)
    {
    case Box2DShapeType::kCircle:
        circle.m_p = ToBox2D(shape.center);
        circle.m_radius = shape.radius;
        native.shape = &circle;
        break;
    case Box2DShapeType::kEdge:
        // Two-sided, as the older library's chains collided.
        edge.SetTwoSided(ToBox2D(shape.vertices[0]), ToBox2D(shape.vertices[1]));
        edge.m_radius = shape.radius;
        native.shape = &edge;
        break;
    case Box2DShapeType::kPolygon:
    {
        b2Vec2 points[Box2DShape::kMaxPolygonVertices];
        for (int32_t i = 0; i < shape.vertexCount; ++i)
            points[i] = ToBox2D(shape.vertices[i]);
        // Set builds the hull, so the stored vertex order can differ from the order given. The
        // next line then replaces the library's default skin radius.
        polygon.Set(points, shape.vertexCount);
        polygon.m_radius = shape.radius;
        native.shape = &polygon;
        break;
    }
    }
    native.userData.pointer = reinterpret_cast<uintptr_t>(def.userData);
    native.friction = def.friction;
    native.restitution = def.restitution;
    // Impacts slower than this do not bounce. The value is copied into the fixture, so it is the
    // tuning at creation time that counts.
    native.restitutionThreshold = GetBox2DTuning().velocityThreshold;
    native.density = def.density;
    native.isSensor = def.isSensor;
    return Box2DFixture(m_Body->CreateFixture(&native));
}

// The fixture's memory goes here, so a loop over the fixtures must take GetNext before it destroys
// the current one.
void Box2DBody::DestroyFixture(Box2DFixture fixture)
{
    m_Body->DestroyFixture(fixture.GetNative());
}

Box2DFixture Box2DBody::GetFirstFixture() const
{
    return Box2DFixture(m_Body->GetFixtureList());
}

int Box2DBody::GetFixtureCount() const
{
    int count = 0;
    for (const b2Fixture* fixture = m_Body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
        ++count;
    return count;
}

// The list is a copy, so a caller can destroy joints while going through it; walking the library's
// edges directly would lose the next link.
std::vector<Box2DJoint> Box2DBody::GetJoints() const
{
    std::vector<Box2DJoint> joints;
    for (b2JointEdge* edge = m_Body->GetJointList(); edge != nullptr; edge = edge->next)
        joints.emplace_back(edge->joint);
    return joints;
}

int Box2DBody::GetJointCount() const
{
    int count = 0;
    for (const b2JointEdge* edge = m_Body->GetJointList(); edge != nullptr; edge = edge->next)
        ++count;
    return count;
}

Box2DBody Box2DBody::GetNext() const
{
    return Box2DBody(m_Body->GetNext());
}

float Box2DBody::GetMass() const
{
    return m_Body->GetMass();
}

// The library adds mass times squared centre distance to the central inertia: 1 about the centre,
// mass 2 and centre 3 away give 1 + 2 * 9 = 19.
float Box2DBody::GetInertia() const
{
    return m_Body->GetInertia();
}

void Box2DBody::SetMassData(const Box2DMassData& data)
{
    // Filled by position, in the library's order of mass, centre, inertia. The library takes the
    // centre's share off again, and what remains must be positive.
    const b2MassData native{data.mass, ToBox2D(data.center), data.inertia};
    m_Body->SetMassData(&native);
}
