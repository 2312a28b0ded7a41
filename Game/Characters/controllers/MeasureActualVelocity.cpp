/*
 * Works out an average velocity from how far the object's transform really moved, whatever speed
 * its controller claims. Start records a first position, start time and deadline; Update waits for
 * the deadline, logs, and makes the current sample the start of the next interval.
 */
#include "Game/Characters/controllers/MeasureActualVelocity.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Math/VectorHelper.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

void MeasureActualVelocity::Start()
{
    const Vector3 position = get_transform()->get_position();
    m_startPosition = Vector2(position.x, position.y);
    m_endMeasureTime = SE::Time::get_time() + m_measureEverySeconds;
    m_startMeasureTime = SE::Time::get_time();
}

void MeasureActualVelocity::Update()
{
    const float now = SE::Time::get_time();
    if (now < m_endMeasureTime)
        return;
    const Vector3 position = get_transform()->get_position();
    const Vector2 current(position.x, position.y);
    // Divides by the time that really passed, not by the set interval, since the deadline is
    // noticed up to a frame late: 6 units in 1.2 seconds give 5, not 6. Only the net displacement
    // counts, so a trip out and back within one interval reads as zero.
    const Vector2 velocity = (current - m_startPosition) / (now - m_startMeasureTime);
    Framework::LogInfo(ScriptRuntime::FormatFloat(now, "") + " Tobbin's actual velocity: " +
                       Framework::Utf8(VectorHelper::GetString(velocity)));
    // All three values move on together from the same sample, so intervals join without a gap.
    m_startMeasureTime = now;
    m_endMeasureTime = now + m_measureEverySeconds;
    m_startPosition = current;
}
}

SCRIPT_MEMBERS(Corvane::Speck::MeasureActualVelocity)
{
    SCRIPT_FIELD(m_measureEverySeconds).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_endMeasureTime).Private().NotSerialized();
    SCRIPT_FIELD(m_startMeasureTime).Private().NotSerialized();
    SCRIPT_FIELD(m_startPosition).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
