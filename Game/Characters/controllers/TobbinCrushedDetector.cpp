/*
 * Kills the hero when terrain or a level object pushes far enough into his box. Each contact
 * callback leads to CheckForCrush, which starts the death only if one of four inward rays meets a
 * face within reach, so contact alone is harmless. Awake must have cached the box controller
 * before the first contact.
 */
#include "Game/Characters/controllers/TobbinCrushedDetector.h"

#include "Game/Characters/BaseCharacter.h"
#include "Game/Characters/controllers/BaseBoxController.h"
#include "Game/Characters/controllers/BoxHelper.h"
#include "Game/Framework/FrameworkErrors.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;

void TobbinCrushedDetector::Awake()
{
    m_characterController = get_gameObject()->GetComponent<BaseBoxController>();
}

void TobbinCrushedDetector::CheckForCrush()
{
    if (RaycastCheck())
        Framework::Required(m_baseCharacter)->StartDeath();
}

bool TobbinCrushedDetector::RaycastCheck()
{
    BaseBoxController* box = Framework::Required(m_characterController);
    const float w = box->get_width();
    const float h = box->get_height();
    // Equals w * (1 + m_scale) / 2, the same rule as reachY. With w = 2 and m_scale = 0.5 it is 2
    // + 2 * 0.5 * -0.5 = 1.5, so a face must be more than 0.5 inside the far edge to crush.
    const float reachX = w + w * (1.0f - m_scale) * -0.5f;
    const float reachY = h * (1.0f + m_scale) / 2.0f;
    const Vector2 right = box->get_right();
    const Vector2 up = box->get_up();
    SE::RaycastHit hit{};
    // The rays share one hit, so its distance is read only after its own cast has succeeded.
    if (PlaneRaycast(box->get_leftCenterPosition(), right, hit, w, _crushingLayers) && hit.get_distance() < reachX)
        return true;
    if (PlaneRaycast(box->get_rightCenterPosition(), -right, hit, w, _crushingLayers) && hit.get_distance() < reachX)
        return true;
    if (PlaneRaycast(box->get_topCenterPosition(), -up, hit, h, _crushingLayers) && hit.get_distance() < reachY)
        return true;
    return PlaneRaycast(box->get_bottomCenterPosition(), up, hit, h, _crushingLayers) && hit.get_distance() < reachY;
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinCrushedDetector)
{
    SCRIPT_FIELD(m_baseCharacter).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_scale).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_characterController).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnCollisionStay);
    SCRIPT_METHOD(OnTriggerStay);
    SCRIPT_METHOD(CheckForCrush);
    SCRIPT_METHOD(RaycastCheck);
}
