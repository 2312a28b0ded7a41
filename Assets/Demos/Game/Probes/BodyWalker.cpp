/*
 * Drives a body at a constant velocity and reports when it stops getting ahead. FixedUpdate looks
 * the controller up on first use, reads its position, compares x with the reading kept from the
 * step before, then stores the new reading and sets the velocity again. A step without a
 * controller changes nothing, so the lookup is simply tried again on the next one.
 */
#include "Assets/Demos/Game/Probes/BodyWalker.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/TypedLookups.h"

void BodyWalker::FixedUpdate()
{
    if (m_Controller == nullptr)
        m_Controller = GetComponent<Corvane::Speck::BaseController>();
    if (m_Controller == nullptr)
        return;
    const RevazErevav::Vector2 position = m_Controller->get_position();
    // The first reading has nothing to be compared with, hence m_HasLast. Only x counts, and the
    // match is exact: a body that still falls but stays at x 3.0 is blocked, one that creeps to
    // 3.001 is not.
    if (m_HasLast && !m_Logged && position.x == m_LastPosition.x)
    {
        m_Logged = true;
        Framework::LogInfo(Framework::Utf8(get_gameObject()->get_name()) +
                                           " blocked at (" + ScriptRuntime::FormatFloat(position.x, "F3") + ", " +
                                           ScriptRuntime::FormatFloat(position.y, "F3") + ")");
    }
    m_LastPosition = position;
    m_HasLast = true;
    m_Controller->set_velocity(RevazErevav::Vector2(4.0f, -5.0f));
}

SCRIPT_MEMBERS(BodyWalker)
{
    SCRIPT_FIELD(m_Controller).Private().NotSerialized();
    SCRIPT_FIELD(m_LastPosition).Private().NotSerialized();
    SCRIPT_FIELD(m_HasLast).Private().NotSerialized();
    SCRIPT_FIELD(m_Logged).Private().NotSerialized();
    SCRIPT_METHOD(FixedUpdate);
}
