/*
 * Answers the character controller's questions for a sphere collider and the rigidbody beside it.
 * Position, radius and rotation are read from the engine objects at each call, while the enabled
 * flag, a velocity and the two flags recorded at construction are kept here. Enabling and
 * disabling change the body's kinematic flag, and that flag decides which velocity the getter
 * reports. The body is looked up at each use: construction does without one, but position,
 * velocity and enabling raise an error when it is missing.
 */
#include "Game/Characters/controllers/RigidSphere.h"

#include "Game/Characters/controllers/Box.h"
#include "Game/Characters/controllers/CharacterControllerFaces.h"
#include "Game/Characters/controllers/SphereHelper.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Time/GameTime.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

namespace
{
void SphereNotImplemented()
{
    Framework::LogError(Framework::RealTimeStamp() + " Not implemented.");
}
}

RigidSphere::RigidSphere(SE::SphereCollider* c)
{
    // Must come first, because the body lookup on the next line goes through this collider. A null
    // collider raises here.
    m_sphereCollider = Framework::Required(c);
    m_originallyKinematic = get_rigidbody() != nullptr;
    m_originallyTrigger = c->get_isTrigger();
}

SE::Rigidbody* RigidSphere::get_rigidbody()
{
    return m_sphereCollider->get_gameObject()->GetComponent<SE::Rigidbody>();
}

SE::Transform* RigidSphere::get_transform()
{
    return m_sphereCollider->get_transform();
}

SE::GameObject* RigidSphere::get_gameObject()
{
    return m_sphereCollider->get_gameObject();
}

float RigidSphere::get_radius()
{
    return m_sphereCollider->get_radius();
}

Vector2 RigidSphere::get_position()
{
    // The collider's offset is added as it stands, without turning it by the body's rotation. The
    // setter takes off the same offset, so the two agree.
    return Flat(Framework::Required(get_rigidbody())->get_position() + m_sphereCollider->get_center());
}

void RigidSphere::set_position(Vector2 value)
{
    // With an offset of (0, 0.5), a wanted centre of (3, 2) puts the body at (3, 1.5). The body's
    // depth is set to 0 as well.
    const Vector2 wanted = value - Flat(m_sphereCollider->get_center());
    Framework::Required(get_rigidbody())->set_position(Vector3(wanted.x, wanted.y, 0.0f));
}

void RigidSphere::set_height(float value)
{
    // A sphere has one radius, so this changes the width too, and whichever of the two setters
    // runs last wins. A height of 3 gives a radius of 1.5.
    m_sphereCollider->set_radius(value * 0.5f);
}

void RigidSphere::set_width(float value)
{
    m_sphereCollider->set_radius(value * 0.5f);
}

void RigidSphere::set_enabled(bool value)
{
    m_enabled = value;
    // Disabling makes the body kinematic and the collider a trigger; enabling brings back the two
    // flags recorded at construction.
    Framework::Required(get_rigidbody())->set_isKinematic(!value || m_originallyKinematic);
    m_sphereCollider->set_isTrigger(!value || m_originallyTrigger);
}

Vector2 RigidSphere::get_up()
{
    return Flat(get_transform()->get_up());
}

Vector2 RigidSphere::get_right()
{
    return Flat(get_transform()->get_right());
}

SE::Quaternion RigidSphere::get_rotation()
{
    return get_transform()->get_rotation();
}

void RigidSphere::set_rotation(SE::Quaternion value)
{
    get_transform()->set_rotation(value);
}

Vector2 RigidSphere::get_velocity()
{
    SE::Rigidbody* body = Framework::Required(get_rigidbody());
    // A kinematic body is not driven by its own velocity, so the value last set here is reported
    // in its place.
    return body->get_isKinematic() ? m_velocity : Flat(body->get_velocity());
}

void RigidSphere::set_velocity(Vector2 value)
{
    // Stored even when the body is dynamic, so the value is there if the body later turns
    // kinematic.
    m_velocity = value;
    SE::Rigidbody* body = Framework::Required(get_rigidbody());
    if (!body->get_isKinematic() && Flat(body->get_velocity()) != value)
        body->set_velocity(Vector3(value.x, value.y, 0.0f));
}

Vector2 RigidSphere::get_localVelocity()
{
    const Vector2 velocity = get_velocity();
    // Projects the velocity onto the sphere's own axes. Turned a quarter counter-clockwise, right
    // is (0, 1) and up is (-1, 0), so a world velocity of (0, 3) becomes (3, 0).
    return Vector2(Vector2::Dot(velocity, get_right()), Vector2::Dot(velocity, get_up()));
}

SE::Bounds RigidSphere::get_bounds()
{
    return m_sphereCollider->get_bounds();
}

