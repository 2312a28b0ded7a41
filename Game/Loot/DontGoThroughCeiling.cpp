/*
 * Keeps a body from passing up through a ceiling by running the shared edge guard with side +1 on
 * its top edge. UpdatePosition moves the body and resets the stored edge, so that a new throw is
 * not measured from an old place.
 */
#include "Game/Loot/DontGoThroughCeiling.h"

#include "Game/Loot/LootSupport.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void DontGoThroughCeiling::UpdatePosition(SE::Vector2 currentWorldPosition)
{
    m_topPositionLastFrame = PlaceGuardedBody(this, currentWorldPosition, 1.0f);
}

void DontGoThroughCeiling::FixedUpdate()
{
    // Under a ceiling the body stays awake, so that it falls back.
    GuardEdge(this, 1.0f, m_collisionLayers, m_topPositionLastFrame, m_colliderEnabledLastFrame,
              [](SE::Rigidbody* body) {
                  // Without this the body would keep its upward speed and push into the ceiling
                  // again. Under one at 3.0, with half height 0.2, it was just put at 2.7999.
                  if (!body->get_isKinematic())
                      body->set_velocity(SE::Vector3(0.0f, 0.0f, 0.0f));
              });
}
}

SCRIPT_MEMBERS(Corvane::Speck::DontGoThroughCeiling)
{
    SCRIPT_FIELD(m_collisionLayers);
    SCRIPT_FIELD(m_topPositionLastFrame).Private().NotSerialized();
    SCRIPT_FIELD(m_colliderEnabledLastFrame).Private().NotSerialized();
    SCRIPT_METHOD(FixedUpdate);
}
