/*
 * Keeps the detector's sphere at a scaled copy of the controller's radius. Start fetches both
 * sphere colliders, and ResizeAndReposition works from those two.
 */
#include "Game/Characters/controllers/SphereCrushedDetector.h"

#include "Game/Characters/controllers/RigidbodySphereController.h"
#include "Game/Framework/FrameworkErrors.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector3;

SE::Collider* SphereCrushedDetector::get_controllerCollider()
{
    return ScriptCastTo<SE::Collider>(Framework::Required(m_sphereController)->get_gameObject()->get_collider());
}

void SphereCrushedDetector::Start()
{
    BaseCrushedDetector::Start();
    m_crushedDectectorSphere = ScriptCastTo<SE::SphereCollider>(get_gameObject()->get_collider());
    m_sphereControllerCollider = ScriptCastTo<SE::SphereCollider>(get_controllerCollider());
}

void SphereCrushedDetector::ResizeAndReposition()
{
    // Both stay null until Start has set them, so an earlier call changes nothing.
    if (m_crushedDectectorSphere == nullptr || m_sphereControllerCollider == nullptr)
        return;
    // With a scale of 0.8 and a controller radius of 0.5, the inner radius is 0.4.
    const float r = m_scale * m_sphereControllerCollider->get_radius();
    // An unchanged radius ends the call here, so the transform is not written either.
    if (m_crushedDectectorSphere->get_radius() == r)
        return;
    m_crushedDectectorSphere->set_radius(r);
    const Vector3 centre = m_crushedDectectorSphere->get_bounds().get_center();
    if (get_transform()->get_position() != centre)
        get_transform()->set_position(centre);
}
}

SCRIPT_MEMBERS(Corvane::Speck::SphereCrushedDetector)
{
    SCRIPT_FIELD(m_sphereController).Private().Attribute<RevazErevav::SerializeField>();
    // Neither collider is serialized, since Start looks them up again.
    SCRIPT_FIELD(m_crushedDectectorSphere).Private().NotSerialized();
    SCRIPT_FIELD(m_sphereControllerCollider).Private().NotSerialized();
    SCRIPT_METHOD(Start);
}
