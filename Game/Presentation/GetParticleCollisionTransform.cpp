/*
 * Registers the component's one field with the script runtime; there is no behaviour to register.
 */
#include "Game/Presentation/GetParticleCollisionTransform.h"

SCRIPT_MEMBERS(GetParticleCollisionTransform)
{
    SCRIPT_FIELD(collisionTransform);
}
