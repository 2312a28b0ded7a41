// The state and the movement rules of the box controller: it moves the transform of a box collider
// by casting the box and stopping a skin of 0.001 short of what it hits, walks slopes up to 45
// degrees, climbs steps of up to a quarter unit when allowed, keeps the skin below, above and at
// the sides, pushes the body out of what the physics step reports it sank into, and tells what it
// runs into by "HandleHit".
#pragma once

#include "Game/Characters/controllers/Box.h"
#include "Game/Characters/controllers/BoxHelper.h"
#include "Game/Framework/CvCallback.h"

namespace Corvane::Speck
{
class SkinnedRigidBox : public ScriptObject, public virtual IBox, public virtual ICharacterController
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(SkinnedRigidBox, ScriptObject, kGameAssemblyName, "Corvane.Speck",
                                   "RigidbodySkinnedBoxController/SkinnedRigidBox")
public:
    static constexpr float _defaultSkinThickness = 0.001f;
    static constexpr float _terrainCheckDistance = 0.025f;
    static constexpr float _stepProbeHeight = 0.25f;
    static constexpr float _stepProbeDrop = 0.251f;
    static constexpr float _stepReach = 0.025f;
    static constexpr float _minimumColliderDepth = 255.0f;
    static constexpr float _groundSearchReach = 5.0f;

    SkinnedRigidBox() = default;
    // Deepens the collider to 255 when shallower, records the body's kinematic and the collider's
    // trigger flags and starts enabled.
    SkinnedRigidBox(RevazErevav::BoxCollider* c, int32_t collisionLayerMask, bool allowSteps);

    // IBox
    RevazErevav::Bounds get_bounds() override;
    RevazErevav::Vector2 get_size() override;
    RevazErevav::Quaternion get_rotation() override;
    void set_rotation(RevazErevav::Quaternion value) override;
    RevazErevav::Vector2 get_position() override;
    // Immediate, without casting; nothing while disabled or for a change below 0.00001.
    void set_position(RevazErevav::Vector2 value) override;
    RevazErevav::Collider* get_collider() override;
    RevazErevav::Vector2 get_right() override;
    RevazErevav::Vector2 get_up() override;
    RevazErevav::Vector2 get_topRightPosition() override;
    RevazErevav::Vector2 get_bottomRightPosition() override;
    RevazErevav::Vector2 get_topLeftPosition() override;
    RevazErevav::Vector2 get_bottomLeftPosition() override;
    RevazErevav::Vector2 get_topCenterPosition() override;
    RevazErevav::Vector2 get_leftCenterPosition() override;
    RevazErevav::Vector2 get_rightCenterPosition() override;
    RevazErevav::Vector2 get_bottomCenterPosition() override;

    // ICharacterController
    void add_HitControllerEvent(CvCallback* handler) override { HitControllerEvent.push_back(handler); }
    void remove_HitControllerEvent(CvCallback* handler) override { RemoveLastSame(HitControllerEvent, handler); }
    RevazErevav::Vector2 get_positionLastFrame() override { return positionLastFrame; }
    float get_height() override;
    void set_height(float value) override;
    float get_width() override;
    void set_width(float value) override;
    bool get_enabled() override { return m_enabled; }
    void set_enabled(bool value) override;
    RevazErevav::GameObject* get_gameObject() override;
    RevazErevav::Vector2 get_velocity() override { return m_DEBUGVelocity; }
    void set_velocity(RevazErevav::Vector2 value) override { m_DEBUGVelocity = value; }
    // Along the box's own axes when read; written as the world velocity unchanged.
    RevazErevav::Vector2 get_localVelocity() override;
    void set_localVelocity(RevazErevav::Vector2 value) override;
    RevazErevav::Bounds get_physxBounds() override;
    int32_t get_collisionLayerMask() override { return collisionLayerMask; }
    void set_collisionLayerMask(int32_t value) override { collisionLayerMask = value; }
    float get_terrainCheckDistance() override { return _terrainCheckDistance; }
    bool get_hitBelow() override;
    bool get_hitAbove() override;
    bool get_hitRight() override;
    bool get_hitLeft() override;
    void HitController(ICharacterController* c) override;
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
    // Straight down onto the nearest ground within 5.025 below the bottom face, leaving the skin;
    // writes the transform directly, so it works while disabled too.
    void GoToGround() override;
    void Move(RevazErevav::Vector2 displacement) override;
    void Unstick() override;

    // The ground within `distance` + 0.025.
    int32_t GetBottomHits(float distance, int32_t layerMask, RaycastHitArray*& hits);
    RaycastHitArray* GetTopHits(int32_t layerMask);

    // The step: positionLastFrame, then the move by velocity over the fixed step.
    void FixedUpdate();
    void OnCollisionEnter(RevazErevav::Collision* collision) { HandleCollision(collision); }
    void OnCollisionStay(RevazErevav::Collision* collision) { HandleCollision(collision); }
    void OnCollisionExit();
    // "HandleHit" with the box's game object to the collider's game object (no receiver needed).
    void AnnounceCharacterControllerHit(RevazErevav::Collider* x);
    RevazErevav::Rigidbody* get_rigidbody();

    // Pushes the box out of the collision's collider by the mean depth of its contacts.
    void HandleCollision(RevazErevav::Collision* collision);
    void AttemptHorizontalMovement(RevazErevav::Vector2 d);
    void HorizontalSlopeMovement(float r, RevazErevav::RaycastHit h);
    void MovePositionInDirection(RevazErevav::Vector2 t, float r);
    bool AttemptStep(RevazErevav::RaycastHit& h, float& r);
    static bool NormalIsFromWall(RevazErevav::Vector2 n) { return BoxHelper::NormalIsFromWall(n); }
    void KeepSkinWidthAwayBottom();
    void KeepSkinWidthAwayTop();
    void KeepSkinWidthAwayRight();
    void KeepSkinWidthAwayLeft();

    RevazErevav::GameObject* lastHitObject = nullptr;
    ScriptString* lastHitName = nullptr;
    bool m_enabled = false;
    RaycastHitArray* m_cachedBottomHits = nullptr;
    RevazErevav::Vector2 m_DEBUGVelocity{};
    RevazErevav::BoxCollider* m_boxCollider = nullptr;
    bool m_originallyKinematic = false;
    bool m_originallyTrigger = false;
    bool m_initialized = false;
    bool m_allowSteps = false;
    RevazErevav::Transform* m_cachedTransform = nullptr;
    CvCallbackList HitControllerEvent;
    RevazErevav::Vector2 positionLastFrame{};
    int32_t collisionLayerMask = 0;

private:
    RevazErevav::Vector3 Corner(RevazErevav::Vector3 offset);
    RevazErevav::Vector2 Placed(RevazErevav::Vector3 offset) { return Flat(Corner(offset)); }
    void Place(RevazErevav::Vector2 position) { set_position(position); }
    void NoteBlocking(RevazErevav::Collider* collider);
    // The largest of 0 and (half + skin - distance) over the hits.
    static float Push(const RevazErevav::RaycastHit* hits, int32_t count, float half);
};
}
