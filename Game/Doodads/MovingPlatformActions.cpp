/*
 * Runs a platform back and forth through three state-machine actions that share the variables
 * speed, pauseDuration and positionDelta. The init action has to run first, since it fills those
 * variables from the component on the owner's parent. The move action copies speed and trip when
 * it starts, steps the owner in the fixed update and flips positionDelta as it leaves, so the
 * following move heads back. The pause action only counts time against pauseDuration.
 */
#include "Game/Doodads/MovingPlatformActions.h"

#include <cmath>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmVar.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace
{
StateWorks::StateKit::FsmFloat* FloatVariable(StateWorks::StateKit::Fsm* fsm, const char* name)
{
    return Framework::Required(fsm->GetFsmFloat(Framework::Text(name)));
}

StateWorks::StateKit::FsmVector3* PositionDelta(StateWorks::StateKit::Fsm* fsm)
{
    return Framework::Required(fsm->GetFsmVector3(Framework::Text("positionDelta")));
}

// A stored parameter that is no number would carry the platform, and the hero on it, to no place,
// or hold it in its pause for good: it counts as the default, 0.
float StoredOrZero(float value, const char* name, RevazErevav::GameObject* platform)
{
    // Only NaN is replaced; negative and infinite values pass through unchanged.
    if (!std::isnan(value))
        return value;
    Framework::LogError("Moving platform " + Framework::Utf8(platform->get_name()) + " has a " + name +
                        " that is no number; it counts as 0");
    return 0.0f;
}
}

void MovingPlatformInitAction::OnEnter()
{
    RevazErevav::Transform* parent = get_Owner()->get_transform()->get_parent();
    auto* parameters = Framework::Required(parent)->get_gameObject()->GetComponent<MovingPlatformParameters>();
    Framework::Required(parameters);
    RevazErevav::GameObject* platform = parameters->get_gameObject();
    FloatVariable(get_Fsm(), "speed")->set_Value(StoredOrZero(parameters->speed, "speed", platform));
    FloatVariable(get_Fsm(), "pauseDuration")
        ->set_Value(StoredOrZero(parameters->pauseDuration, "pause duration", platform));
    const RevazErevav::Vector3 delta = parameters->positionDelta;
    // Each axis is checked by itself, so a trip of (NaN, 3, 0) becomes (0, 3, 0).
    PositionDelta(get_Fsm())->set_Value(RevazErevav::Vector3(StoredOrZero(delta.x, "trip", platform),
                                                             StoredOrZero(delta.y, "trip", platform),
                                                             StoredOrZero(delta.z, "trip", platform)));
    // Comes after all three writes, so a state that follows finds the variables filled.
    Finish();
}

void MovingPlatformMoveAction::OnEnter()
{
    m_speed = FloatVariable(get_Fsm(), "speed")->get_Value();
    m_startPosition = get_Owner()->get_transform()->get_position();
    // The end is fixed here from where the platform stands now; the sign change in OnExit affects
    // the next entry, not this trip.
    m_endPosition = m_startPosition + PositionDelta(get_Fsm())->get_Value();
}

void MovingPlatformMoveAction::DoOnFixedUpdate()
{
    RevazErevav::Transform* moved = get_Owner()->get_transform();
    // With a positive speed MoveTowards stops at its target, so the last step lands on
    // m_endPosition. At speed 2 and a fixed step of 0.02 s, a call moves at most 0.04 units.
    const RevazErevav::Vector3 at = RevazErevav::Vector3::MoveTowards(
        moved->get_position(), m_endPosition, RevazErevav::Time::get_fixedDeltaTime() * m_speed);
    moved->set_position(at);
    // The end counts per axis, so a flat trip ends on x alone.
    const RevazErevav::Vector3 trip = m_endPosition - m_startPosition;
    // Both sides subtract the same start, so landing on the end gives exact equality despite
    // rounding. For a trip of (4, 0, 0), y passes at once with 0 >= 0 and x passes at 4; z is not
    // tested.
    const bool reachedEnd = std::fabs(at.x - m_startPosition.x) >= std::fabs(trip.x) &&
                            std::fabs(at.y - m_startPosition.y) >= std::fabs(trip.y);
    if (HitBoundary() || reachedEnd)
        Finish();
}

void MovingPlatformMoveAction::OnExit()
{
    StateWorks::StateKit::FsmVector3* delta = PositionDelta(get_Fsm());
    const RevazErevav::Vector3 value = delta->get_Value();
    // Turns (4, 1, 2) into (-4, -1, 2): z keeps its sign.
    delta->set_Value(RevazErevav::Vector3(-value.x, -value.y, value.z));
}

void MovingPlatformPauseAction::OnEnter()
{
    m_elapsedTime = 0.0f;
    m_totalTime = FloatVariable(get_Fsm(), "pauseDuration")->get_Value();
}

void MovingPlatformPauseAction::DoOnUpdate()
{
    m_elapsedTime += RevazErevav::Time::get_deltaTime();
    // A duration of 0 ends the pause on the first update.
    if (m_elapsedTime >= m_totalTime)
        Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::MovingPlatformParameters)
{
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(pauseDuration);
    SCRIPT_FIELD(positionDelta);
}

SCRIPT_MEMBERS(Corvane::Speck::MovingPlatformInitAction)
{
}

SCRIPT_MEMBERS(Corvane::Speck::MovingPlatformMoveAction)
{
    SCRIPT_FIELD(m_speed).Private().NotSerialized();
    SCRIPT_FIELD(m_endPosition).Private().NotSerialized();
    SCRIPT_FIELD(m_startPosition).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::MovingPlatformPauseAction)
{
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_totalTime).Private().NotSerialized();
}
