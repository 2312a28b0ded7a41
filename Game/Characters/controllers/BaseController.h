// The component half of a controller: every contract member goes to `baseController`, except
// `enabled`, `collider` and `gameObject`, which are the component's own.
#pragma once

#include "Game/Characters/controllers/CharacterControllerFaces.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Quaternion.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
// Subclasses supply the inner object through get_baseController, and the position, velocity and
// hit queries end there. Handlers of HitControllerEvent are held through it as well. Nothing in
// this class carries the handlers or the enabled state over when the inner object is replaced, so
// whoever swaps it has to see to both.
class BaseController : public RevazErevav::ScriptBehaviour, public virtual ICharacterController
{
    SCRIPT_CLASS(BaseController, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "BaseController")
public:
    using ColliderRegistry = System::Collections::Generic::Dictionary<RevazErevav::Collider*, BaseController*>;

    void add_HitControllerEvent(CvCallback* handler) override { Inner()->add_HitControllerEvent(handler); }
    void remove_HitControllerEvent(CvCallback* handler) override { Inner()->remove_HitControllerEvent(handler); }
    RevazErevav::Vector2 get_position() override { return Inner()->get_position(); }
    // Goes through the inner object, unlike set_transformPosition, which writes this component's
    // transform directly.
    void set_position(RevazErevav::Vector2 value) override { Inner()->set_position(value); }
    RevazErevav::Vector2 get_positionLastFrame() override { return Inner()->get_positionLastFrame(); }
    float get_height() override { return Inner()->get_height(); }
    void set_height(float value) override { Inner()->set_height(value); }
    float get_width() override { return Inner()->get_width(); }
    void set_width(float value) override { Inner()->set_width(value); }
    bool get_enabled() override { return RevazErevav::ScriptBehaviour::get_enabled(); }
    // Only the component's flag is written here. The inner object is switched in OnEnable and
    // OnDisable, which the engine calls when the component goes on or off.
    void set_enabled(bool value) override { RevazErevav::ScriptBehaviour::set_enabled(value); }
    RevazErevav::Vector2 get_up() override { return Inner()->get_up(); }
    RevazErevav::Vector2 get_right() override { return Inner()->get_right(); }
    RevazErevav::Quaternion get_rotation() override { return Inner()->get_rotation(); }
    void set_rotation(RevazErevav::Quaternion value) override { Inner()->set_rotation(value); }
    // Also the key under which this controller is registered, so an override must return the same
    // collider from OnEnable until OnDisable, or the entry cannot be found again.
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
    // ReceiveHitController comes through this virtual method, so an override sees the trigger
    // messages. OnCollisionEnter calls the inner object directly, and an override here does not
    // see those contacts.
    void HitController(ICharacterController* c) override { Inner()->HitController(c); }
    bool HitBelowLeft(int32_t bitLayerMask) override { return Inner()->HitBelowLeft(bitLayerMask); }
    bool HitBelowRight(int32_t bitLayerMask) override { return Inner()->HitBelowRight(bitLayerMask); }
    // `hits` is a reference to the caller's array pointer, so the inner object can put another
    // array in its place; use the pointer as it stands after the call, not an earlier copy.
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
    // Without a mask argument the choice of layers is left to the inner object, here and in
    // GetTopHits, while the side checks below pass a mask explicitly.
    int32_t GetBottomHits(RaycastHitArray*& hits) override { return Inner()->GetBottomHits(hits); }
    RaycastHitArray* GetTopHits() override { return Inner()->GetTopHits(); }
    // The inner object's masked forms with this component's mask.
    RaycastHitArray* GetLeftHits() override { return Inner()->GetLeftHits(get_collisionLayerMask()); }
    // The mask comes from the virtual getter, so a subclass that overrides get_collisionLayerMask
    // changes both side checks without touching the inner object's own mask.
    RaycastHitArray* GetRightHits() override { return Inner()->GetRightHits(get_collisionLayerMask()); }
    void GoToGround() override { Inner()->GoToGround(); }
    void Move(RevazErevav::Vector2 displacement) override { Inner()->Move(displacement); }
    void Unstick() override { Inner()->Unstick(); }

    // "HitController" with this controller to the trigger's game object (no receiver needed).
    virtual void OnTriggerEnter(RevazErevav::Collider* other);
    // The "HitController" message of a controller that entered a trigger of this object (or of a
    // child it carries the body of): this controller's HitControllerEvent fires with that one.
    void ReceiveHitController(BaseController* c) { HitController(c); }
    // Running into another controller raises this controller's HitControllerEvent with it.
    virtual void OnCollisionEnter(RevazErevav::Collision* collision);
    // The inner object follows the component's flag; the registry holds exactly the enabled ones.
    virtual void OnEnable();
    // An override of OnEnable or OnDisable has to call the base version; otherwise the inner
    // object keeps its old state and the registry lacks an entry or keeps a stale one.
    virtual void OnDisable();
    // May return null while the component is enabled or disabled, and the switch is then skipped.
    // The forwarded calls do need an object, since they go through Inner().
    virtual ICharacterController* get_baseController() = 0;
    virtual void set_baseController(ICharacterController* value) = 0;

    RevazErevav::Vector2 get_transformPosition();
    void set_transformPosition(RevazErevav::Vector2 value);

    // Creates the map on first use, so callers should come here; the field below is null until
    // then.
    static ColliderRegistry* get_allControllerColliders();
    // One map serves all subclasses, so a lookup by collider finds an enabled controller whatever
    // its concrete type.
    static inline ColliderRegistry* m_allControllerColliders = nullptr;

protected:
    // Asks the virtual getter each time and stores nothing, so a replaced inner object is used
    // from the next call on.
    ICharacterController* Inner() { return Framework::Required(get_baseController()); }
};
}
