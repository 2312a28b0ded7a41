// The sphere controller's state and rules, the round counterpart of the box controller for enemies
// whose body is a sphere collider: it answers the contact flags by single rays from the centre
// (reaching a skin of 0.001 beyond the surface), lands on the ground and keeps the velocity and
// position; it never moves the body by itself, and the queries and moves it does not offer log and
// answer nothing.
#pragma once

#include "Game/Characters/controllers/CharacterControllerFaces.h"
#include "Game/Characters/controllers/ISphere.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Speck
{
class RigidSphere : public ScriptObject, public virtual ICharacterController, public virtual ISphere
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(RigidSphere, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                   "RigidbodySphereController/RigidSphere")
public:
    static constexpr float _skinWidth = 0.001f;

    RigidSphere() = default;
    // Starts disabled, with a layer mask of 0.
    explicit RigidSphere(RevazErevav::SphereCollider* c);

    void add_HitControllerEvent(CvCallback* handler) override { HitControllerEvent.push_back(handler); }
    void remove_HitControllerEvent(CvCallback* handler) override { RemoveLastSame(HitControllerEvent, handler); }
    RevazErevav::Vector2 get_position() override;
    void set_position(RevazErevav::Vector2 value) override;
    RevazErevav::Vector2 get_positionLastFrame() override { return positionLastFrame; }
    float get_height() override { return 2.0f * get_radius(); }
    void set_height(float value) override;
    float get_width() override { return 2.0f * get_radius(); }
    void set_width(float value) override;
    bool get_enabled() override { return m_enabled; }
    // Applies the flags on every call, the body staying kinematic when it had one at construction.
    void set_enabled(bool value) override;
    RevazErevav::Vector2 get_up() override;
    RevazErevav::Vector2 get_right() override;
    RevazErevav::Quaternion get_rotation() override;
    void set_rotation(RevazErevav::Quaternion value) override;
    RevazErevav::Collider* get_collider() override { return m_sphereCollider; }
    RevazErevav::GameObject* get_gameObject() override;
    // The stored value while the body is kinematic, else the body's.
    RevazErevav::Vector2 get_velocity() override;
    void set_velocity(RevazErevav::Vector2 value) override;
    RevazErevav::Vector2 get_localVelocity() override;
    void set_localVelocity(RevazErevav::Vector2 value) override { set_velocity(value); }
    RevazErevav::Bounds get_bounds() override;
    RevazErevav::Bounds get_physxBounds() override { return get_bounds(); }
    int32_t get_collisionLayerMask() override { return collisionLayerMask; }
    void set_collisionLayerMask(int32_t value) override { collisionLayerMask = value; }
    float get_terrainCheckDistance() override { return _skinWidth; }
    bool get_hitBelow() override;
    bool get_hitAbove() override;
    bool get_hitRight() override;
    bool get_hitLeft() override;
    void HitController(ICharacterController* c) override { RaiseEvent(HitControllerEvent, c); }
    bool HitBelowLeft(int32_t bitLayerMask) override;
    bool HitBelowRight(int32_t bitLayerMask) override;
    int32_t GetBottomHits(int32_t layerMask, RaycastHitArray*& hits) override;
    RaycastHitArray* GetLeftHits(int32_t layerMask) override;
    RaycastHitArray* GetRightHits(int32_t layerMask) override;
    RaycastHitArray* GetLeftHits(float distance, int32_t layerMask) override;
    RaycastHitArray* GetRightHits(float distance, int32_t layerMask) override;
    int32_t GetBottomHits(RaycastHitArray*& hits) override { return GetBottomHits(collisionLayerMask, hits); }
    RaycastHitArray* GetTopHits() override { return GetTopHits(collisionLayerMask); }
    RaycastHitArray* GetLeftHits() override { return GetLeftHits(collisionLayerMask); }
    RaycastHitArray* GetRightHits() override { return GetRightHits(collisionLayerMask); }
    // Onto the nearest ground within 0.5 below the lowest point, touching it.
    void GoToGround() override;
    void Move(RevazErevav::Vector2 displacement) override;
    void Unstick() override;

    RevazErevav::Transform* get_transform() override;
    float get_radius() override;
    RevazErevav::Vector2 get_center() override { return get_position(); }

    RaycastHitArray* GetTopHits(int32_t layerMask);
    // Every hit of the downward ray within `distance` below the lowest point.
    RaycastHitArray* GetBottomHits(float distance, int32_t layerMask);
    void UpdatePreviousPosition() { positionLastFrame = get_position(); }
    RevazErevav::Rigidbody* get_rigidbody();

    bool m_enabled = false;
    RevazErevav::Vector2 m_velocity{};
    bool m_originallyKinematic = false;
    bool m_originallyTrigger = false;
    RevazErevav::SphereCollider* m_sphereCollider = nullptr;
    CvCallbackList HitControllerEvent;
    int32_t collisionLayerMask = 0;
    RevazErevav::Vector2 positionLastFrame{};
};
}
