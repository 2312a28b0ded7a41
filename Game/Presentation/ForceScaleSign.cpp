/*
 * Compares the sign of the world x scale with the flag each update and, when they disagree,
 * mirrors the object through its local scale.
 */
#include "Game/Presentation/ForceScaleSign.h"

#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
void ForceScaleSign::Update()
{
    RevazErevav::Transform* transform = get_transform();
    const bool negative = transform->get_lossyScale().x < 0.0f;
    if (negative == m_forceNegativeScaleOnX)
        return;
    RevazErevav::Vector3 scale = transform->get_localScale();
    // Negating the local value flips the world sign whatever the parents contribute: under a
    // parent of -1, local 2 reads -2 in the world and local -2 reads 2.
    scale.x = -scale.x;
    transform->set_localScale(scale);
}
}

SCRIPT_MEMBERS(Corvane::Speck::ForceScaleSign)
{
    SCRIPT_FIELD(m_forceNegativeScaleOnX);
    SCRIPT_METHOD(Update);
}
