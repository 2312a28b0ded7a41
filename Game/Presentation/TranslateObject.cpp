/*
 * Moves an object towards localEndPosition each frame; on arrival it either swaps the two ends or
 * jumps back to the position stored in Awake.
 */
#include "Game/Presentation/TranslateObject.h"

#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Vectors.h"

void TranslateObject::Awake()
{
    m_localStartPosition = get_transform()->get_localPosition();
}

void TranslateObject::Update()
{
    RevazErevav::Transform* transform = get_transform();
    const RevazErevav::Vector3 moved = RevazErevav::Vector3::MoveTowards(
        transform->get_localPosition(), localEndPosition, speed * RevazErevav::Time::get_deltaTime());
    transform->set_localPosition(moved);
    // MoveTowards returns the target itself once it is within one step, so arrival can be tested
    // by equality without overshoot.
    if (!(moved == localEndPosition))
        return;
    if (pingPong)
    {
        // Swapping the ends makes the next update head back.
        const RevazErevav::Vector3 end = localEndPosition;
        localEndPosition = m_localStartPosition;
        m_localStartPosition = end;
    }
    else
        transform->set_localPosition(m_localStartPosition);
}

SCRIPT_MEMBERS(TranslateObject)
{
    SCRIPT_FIELD(localEndPosition);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(pingPong);
    SCRIPT_FIELD(m_localStartPosition).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
}
