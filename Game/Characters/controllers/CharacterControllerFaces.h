// The body contract of every character: a shape in the x-y plane that a character controller moves
// by casting rays through the physics scene and asks about its surroundings (ground below, walls at
// the sides, a ceiling above); a box's and a capsule's measures. A plain object implements
// `ICharacterController` and holds the state; a `BaseController` component on the character's game
// object owns one and forwards every member to it. Positions and velocities are two-float vectors
// in world units, z dropped when read and written as 0; a layer mask has bit n for physics layer n.
//
// Holds ICharacterController, IBox, ICapsule, IBoxCharacterController and BoxController.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Quaternion.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
struct ICharacterController;

using RaycastHitArray = ScriptArrayOf<RevazErevav::RaycastHit>;

// Handlers of HitControllerEvent: void(const CvCallback&, ICharacterController* other).
using HitControllerHandler = void (*)(const CvCallback&, ICharacterController*);

// The contract, in slot order. Contact flags and hit lists are cast when asked; nothing is kept
// from the last move. The list queries answer fresh arrays with every hit of every ray, in ray order.
struct ICharacterController
{
    SCRIPT_VIRTUAL_INTERFACE(ICharacterController, kGameAssemblyName, "Corvane.Speck", "ICharacterController")
public:
    virtual ~ICharacterController() = default;
    virtual void add_HitControllerEvent(CvCallback* handler) = 0;
    virtual void remove_HitControllerEvent(CvCallback* handler) = 0;
    virtual RevazErevav::Vector2 get_position() = 0;
    virtual void set_position(RevazErevav::Vector2 value) = 0;
    virtual RevazErevav::Vector2 get_positionLastFrame() = 0;
    virtual float get_height() = 0;
    virtual void set_height(float value) = 0;
    virtual float get_width() = 0;
    virtual void set_width(float value) = 0;
    virtual bool get_enabled() = 0;
    virtual void set_enabled(bool value) = 0;
    virtual RevazErevav::Vector2 get_up() = 0;
    virtual RevazErevav::Vector2 get_right() = 0;
    virtual RevazErevav::Quaternion get_rotation() = 0;
    virtual void set_rotation(RevazErevav::Quaternion value) = 0;
    virtual RevazErevav::Collider* get_collider() = 0;
    virtual RevazErevav::GameObject* get_gameObject() = 0;
    virtual RevazErevav::Vector2 get_velocity() = 0;
    virtual void set_velocity(RevazErevav::Vector2 value) = 0;
    virtual RevazErevav::Vector2 get_localVelocity() = 0;
    virtual void set_localVelocity(RevazErevav::Vector2 value) = 0;
    virtual RevazErevav::Bounds get_bounds() = 0;
    virtual RevazErevav::Bounds get_physxBounds() = 0;
    virtual int32_t get_collisionLayerMask() = 0;
    virtual void set_collisionLayerMask(int32_t value) = 0;
    virtual float get_terrainCheckDistance() = 0;
    virtual bool get_hitBelow() = 0;
    virtual bool get_hitAbove() = 0;
    virtual bool get_hitRight() = 0;
    virtual bool get_hitLeft() = 0;
    virtual void HitController(ICharacterController* c) = 0;
    virtual bool HitBelowLeft(int32_t bitLayerMask) = 0;
    virtual bool HitBelowRight(int32_t bitLayerMask) = 0;
    // The nearest hit of each downward ray into `hits` from index 0; replaced by an array of
    // exactly the count when shorter. Answers the count.
    virtual int32_t GetBottomHits(int32_t layerMask, RaycastHitArray*& hits) = 0;
    virtual RaycastHitArray* GetLeftHits(int32_t layerMask) = 0;
    virtual RaycastHitArray* GetRightHits(int32_t layerMask) = 0;
    virtual RaycastHitArray* GetLeftHits(float distance, int32_t layerMask) = 0;
    virtual RaycastHitArray* GetRightHits(float distance, int32_t layerMask) = 0;
    virtual int32_t GetBottomHits(RaycastHitArray*& hits) = 0;
    virtual RaycastHitArray* GetTopHits() = 0;
    virtual RaycastHitArray* GetLeftHits() = 0;
    virtual RaycastHitArray* GetRightHits() = 0;
    virtual void GoToGround() = 0;
    virtual void Move(RevazErevav::Vector2 displacement) = 0;
    virtual void Unstick() = 0;
};

// An oriented box in the plane: its bounds, size, placement and the corners and edge midpoints.
struct IBox
{
    SCRIPT_VIRTUAL_INTERFACE(IBox, kGameAssemblyName, "Corvane.Speck", "IBox")
public:
    virtual ~IBox() = default;
    virtual RevazErevav::Bounds get_bounds() = 0;
    virtual RevazErevav::Vector2 get_size() = 0;
    virtual RevazErevav::Quaternion get_rotation() = 0;
    virtual void set_rotation(RevazErevav::Quaternion value) = 0;
    virtual RevazErevav::Vector2 get_position() = 0;
    virtual void set_position(RevazErevav::Vector2 value) = 0;
    virtual RevazErevav::Collider* get_collider() = 0;
    virtual RevazErevav::Vector2 get_right() = 0;
    virtual RevazErevav::Vector2 get_up() = 0;
    virtual RevazErevav::Vector2 get_topRightPosition() = 0;
    virtual RevazErevav::Vector2 get_bottomRightPosition() = 0;
    virtual RevazErevav::Vector2 get_topLeftPosition() = 0;
    virtual RevazErevav::Vector2 get_bottomLeftPosition() = 0;
    virtual RevazErevav::Vector2 get_topCenterPosition() = 0;
    virtual RevazErevav::Vector2 get_leftCenterPosition() = 0;
    virtual RevazErevav::Vector2 get_rightCenterPosition() = 0;
    virtual RevazErevav::Vector2 get_bottomCenterPosition() = 0;
};

struct ICapsule : public virtual ICharacterController
{
    SCRIPT_VIRTUAL_INTERFACE(ICapsule, kGameAssemblyName, "Corvane.Speck", "ICapsule")
public:
    virtual float get_radius() = 0;
    virtual void set_radius(float value) = 0;
    virtual RevazErevav::Vector3 get_topPoint() = 0;
    virtual RevazErevav::Vector3 get_bottomPoint() = 0;
};

// Both a box and a controller; what the generic box mover of BoxHelper works on.
struct IBoxCharacterController : public virtual IBox, public virtual ICharacterController
{
    SCRIPT_VIRTUAL_INTERFACE(IBoxCharacterController, kGameAssemblyName, "Corvane.Speck", "IBoxCharacterController")
};

struct BoxController : public virtual ICharacterController
{
    SCRIPT_VIRTUAL_INTERFACE(BoxController, kGameAssemblyName, "Corvane.Speck", "BoxController")
};
}
