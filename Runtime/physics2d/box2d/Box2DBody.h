// A body of the 2D physics library: static, kinematic or dynamic, with its pose, velocities,
// damping, sleep state, fixtures and joints. Box2DBody is a handle over the library's body:
// copying it copies the reference, and it dangles once the body is destroyed.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/math/Vector2.h"
#include "Runtime/physics2d/box2d/Box2DFixture.h"

class b2Body;
class Box2DJoint;

enum class Box2DBodyType : int32_t
{
    kStatic = 0,
    kKinematic = 1,
    kDynamic = 2,
};

struct Box2DBodyDef
{
    Box2DBodyType type = Box2DBodyType::kStatic;
    Vector2f position;
    float angle = 0.0f;
    Vector2f linearVelocity;
    float angularVelocity = 0.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    float gravityScale = 1.0f;
    bool allowSleep = true;
    bool awake = true;
    bool fixedRotation = false;
    bool bullet = false;
    bool enabled = true;
    void* userData = nullptr;
};

class Box2DBody
{
public:
    Box2DBody() = default;
    explicit Box2DBody(b2Body* body) : m_Body(body) {}
    explicit operator bool() const { return m_Body != nullptr; }
    bool operator==(const Box2DBody& other) const = default;
    b2Body* GetNative() const { return m_Body; }

    void* GetUserData() const;
    Box2DBodyType GetType() const;
    // The library resets the mass from the fixtures' densities here; the caller sets its own.
    void SetType(Box2DBodyType type);

    Vector2f GetPosition() const;
    float GetAngle() const;
    void SetTransform(const Vector2f& position, float angle);
    Vector2f GetLocalCenter() const;

    Vector2f GetLinearVelocity() const;
    void SetLinearVelocity(const Vector2f& velocity);
    float GetAngularVelocity() const;
    void SetAngularVelocity(float velocity);
    // Linear velocity plus angular velocity times the perpendicular of the point minus the
    // world centre of mass.
    Vector2f GetLinearVelocityFromWorldPoint(const Vector2f& point) const;
    void ApplyForceToCenter(const Vector2f& force, bool wake);

    float GetLinearDamping() const;
    void SetLinearDamping(float damping);
    float GetAngularDamping() const;
    void SetAngularDamping(float damping);
    float GetGravityScale() const;
    void SetGravityScale(float scale);
    bool IsFixedRotation() const;
    // The library resets the mass here too.
    void SetFixedRotation(bool fixed);
    bool IsBullet() const;
    void SetBullet(bool bullet);
    bool IsSleepingAllowed() const;
    void SetSleepingAllowed(bool allowed);
    bool IsAwake() const;
    // Waking clears the sleep time; sleeping stops the body.
    void SetAwake(bool awake);
    bool IsEnabled() const;

    // The library resets the mass after each creation and destruction as well.
    Box2DFixture CreateFixture(const Box2DFixtureDef& def);
    void DestroyFixture(Box2DFixture fixture);
    Box2DFixture GetFirstFixture() const;
    int GetFixtureCount() const;
    // The joints attached at either end, in the library's order.
    std::vector<Box2DJoint> GetJoints() const;
    int GetJointCount() const;
    // The next body of the world, or none.
    Box2DBody GetNext() const;

    float GetMass() const;
    // About the body origin.
    float GetInertia() const;
    // Dynamic bodies only: mass (1 when not positive), centre and inertia about the origin
    // (ignored for a fixed-rotation body or when not positive); the centre moves without
    // moving the body, and the velocity follows the moved centre.
    void SetMassData(const Box2DMassData& data);

private:
    b2Body* m_Body = nullptr;
};
