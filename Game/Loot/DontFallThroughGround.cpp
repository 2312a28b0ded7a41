/*
 * Keeps a body from passing down through a floor by running the shared edge guard with side -1.
 * The stored bottom edge links one physics step to the next, so a jump to a new place has to go
 * through UpdatePosition, or the next ray would span the jump.
 */
#include "Game/Loot/DontFallThroughGround.h"

#include "Game/Loot/LootSupport.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void DontFallThroughGround::UpdatePosition(SE::Vector2 currentWorldPosition)
{
    // With a half height of 0.2, a body placed at y = 3 stores 2.8.
    m_bottomPositionLastFrame = PlaceGuardedBody(this, currentWorldPosition, -1.0f);
}

void DontFallThroughGround::FixedUpdate()
{
    // A floor puts the body to sleep on it, kinematic or not.
    GuardEdge(this, -1.0f, m_collisionLayers, m_bottomPositionLastFrame, m_colliderEnabledLastFrame,
              [](SE::Rigidbody* body) {
                  if (!body->get_isKinematic())
                      body->set_velocity(SE::Vector3(0.0f, 0.0f, 0.0f));
                  // Runs after GuardEdge has moved the body: over a floor at 1.0, with half height
                  // 0.2, it rests at 1.2001.
                  body->Sleep();
              });
}
}

SCRIPT_MEMBERS(Corvane::Speck::DontFallThroughGround)
{
    SCRIPT_FIELD(m_collisionLayers);
    SCRIPT_FIELD(m_bottomPositionLastFrame).Private().NotSerialized();
    SCRIPT_FIELD(m_colliderEnabledLastFrame).Private().NotSerialized();
    SCRIPT_METHOD(FixedUpdate);
}