bool RigidSphere::get_hitBelow()
{
    // This and the three queries below read the mask at each call, so a changed mask counts from
    // the next query on.
    return SphereHelper::HitBelow(this, _skinWidth, collisionLayerMask);
}

bool RigidSphere::get_hitAbove()
{
    return SphereHelper::HitAbove(this, _skinWidth, collisionLayerMask);
}

bool RigidSphere::get_hitRight()
{
    return SphereHelper::HitRight(this, _skinWidth, collisionLayerMask);
}

bool RigidSphere::get_hitLeft()
{
    return SphereHelper::HitLeft(this, _skinWidth, collisionLayerMask);
}

bool RigidSphere::HitBelowLeft(int32_t)
{
    SphereNotImplemented();
    return false;
}

bool RigidSphere::HitBelowRight(int32_t)
{
    SphereNotImplemented();
    return false;
}

// Leaves `hits` untouched, so a caller must go by the returned count of 0 before reading the
// array.
int32_t RigidSphere::GetBottomHits(int32_t, RaycastHitArray*&)
{
    SphereNotImplemented();
    return 0;
}

RaycastHitArray* RigidSphere::GetTopHits(int32_t)
{
    SphereNotImplemented();
    // An empty array and not null, so callers can loop over the result without a check; the left
    // and right queries do the same.
    return ScriptNewArray<SE::RaycastHit>(0);
}

RaycastHitArray* RigidSphere::GetLeftHits(int32_t)
{
    SphereNotImplemented();
    return ScriptNewArray<SE::RaycastHit>(0);
}

RaycastHitArray* RigidSphere::GetRightHits(int32_t)
{
    SphereNotImplemented();
    return ScriptNewArray<SE::RaycastHit>(0);
}

RaycastHitArray* RigidSphere::GetLeftHits(float, int32_t)
{
    SphereNotImplemented();
    return ScriptNewArray<SE::RaycastHit>(0);
}

RaycastHitArray* RigidSphere::GetRightHits(float, int32_t)
{
    SphereNotImplemented();
    return ScriptNewArray<SE::RaycastHit>(0);
}

RaycastHitArray* RigidSphere::GetBottomHits(float distance, int32_t layerMask)
{
    return SphereHelper::GetBottomHits(this, distance, layerMask);
}

void RigidSphere::GoToGround()
{
    RaycastHitArray* hits = SphereHelper::GetBottomHits(this, 0.5f, collisionLayerMask);
    const int32_t count = static_cast<int32_t>(hits->GetLength());
    if (count == 0)
        return;
    // The hits are not taken to be sorted, so the smallest distance is searched for; on a tie the
    // earlier one stays.
    int32_t nearest = 0;
    for (int32_t i = 1; i < count; ++i)
    {
        if ((*hits)[i].get_distance() < (*hits)[nearest].get_distance())
            nearest = i;
    }
    // Ground height minus the sphere's lowest point. With the centre at y 2, a height of 1 and
    // ground at 1.2, the lowest point is 1.5 and dy is -0.3, a move down.
    const float dy = (*hits)[nearest].get_point().y - (get_position().y - get_height() * 0.5f);
    SE::Rigidbody* body = Framework::Required(get_rigidbody());
    // The shift is added to the body's own position, not to the centre, so the collider's offset
    // does not enter twice.
    body->MovePosition(body->get_position() + Vector3(0.0f, dy, 0.0f));
}

void RigidSphere::Move(Vector2)
{
    Framework::LogWarning(Framework::RealTimeStamp() + " Move(Vector2 displacement) is not implemented for RigidbodySphereControllers.");
}

void RigidSphere::Unstick()
{
    Framework::LogWarning(std::to_string(GameTime::get_fixedFrameCount()) +
                          " Unstick() is not implemented for RigidbodySphereController. Taking no action.");
}
}

SCRIPT_MEMBERS(Corvane::Speck::RigidSphere)
{
    builder.Interface<Corvane::Speck::ICharacterController>();
    builder.Interface<Corvane::Speck::ISphere>();
    SCRIPT_FIELD(m_enabled).Private();
    SCRIPT_FIELD(m_velocity).Private();
    SCRIPT_FIELD(m_originallyKinematic).Private();
    SCRIPT_FIELD(m_originallyTrigger).Private();
    SCRIPT_FIELD(m_sphereCollider).Private();
    SCRIPT_FIELD(collisionLayerMask).Private();
    SCRIPT_FIELD(positionLastFrame).Private();
    SCRIPT_METHOD(get_enabled);
    SCRIPT_METHOD(set_enabled);
    SCRIPT_METHOD(get_hitBelow);
    SCRIPT_METHOD(GoToGround);
    SCRIPT_METHOD(UpdatePreviousPosition);
}
