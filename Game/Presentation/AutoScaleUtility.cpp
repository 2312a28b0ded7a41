/*
 * Runs a timed scale change that Scale starts and Update carries on until it disables the
 * component. Time is summed from real-time readings, so Scale must reset both the sum and the last
 * reading. Calling Scale again, even midway, restarts from startScale.
 */
#include "Game/Presentation/AutoScaleUtility.h"

#include "Game/Math/Interpolate.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
void AutoScaleUtility::Scale()
{
    m_elapsedTime = 0.0f;
    get_transform()->set_localScale(startScale);
    m_lastRealTime = RevazErevav::Time::get_realtimeSinceStartup();
    set_enabled(true);
}

void AutoScaleUtility::Update()
{
    // Drawn before this frame's time is added, so the first Update after Scale eases from an
    // elapsed time of 0.
    const float t = Interpolate::EaseInOutExpo(0.0f, 1.0f, m_elapsedTime, timeToScale);
    get_transform()->set_localScale(RevazErevav::Vector3::Lerp(startScale, endScale, t));
    const float now = RevazErevav::Time::get_realtimeSinceStartup();
    m_elapsedTime += now - m_lastRealTime;
    m_lastRealTime = now;
    if (m_elapsedTime > timeToScale)
    {
        // Replaces the eased scale set above, so the end is exact: with timeToScale 1, 0.98 s plus
        // a 0.03 s frame gives 1.01 and lands on endScale.
        get_transform()->set_localScale(endScale);
        set_enabled(false);
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::AutoScaleUtility)
{
    SCRIPT_FIELD(startScale);
    SCRIPT_FIELD(endScale);
    SCRIPT_FIELD(timeToScale);
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(m_lastRealTime).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Scale);
}
