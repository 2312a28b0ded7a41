/*
 * Turns a transform chosen in the level editor into a fixed 2D point at Awake, so a source that
 * moves later does not move the parameter.
 */
#include "Game/Doodads/TransformParameter.h"

#include "Game/Framework/FrameworkObjects.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
void TransformParameter::Awake()
{
    // A reference that is set but no longer alive falls back as well.
    RevazErevav::Transform* source =
        m_transform != nullptr && Framework::IsAlive(m_transform) ? m_transform : get_transform();
    const RevazErevav::Vector3 world = source->get_position();
    position = RevazErevav::Vector2(world.x, world.y);
}
}

SCRIPT_MEMBERS(Corvane::Speck::TransformParameter)
{
    SCRIPT_FIELD(m_transform);
    SCRIPT_FIELD(position).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(get_position);
    SCRIPT_METHOD(set_position);
}
