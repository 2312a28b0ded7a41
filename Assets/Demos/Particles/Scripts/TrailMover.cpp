/*
 * Moves its object along x in fixed steps per frame, whatever the frame time, and leaves y and z
 * alone.
 */
#include "Assets/Demos/Particles/Scripts/TrailMover.h"

#include "ScriptEngine/Transform.h"

namespace
{
constexpr float kStep = 0.5f;
constexpr float kEnd = 4.0f;
}  // namespace

void TrailMover::Update()
{
    RevazErevav::Transform* transform = get_transform();
    RevazErevav::Vector3 position = transform->get_position();
    // Tested before the step, so a start at 3.9 ends at 4.4, and a start at 0 takes eight steps to
    // 4.
    if (position.x >= kEnd)
        return;
    position.x += kStep;
    transform->set_position(position);
}

SCRIPT_MEMBERS(TrailMover)
{
    SCRIPT_METHOD(Update);
}
