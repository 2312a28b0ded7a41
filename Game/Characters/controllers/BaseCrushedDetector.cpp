/*
 * Starts the death of the BaseCharacter on this object or above it when a collider on a crushing
 * layer stays in contact. Each frame fits the detector again and wakes its body; each physics step
 * wakes it once more.
 */
#include "Game/Characters/controllers/BaseCrushedDetector.h"

#include "Game/Characters/BaseCharacter.h"
#include "Game/Framework/FrameworkErrors.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
bool LayerCrushes(SE::Collider* other)
{
    const int32_t layer = other->get_gameObject()->get_layer();
    return layer == 10 || layer == 16;
}
}

void BaseCrushedDetector::WakeBody()
{
    // A sleeping body gets no stay callbacks, so a resting contact would go unnoticed.
    if (auto* body = get_gameObject()->GetComponent<SE::Rigidbody>())
        body->WakeUp();
}

void BaseCrushedDetector::Start()
{
    Framework::Required(get_gameObject()->GetComponent<SE::Rigidbody>())->set_isKinematic(true);
    // Copied once, so a later change of the controller's layer does not reach the detector.
    get_gameObject()->set_layer(get_controllerCollider()->get_gameObject()->get_layer());
}

void BaseCrushedDetector::Update()
{
    ResizeAndReposition();
    WakeBody();
}

void BaseCrushedDetector::FixedUpdate()
{
    WakeBody();
}

void BaseCrushedDetector::CrushIfCrushing(SE::Collider* other)
{
    if (!LayerCrushes(other))
        return;
    // Stay callbacks repeat while the contact lasts, so StartDeath can be called many times for
    // one crush.
    if (auto* character = get_gameObject()->GetComponentInParent<BaseCharacter>())
        character->StartDeath();
}

void BaseCrushedDetector::OnCollisionStay(SE::Collision* collision)
{
    CrushIfCrushing(collision->get_collider());
}
}

SCRIPT_MEMBERS(Corvane::Speck::BaseCrushedDetector)
{
    builder.Abstract();
    SCRIPT_FIELD(m_scale).Protected().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnCollisionStay);
    SCRIPT_METHOD(OnTriggerStay);
}
