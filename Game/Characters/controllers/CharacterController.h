// The body contract of every character: a shape in the x-y plane that a character controller moves by
// casting rays through the physics scene and asks about its surroundings (ground below, walls at the
// sides, a ceiling above). A plain object implements `ICharacterController` and holds the state; a
// `BaseController` component on the character's game object owns one and forwards every member to
// it, adding the engine's part: its enabled flag, collision and trigger messages and the registry of
// enabled controllers by collider. Positions and velocities are two-float vectors in world units,
// z dropped when read and written as 0; a layer mask has bit n for physics layer n.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Quaternion.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
using RaycastHitArray = ScriptArrayOf<RevazErevav::RaycastHit>;

struct ICharacterController;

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

// The component half of a controller: every contract member goes to `baseController`, except
// `enabled`, `collider` and `gameObject`, which are the component's own.
class BaseController : public RevazErevav::ScriptBehaviour, public virtual ICharacterController
{
    SCRIPT_CLASS(BaseController, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "BaseController")
public:
    using ColliderRegistry = System::Collections::Generic::Dictionary<RevazErevav::Collider*, BaseController*>;

    void add_HitControllerEvent(CvCallback* handler) override { Inner()->add_HitControllerEvent(handler); }
    void remove_HitControllerEvent(CvCallback* handler) override { Inner()->remove_HitControllerEvent(handler); }
    RevazErevav::Vector2 get_position() override { return Inner()->get_position(); }
    void set_position(RevazErevav::Vector2 value) override { Inner()->set_position(value); }
    RevazErevav::Vector2 get_positionLastFrame() override { return Inner()->get_positionLastFrame(); }
    float get_height() override { return Inner()->get_height(); }
    void set_height(float value) override { Inner()->set_height(value); }
    float get_width() override { return Inner()->get_width(); }
    void set_width(float value) override { Inner()->set_width(value); }
    bool get_enabled() override { return RevazErevav::ScriptBehaviour::get_enabled(); }
    void set_enabled(bool value) override { RevazErevav::ScriptBehaviour::set_enabled(value); }
    RevazErevav::Vector2 get_up() override { return Inner()->get_up(); }
    RevazErevav::Vector2 get_right() override { return Inner()->get_right(); }
    RevazErevav::Quaternion get_rotation() override { return Inner()->get_rotation(); }
    void set_rotation(RevazErevav::Quaternion value) override { Inner()->set_rotation(value); }
    RevazErevav::Collider* get_collider() override;
    RevazErevav::GameObject* get_gameObject() override { return RevazErevav::ScriptBehaviour::get_gameObject(); }
    RevazErevav::Vector2 get_velocity() override { return Inner()->get_velocity(); }
    void set_velocity(RevazErevav::Vector2 value) override { Inner()->set_velocity(value); }
    RevazErevav::Vector2 get_localVelocity() override { return Inner()->get_localVelocity(); }
    void set_localVelocity(RevazErevav::Vector2 value) override { Inner()->set_localVelocity(value); }
    RevazErevav::Bounds get_bounds() override { return Inner()->get_bounds(); }
    RevazErevav::Bounds get_physxBounds() override { return Inner()->get_physxBounds(); }
    int32_t get_collisionLayerMask() override { return Inner()->get_collisionLayerMask(); }
    void set_collisionLayerMask(int32_t value) override { Inner()->set_collisionLayerMask(value); }
    float get_terrainCheckDistance() override { return Inner()->get_terrainCheckDistance(); }
    bool get_hitBelow() override { return Inner()->get_hitBelow(); }
    bool get_hitAbove() override { return Inner()->get_hitAbove(); }
    bool get_hitRight() override { return Inner()->get_hitRight(); }
    bool get_hitLeft() override { return Inner()->get_hitLeft(); }
    void HitController(ICharacterController* c) override { Inner()->HitController(c); }
    bool HitBelowLeft(int32_t bitLayerMask) override { return Inner()->HitBelowLeft(bitLayerMask); }
    bool HitBelowRight(int32_t bitLayerMask) override { return Inner()->HitBelowRight(bitLayerMask); }
    int32_t GetBottomHits(int32_t layerMask, RaycastHitArray*& hits) override
    {
        return Inner()->GetBottomHits(layerMask, hits);
    }
    RaycastHitArray* GetLeftHits(int32_t layerMask) override { return Inner()->GetLeftHits(layerMask); }
    RaycastHitArray* GetRightHits(int32_t layerMask) override { return Inner()->GetRightHits(layerMask); }
    RaycastHitArray* GetLeftHits(float distance, int32_t layerMask) override
    {
        return Inner()->GetLeftHits(distance, layerMask);
    }
    RaycastHitArray* GetRightHits(float distance, int32_t layerMask) override
    {
        return Inner()->GetRightHits(distance, layerMask);
    }
    int32_t GetBottomHits(RaycastHitArray*& hits) override { return Inner()->GetBottomHits(hits); }
    RaycastHitArray* GetTopHits() override { return Inner()->GetTopHits(); }
    // The inner object's masked forms with this component's mask.
    RaycastHitArray* GetLeftHits() override { return Inner()->GetLeftHits(get_collisionLayerMask()); }
    RaycastHitArray* GetRightHits() override { return Inner()->GetRightHits(get_collisionLayerMask()); }
    void GoToGround() override { Inner()->GoToGround(); }
    void Move(RevazErevav::Vector2 displacement) override { Inner()->Move(displacement); }
    void Unstick() override { Inner()->Unstick(); }

