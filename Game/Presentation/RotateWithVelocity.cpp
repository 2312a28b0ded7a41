/*
 * Derives motion from the change in position between late updates and turns the object to match,
 * so it needs no physics body.
 */
#include "Game/Presentation/RotateWithVelocity.h"

#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Quaternion.h"
#include "ScriptEngine/Values/Vectors.h"

void RotateWithVelocity::LateUpdate()
{
    RevazErevav::Transform* transform = get_transform();
    const RevazErevav::Vector3 position = transform->get_position();
    // Without this flag the first frame would measure its motion from the world origin.
    if (m_hasPreviousPosition)
    {
        direction = position - previousPosition;
        m_hasDirection = true;
    }
    // The z axis stays on world forward while up leans toward the motion. A zero direction defines
    // no up, so the rotation is left alone.
    if (m_hasDirection && !(direction == RevazErevav::Vector3(0.0f, 0.0f, 0.0f)))
        transform->set_rotation(RevazErevav::Quaternion::LookRotation(RevazErevav::Vector3::get_forward(), direction));
    previousPosition = position;
    m_hasPreviousPosition = true;
}

SCRIPT_MEMBERS(RotateWithVelocity)
{
    SCRIPT_FIELD(m_hasDirection).Private().NotSerialized();
    SCRIPT_FIELD(direction).Private().NotSerialized();
    SCRIPT_FIELD(m_hasPreviousPosition).Private().NotSerialized();
    SCRIPT_FIELD(previousPosition).Private().NotSerialized();
    SCRIPT_METHOD(LateUpdate);
}
