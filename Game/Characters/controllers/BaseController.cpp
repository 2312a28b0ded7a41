/*
 * Keeps a shared map from collider to enabled controller and passes contacts between controllers.
 * Enabling switches the inner object on and then adds the entry; disabling switches it off and
 * then removes the entry, which is found only if the collider is still the same one. A trigger
 * contact tells the other object about this controller, while a collision tells this controller's
 * inner object about the other.
 */
#include "Game/Characters/controllers/BaseController.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

BaseController::ColliderRegistry* BaseController::get_allControllerColliders()
{
    if (m_allControllerColliders == nullptr)
        m_allControllerColliders = ScriptNew<ColliderRegistry>();
    return m_allControllerColliders;
}

SE::Collider* BaseController::get_collider()
{
    // The base getter is named in full because a plain call would come straight back to this
    // override.
    return ScriptCastTo<SE::Collider>(RevazErevav::ScriptBehaviour::get_collider());
}

void BaseController::OnEnable()
{
    if (ICharacterController* inner = get_baseController())
        inner->set_enabled(true);
    // Add raises on a key already present, so two enabled controllers cannot share a collider.
    get_allControllerColliders()->Add(get_collider(), this);
}

void BaseController::OnDisable()
{
    if (ICharacterController* inner = get_baseController())
        inner->set_enabled(false);
    SE::Collider* own = get_collider();
    // The inner object is already off by now, even when a missing collider raises here.
    if (own == nullptr)
        Framework::Raise("ArgumentNullException", "Value cannot be null.\nParameter name: key");
    get_allControllerColliders()->Remove(own);
}

void BaseController::OnTriggerEnter(SE::Collider* other)
{
    other->get_gameObject()->SendMessage(Framework::Text("HitController"), this, SE::SendMessageOptions::DontRequireReceiver);
}

void BaseController::OnCollisionEnter(SE::Collision* collision)
{
    SE::Collider* other = collision->get_collider();
    auto* controller = other->get_gameObject()->GetComponent<BaseController>();
    if (Framework::IsAlive(controller))
        Inner()->HitController(controller);
}

SE::Vector2 BaseController::get_transformPosition()
{
    const SE::Vector3 position = get_transform()->get_position();
    return SE::Vector2(position.x, position.y);
}

void BaseController::set_transformPosition(SE::Vector2 value)
{
    // Depth is not kept: an object at (2, 3, 5) reads as (2, 3), and writing that back puts it at
    // (2, 3, 0).
    get_transform()->set_position(SE::Vector3(value.x, value.y, 0.0f));
}
}

SCRIPT_MEMBERS(Corvane::Speck::BaseController)
{
    builder.Abstract();
    builder.Interface<Corvane::Speck::ICharacterController>();
    SCRIPT_STATIC_FIELD(m_allControllerColliders).Private();
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnCollisionEnter);
    // SendMessage finds a method by its registered name, so this has to match the text sent in
    // OnTriggerEnter.
    SCRIPT_METHOD_NAMED(ReceiveHitController, "HitController");
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(get_transformPosition);
    SCRIPT_METHOD(set_transformPosition);
    SCRIPT_METHOD(get_allControllerColliders);
}
