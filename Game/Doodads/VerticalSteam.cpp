/*
 * Keeps the bounds of a steam column that grows upward, and tracks through one flag whether the
 * hero is in its trigger. Init comes first: it resets the bounds and clears the flag, and until it
 * has finished, Resize does nothing. Later Resize calls move the bounds onto the object's x and
 * then grow them by one step.
 */
#include "Game/Doodads/VerticalSteam.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Math/VectorHelper.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

void VerticalSteam::Init(Vector2 direction, CvCallback* triggeringCallback)
{
    // A wrong direction is only logged. The column still rises, because ResetBounds and Resize
    // pass the up vector and not this argument.
    if (direction != Vector2(0.0f, 1.0f))
        Framework::LogWarning(std::to_string(SE::Time::get_frameCount()) +
                              " VerticalSteam is expecting to move only up! Instead, got direction " +
                              Framework::Utf8(VectorHelper::GetString(direction)));
    RefuseSpeedThatIsNotFinite();
    ResetBounds();
    m_triggeringCallback = triggeringCallback;
    set_isTriggeringTobbin(false);
    m_initialized = true;
}

void VerticalSteam::ResetBounds()
{
    StartAtMouth(Vector3(2.0f, 0.0f, 1.0f), Vector3::get_up());
}

void VerticalSteam::Resize()
{
    if (!m_initialized)
        return;
    const float x = get_transform()->get_position().x;
    Vector3 centre = bounds.get_center();
    // Only x follows the object: a centre of (3, 4, 0) with the object at x 5 becomes (5, 4, 0),
    // so the height already grown is kept.
    if (centre.x != x)
    {
        centre.x = x;
        bounds.set_center(centre);
    }
    bounds = Grow(bounds, Growth{1, 1.0f, Vector3::get_up()}, Step());
}

void VerticalSteam::OnTriggerEnter(SE::Collider* col)
{
    if (!m_isTriggeringTobbin && col->get_gameObject()->GetComponent<Tobbin>() != nullptr)
        set_isTriggeringTobbin(true);
}

void VerticalSteam::OnTriggerExit(SE::Collider* col)
{
    if (m_isTriggeringTobbin && col->get_gameObject()->GetComponent<Tobbin>() != nullptr)
        set_isTriggeringTobbin(false);
}
}

SCRIPT_MEMBERS(Corvane::Speck::VerticalSteam)
{
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerExit);
}