    // "HitController" with this controller to the trigger's game object (no receiver needed).
    virtual void OnTriggerEnter(RevazErevav::Collider* other);
    // Running into another controller raises this controller's HitControllerEvent with it.
    virtual void OnCollisionEnter(RevazErevav::Collision* collision);
    // The inner object follows the component's flag; the registry holds exactly the enabled ones.
    virtual void OnEnable();
    virtual void OnDisable();
    virtual ICharacterController* get_baseController() = 0;
    virtual void set_baseController(ICharacterController* value) = 0;

    RevazErevav::Vector2 get_transformPosition();
    void set_transformPosition(RevazErevav::Vector2 value);

    static ColliderRegistry* get_allControllerColliders();
    static inline ColliderRegistry* m_allControllerColliders = nullptr;

protected:
    ICharacterController* Inner() { return Framework::Required(get_baseController()); }
};

// A box controller component: the IBox members go to `baseBox`, or are the controller's own.
class BaseBoxController : public BaseController, public virtual IBox
{
    SCRIPT_CLASS(BaseBoxController, BaseController, kGameAssemblyName, "Corvane.Speck", "BaseBoxController")
public:
    RevazErevav::Bounds get_bounds() override { return BaseController::get_bounds(); }
    RevazErevav::Vector2 get_size() override { return Box()->get_size(); }
    RevazErevav::Quaternion get_rotation() override { return BaseController::get_rotation(); }
    void set_rotation(RevazErevav::Quaternion value) override { BaseController::set_rotation(value); }
    RevazErevav::Vector2 get_position() override { return BaseController::get_position(); }
    void set_position(RevazErevav::Vector2 value) override { BaseController::set_position(value); }
    RevazErevav::Collider* get_collider() override { return BaseController::get_collider(); }
    RevazErevav::Vector2 get_right() override { return BaseController::get_right(); }
    RevazErevav::Vector2 get_up() override { return BaseController::get_up(); }
    RevazErevav::Vector2 get_topRightPosition() override { return Box()->get_topRightPosition(); }
    RevazErevav::Vector2 get_bottomRightPosition() override { return Box()->get_bottomRightPosition(); }
    RevazErevav::Vector2 get_topLeftPosition() override { return Box()->get_topLeftPosition(); }
    RevazErevav::Vector2 get_bottomLeftPosition() override { return Box()->get_bottomLeftPosition(); }
    RevazErevav::Vector2 get_topCenterPosition() override { return Box()->get_topCenterPosition(); }
    RevazErevav::Vector2 get_leftCenterPosition() override { return Box()->get_leftCenterPosition(); }
    RevazErevav::Vector2 get_rightCenterPosition() override { return Box()->get_rightCenterPosition(); }
    RevazErevav::Vector2 get_bottomCenterPosition() override { return Box()->get_bottomCenterPosition(); }
    virtual IBox* get_baseBox() = 0;
    virtual void set_baseBox(IBox* value) = 0;

private:
    IBox* Box() { return Framework::Required(get_baseBox()); }
};

// A capsule controller component; no concrete one exists in the game.
class BaseScriptCapsule : public BaseController, public virtual ICapsule
{
    SCRIPT_CLASS(BaseScriptCapsule, BaseController, kGameAssemblyName, "Corvane.Speck", "BaseScriptCapsule")
public:
    float get_radius() override { return Capsule()->get_radius(); }
    void set_radius(float value) override { Capsule()->set_radius(value); }
    RevazErevav::Vector3 get_topPoint() override { return Capsule()->get_topPoint(); }
    RevazErevav::Vector3 get_bottomPoint() override { return Capsule()->get_bottomPoint(); }
    virtual ICapsule* get_baseCapsule() = 0;
    virtual void set_baseCapsule(ICapsule* value) = 0;

private:
    ICapsule* Capsule() { return Framework::Required(get_baseCapsule()); }
};

// An empty component the scene data names.
class TimestampedFloat : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TimestampedFloat, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "TimestampedFloat")
public:
    void Start() {}
    void Update() {}
};
}
